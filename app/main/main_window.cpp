#include "main/main_window.h"

#include "main/category_nudge.h"
#include "main/click_label.h"
#include "main/list_printing.h"
#include "main/main_layout.h"
#include "main/nav_icons.h"
#include "main/navigation.h"
#include "main/tips.h"
#include "sales/sale_edit.h"
#include "sales/sale_entry.h"
#include "sales/sales_list.h"
#include "startup/main_window_creation.h"
#include "startup/program_state.h"
#include "startup/rights.h"
#include "startup/settings.h"
#include "stock/stock_entry.h"
#include "stock/stock_list.h"
#include "ui_main_window.h"

#include <QEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>

namespace mireva {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), 库存菜单(new QMenu(this)),
      销售菜单(new QMenu(this)), 时钟_分类(new QTimer(this)), 时钟_提示(new QTimer(this))
{
    ui->setupUi(this);
    move(50, 50);
    resize(921, 555);
    setMinimumSize(kMainMinWidth, kMainMinHeight);

    库存菜单->setObjectName(QStringLiteral("库存菜单"));
    销售菜单->setObjectName(QStringLiteral("销售菜单"));
    时钟_分类->setObjectName(QStringLiteral("时钟_分类"));
    时钟_提示->setObjectName(QStringLiteral("时钟_提示"));

    setUpNavigationBar(*ui->卷帘菜单);
    ui->销售明细_选择夹_时间段->setObjectName(QStringLiteral("销售明细_选择夹_时间段"));
    for (const char16_t *period :
         {u"今日", u"昨日", u"本月", u"上月", u"一个月", u"今年", u"全部", u"搜索"})
        ui->销售明细_选择夹_时间段->addTab(QString::fromUtf16(period));
    ui->图形按钮_箭头->setIcon(QIcon(arrowPicture()));
    setUpStatusBar();
    setUpMenus();
    connectHandlers();
    connectStockHandlers(*this);
    connectSalesHandlers(*this);

    时钟_分类->start(1000);
    layoutWindow();
}

MainWindow::~MainWindow()
{
    emit aboutToBeDestroyed();
    delete ui;
}

void MainWindow::onCreated()
{
    runMainWindowCreation(*this);
}

void MainWindow::setUpStatusBar()
{
    static constexpr int kPartWidths[4] = {200, 160, 250, 200};
    for (int part = 0; part < 4; ++part) {
        auto *label = new ClickLabel(ui->状态条1);
        label->setObjectName(QStringLiteral("状态条1_%1").arg(part));
        label->setFixedWidth(kPartWidths[part]);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        ui->状态条1->addWidget(label);
        connect(label, &ClickLabel::leftButtonDown, this,
                [this, part] { emit statusBarPressed(part); });
        m_statusParts[part] = label;
    }
    // Part 2 carries the status bar's icon in front of its text.
    auto *icon = new QLabel(m_statusParts[2]);
    icon->setPixmap(statusBarIcon());
    icon->setGeometry(3, 4, 10, 11);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_statusParts[2]->setIndent(16);
    setStatusPart(2, QStringLiteral("官方网站 ") + settings().homePageUrl);
}

void MainWindow::setUpMenus()
{
    StockMenuItems &s = stockMenuItems;
    s.sale = 库存菜单->addAction(QStringLiteral("商品销售"), this, [this] { StartSale(*this); });
    库存菜单->addSeparator();
    s.purchase =
        库存菜单->addAction(QStringLiteral("添加/进货"), this, [this] { StartPurchase(*this); });
    s.stockEdit =
        库存菜单->addAction(QStringLiteral("修改库存"), this, [this] { StartStockEdit(*this); });
    s.deleteLot =
        库存菜单->addAction(QStringLiteral("库存单删除"), this, [this] { DeleteStockLot(*this); });
    库存菜单->addSeparator();
    s.productInfo =
        库存菜单->addAction(QStringLiteral("更多信息"), this, [this] { ShowProductInfo(*this); });
    s.lotInfo =
        库存菜单->addAction(QStringLiteral("更多信息"), this, [this] { ShowLotInfo(*this); });
    库存菜单->addSeparator();
    s.exportList =
        库存菜单->addAction(QStringLiteral("导出库存表"), this, [this] { ExportStockList(*this); });
    s.printList =
        库存菜单->addAction(QStringLiteral("打印库存表"), this, [this] { PrintStockList(*this); });

    SalesMenuItems &m = salesMenuItems;
    m.deleteSale =
        销售菜单->addAction(QStringLiteral("删除/退货"), this, [this] { DeleteSale(*this); });
    m.edit = 销售菜单->addAction(QStringLiteral("修改"), this, [this] { OpenSaleEdit(*this); });
    m.edit->setVisible(false);
    m.exportList =
        销售菜单->addAction(QStringLiteral("导出Excel"), this, [this] { ExportSalesList(*this); });
    m.printList =
        销售菜单->addAction(QStringLiteral("打印"), this, [this] { PrintSalesList(*this); });
}

