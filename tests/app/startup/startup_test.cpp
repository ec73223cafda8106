/*
 * Starts the program with its real windows: buildProgram() makes them, and loadModeless() loads
 * the main window, with the login as a modal step inside the load. A test prepares the folder,
 * arranges what happens at the login, loads, and then reads the grids, messages and login state.
 * The load returns true while the main window still exists, and the test then deletes it; false
 * means that the window is gone. Covered are missing and damaged templates, account sets that
 * cannot be opened, and windows closed during the start.
 */
#include "accounts/account_set_files.h"
#include "db/connection.h"
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "grid_templates.h"
#include "login_driver.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "sales/sales_page.h"
#include "startup/login_window.h"
#include "startup/main_window_creation.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "test_login.h"
#include "ui/modal_driver.h"
#include "ui/scripted_dialogs.h"
#include "ui/window_loading.h"
#include "ui_login_window.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace mireva;

namespace {

// A test starts with an administrator in data.mdb and the account set 店.mdb, but without grid
// templates; one that needs them writes them before the load. If an ASSERT in SetUp fails, the
// test body does not run.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        reloadSettingsForTests();
        ASSERT_TRUE(test::writeAdministratorUserDatabase(folder.filePath("data.mdb")));
        ASSERT_TRUE(writeAccountSetFromTemplate(folder.filePath("店.mdb")));
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
};

} // namespace

TEST_F(StartupTest, ClosingTheLoginWindowEndsTheProgramBeforeAnythingOpens)
{
    // Must be arranged before loadModeless(), which does not return until the login window has
    // closed.
    actOnNextModal([](QWidget *w) {
        ASSERT_TRUE(qobject_cast<LoginWindow *>(w));
        w->close();
    });
    const ProgramWindows program = buildProgram();
    // The load may delete the window. A QPointer turns null then, where the plain pointer in
    // program would dangle.
    QPointer<QWidget> main = program.window;
    EXPECT_FALSE(loadModeless(main));
    EXPECT_TRUE(main.isNull()) << "the main window is gone";
    EXPECT_EQ(loginState().loggedIn, 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

namespace {

// Arranges the next login and does not log in itself, so it must come before the load and again
// before every further one.
void logInAsAdministrator()
{
    test::logInAsAdministratorOnNextLogin(QStringLiteral("店.mdb"));
}

} // namespace

TEST_F(StartupTest, MissingTemplatesAreReportedOncePerGridAndTheListsStillGetCaptions)
{
    logInAsAdministrator();
    const ProgramWindows program = buildProgram();
    QPointer<QWidget> main = program.window;
    ASSERT_TRUE(loadModeless(main));
    EXPECT_EQ(dialogs.messages(),
              QStringList({"文件格式不正确", "文件格式不正确", "文件格式不正确"}));
    EXPECT_EQ(program.stock->ui->表格_库存->CellGetValue(0, 0), "编码");
    EXPECT_EQ(program.sales->ui->表格_销售明细->CellGetValue(0, 16), "库存ID");
    // The window is still open after a successful load. It has to go before the fixture's folder
    // and dialogs do.
    delete main.data();
}

TEST_F(StartupTest, LoginOpensTheAccountSetAndLabelsTheLists)
{
    templates::writeTemplates(MIREVA_TEMPLATE_SOURCES, folder.path());
    logInAsAdministrator();
    const ProgramWindows program = buildProgram();
    QPointer<QWidget> main = program.window;
    ASSERT_TRUE(loadModeless(main));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(",").toStdString();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), "Mireva免费进销存v3.01 [店.mdb]");
    EXPECT_EQ(main->findChild<QLabel *>(QStringLiteral("状态条1_0"))->text(),
              "操作员：超级管理员[管理员]");
    EXPECT_TRUE(program.frame->connection().isOpen());
    EXPECT_EQ(program.frame->connection().path(), folder.filePath("店.mdb"));

    const Ui::StockPage &ui = *program.stock->ui;
    const Ui::SalesPage &salesUi = *program.sales->ui;
    EXPECT_EQ(ui.表格_库存->CellGetValue(0, 6), "库存量");
    EXPECT_EQ(ui.表格_库存->ColumnGetCount(), 7) << "the template's columns";
    EXPECT_EQ(salesUi.表格_销售明细->ColumnGetCount(), 17);
    EXPECT_EQ(ui.表格_库存明细->CellGetValue(0, 0), "进货日期");
    EXPECT_EQ(salesUi.表格_销售明细->CellGetValue(0, 0), "ID");
    EXPECT_EQ(salesUi.表格_销售明细->CellGetValue(0, 16), "库存ID");
    EXPECT_EQ(salesUi.表格_销售明细->ColumnGetWidth(0), 0) << "the ID column is hidden";
    QStringList hidden;
    for (int col = 0; col < 6; ++col)
        hidden << ui.表格_隐藏->CellGetValue(0, col);
    EXPECT_EQ(hidden, QStringList({"ID", "进货价", "进货金额", "销售价", "销售金额", "库存金额"}));
    EXPECT_EQ(salesUi.库存明细_组合框_欠款->currentIndex(), 0);
    EXPECT_EQ(salesUi.销售明细_日期框1->date(), loginState().operationDate) << "search dates";
    EXPECT_EQ(salesUi.销售明细_日期框2->date(), loginState().operationDate);
    EXPECT_FLOAT_EQ(programState().stockProportions[1], 0.40402195f);
    EXPECT_FLOAT_EQ(programState().lotProportions[0], 0.14076783f);
    EXPECT_EQ(programState().currentTipNumber, 1);
    delete main.data();
}

