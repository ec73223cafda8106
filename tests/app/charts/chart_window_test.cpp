// The windows "月销售统计" and "日销售统计" on the demo account set, with a grab of each.
#include "accounts/account_set_files.h"
#include "program/program_state.h"
#include "reports/chart_lists.h"
#include "reports/daily_chart_window.h"
#include "reports/monthly_chart_window.h"
#include "temp_program_folder.h"
#include "test_program.h"
#include "ui/curve_chart.h"
#include "ui/modal_driver.h"
#include "ui_daily_chart_window.h"
#include "ui_monthly_chart_window.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace mireva {
namespace {

// Runs the monthly and daily sales chart windows against a demo account set built anew for each
// test. SetUp writes a template database, lets an external tool make the demo set from it and
// points the login state at the result. A test then constructs a window with a fixed date in place
// of today and runs its created handler, which starts the timer that draws the curves. The layout
// tests stop there; the others wait for the tick and compare the chart's values and Y-axis
// maximum.
class ChartWindow : public testing::Test {
protected:
    void SetUp() override
    {
        const QString templatePath = folder.filePath(QStringLiteral("template.mdb"));
        const QString demo = accountSetPath(kDemoAccountSetFileName.toString());
        ASSERT_TRUE(writeAccountSetFromTemplate(templatePath));
        QProcess tool;
        tool.start(QStringLiteral(MIREVA_TEST_MAKE_DEMO), {templatePath, demo});
        // waitForFinished is false on a timeout or a failed start, so the exit code is read only
        // from a tool that has ended.
        ASSERT_TRUE(tool.waitForFinished(60000) && tool.exitCode() == 0);
        // The login state outlives a test, and one test points it at a broken file, so it is reset
        // before the demo path goes in.
        resetProgramState();
        loginState().accountSetPath = demo;
        loginState().loggedIn = 1;
    }

    // Runs the created handler and waits for the timer's one tick.
    template <typename W> void create(W &w)
    {
        w.onCreated();
        w.show();
        // Checked before the event loop runs again, while the timer cannot have ticked yet.
        EXPECT_TRUE(w.timer()->isActive());
        EXPECT_EQ(w.timer()->interval(), 300);
        // The macro keeps the event loop running, without which the timer could not fire. The
        // timer going inactive is the sign that its tick has come and that it does not repeat.
        QTRY_VERIFY_WITH_TIMEOUT(!w.timer()->isActive(), 5000);
        QApplication::processEvents();
    }

    static QString grab(QWidget &w, const QString &name)
    {
        // Saving an image does not create directories; mkpath also succeeds when the directory is
        // already there.
        QDir().mkpath(QStringLiteral(MIREVA_TEST_SCREENSHOT_DIR));
        const QString file = QStringLiteral(MIREVA_TEST_SCREENSHOT_DIR) + u'/' + name;
        EXPECT_TRUE(w.grab().save(file));
        return file;
    }

    // The chart shows exactly these points (index -> sales, profit), zeros elsewhere, and the
    // Y-axis maximum; the values and a grab of the window go to the test's output.
    static void expectDrawn(QWidget &w, const CurveChart &chart, const QString &grabName,
                            const std::map<int, std::pair<double, double>> &points, int maximum)
    {
        // The grab is taken while this line is printed, before the comparisons, so a failing test
        // still leaves its picture.
        std::cout << chart.chartTitle().toStdString() << ", Y-axis maximum " << chart.yAxisMax()
                  << ", grab " << grab(w, grabName).toStdString() << "\n";
        for (int p = 0; p < chart.pointCount(); ++p) {
            if (chart.value(0, p) != 0 || chart.value(1, p) != 0)
                std::cout << "  " << chart.pointLabels()[p].toStdString() << ": "
                          << chart.value(0, p) << " / " << chart.value(1, p) << "\n";
            SCOPED_TRACE(testing::Message() << "point " << p);
            // A point missing from the map must be 0, so a value drawn at a wrong index fails
            // twice: there and where it belongs.
            const auto it = points.find(p);
            // The values are sums of doubles, hence a small tolerance instead of equality.
            EXPECT_NEAR(chart.value(0, p), it == points.end() ? 0 : it->second.first, 1e-9);
            EXPECT_NEAR(chart.value(1, p), it == points.end() ? 0 : it->second.second, 1e-9);
        }
        EXPECT_EQ(chart.yAxisMax(), maximum);
    }

    // Series 0 holds the sales and series 1 the profit, in the order of the series names.
    static double sum(const CurveChart &chart, int series)
    {
        double total = 0;
        for (int p = 0; p < chart.pointCount(); ++p)
            total += chart.value(series, p);
        return total;
    }

