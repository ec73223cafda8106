/*
 * Checks what a click in the navigation bar or on the tabs does for each user group. The fixture
 * builds the whole program, fills the category items and replaces message boxes and the URL opener
 * with recorders. Most tests set the group with login, call NavigationGroupClicked or
 * NavigationItemClicked directly, and then look at the recorded messages, the opened addresses,
 * the current page and the filter labels. Others send real mouse clicks to show that the widgets
 * reach the same handlers. The about window is tested apart from the fixture.
 */
#include "main/about_window.h"
#include "main/main_window.h"
#include "main/navigation.h"
#include "main/roll_up_bar.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "sales/sales_page.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "test_program.h"
#include "ui/desktop.h"
#include "ui/modal_driver.h"
#include "ui/scripted_dialogs.h"
#include "ui_about_window.h"
#include "ui_main_window.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

const QString kRefused = QStringLiteral("此操作需管理员权限！");
// The first group is the one the gate refuses; the other two pass everywhere in these tests.
const QStringList kGroupTexts = {QStringLiteral("普通用户"), QStringLiteral("管理员"),
                                 QStringLiteral("仓库员")};

// Closes every modal window as soon as it is up and notes its class, so items that open windows
// return at once.
class ModalCloser {
public:
    ModalCloser()
    {
        // A modal window runs its own event loop and blocks the caller until it closes. The timer
        // keeps firing inside that loop, which is how the window gets closed while the call that
        // opened it is still waiting.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                // The class name includes the namespace, so it reads "mireva::AboutWindow".
                opened << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        m_timer.start();
    }
    QStringList opened;

private:
    // Declared after opened, so the timer is destroyed first and cannot fire into a list that is
    // already gone.
    QTimer m_timer;
};

// Holds a running program with recorders around it. Members are destroyed from the bottom up:
// first the closer, then the program, then the URL opener and dialog replacements, and the folder
// last, so the program never outlives what it uses.
class Navigation : public testing::Test {
protected:
    void SetUp() override
    {
        // State and settings are renewed before the program is built, so nothing left by an
        // earlier test shows in the new window.
        resetProgramState();
        reloadSettingsForTests();
        program = std::make_unique<test::TestProgram>();
        window = &program->main();
        RollUpBar &bar = *window->ui->卷帘菜单;
        // What the category fill puts in the first two groups.
        for (const char16_t *item : {u"所有商品", u"饮料", u"", u"添加/进货"})
            bar.addItem(kGroupStock, QString::fromUtf16(item));
        for (const char16_t *item : {u"所有商品", u"饮料"})
            bar.addItem(kGroupSales, QString::fromUtf16(item));
        window->show();
    }

    Ui::MainWindow &ui() { return *window->ui; }
    // Sets only the group in the shared login state; no login window is involved.
    void login(const QString &group) { loginState().userGroup = group; }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedDialogs scopedDialogs{dialogs};
    QList<QUrl> opened;
    // Records the address and reports success, so no browser is started.
    ScopedUrlOpener scopedOpener{[this](const QUrl &url) {
        opened << url;
        return true;
    }};
    std::unique_ptr<test::TestProgram> program;
    // Points into the program, which owns the window.
    MainWindow *window = nullptr;
    // Items may open windows of their own: they are closed at once.
    ModalCloser closer;
};

TEST_F(Navigation, BarHasTheFourGroupsAndTheFixedItems)
{
    const RollUpBar &bar = *ui().卷帘菜单;
    ASSERT_EQ(bar.groupCount(), 4);
    EXPECT_EQ(bar.groupCaption(0), QStringLiteral("商品库存"));
    EXPECT_EQ(bar.groupCaption(1), QStringLiteral("销售明细"));
    EXPECT_EQ(bar.groupCaption(2), QStringLiteral("统计查询"));
    EXPECT_EQ(bar.groupCaption(3), QStringLiteral("其它"));
    QStringList statistics, other;
    for (int i = 0; i < bar.itemCount(2); ++i)
        statistics << bar.itemCaption(2, i);
    for (int i = 0; i < bar.itemCount(3); ++i)
        other << bar.itemCaption(3, i);
    EXPECT_EQ(statistics,
              QStringList({"进销存汇总", "月销售统计图表", "日销售统计图表", "进货入库明细"}));
    EXPECT_EQ(other, QStringList({"其它收支", "修改密码", "用户管理", "备份/恢复", "数据导入",
                                  "使用帮助", "官方网站", "关于……"}));
    EXPECT_EQ(bar.currentGroup(), 0);
}

