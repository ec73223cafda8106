/*
 * Builds the frame around the two pages and passes events on to them and to the navigation, tip
 * and rights code. Every placement takes one path: layoutInput() reads the current geometry,
 * LayoutMainWindow() or MoveSplitter() computes the new one, and applyLayout() sets it and hands
 * it to the pages. The constructor already runs this path and starts the category timer, so code
 * that walks the pages must cope with null pointers until setPages() has run.
 */
#include "main/main_window.h"

#include "frame/frame_page.h"
#include "main/category_nudge.h"
#include "main/click_label.h"
#include "main/nav_icons.h"
#include "main/navigation.h"
#include "main/tips.h"
#include "program/program_state.h"
#include "program/rights.h"
#include "program/settings.h"
#include "ui_main_window.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>

namespace mireva {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), 时钟_分类(new QTimer(this)),
      时钟_提示(new QTimer(this))
{
    ui->setupUi(this);
    move(50, 50);
    resize(921, 555);
    setMinimumSize(kMainMinWidth, kMainMinHeight);

    时钟_分类->setObjectName(QStringLiteral("时钟_分类"));
    时钟_提示->setObjectName(QStringLiteral("时钟_提示"));

    setUpNavigationBar(*ui->卷帘菜单);
    setUpStatusBar();
    connectHandlers();

    时钟_分类->start(1000);
    layoutWindow();
}

MainWindow::~MainWindow()
{
    // Members such as m_connection are destroyed after this body but before the base class deletes
    // the child widgets, so pages left to the base class would outlive their connection.
    emit aboutToBeDestroyed();
    // The pages go first, while the connection they read from still exists.
    delete ui->高级选择夹1;
    delete ui;
}

void MainWindow::setPages(FramePage &stock, FramePage &sales)
{
    m_pages[0] = &stock;
    m_pages[1] = &sales;
    QTabWidget *tabs = ui->高级选择夹1;
    // addTab() makes the first page current, which would reach tabPageChanged(); the starting page
    // is recorded by hand below instead.
    const QSignalBlocker blocker(tabs);
    // Tab order follows m_pages, and tabPageChanged() counts on the sales page being index 1.
    for (FramePage *page : m_pages) {
        QWidget *widget = page->pageWidget();
        tabs->addTab(widget, widget->windowTitle());
    }
    tabs->setCurrentIndex(0);
    m_tabPage = 0;
    layoutWindow();
}

void MainWindow::onCreated()
{
    if (m_created)
        m_created();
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
    // A press on the icon falls through to the label, so it still reports part 2.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_statusParts[2]->setIndent(16);
    setStatusPart(2, QStringLiteral("官方网站 ") + settings().homePageUrl);
}

// As `this` is the context object, a queued call is dropped if the window is destroyed first.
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
            &MainWindow::categoryListRequested);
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

void MainWindow::setCategories(const QStringList &categories)
{
    setNavigationCategories(*ui->卷帘菜单, categories);
}

QStringList MainWindow::categories() const
{
    return navigationCategories(*ui->卷帘菜单);
}

void MainWindow::refreshPages()
{
    for (FramePage *page : m_pages)
        if (page)
            page->refresh();
}

void MainWindow::showTabPage(int page)
{
    // The signal arrives inside setCurrentIndex(), so the flag needs to be set only around this
    // call.
    m_tabFromCode = true;
    ui->高级选择夹1->setCurrentIndex(page);
    m_tabFromCode = false;
    // Read back, because an index without a page leaves the tab unchanged.
    m_tabPage = ui->高级选择夹1->currentIndex();
}

void MainWindow::tabPageChanged(int page)
{
    // m_tabPage holds the last page let through: a refused group that clicks page 1 from page 0 is
    // put back on 0 with signals blocked, and checkAdminRights() runs after that.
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

MainLayoutInput MainWindow::layoutInput() const
{
    MainLayoutInput in;
    in.window = size();
    in.maximized = isMaximized();
    in.currentTipNumber = programState().currentTipNumber;
    in.navigation = ui->卷帘菜单->geometry();
    in.splitter = ui->分隔条1->geometry();
    in.tabControl = ui->高级选择夹1->geometry();
    in.tabStrip = ui->高级选择夹1->tabBar()->sizeHint().height();
    in.tipPanel = ui->图片框_提示->geometry();
    in.stockProportions = programState().stockProportions;
    in.lotProportions = programState().lotProportions;
    for (const FramePage *page : m_pages)
        if (page)
            page->readLayout(in);
    return in;
}

void MainWindow::applyLayout(const MainLayout &layout)
{
    // Below the minimum, say at 700 by 500, the layout asks for 766 by 522. The resize comes back
    // through resizeEvent() into layoutWindow(), and that pass finds the size right and does not
    // resize again. A maximized or full-screen window keeps the size the platform gave it.
    if (layout.window != size() && !isMaximized() && !isFullScreen())
        resize(layout.window);
    ui->卷帘菜单->setGeometry(layout.navigation);
    ui->分隔条1->setGeometry(layout.splitter);
    ui->高级选择夹1->setGeometry(layout.tabControl);
    ui->图片框_提示->setGeometry(layout.tipPanel);
    m_layout = layout;
    for (FramePage *page : m_pages)
        if (page)
            page->applyLayout(layout);
}

void MainWindow::layoutWindow()
{
    applyLayout(LayoutMainWindow(layoutInput()));
}

void MainWindow::moveSplitter(int position)
{
    // The bar is set from the clamped result, so a drag to 350 brings it back to 300.
    applyLayout(MoveSplitter(layoutInput(), position));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutWindow();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Being maximized decides whether the HTML view shows, so a state change needs a layout even
    // when no resize follows.
    if (event->type() == QEvent::WindowStateChange)
        layoutWindow();
}

} // namespace mireva