    TempProgramFolder folder;
};

TEST_F(ChartWindow, MonthlyLayout)
{
    // The last day of a year: the list must still reach the following year, 2027, while 2026 is
    // selected.
    MonthlyChartWindow w(nullptr, QDate(2026, 12, 31));
    EXPECT_EQ(w.windowTitle(), "月销售统计");
    EXPECT_EQ(w.size(), QSize(920, 463));
    const CurveChart &chart = *w.ui().曲线图1;
    EXPECT_EQ(chart.geometry(), QRect(8, 8, 902, 416));
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QString::number(m) + "月";
    EXPECT_EQ(chart.pointLabels(), months);
    EXPECT_EQ(chart.seriesNames(), QStringList({"销售金额", "销售利润"}));
    EXPECT_EQ(chart.xAxisTitle(), "月份");
    EXPECT_EQ(chart.yAxisTitle(), "元");
    EXPECT_EQ(chart.chartTitle(), "月销售统计");
    EXPECT_EQ(chart.valueLabel(), "${v}");
    EXPECT_EQ(w.ui().列表框1->geometry(), QRect(824, 80, 72, 168));
    // The window is not shown here, so isVisible would be false for every child. isVisibleTo asks
    // whether the widget would appear once the window does.
    EXPECT_FALSE(w.ui().查询1->isVisibleTo(&w));

    w.onCreated();
    // 2010 to 2027 inclusive is 2027 - 2010 + 1 = 18 rows.
    EXPECT_EQ(w.ui().列表框1->count(), 18);
    EXPECT_EQ(w.ui().列表框1->item(0)->text(), "2010年");
    EXPECT_EQ(w.ui().列表框1->item(17)->text(), "2027年");
    EXPECT_EQ(w.ui().列表框1->currentItem()->text(), "2026年");
}

TEST_F(ChartWindow, DailyLayout)
{
    DailyChartWindow w(nullptr, QDate(2020, 3, 9));
    EXPECT_EQ(w.windowTitle(), "日销售统计");
    EXPECT_EQ(w.size(), QSize(920, 464));
    const CurveChart &chart = *w.ui().曲线图2;
    // An ASSERT, because the lines below index the labels up to 30.
    ASSERT_EQ(chart.pointCount(), 31);
    EXPECT_EQ(chart.pointLabels()[0], "1日");
    EXPECT_EQ(chart.pointLabels()[16], "17日");
    // The labels carry the suffix up to the 17th and are bare numbers from the 18th on. Index is
    // day minus one, so 16 is "17日" and 17 is "18".
    EXPECT_EQ(chart.pointLabels()[17], "18");
    EXPECT_EQ(chart.pointLabels()[30], "31");
    EXPECT_EQ(chart.seriesNames(), QStringList({"销售金额", "销售利润"}));
    EXPECT_EQ(chart.xAxisTitle(), "日期");
    EXPECT_EQ(chart.yAxisTitle(), "元");
    EXPECT_EQ(chart.chartTitle(), "日销售统计");
    EXPECT_EQ(w.ui().列表框1->geometry(), QRect(824, 72, 72, 152));
    EXPECT_EQ(w.ui().列表框3->geometry(), QRect(824, 224, 72, 160));
    EXPECT_FALSE(w.ui().查询2->isVisibleTo(&w));

    w.onCreated();
    EXPECT_EQ(w.ui().列表框1->currentItem()->text(), "2020年");
    // The row's text has a suffix; the plain number is kept in the item's user data.
    EXPECT_EQ(w.ui().列表框1->currentItem()->data(Qt::UserRole).toInt(), 2020);
    EXPECT_EQ(w.ui().列表框3->count(), 12);
    EXPECT_EQ(w.ui().列表框3->currentItem()->text(), "3月");
    EXPECT_EQ(w.ui().列表框3->currentItem()->data(Qt::UserRole).toInt(), 3);
}

// The demo year 2011 (April: 38 + 75) drawn by the timer; a click on another year draws that; with
// no year selected nothing is drawn.
TEST_F(ChartWindow, MonthlyChartOfTheDemoSet)
{
    MonthlyChartWindow w(nullptr, QDate(2011, 7, 1));
    create(w);
    const CurveChart &chart = *w.ui().曲线图1;
    // Keys are month minus one, so 3 is April with 38 + 75 = 113 sales and 10 + 21 = 31 profit.
    // 113 exceeds the starting maximum of 100 and becomes the new one.
    expectDrawn(w, chart, "monthly_chart.png",
                {{2, {40.5, 13.7}}, {3, {113, 31}}, {4, {75, 19.8}}, {5, {47.5, 14.1}}}, 113);

    QListWidget &years = *w.ui().列表框1;
    const QRect rect = years.visualItemRect(years.item(2)); // 2012年
    // visualItemRect is in viewport coordinates, so the click has to go to the viewport and not to
    // the list itself.
    QTest::mouseClick(years.viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(SelectedChartNumber(years), 2012);
    EXPECT_EQ(sum(chart, 0), 0);
    // Back from 113 to 100: a draw does not keep the maximum of the year shown before.
    EXPECT_EQ(chart.yAxisMax(), 100);

    // Changing the row in code draws at once, without a click or a timer tick, so the sum can be
    // read on the next line.
    years.setCurrentRow(1); // 2011 again
    const double drawn = sum(chart, 0);
    EXPECT_GT(drawn, 0);
    years.setCurrentRow(-1); // no year: nothing is drawn, the curves stay
    EXPECT_EQ(sum(chart, 0), drawn);
    // Clearing the row tested the selection change; this direct call tests that drawing itself
    // also leaves the curves alone without a year.
    w.DrawMonthlyChart();
    EXPECT_EQ(sum(chart, 0), drawn);
}

// The year and month lists stand over the chart's right side: the curves end left of them, so
// no point (days 30 and 31, a high December) is hidden behind a list.
TEST_F(ChartWindow, ListsHideNoPartOfThePlot)
{
    MonthlyChartWindow monthly(nullptr, QDate(2011, 7, 1));
    DailyChartWindow daily(nullptr, QDate(2011, 12, 20));
    create(monthly);
    create(daily);
    const struct {
        const char *what;
        QWidget *window;
        const CurveChart *chart;
        std::vector<QWidget *> lists;
    } cases[] = {
        {"monthly", &monthly, monthly.ui().曲线图1, {monthly.ui().列表框1}},
        {"daily", &daily, daily.ui().曲线图2, {daily.ui().列表框1, daily.ui().列表框3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF plot = c.chart->chart()->plotArea();
        // The plot area is measured inside the chart and the lists inside the window. In the
        // monthly window the chart starts at x = 8, so a plot edge at 700 becomes 708, to be
        // compared with the list's 824.
        const int right = c.chart->mapTo(c.window, plot.topRight().toPoint()).x();
        for (QWidget *list : c.lists)
            EXPECT_LT(right, list->geometry().left());
        // Without a minimum width, a plot squeezed to almost nothing would pass the check above.
        // 600 pixels leave about 19 for each of 31 days.
        EXPECT_GT(plot.width(), 600) << "room enough for 31 points";
    }
}

TEST_F(ChartWindow, DailyChartOfTheDemoSet)
{
    DailyChartWindow w(nullptr, QDate(2011, 4, 20));
    create(w);
    const CurveChart &chart = *w.ui().曲线图2;
    // Keys are day minus one: 2 and 8 April. The same sales gave 113 for the month, but no single
    // day passes 100, so the maximum stays there.
    expectDrawn(w, chart, "daily_chart.png", {{1, {38, 10}}, {7, {75, 21}}}, 100);

    // Another month redraws every point.
    QListWidget &months = *w.ui().列表框3;
    QTest::mouseClick(months.viewport(), Qt::LeftButton, {},
                      months.visualItemRect(months.item(2)).center()); // 3月
    // Index 14 is 15 March. Indexes 1 and 7 held April's sales and must be 0 again.
    EXPECT_EQ(chart.value(0, 14), 40.5);
    EXPECT_EQ(chart.value(0, 1), 0);
    EXPECT_EQ(chart.value(0, 7), 0);
    EXPECT_EQ(sum(chart, 1), 13.7);
}

// An account set that is no database draws zeros and shows nothing.
TEST_F(ChartWindow, UnreadableAccountSetDrawsZeros)
{
    // The path is replaced after SetUp and before the window exists, so the window only ever meets
    // the broken file.
    ASSERT_TRUE(folder.writeFile("坏.mdb", QByteArray(5000, 'x')));
    loginState().accountSetPath = folder.filePath("坏.mdb");
    MonthlyChartWindow w(nullptr, QDate(2011, 7, 1));
    create(w);
    EXPECT_EQ(sum(*w.ui().曲线图1, 0), 0);
    EXPECT_EQ(w.ui().曲线图1->yAxisMax(), 100);
}

// The navigation bar's openers show the windows modally over the main window.
TEST_F(ChartWindow, OpenersShowTheWindowsOverTheMainWindow)
{
    test::TestProgram program;
    QWidget &main = *program.window();
    QStringList titles;
    for (auto open : {&OpenMonthlyChartWindow, &OpenDailyChartWindow}) {
        // Registered before the opener is called, because a modal window holds the opener until it
        // is closed, which the callback does.
        actOnNextModal([&](QWidget *window) {
            titles << window->windowTitle();
            EXPECT_EQ(window->parentWidget(), &main);
            window->close();
        });
        open(program.frame());
    }
    // Two titles in this order also prove that the callback ran once for each opener.
    EXPECT_EQ(titles, QStringList({"月销售统计", "日销售统计"}));
}

} // namespace
} // namespace mireva