TEST_F(Navigation, GroupClicksPassTheGateByUserGroup)
{
    for (const QString &group : kGroupTexts) {
        for (int g = 0; g < 4; ++g) {
            SCOPED_TRACE(group.toStdString() + " group " + std::to_string(g));
            login(group);
            window->showTabPage(0);
            ui().图片框_提示->show();
            ui().卷帘菜单->setCurrentGroup(g);
            // Neither opened page uses tip 2, since stock sets 1 and sales sets 4, so finding 2
            // afterwards proves that the click left the tip alone.
            programState().currentTipNumber = 2;
            dialogs.clear();

            NavigationGroupClicked(*window, g);

            const bool refused = group == QStringLiteral("普通用户") && (g == 1 || g == 2);
            EXPECT_EQ(dialogs.messages(), refused ? QStringList{kRefused} : QStringList{});
            // Only group 1 leads to page 1. A refused click, like a click on group 2 or 3, must
            // stay on page 0.
            EXPECT_EQ(ui().高级选择夹1->currentIndex(), g == 1 && !refused ? 1 : 0);
            const int tip = g == 0 ? 1 : (g == 1 && !refused ? 4 : 2);
            EXPECT_EQ(programState().currentTipNumber, tip);
            // The panel was hidden first; only a tip of the opened group shows it again.
            EXPECT_EQ(!ui().图片框_提示->isHidden(), g == 0 || (g == 1 && !refused));
        }
    }
}

TEST_F(Navigation, ItemClicksPassTheGateByUserGroup)
{
    struct Item {
        int group, item;
        bool gated;
    };
    // Items 0 to 3 of group 0 are open to everyone and groups 1 and 2 are gated throughout. In
    // group 3 only items 0 and 2 are gated.
    const Item items[] = {{0, 0, false}, {0, 1, false}, {0, 2, false}, {0, 3, false}, {1, 0, true},
                          {1, 1, true},  {2, 0, true},  {2, 1, true},  {2, 2, true},  {2, 3, true},
                          {3, 0, true},  {3, 1, false}, {3, 2, true},  {3, 3, false}, {3, 4, false},
                          {3, 5, false}, {3, 6, false}, {3, 7, false}};
    dialogs.setFailureHandler([](const QString &) {}); // windows behind the items may ask
    for (const QString &group : kGroupTexts) {
        for (const Item &it : items) {
            SCOPED_TRACE(group.toStdString() + " item " + std::to_string(it.group) + "/" +
                         std::to_string(it.item));
            login(group);
            dialogs.clear();
            closer.opened.clear();
            NavigationItemClicked(*window, it.group, it.item);

            const bool refused = it.gated && group == QStringLiteral("普通用户");
            if (refused) {
                EXPECT_EQ(dialogs.messages(), QStringList{kRefused});
                // The gate must come before the action: a refused item may not open a window even
                // briefly.
                EXPECT_EQ(closer.opened, QStringList{});
            } else {
                // An item that passes may still show messages of its own, so only the refusal text
                // is ruled out.
                EXPECT_FALSE(dialogs.messages().contains(kRefused));
            }
            if (it.group == kGroupOther && it.item == 7)
                EXPECT_EQ(closer.opened, QStringList{"mireva::AboutWindow"});
        }
    }
}

TEST_F(Navigation, CategoryItemsSetTheFilterLabels)
{
    dialogs.setFailureHandler([](const QString &) {}); // the purchase window may ask
    login(QStringLiteral("管理员"));
    NavigationItemClicked(*window, kGroupStock, 1);
    EXPECT_EQ(program->stock().ui->标签_库存_分类->text(), QStringLiteral("饮料"));
    NavigationItemClicked(*window, kGroupStock, 2); // the empty item is a category too
    EXPECT_EQ(program->stock().ui->标签_库存_分类->text(), QString());
    // This item is no category: it sets the entry mode and leaves the filter label as the previous
    // step set it, which is empty.
    NavigationItemClicked(*window, kGroupStock, 3); // 添加/进货
    EXPECT_EQ(programState().stockEntryMode, QStringLiteral("添加"));
    EXPECT_EQ(program->stock().ui->标签_库存_分类->text(), QString());
    NavigationItemClicked(*window, kGroupStock, 0);
    EXPECT_EQ(program->stock().ui->标签_库存_分类->text(), QStringLiteral("所有商品"));

    login(QStringLiteral("普通用户"));
    // The refused click must leave the sales label at its starting text; the same click passes for
    // the next group and changes it.
    NavigationItemClicked(*window, kGroupSales, 1);
    EXPECT_EQ(program->sales().ui->标签_明细_分类->text(), QStringLiteral("所有商品"));
    login(QStringLiteral("仓库员"));
    NavigationItemClicked(*window, kGroupSales, 1);
    EXPECT_EQ(program->sales().ui->标签_明细_分类->text(), QStringLiteral("饮料"));
    EXPECT_EQ(ui().高级选择夹1->currentIndex(), 0); // items do not switch the page
}