void MainWindow::connectHandlers()
{
    // Handlers that wait or open dialogs run from the event loop, not inside the clicked
    // widget's own event handling, so the window may go away meanwhile.
    connect(
        ui->卷帘菜单, &RollUpBar::groupClicked, this,
        [this](int group) { NavigationGroupClicked(*this, group); }, Qt::QueuedConnection);
    connect(
        ui->卷帘菜单, &RollUpBar::itemClicked, this,
        [this](int group, int item) { NavigationItemClicked(*this, group, item); },
        Qt::QueuedConnection);
    connect(
        ui->透明标签2, &ClickLabel::leftButtonDown, this, [this] { HideTip(*this); },
        Qt::QueuedConnection);
    connect(
        ui->透明标签3, &ClickLabel::leftButtonDown, this, [this] { NeverShowTip(*this); },
        Qt::QueuedConnection);
    connect(ui->分隔条1, &SplitterBar::moved, this, &MainWindow::moveSplitter);
    connect(时钟_分类, &QTimer::timeout, this, [this] { NudgeCategoryLabels(*this); });
    connect(ui->商品资料_按钮_类别树, &QPushButton::clicked, this,
            [this] { FillCategoryList(*this); });
    connect(ui->高级选择夹1, &QTabWidget::currentChanged, this, &MainWindow::tabPageChanged);
}

void MainWindow::setStatusPart(int part, const QString &text)
{
    if (part >= 0 && part < 4)
        m_statusParts[part]->setText(text);
}

QString MainWindow::statusPart(int part) const
{
    return (part >= 0 && part < 4) ? m_statusParts[part]->text() : QString();
}

void MainWindow::showTabPage(int page)
{
    m_tabFromCode = true;
    ui->高级选择夹1->setCurrentIndex(page);
    m_tabFromCode = false;
    m_tabPage = ui->高级选择夹1->currentIndex();
}

void MainWindow::tabPageChanged(int page)
{
    if (m_tabFromCode || page != 1 || !isRefusedGroup(loginState().userGroup)) {
        m_tabPage = page;
        return;
    }
    // A click on the tab "明细" passes the gate of the sales group.
    {
        const QSignalBlocker blocker(ui->高级选择夹1);
        ui->高级选择夹1->setCurrentIndex(m_tabPage);
    }
    checkAdminRights(this);
}

namespace {

MainLayoutInput layoutInput(const MainWindow &w, const Ui::MainWindow &ui)
{
    MainLayoutInput in;
    in.window = w.size();
    in.maximized = w.isMaximized();
    in.currentTipNumber = programState().currentTipNumber;
    in.navigation = ui.卷帘菜单->geometry();
    in.splitter = ui.分隔条1->geometry();
    in.tabControl = ui.高级选择夹1->geometry();
    in.tabStrip = ui.高级选择夹1->tabBar()->sizeHint().height();
    in.stockGrid = ui.表格_库存->geometry();
    in.lotGrid = ui.表格_库存明细->geometry();
    in.salesGrid = ui.表格_销售明细->geometry();
    in.tipPanel = ui.图片框_提示->geometry();
    in.htmlView = ui.超文本浏览框1->geometry();
    in.stockProportions = programState().stockProportions;
    in.lotProportions = programState().lotProportions;
    return in;
}

void applyColumns(Grid &grid, const std::array<int, 7> &widths)
{
    for (int col = 0; col < 7; ++col)
        grid.ColumnSetWidth(col, widths[col]);
}

void applyLayout(MainWindow &w, Ui::MainWindow &ui, const MainLayout &layout)
{
    if (layout.window != w.size() && !w.isMaximized() && !w.isFullScreen())
        w.resize(layout.window);
    ui.卷帘菜单->setGeometry(layout.navigation);
    ui.分隔条1->setGeometry(layout.splitter);
    ui.高级选择夹1->setGeometry(layout.tabControl);
    ui.表格_库存->setGeometry(layout.stockGrid);
    ui.表格_库存明细->setGeometry(layout.lotGrid);
    ui.表格_销售明细->setGeometry(layout.salesGrid);
    applyColumns(*ui.表格_库存, layout.stockColumns);
    applyColumns(*ui.表格_库存明细, layout.lotColumns);
    ui.图片框_提示->setGeometry(layout.tipPanel);
    HtmlView *view = ui.超文本浏览框1;
    view->setGeometry(layout.htmlView);
    view->setVisible(layout.htmlViewVisible);
    // The page is fetched the first time the view is shown, not before.
    if (layout.htmlViewVisible && view->address().isEmpty())
        view->load(settings().mainPageUrl);
}

} // namespace

void MainWindow::layoutWindow()
{
    applyLayout(*this, *ui, LayoutMainWindow(layoutInput(*this, *ui)));
}

void MainWindow::moveSplitter(int position)
{
    applyLayout(*this, *ui, MoveSplitter(layoutInput(*this, *ui), position));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutWindow();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        layoutWindow();
}

} // namespace mireva
