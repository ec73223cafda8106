// The home page: status-bar clicks of the main and login windows, and the five-day rule when the
// main window is destroyed.
#include "accounts/date_text.h"
#include "core/ini_file.h"
#include "main/click_label.h"
#include "startup/login_host.h"
#include "startup/login_window.h"
#include "test_program.h"
#include "ui_login_window.h"
#include "update/web_links.h"
#include "update_fixture.h"

#include <QStatusBar>
#include <QTest>

namespace mireva {
namespace {

// A text without an offset is read as local time, so the cases compare wall-clock times in
// whatever zone the test runs.
QDateTime at(const char *text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

// The stored date counts from its midnight and the limit itself is not yet due. For 2026-12-26 the
// limit is 2026-12-31T00:00:00, and one second later the page is due. An empty or unreadable date
// counts as due, a future one does not.
TEST(FiveDayRule, MoreThanFiveDaysSinceTheLastOpening)
{
    const struct {
        const char *lastOpened;
        const char *now;
        bool due;
    } cases[] = {
        {"", "2026-12-31T10:00:00", true}, // never opened
        {"天天", "2026-12-31T10:00:00", true},
        {"2026-12-20", "2026-12-31T10:00:00", true},
        {"2026-12-26", "2026-12-31T00:00:00", false}, // exactly five days
        {"2026-12-26", "2026-12-31T00:00:01", true},
        {"2026-12-26", "2026-12-30T23:59:59", false},
        {"2026-12-31", "2026-12-31T23:00:00", false},
        {"2027-03-01", "2026-12-31T10:00:00", false}, // a date ahead of the clock
        {"2026-9-1", "2026-12-31T10:00:00", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastOpened << " / " << c.now);
        EXPECT_EQ(HomePageDueAtExit(c.lastOpened, at(c.now)), c.due);
    }
}

class WebLinksTest : public test::UpdateFixture {};

// Closing twice within five days opens the home page once; after a Yes to the update question
// (which records today) the next exit opens nothing.
TEST_F(WebLinksTest, ExitOpensTheHomePageAtMostOnceInFiveDays)
{
    // The fixture's config.ini has no date yet, so the first exit is due.
    MainWindowDestroyed(at("2026-12-31T10:00:00"));
    EXPECT_EQ(opened, QStringList({kHome}));
    EXPECT_EQ(lastOpenedDate(), "2026-12-31");
    // Four days and 18 hours after the midnight of 2026-12-31. The limit is 2027-01-05T00:00:00,
    // which the next call passes by nine hours.
    MainWindowDestroyed(at("2027-01-04T18:00:00"));
    EXPECT_EQ(opened.size(), 1);
    MainWindowDestroyed(at("2027-01-05T09:00:00"));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(lastOpenedDate(), "2027-01-05");

    RecordHomePageOpened(at("2027-02-01T08:00:00")); // the update question's Yes
    // Counted from the 2027-01-05 stored before, this exit would be due. The recorded 2027-02-01
    // moves the limit to 2027-02-06.
    MainWindowDestroyed(at("2027-02-03T08:00:00"));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << "no question at exit";
}

TEST_F(WebLinksTest, MainWindowStatusBarAndDestroyHandler)
{
    // On the heap, because the test has to destroy the program midway to set off the destroy
    // handler.
    auto *program = new test::TestProgram;
    ConnectMainWindowWebLinks(program->windows());
    QWidget *w = program->window();
    w->show();
    const QList<ClickLabel *> parts =
        w->findChild<QStatusBar *>(QStringLiteral("状态条1"))
            ->findChildren<ClickLabel *>(QString(), Qt::FindDirectChildrenOnly);
    // Stops the test here on a wrong count, since parts[0] and parts[2] are used below.
    ASSERT_EQ(parts.size(), 4);
    QTest::mouseClick(parts[2], Qt::RightButton);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(parts[0], Qt::LeftButton);
    QTest::mouseClick(parts[2], Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({kHome, kHome}));
    EXPECT_EQ(lastOpenedDate(), "") << "clicks do not count for the five-day rule";

    // Leaves only what the destruction opens. The clicks stored no date, so that exit is still
    // due.
    opened.clear();
    delete program;
    EXPECT_EQ(opened, QStringList({kHome}));
    // The handler takes the real clock here, unlike the direct calls above that pass a time.
    EXPECT_EQ(lastOpenedDate(), DateToText(QDate::currentDate()));
}

// Satisfies the LoginHost interface with empty bodies, so a login window can be built without a
// real host behind it.
class NoHost : public LoginHost {
public:
    void setStatusPart(int, const QString &) override {}
    void appendToCaption(const QString &) override {}
    void destroyHost() override {}
};

TEST_F(WebLinksTest, LoginWindowStatusBar)
{
    NoHost host;
    LoginWindow w(&host);
    w.show();
    QStatusBar *bar = w.ui()->状态条1;
    QTest::mouseClick(bar, Qt::RightButton);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(opened, QStringList({kHome}));
}

} // namespace
} // namespace mireva