TEST_F(Navigation, HelpOpensFromTheProgramFolderAndTheHomePageOnlyOverHttp)
{
    login(QStringLiteral("普通用户"));
    NavigationItemClicked(*window, kGroupOther, 5);
    NavigationItemClicked(*window, kGroupOther, 6);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QDir(folder.path()).filePath("软件使用说明.mht")));
    EXPECT_EQ(opened[1], QUrl(settings().homePageUrl));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("http"));

    opened.clear();
    // Settings are held in memory, so the new address takes effect only after the reload. An
    // address with the file scheme must neither be opened nor raise a message.
    folder.writeFile("config.ini", "[设置]\n主页地址=file:///etc/passwd\n");
    reloadSettingsForTests();
    NavigationItemClicked(*window, kGroupOther, 6);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Navigation, ClickOnTheSalesTabPassesTheSameGate)
{
    QTabBar *tabs = ui().高级选择夹1->tabBar();
    login(QStringLiteral("普通用户"));
    // The click goes to the tab bar itself, at the middle of the second tab, so it takes the path
    // a user's click takes instead of calling a handler.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(ui().高级选择夹1->currentIndex(), 0);
    EXPECT_EQ(dialogs.messages(), QStringList{kRefused});

    dialogs.clear();
    login(QStringLiteral("仓库员"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(ui().高级选择夹1->currentIndex(), 1);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(ui().高级选择夹1->currentIndex(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The navigation bar switches the page itself, past the tab's own gate.
    login(QStringLiteral("普通用户"));
    // showTabPage makes no check of its own, so callers have to pass the gate first, as the group
    // handler does.
    window->showTabPage(1);
    EXPECT_EQ(ui().高级选择夹1->currentIndex(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Navigation, ClicksOnTheBarReachTheHandlers)
{
    login(QStringLiteral("普通用户"));
    RollUpBar &bar = *ui().卷帘菜单;
    QTest::mouseClick(bar.groupHeading(kGroupStatistics), Qt::LeftButton);
    // The bar unfolds the group even though its handler refuses, which is why the items below can
    // still be clicked.
    EXPECT_EQ(bar.currentGroup(), kGroupStatistics);
    // The message may come after the click has returned, so the comparison is retried while events
    // are processed.
    QTRY_COMPARE(dialogs.messages(), QStringList{kRefused});

    QListWidget *items = bar.itemView(kGroupStatistics);
    const QPoint first = items->visualItemRect(items->item(0)).center();
    // The viewport receives the mouse in a list widget, and visualItemRect is given in its
    // coordinates.
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, first);
    // The messages are not cleared in between, so the second refusal is added to the first.
    QTRY_COMPARE(dialogs.messages(), QStringList({kRefused, kRefused}));
}

TEST(AboutWindow, ShowsTheVersionAndOpensTheHomePage)
{
    TempProgramFolder folder;
    reloadSettingsForTests();
    QList<QUrl> opened;
    ScopedUrlOpener opener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    auto *about = new AboutWindow;
    // Becomes null when the window is deleted, which shows that loadModal disposes of the window
    // passed to it.
    QPointer<AboutWindow> guard(about);
    QString firstLine, address;
    QSize size;
    // Has to be set up before loadModal, which does not return until the window is closed. Texts
    // and size are copied out here because the window no longer exists afterwards.
    actOnNextModal([&](QWidget *modal) {
        auto *w = qobject_cast<AboutWindow *>(modal);
        ASSERT_NE(w, nullptr);
        firstLine = w->ui->标签1->text();
        address = w->ui->标签4->text();
        size = w->size();
        // The address is clicked first, while the window is sure to be open.
        QTest::mouseClick(w->ui->标签4, Qt::LeftButton);
        QTest::mouseClick(w->ui->按钮1, Qt::LeftButton);
    });
    loadModal(about, nullptr);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(firstLine, QStringLiteral("Mireva进销存管理系统 v3.01"));
    EXPECT_EQ(address, settings().homePageUrl);
    EXPECT_EQ(size, QSize(297, 186));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(settings().homePageUrl)});
}

} // namespace
