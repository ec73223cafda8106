/*
 * Checks which tip panel the main window shows, where it sits, and what is kept per user. Two
 * plain tests cover the path of a user's tips file; the fixture tests build the main window over a
 * temporary program folder. Most of those call LoadTipsState first, then set currentTipNumber,
 * then show a tip, and the later steps rely on that order. State is shared through loginState(),
 * which picks the file, and programState(), which holds the four tip states and the current
 * number. "0" means a tip is off, "1" that it may still be shown.
 */
#include "core/ini_file.h"
#include "main/main_window.h"
#include "main/roll_up_bar.h"
#include "main/tips.h"
#include "main/tips_file.h"
#include "program/program_state.h"
#include "startup/main_window_creation.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "ui_main_window.h"
#include "ui_stock_page.h"

#include <QDir>
#include <QDirIterator>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

TEST(TipsFile, UserNamesBecomeSafeFileNames)
{
    struct Case {
        const char16_t *name, *file;
    };
    // An escaped character becomes "%" and its UTF-16 code in four hex digits: "/" is U+002F, so
    // "a/b" gives "a%002Fb". The single dot of "admin.v2" stays, but both dots of ".." are
    // escaped. "%" is escaped as well, which is what keeps names that already look encoded apart
    // from the others.
    for (const Case &c : {
             Case{u"张三", u"张三"},
             Case{u"admin.v2", u"admin.v2"},
             Case{u"a/b", u"a%002Fb"},
             Case{u"..\\..\\x", u"%002E%002E%005C%002E%002E%005Cx"},
             Case{u"..", u"%002E%002E"},
             Case{u"a..b", u"a%002E%002Eb"},
             Case{u"line\nbreak\t", u"line%000Abreak%0009"},
             Case{u"a:b*c?\"<>|", u"a%003Ab%002Ac%003F%0022%003C%003E%007C"},
             Case{u"100%", u"100%0025"},
         }) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(encodeUserFileName(name), QString::fromUtf16(c.file));
    }
    // Names that differ keep files that differ, even when one looks like the other's code.
    EXPECT_NE(encodeUserFileName(QStringLiteral("a/b")),
              encodeUserFileName(QStringLiteral("a%002Fb")));
}

TEST(TipsFile, LivesInTheIniFolderOfTheProgramFolder)
{
    TempProgramFolder folder;
    const QString path = tipsFilePath(QStringLiteral("../../etc/passwd"));
    // absolutePath() leaves out the file name, so this compares just the folder: the "../" parts
    // of the name must not move the file.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder.path()).filePath(QStringLiteral("ini")));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".ini")));
}

class Tips : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes first, so that the user name and the window below start from fresh state and not
        // from what an earlier test left.
        resetProgramState();
        loginState().userName = QStringLiteral("张三");
        program = buildProgram();
        window = program.main;
        window->show();
    }
    // The QPointer is null once a test has destroyed the window itself, and deleting null does
    // nothing.
    void TearDown() override { delete window.data(); }

    void writeTipsFile(const QString &user, int tip, const QString &value)
    {
        // The ini folder has to exist before the entry is written. A failing ASSERT_TRUE leaves
        // this helper only; the calling test goes on.
        QDir().mkpath(tipsFolderPath());
        ASSERT_TRUE(
            writeIniEntry(tipsFilePath(user), QStringLiteral("TS"), QString::number(tip), value));
    }
    // isHidden() looks at the panel's own state, where isVisible() would also depend on its
    // parents being shown.
    bool panelShown() const { return !window->ui->图片框_提示->isHidden(); }
    QString panelText() const { return window->ui->透明标签_提示信息->text(); }
    QPoint panelPos() const { return window->ui->图片框_提示->pos(); }

    // Declared first, so the folder is there before SetUp builds the window and goes away after
    // it.
    TempProgramFolder folder;
    ProgramWindows program; // valid while `window` is there
    QPointer<MainWindow> window;
};

TEST_F(Tips, MissingFileAndKeysCountAsShown)
{
    LoadTipsState();
    EXPECT_EQ(programState().tipStates, QStringList({"1", "1", "1", "1"}));
    writeTipsFile(QStringLiteral("张三"), 2, QStringLiteral("0"));
    // Another user's file: its tip 3 must stay "1" in the list loaded for the logged-in user. Tip
    // 2 of the right file is entry 1 of the list.
    writeTipsFile(QStringLiteral("李四"), 3, QStringLiteral("0"));
    LoadTipsState();
    EXPECT_EQ(programState().tipStates, QStringList({"1", "0", "1", "1"}));
}