namespace {

// Writes the lowest byte first, so 7 becomes 07 00 00 00, and replaces the four bytes in place.
// The caller must make sure that offset + 4 lies within the array.
void putDword(QByteArray &bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xff);
}

// Offsets in a document: the 71-byte header, tag 1 and the sections size, tag 2, then section 2
// with its size, spare 1, password bytes 0-5, spare 2 and password bytes 6-11 before the counts.
constexpr int kRowCountOffset = 71 + 1 + 4 + 1 + 4 + 4 + 4 + 2 + 4 + 6;
// The sums give 101 for the rows and 105 for the columns.
constexpr int kColumnCountOffset = kRowCountOffset + 4;

} // namespace

// A damaged stock template gives one message, with the caption "tip" and the error icon, and the
// main window opens and lists the stock all the same.
TEST_F(StartupTest, DamagedTemplateGivesOneMessageAndAWorkingMainWindow)
{
    templates::writeTemplates(MIREVA_TEMPLATE_SOURCES, folder.path());
    const QByteArray sound = folder.readFile("kuchun.dda");
    // Both checks guard the patching below: the file must reach past the column count, and the 7
    // found there shows that the offsets fit the document's layout. With wrong offsets the cases
    // would damage some other field.
    ASSERT_GT(sound.size(), kColumnCountOffset + 4);
    ASSERT_EQ(sound.mid(kColumnCountOffset, 4), QByteArray("\x07\x00\x00\x00", 4))
        << "the stock template has 7 columns";
    {
        // The inner block closes this connection before the program opens the same file.
        db::Connection shop(folder.filePath("店.mdb"));
        ASSERT_TRUE(
            shop.execute("INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 销售量, 库存量, "
                         "进货日期) VALUES ('A1', '饮料', '可乐', '瓶', 5, 0, 5, "
                         "'2011-05-01 00:00:00')"));
    }

    struct Case {
        const char *name;
        std::function<void(const QString &path)> damage;
    };
    // The returned function runs after this call has ended, so it must hold copies of offset and
    // value. It starts from the sound bytes each time, so damage from one case does not carry over
    // to the next.
    const auto patched = [&](int offset, quint32 value) {
        return [=](const QString &path) {
            QByteArray bytes = sound;
            putDword(bytes, offset, value);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        };
    };
    // 0xFFFFFFFF is -1 when read as a signed 32-bit number, while 400,000,000 stays positive, so a
    // check for negative counts alone would not stop the last case.
    const Case cases[] = {
        {"a folder", [](const QString &path) { ASSERT_TRUE(QDir().mkdir(path)); }},
        {"a named pipe",
         [](const QString &path) {
             // A plain blocking open of a pipe for reading waits until a writer comes. No writer
             // comes here, so a loader that opened the path that way would hang the test.
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }},
        {"rows 0xFFFFFFFF", patched(kRowCountOffset, 0xFFFFFFFFu)},
        {"columns 0xFFFFFFFF", patched(kColumnCountOffset, 0xFFFFFFFFu)},
        {"a huge row count", patched(kRowCountOffset, 400'000'000u)},
    };
    const QString path = folder.filePath("kuchun.dda");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // remove() clears a file or the pipe and rmdir() a folder; the call that does not apply
        // fails without harm. mkdir and mkfifo need the name to be free.
        QFile::remove(path);
        QDir().rmdir(path);
        c.damage(path);
        resetProgramState();
        dialogs.clear();
        logInAsAdministrator();
        const ProgramWindows program = buildProgram();
        QPointer<QWidget> main = program.window;
        ASSERT_TRUE(loadModeless(main));
        ASSERT_EQ(dialogs.calls().size(), 1) << dialogs.texts().join(",").toStdString();
        const DialogCall &call = dialogs.calls().first();
        EXPECT_EQ(call.kind, DialogKind::ErrorMessage);
        EXPECT_EQ(call.text, "文件格式不正确");
        EXPECT_EQ(call.title, "tip");
        EXPECT_TRUE(main->isVisible());
        const Grid &stock = *program.stock->ui->表格_库存;
        EXPECT_EQ(stock.CellGetValue(0, 6), "库存量");
        EXPECT_EQ(stock.CellGetValue(1, 0), "A1") << "the stock list is filled";
        EXPECT_EQ(program.sales->ui->表格_销售明细->ColumnGetCount(), 17)
            << "the other templates load";
        delete main.data();
    }
    QFile::remove(path);
}

