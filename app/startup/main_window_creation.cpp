/*
 * Puts the main window together and runs the program's start in it. buildProgram() creates the
 * window and its pages and wires them to the functions that open other windows; the start itself
 * waits until the window's created handler calls runMainWindowCreation(). That one shows the
 * login, has openMainWindowLists() open the account set and fill the stock list, and ends with the
 * tips and the update check. The window can go away while a step runs events, so QPointers tell
 * the later steps whether it still exists.
 */
#include "startup/main_window_creation.h"

#include "accounts/account_set_check.h"
#include "accounts/backup_window.h"
#include "finance/income_list_window.h"
#include "main/main_window.h"
#include "main/tips.h"
#include "program/program_state.h"
#include "reports/daily_chart_window.h"
#include "reports/monthly_chart_window.h"
#include "reports/purchase_detail_window.h"
#include "reports/summary_window.h"
#include "sales/sale_entry.h"
#include "sales/sale_start.h"
#include "sales/sales_page.h"
#include "startup/login_host.h"
#include "startup/login_window.h"
#include "stock/import_window.h"
#include "stock/stock_entry.h"
#include "stock/stock_list.h"
#include "stock/stock_page.h"
#include "ui/busy_cursor.h"
#include "ui/paint_now.h"
#include "update/update_check.h"
#include "update/web_links.h"
#include "users/password_window.h"
#include "users/user_window.h"

#include <QPointer>

namespace mireva {

namespace {

// The login window's view of the main window.
class MainWindowLoginHost : public LoginHost {
public:
    explicit MainWindowLoginHost(MainWindow &window) : m_window(&window) {}

    void setStatusPart(int part, const QString &text) override
    {
        if (m_window)
            m_window->setStatusPart(part, text);
    }
    void appendToCaption(const QString &text) override
    {
        if (m_window)
            m_window->setWindowTitle(m_window->windowTitle() + text);
    }
    void destroyHost() override
    {
        if (m_window)
            m_window->close();
    }

private:
    // Turns null when the window is destroyed, so a late call from the login window does nothing.
    QPointer<MainWindow> m_window;
};

} // namespace

ProgramWindows buildProgram()
{
    ProgramWindows program;
    auto *main = new MainWindow;
    // Both pages are children of the window and die with it. The stock page comes first because
    // the sales page holds a reference to it.
    auto *stock = new StockPage(*main, main);
    auto *sales = new SalesPage(*main, *stock, main);
    main->setPages(*stock, *sales);
    program.main = main;
    program.window = main;
    program.frame = main;
    program.stock = stock;
    program.sales = sales;

    NavigationOpeners openers;
    openers.purchase = [stock] { StartPurchase(*stock); };
    openers.summary = [main] { OpenSummaryWindow(*main); };
    openers.monthlyChart = [main] { OpenMonthlyChartWindow(*main); };
    openers.dailyChart = [main] { OpenDailyChartWindow(*main); };
    openers.purchaseDetail = [main] { OpenPurchaseDetailWindow(*main); };
    openers.incomeList = [main] { OpenIncomeListWindow(*main); };
    openers.password = [main] { OpenPasswordWindow(*main); };
    openers.users = [main] { OpenUserWindow(*main); };
    openers.backup = [main] { OpenBackupWindow(*main); };
    openers.import = [stock] { OpenImportWindow(*stock); };
    main->setNavigationOpeners(std::move(openers));

    // The stock page is also the context object, so this connection and those below end with it
    // and their lambdas do not run on a dead page.
    QObject::connect(stock, &StockPage::saleRequested, stock, [stock] { StartSale(*stock); });
    QObject::connect(stock, &StockPage::productSaleRequested, stock,
                     [stock] { StartSaleFromProduct(*stock); });
    QObject::connect(stock, &StockPage::lotSaleRequested, stock,
                     [stock] { StartSaleFromLot(*stock); });
    QObject::connect(main, &MainWindow::categoryListRequested, stock,
                     [stock] { FillCategoryList(*stock); });

    // The handler keeps its own copy of the pointers, so the struct returned to the caller may go
    // away.
    main->setCreatedHandler([program] { runMainWindowCreation(program); });
    return program;
}

void ConnectMainWindowWebLinks(const ProgramWindows &program)
{
    MainWindow *window = program.main;
    QObject::connect(window, &MainWindow::statusBarPressed, window, [] { OpenHomePage(); });
    QObject::connect(window, &MainWindow::aboutToBeDestroyed, window,
                     [] { MainWindowDestroyed(); });
}

bool openMainWindowLists(const ProgramWindows &program)
{
    MainWindow &window = *program.main;
    StockPage &stockPage = *program.stock;
    SalesPage &salesPage = *program.sales;
    // The references above dangle once the window is destroyed; this pointer is what the tests
    // below can still read.
    const QPointer<MainWindow> alive(&window);
    // The path comes from the login window's login(), so this function must not run before a
    // completed login.
    openAccountSet(window.connection(), loginState().accountSetPath, &window);
    if (!alive)
        return false;
    // The lists' templates: one that cannot be read is reported with a message, during which the
    // window may go away.
    if (!stockPage.openLists() || !alive || !salesPage.openList() || !alive)
        return false;
    FillCategoryList(stockPage);
    window.show();
    paintNow(window); // the frame and the empty lists first: the first fill may take a while
    if (!alive)
        return false;
    // Only the stock list is filled here; the sales page queries its own list in pageShown() when
    // that holds no row.
    QueryStock(stockPage);
    return alive;
}

void runMainWindowCreation(const ProgramWindows &program)
{
    MainWindow &window = *program.main;
    watchLongWork(); // long work of any window shows the busy cursor
    ConnectMainWindowWebLinks(program);
    // The login, the messages, the first paint and the tips' wait all run events: the window
    // may be closed during any of them, and the steps after them stop then.
    const QPointer<MainWindow> alive(&window);
    MainWindowLoginHost host(window);
    loadModal(new LoginWindow(&host, &window), &window);
    // Both tests are needed: a dismissed login closes the main window, and a closed window is not
    // necessarily a destroyed one.
    if (!alive || loginState().loggedIn == 0)
        return;
    if (!openMainWindowLists(program))
        return;

    programState().currentTipNumber = 1;
    LoadTipsState();
    ShowAreaTips(window);
    if (alive)
        StartUpdateCheck(window);
}

} // namespace mireva