TEST_F(Tips, SuppressedFirstTipsLeadToTheCategoryTip)
{
    writeTipsFile(QStringLiteral("张三"), 1, QStringLiteral("0"));
    writeTipsFile(QStringLiteral("张三"), 2, QStringLiteral("0"));
    LoadTipsState();
    programState().currentTipNumber = 1;
    // Starts at tip 1; 1 and 2 are off, so the number moves on to 3 before a panel appears.
    ShowAreaTips(*window);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(programState().currentTipNumber, 3);
    EXPECT_EQ(panelText(), tipText(3));
    EXPECT_EQ(panelPos(), QPoint(10, 180));
    EXPECT_EQ(window->ui->卷帘菜单->currentGroup(), 0);
}

TEST_F(Tips, HideShowsTheNextTipAndForgetsAtTheNextLogin)
{
    LoadTipsState();
    programState().currentTipNumber = 1;
    showTip(*window, 1);
    EXPECT_EQ(panelPos(), QPoint(200, 80));

    HideTip(*window);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(panelText(), tipText(2));
    // Tip 2 is placed relative to the stock table, so the expected height is taken from the
    // layout.
    EXPECT_EQ(panelPos(), QPoint(200, program.stock->ui->表格_库存明细->y() + 40));
    EXPECT_EQ(programState().currentTipNumber, 2);
    EXPECT_EQ(programState().tipStates[0], QStringLiteral("0"));
    // Hiding changes the state in memory only. With no file to read, the next load gives "1"
    // again.
    EXPECT_FALSE(QFileInfo::exists(tipsFilePath(QStringLiteral("张三"))));

    LoadTipsState(); // the next login
    EXPECT_EQ(programState().tipStates[0], QStringLiteral("1"));
}

TEST_F(Tips, NeverShowWritesTheTipOffForTheUser)
{
    // Set before LoadTipsState, because the file is chosen by the login name.
    loginState().userName = QStringLiteral("../王五");
    LoadTipsState();
    programState().currentTipNumber = 1;
    showTip(*window, 1);
    NeverShowTip(*window);

    EXPECT_EQ(panelText(), tipText(2));
    const QString file = tipsFilePath(loginState().userName);
    // The default passed is "1", so "0" can only have come from the file.
    EXPECT_EQ(readIniEntry(file, QStringLiteral("TS"), QStringLiteral("1")), QStringLiteral("0"));
    // Nothing was written outside the ini folder.
    QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    // Unescaped, "../" would put the file straight into the program folder, which this walk covers
    // too.
    QStringList written;
    while (files.hasNext())
        written << files.next();
    EXPECT_EQ(written, QStringList({file}));

    LoadTipsState();
    EXPECT_EQ(programState().tipStates, QStringList({"0", "1", "1", "1"}));
}

TEST_F(Tips, SalesTipOnlyWhileTheSalesGroupIsOpen)
{
    LoadTipsState();
    programState().currentTipNumber = 4;
    ShowAreaTips(*window);
    EXPECT_FALSE(panelShown());
    // The number stays at 4, so the tip can still appear once its group opens.
    EXPECT_EQ(programState().currentTipNumber, 4);

    window->ui->卷帘菜单->setCurrentGroup(1);
    ShowAreaTips(*window);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(panelText(), tipText(4));
    EXPECT_EQ(panelPos(), QPoint(200, 150));

    // Hidden, nothing is left for the group.
    HideTip(*window);
    EXPECT_FALSE(panelShown());
    // One past the last of the four tips.
    EXPECT_EQ(programState().currentTipNumber, 5);
}

TEST_F(Tips, WindowDestroyedDuringTheWaitIsLeftAlone)
{
    LoadTipsState();
    programState().currentTipNumber = 1;
    // The timer fires inside ShowAreaTips, which handles events while it waits. After the wait the
    // reference it was given is dead, so it must notice that before touching the window or the tip
    // number.
    QTimer::singleShot(50, [this] { delete window.data(); });
    ShowAreaTips(*window);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(programState().currentTipNumber, 1);
}

} // namespace
