#include "startup/main_window_creation.h"

#include "accounts/account_set_check.h"
#include "accounts/backup_window.h"
#include "finance/income_list_window.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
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
#include "ui_sales_page.h"
#include "ui_stock_page.h"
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
    QPointer<MainWindow> m_window;
};

// Writes the captions into row 0. A grid whose template could not be read still gets them.
void writeCaptions(Grid &grid, std::initializer_list<const char16_t *> captions)
{
    if (grid.ColumnGetCount() < int(captions.size()))
        grid.ColumnSetCount(int(captions.size()));
    if (grid.RowGetCount() < 1)
        grid.RowSetCount(1);
    int col = 0;
    for (const char16_t *caption : captions)
        grid.CellSetValue(0, col++, QString::fromUtf16(caption));
}

} // namespace

ProgramWindows buildProgram()
{
    ProgramWindows program;
    auto *main = new MainWindow;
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

    QObject::connect(stock, &StockPage::saleRequested, stock, [stock] { StartSale(*stock); });
    QObject::connect(stock, &StockPage::productSaleRequested, stock,
                     [stock] { StartSaleFromProduct(*stock); });
    QObject::connect(stock, &StockPage::lotSaleRequested, stock,
                     [stock] { StartSaleFromLot(*stock); });
    QObject::connect(main, &MainWindow::categoryListRequested, stock,
                     [stock] { FillCategoryList(*stock); });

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
    const QPointer<MainWindow> alive(&window);
    openAccountSet(window.connection(), loginState().accountSetPath, &window);
    if (!alive)
        return false;
    Grid *stock = stockPage.ui->表格_库存;
    Grid *lots = stockPage.ui->表格_库存明细;
    Grid *sales = salesPage.ui->表格_销售明细;
    // A template that cannot be read is reported by its grid with a message.
    for (const auto &[grid, file] :
         {std::pair{stock, "kuchun.dda"}, std::pair{lots, "kuchunmingxi.dda"},
          std::pair{sales, "xiaoshou.dda"}}) {
        if (alive)
            grid->GridOpenFile(QString::fromLatin1(file), QString());
    }
    if (!alive)
        return false;
    for (Grid *grid : {stock, lots, sales})
        grid->GridSetDrawNumZero(true);

    ProgramState &state = programState();
    state.stockProportions = {95.0f / 547, 221.0f / 547, 41.0f / 547, 45.0f / 547,
                              51.0f / 547, 51.0f / 547,  48.0f / 547};
    state.lotProportions = {77.0f / 547, 154.0f / 547, 71.0f / 547, 60.0f / 547,
                            60.0f / 547, 70.0f / 547,  60.0f / 547};

    writeCaptions(*stock,
                  {u"编码", u"名称", u"单位", u"类别", u"总进货量", u"总销售量", u"库存量"});
    stock->GridSetDefSelBorderColor(kGridMarkColor);
    writeCaptions(*lots,
                  {u"进货日期", u"名称", u"进货量", u"销售量", u"库存量", u"供货商", u"备注"});
    lots->GridSetDefSelBorderColor(kGridMarkColor);
    writeCaptions(*stockPage.ui->表格_隐藏,
                  {u"ID", u"进货价", u"进货金额", u"销售价", u"销售金额", u"库存金额"});

    sales->GridSetDefSelBorderColor(kGridMarkColor);
    writeCaptions(*sales, {u"ID", u"销售单号", u"编码", u"名称", u"单位", u"进货价", u"销售价",
                           u"销售量", u"销售额", u"欠款", u"利润", u"销售日期", u"进货日期",
                           u"客户", u"备注", u"用户", u"库存ID"});
    sales->ColumnSetWidth(0, 0); // the sale's ID stays in the row, out of sight

    salesPage.ui->库存明细_组合框_欠款->setCurrentIndex(0);
    InitSalesSearchDates(salesPage);
    FillCategoryList(stockPage);
    window.show();
    paintNow(window); // the frame and the empty lists first: the first fill may take a while
    if (!alive)
        return false;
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