// An account set that cannot be opened is named once with the reason; the file stays as it was
// and the lists stay empty.
TEST_F(StartupTest, UnusableAccountSetIsReportedOnceAndLeftAsItWas)
{
    templates::writeTemplates(MIREVA_TEMPLATE_SOURCES, folder.path());
    const QString shop = folder.filePath("店.mdb");
    {
        db::Connection db(shop);
        ASSERT_TRUE(db.execute("INSERT INTO 库存 (编码, 名称, 库存量) VALUES ('A1', '可乐', 5)"));
    }
    const QByteArray sound = folder.readFile("店.mdb");
    // The first page stays whole, so the file still passes as a database and fails later than the
    // one made of x characters, which lacks even the header.
    QByteArray damaged = sound;
    // Every page after the first (the schema) overwritten: the tables no longer read.
    for (int i = 4096; i < damaged.size(); ++i)
        damaged[i] = char(0xA5);

    struct Case {
        const char *name;
        QByteArray bytes;
        bool lock;
        QString reason;
    };
    const Case cases[] = {
        {"held by another program", sound, true,
         "文件正被其他程序使用，请关闭该程序后重新启动本软件。"},
        {"damaged", damaged, false, "文件已损坏。"},
        {"not a database", QByteArray(5000, 'x'), false, "该文件不是套账数据库。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(folder.writeFile("店.mdb", c.bytes));
        db::Connection holder;
        if (c.lock) {
            ASSERT_TRUE(holder.open(shop));
            // An exclusive transaction keeps other connections from reading as well as writing.
            // The update is never committed, so after the rollback and the close the file must
            // equal the bytes written at the start of the round.
            ASSERT_TRUE(holder.execute("BEGIN EXCLUSIVE"));
            ASSERT_TRUE(holder.execute("UPDATE 库存 SET 库存量 = 6"));
        }
        resetProgramState();
        dialogs.clear();
        logInAsAdministrator();
        const ProgramWindows program = buildProgram();
        QPointer<QWidget> main = program.window;
        ASSERT_TRUE(loadModeless(main));
        EXPECT_EQ(
            dialogs.messages(),
            QStringList{"无法打开套账文件“" + QDir::toNativeSeparators(shop) + "”：" + c.reason});
        EXPECT_FALSE(program.frame->connection().isOpen());
        EXPECT_NE(program.stock->ui->表格_库存->CellGetValue(1, 0), "A1") << "no stock read";
        delete main.data();
        if (c.lock)
            holder.execute("ROLLBACK");
        holder.close();
        EXPECT_EQ(folder.readFile("店.mdb"), c.bytes) << "nothing written to it";
    }
}

namespace {

// Ends the child of a death test the way the program's main does: when the main window is gone
// after its load, the program ends with 0; a window still there gives 3.
[[noreturn]] void loadMainWindowAndExit(const std::function<void(const ProgramWindows &)> &prepare)
{
    // The windows must exist before prepare() can watch them, and prepare() must run before the
    // load, because the closing happens inside it.
    const ProgramWindows program = buildProgram();
    QPointer<QWidget> main = program.window;
    prepare(program);
    const bool shown = loadModeless(main);
    if (shown)
        delete main.data();
    // std::exit() does not destroy local objects, and a QPointer does not own its window, so a
    // window still there is deleted by hand first.
    std::exit(shown ? 3 : 0);
}

} // namespace

// A main window closed while it starts up ends the program cleanly, whichever step was running:
// the tips' wait or the first paint (closed by the window system's close event, as the close
// button does), or a message box about a template.
TEST_F(StartupTest, ClosingTheMainWindowWhileItStartsEndsTheProgramCleanly)
{
    // In this style the child process starts the test program afresh and runs this test again up
    // to its EXPECT_EXIT, including SetUp and the insert below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    {
        db::Connection shop(folder.filePath("店.mdb"));
        ASSERT_TRUE(shop.execute("INSERT INTO 库存 (编码, 名称, 库存量) VALUES ('A1', '可乐', 5)"));
    }
    const auto duringTheTipsWait = [this](const ProgramWindows &program) {
        templates::writeTemplates(MIREVA_TEMPLATE_SOURCES, folder.path());
        // The stock list is filled just before the wait: the next turn of events is inside it.
        auto *poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout,
                         [poll, window = QPointer<QWidget>(program.window),
                          stock = QPointer<StockPage>(program.stock)] {
                             // Row 0 holds the captions, so A1 in row 1 means that the stock is
                             // listed. The window is tested first, so stock is not used once the
                             // window is gone.
                             if (!window || stock->ui->表格_库存->CellGetValue(1, 0) != "A1")
                                 return;
                             // Stopped before the close, so that events handled during the close
                             // cannot bring another tick.
                             poll->stop();
                             ASSERT_TRUE(window->windowHandle());
                             window->windowHandle()->close();
                         });
        poll->start(1);
    };
    // The first paint waits for the window system while timers run: closed once it shows.
    const auto duringTheFirstPaint = [this](const ProgramWindows &program) {
        templates::writeTemplates(MIREVA_TEMPLATE_SOURCES, folder.path());
        auto *poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout,
                         [poll, window = QPointer<QWidget>(program.window)] {
                             // The window handle is used only once the window is visible, since a
                             // widget that was never shown may have none.
                             if (!window || !window->isVisible())
                                 return;
                             poll->stop();
                             window->windowHandle()->close();
                         });
        poll->start(1);
    };
    const auto atTheTemplateMessage = [this](const ProgramWindows &program) {
        // This case writes no templates, and that is what raises the message. The window closes
        // while the message call is still running. Further template messages may follow, and the
        // QPointer keeps the hook from using a deleted window.
        dialogs.setCallHook([window = QPointer<QWidget>(program.window)](const DialogCall &call) {
            if (call.kind == DialogKind::ErrorMessage && window)
                window->close();
        });
    };
    const struct {
        const char *name;
        std::function<void(const ProgramWindows &)> prepare;
    } cases[] = {
        {"during the tips' wait", duringTheTipsWait},
        {"during the first paint", duringTheFirstPaint},
        {"at the template message", atTheTemplateMessage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The login and the load happen in the child, so the parent's state stays untouched for
        // the next case. A crash ends the child by a signal and fails the check, as does exit code
        // 3.
        EXPECT_EXIT(
            {
                logInAsAdministrator();
                loadMainWindowAndExit(c.prepare);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
