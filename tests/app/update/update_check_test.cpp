// The version check, run on its own thread against a real HTTP server on 127.0.0.1.
#include "accounts/date_text.h"
#include "core/ini_file.h"
#include "local_http_server.h"
#include "resident_memory.h"
#include "streaming_http_server.h"
#include "test_program.h"
#include "update/update_check.h"
#include "update_fixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace mireva {

namespace {

// The text of a part of the main window's status bar.
QString statusPart(ProgramFrame &frame, int part)
{
    return frame.frameWindow()->findChild<QLabel *>(QStringLiteral("状态条1_%1").arg(part))->text();
}

TEST(VersionRule, AnnouncesOnlyANewerVersionOfOneToNineBytes)
{
    const struct {
        const char *answer;
        const char *own;
        const char *announced;
    } cases[] = {
        {"3.02", "3.01", "3.02"},
        {"3.10", "3.01", "3.1"},
        {"3.02\r\n", "3.01", "3.02"},
        {"4", "3.01", "4"},
        {"3.01", "3.01", ""},
        {"3.0100000", "3.01", ""},
        {"3.01", "3.00999995", ""}, // newer by less than the tolerance
        {"3.0100001", "3.01", "3.0100001"},
        {"2.99", "3.01", ""},
        {"", "3.01", ""},
        {"1234567890", "3.01", ""}, // ten bytes, though a number
        {"3.0200000000", "3.01", ""},
        {"abc", "3.01", ""},
        {"-5", "3.01", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.answer << "\" against " << c.own);
        EXPECT_EQ(AnnouncedVersion(c.answer, c.own), c.announced);
    }
    EXPECT_EQ(AnnouncedVersion("3.02"), "3.02") << "the program's own version is 3.01";
}

class UpdateCheckTest : public test::UpdateFixture {
protected:
    // Runs one check of `address` on a fresh main window and waits for its end.
    void runCheck(ProgramFrame &w, const QString &address, int timeoutMs = 5000)
    {
        auto *check = new UpdateCheck(w, address, timeoutMs);
        QSignalSpy finished(check, &UpdateCheck::finished);
        check->start();
        EXPECT_TRUE(finished.wait(10000));
        QTRY_VERIFY(!check->isRunning());
        delete check;
    }
};

// The answers of the version file: only a newer version shows the notice and asks the question;
// the question is asked on the user-interface thread.
TEST_F(UpdateCheckTest, AnswersOfTheVersionFile)
{
    QByteArray body;
    LocalHttpServer server(
        [&body](const QByteArray &) { return LocalHttpServer::response(200, body, "text/plain"); });
    const QString site = "官方网站 " + settings().homePageUrl;
    const struct {
        QByteArray body;
        QString status;
        QString question;
    } cases[] = {
        {"3.02", "软件有更新，最新版本为 3.02  点击查看",
         "软件有更新，最新版本为 3.02  是否查看？  "},
        {"3.10", "软件有更新，最新版本为 3.1  点击查看",
         "软件有更新，最新版本为 3.1  是否查看？  "},
        {"3.01", site, ""},
        {"3.0100000", site, ""},
        {"", site, ""},
        {"3.0200000000", site, ""},
        {"新版本", site, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        body = c.body;
        dialogs.clear();
        bool onUiThread = false;
        dialogs.setCallHook([&onUiThread](const DialogCall &) {
            onUiThread = QThread::currentThread() == qApp->thread();
        });
        if (!c.question.isEmpty())
            dialogs.answer(false);
        test::TestProgram program;
        ProgramFrame &w = program.frame();
        runCheck(w, server.url("/tongji/mrv/banben.txt"));
        EXPECT_EQ(statusPart(w, 2), c.status);
        if (c.question.isEmpty()) {
            EXPECT_TRUE(dialogs.calls().isEmpty());
        } else {
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::YesNo);
            EXPECT_EQ(dialogs.calls()[0].text, c.question);
            EXPECT_EQ(dialogs.calls()[0].title, "更新提示");
            EXPECT_TRUE(onUiThread);
        }
    }
    EXPECT_TRUE(opened.isEmpty()) << "every question was answered No";
    EXPECT_EQ(lastOpenedDate(), "");
}

// Started as the main window's creation starts it: the address comes from the settings; a Yes
// records today and opens the home page.
TEST_F(UpdateCheckTest, YesRecordsTodayAndOpensTheHomePage)
{
    LocalHttpServer server([](const QByteArray &path) {
        return LocalHttpServer::response(path == "/tongji/mrv/banben.txt" ? 200 : 404, "3.02",
                                         "text/plain");
    });
    useSettings(server.url("/tongji/mrv/banben.txt"));
    dialogs.answer(true);
    test::TestProgram program;
    ProgramFrame &w = program.frame();
    StartUpdateCheck(w);
    auto *check = w.frameWindow()->findChild<UpdateCheck *>();
    ASSERT_NE(check, nullptr);
    QSignalSpy finished(check, &UpdateCheck::finished);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(server.requestedPaths(), QStringList({"/tongji/mrv/banben.txt"}));
    EXPECT_EQ(statusPart(w, 2), "软件有更新，最新版本为 3.02  点击查看");
    EXPECT_EQ(lastOpenedDate(), DateToText(QDate::currentDate()));
    EXPECT_EQ(opened, QStringList({kHome}));
}

// A server that accepts and never answers: the check gives up after its time-out, the window
// keeps working meanwhile, and nothing is shown.
TEST_F(UpdateCheckTest, SilentServerIsGivenUpWhileTheWindowStaysResponsive)
{
    LocalHttpServer silent([](const QByteArray &) { return std::nullopt; });
    test::TestProgram program;
    ProgramFrame &w = program.frame();
    w.frameWindow()->show();
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        w.setStatusPart(3, QString::number(ticks));
    });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    runCheck(w, silent.url("/tongji/mrv/banben.txt"), 500);
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(statusPart(w, 2), "官方网站 " + settings().homePageUrl);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Closing the program while the check waits stops it at once: no crash, no long wait.
TEST_F(UpdateCheckTest, ExitStopsARunningCheckWithinASecond)
{
    LocalHttpServer silent([](const QByteArray &) { return std::nullopt; });
    auto *program = new test::TestProgram;
    auto *check = new UpdateCheck(program->frame(), silent.url("/tongji/mrv/banben.txt"));
    check->start();
    QTRY_COMPARE(silent.requestedPaths().size(), 1);
    EXPECT_TRUE(check->isRunning());
    QElapsedTimer clock;
    clock.start();
    delete program;
    EXPECT_LT(clock.elapsed(), 1000);
    QTest::qWait(100);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// An answer without end, or with a huge length, is read only as far as the rule can use it: the
// check ends at once, announces nothing and holds no more than a few bytes of it.
TEST_F(UpdateCheckTest, EndlessOrHugeAnswersEndTheCheckAtOnce)
{
    const struct {
        const char *name;
        StreamingHttpServer::Body body;
    } cases[] = {
        {"endless", {}},
        {"300 MB with a length",
         {"HTTP/1.1 200 OK\r\nContent-Length: 300000000\r\n\r\n", 300'000'000}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StreamingHttpServer server(c.body);
        ASSERT_TRUE(server.isListening());
        test::TestProgram program;
        ProgramFrame &w = program.frame();
        ASSERT_TRUE(test::resetResidentPeak());
        const qint64 before = test::residentKilobytes("VmRSS");
        QElapsedTimer clock;
        clock.start();
        runCheck(w, server.url("/tongji/mrv/banben.txt"));
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_LT(test::residentKilobytes("VmHWM") - before, 32 * 1024) << "kilobytes";
        EXPECT_LT(server.sentBytes(), 32 << 20) << "the connection was closed early";
        EXPECT_EQ(statusPart(w, 2), "官方网站 " + settings().homePageUrl);
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }
}

} // namespace
} // namespace mireva
