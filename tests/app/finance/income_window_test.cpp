// The income list window and its entry window, against an account set in a temporary program
// folder with the templates, through the scripted dialogs.
#include "accounts/account_set_files.h"
#include "db/connection.h"
#include "finance/income_entry_window.h"
#include "finance/income_list_window.h"
#include "grid/grid.h"
#include "grid_templates.h"
#include "key_typing.h"
#include "list_clicks.h"
#include "modal_watch.h"
#include "program/program_state.h"
#include "temp_program_folder.h"
#include "test_login.h"
#include "test_program.h"
#include "ui/modal_driver.h"
#include "ui/scripted_dialogs.h"
#include "ui_income_entry_window.h"
#include "ui_income_list_window.h"

#include "qt_print.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace mireva;

namespace {

const QRgb kBlue = qRgb(0, 0, 0xFF);
const QRgb kRed = qRgb(0xFF, 0, 0);

// The tests drive the list window from outside: rows go in and are checked through db, a
// connection of its own to the same file, while the window is worked through its widgets or its
// handlers and its messages are collected by dialogs. Rows written through db appear in an open
// list after the next query.
class IncomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = folder.filePath(QStringLiteral("店.mdb"));
        ASSERT_TRUE(
            test::logInOnNewAccountSet(path, QStringLiteral("超级管理员"), QDate(2012, 10, 15)));
        // The templates must be in the folder before open(), since onCreated loads the list's
        // template from there.
        templates::writeTemplates(MIREVA_TEMPLATE_SOURCES, folder.path());
        ASSERT_TRUE(db.open(path));
    }

    void TearDown() override
    {
        // The window goes first, so a dialog it raised while closing would still be counted.
        window.reset();
        EXPECT_FALSE(dialogs.hasUnexpected());
    }

    // A stored entry; amount as stored (an expense negative).
    qint64 addEntry(const QString &kind, const QString &item, double amount, const QString &date,
                    const QString &remark = {})
    {
        // No sign is worked out here: an expense needs its minus from the caller, unlike in the
        // entry window, where 50 is typed and -50 stored.
        EXPECT_TRUE(db.execute("INSERT INTO 收支管理 (类别, 事项, 金额, 日期, 备注) "
                               "VALUES (?, ?, ?, ?, ?)",
                               {kind, item, amount, date, remark}));
        return db.lastInsertId();
    }

    IncomeListWindow &open()
    {
        // onCreated is called by hand and fills the list, so entries meant for the opening list
        // have to be added before this. The window is not shown here.
        window = std::make_unique<IncomeListWindow>();
        window->onCreated();
        return *window;
    }

    // Valid after open(); both helpers look the widgets up again on each use, so they follow a
    // window opened later.
    Ui::IncomeListWindow &ui() { return *window->ui(); }
    Grid &grid() { return *ui().其它收支_表格; }

    // Choosing the tab that is already current gives no change signal and so no query. A test that
    // needs a fresh list goes to another tab first or calls QueryIncomeExpenses.
    void chooseTab(int tab) { ui().其它收支_选择夹_时间段->setCurrentIndex(tab); }

    // Column texts of the data rows.
    QStringList column(int col)
    {
        // Row 0 is the header and the last row the totals. An empty list has just these two, so
        // the loop does not run and the result is empty.
        QStringList texts;
        for (int r = 1; r < grid().RowGetCount() - 1; ++r)
            texts << grid().CellGetValue(r, col);
        return texts;
    }
    QString total() { return grid().CellGetValue(grid().RowGetCount() - 1, 3); }

    // Runs start; act runs on the entry window it opens, which is closed afterwards if still
    // open. True when an entry window opened.
    bool
    withEntryWindow(const std::function<void()> &start,
                    const std::function<void(IncomeEntryWindow &, Ui::IncomeEntryWindow &)> &act)
    {
        return test::withModal(start, [&](QWidget *w) {
            auto *entry = qobject_cast<IncomeEntryWindow *>(w);
            ASSERT_TRUE(entry);
            act(*entry, *entry->ui());
        });
    }

    static void typeAmount(Ui::IncomeEntryWindow &ui, const char *text)
    {
        // The text goes in key by key because the box filters what is typed. Selecting and
        // deleting the old content first lets a second call in the same window start from an empty
        // box.
        QLineEdit *box = ui.其它收支_编辑框_金额;
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromUtf8(text));
    }

    // Fills the entry window and saves.
    static void enter(Ui::IncomeEntryWindow &ui, int kind, const QString &item, const char *amount,
                      const QDate &date, const QString &remark = {})
    {
        // Kind 0 is 支出, an expense, 1 is 收入, an income, and -1 leaves the kind unchosen. For both
        // kinds the amount is typed without a sign.
        ui.其它收支_组合框_类别_添加->setCurrentIndex(kind);
        ui.其它收支_组合框_事项_添加->setEditText(item);
        typeAmount(ui, amount);
        ui.其它收支_日期框_添加->setDate(date);
        ui.其它收支_编辑框_备注->setPlainText(remark);
        ui.其它收支_编辑框_按钮_添加->click();
    }

    db::RecordSet stored(qint64 id)
    {
        // The fields are read by this order: 0 kind, 1 item, 2 amount, 3 date, 4 remark. An ID
        // that is gone gives a set with recordCount 0.
        return db.query("SELECT 类别, 事项, 金额, 日期, 备注 FROM 收支管理 WHERE ID = ?", {id});
    }

    int count() { return int(db.query("SELECT COUNT(*) FROM 收支管理").number(0)); }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    db::Connection db;
    std::unique_ptr<IncomeListWindow> window;
};

} // namespace

TEST_F(IncomeTest, TheWindowOpensWithItsTemplateCaptionsItemsAndTodaysEntries)
{
    // Today's entry gets ID 1 and is the one row expected in the list; the two others, a day and a
    // month older, just feed the item box.
    addEntry("支出", "房租", -800, "2012-10-15 00:00:00");
    addEntry("收入", "废品", 20, "2012-10-14 00:00:00");
    addEntry("支出", "房租", -800, "2012-09-15 00:00:00");
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("其它收支"));
    EXPECT_EQ(window->size(), QSize(677, 435));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "the template loads";
    EXPECT_EQ(grid().ColumnGetCount(), 6);
    EXPECT_EQ(grid().CellGetValue(0, 0), QStringLiteral("ID"));
    // The blanks belong to the captions themselves, and the column widths checked below follow
    // from them.
    EXPECT_EQ(grid().CellGetValue(0, 1), QStringLiteral("    类别    "));
    EXPECT_EQ(grid().CellGetValue(0, 2), QString(9, ' ') + "事项" + QString(8, ' '));
    EXPECT_EQ(grid().CellGetValue(0, 3), QString(7, ' ') + "金额" + QString(6, ' '));
    EXPECT_EQ(grid().CellGetValue(0, 4), QString(9, ' ') + "日期" + QString(9, ' '));
    EXPECT_EQ(grid().CellGetValue(0, 5), QString(41, ' ') + "备注" + QString(45, ' '));
    // Width 0 hides the ID column, yet its cells can still be read, which column(0) relies on.
    EXPECT_EQ(grid().ColumnGetWidth(0), 0);
    EXPECT_GT(grid().ColumnGetWidth(5), grid().ColumnGetWidth(2)) << "sized to the captions";
    EXPECT_EQ(grid().GridDefSelBorderColor(), 0xFF0000u);
    EXPECT_EQ(ui().其它收支_组合框_类别_搜索->currentText(), QStringLiteral("全部"));
    EXPECT_EQ(ui().其它收支_日期框_搜索1->date(), QDate(2012, 10, 15)) << "the operation date";
    EXPECT_EQ(ui().其它收支_日期框_搜索2->date(), QDate(2012, 10, 15));
    QStringList items;
    for (int i = 0; i < ui().其它收支_组合框_项目_搜索->count(); ++i)
        items << ui().其它收支_组合框_项目_搜索->itemText(i);
    // 房租 was stored twice but is offered once. The empty text comes first and stands for no choice
    // of item; fang then sorts before fei.
    EXPECT_EQ(items, (QStringList{"", "房租", "废品"})) << "each once, pinyin order";
    EXPECT_EQ(ui().其它收支_选择夹_时间段->currentIndex(), int(kSalesToday));
    EXPECT_EQ(column(0), QStringList{"1"});
    EXPECT_EQ(column(4), QStringList{"2012-10-15"}) << "date part only";
    // The total covers the listed rows: -800 from today, without the -800 of September or the 20
    // of the day before.
    EXPECT_EQ(total(), QStringLiteral("-800.00"));
    EXPECT_EQ(grid().CellGetValue(2, 1), QStringLiteral("合计："));
    QStringList actions;
    for (const QAction *a : window->menu()->actions())
        actions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(actions, (QStringList{"添加", "修改", "删除", "-", "导出Excel", "打印"}));
}

TEST_F(IncomeTest, AddModifyWithAKindSwitchAndDelete)
{
    open();
    // The entries below are dated October 3 and 4, which the today tab of October 15 would not
    // list.
    chooseTab(kSalesAll);
    // An expense of 50 and an income of 50.
    ASSERT_TRUE(withEntryWindow([&] { window->AddIncomeEntry(); },
                                [&](IncomeEntryWindow &w, Ui::IncomeEntryWindow &ui) {
                                    EXPECT_EQ(w.mode(), IncomeEntryWindow::Mode::Add);
                                    EXPECT_EQ(w.size(), QSize(319, 233));
                                    EXPECT_EQ(ui.其它收支_组合框_类别_添加->currentIndex(), -1);
                                    EXPECT_EQ(ui.其它收支_编辑框_按钮_添加->text(), "添加");
                                    EXPECT_EQ(ui.其它收支_日期框_添加->date(), QDate(2012, 10, 15));
                                    // 50 is typed, and kind 0 makes it -50 in the table.
                                    enter(ui, 0, "房租", "50", QDate(2012, 10, 3), "十月");
                                    EXPECT_FALSE(w.isVisible());
                                }));
    ASSERT_TRUE(withEntryWindow([&] { window->AddIncomeEntry(); },
                                [&](IncomeEntryWindow &, Ui::IncomeEntryWindow &ui) {
                                    EXPECT_EQ(ui.其它收支_组合框_事项_添加->itemText(0), "房租")
                                        << "the items used before";
                                    enter(ui, 1, "退款", "50", QDate(2012, 10, 4));
                                }));
    EXPECT_EQ(dialogs.messages(), (QStringList{"成功！", "成功！"}));
    db::RecordSet expense = stored(1);
    EXPECT_EQ(expense.text(0), QStringLiteral("支出"));
    EXPECT_EQ(expense.text(1), QStringLiteral("房租"));
    EXPECT_EQ(expense.number(2), -50);
    EXPECT_EQ(expense.text(3), QStringLiteral("2012-10-03"));
    EXPECT_EQ(expense.text(4), QStringLiteral("十月"));
    EXPECT_EQ(stored(2).number(2), 50);
    // Ordered by falling ID; the date plays no part, as the test of the tabs shows.
    EXPECT_EQ(column(0), (QStringList{"2", "1"})) << "newest first";
    EXPECT_EQ(column(3), (QStringList{"50.00", "-50.00"}));
    EXPECT_EQ(total(), QStringLiteral("0.00"));
    EXPECT_EQ(ui().其它收支_组合框_项目_搜索->count(), 3) << "item list refilled";

    // Modify the expense: its magnitude in the box, unchanged it stays -50.
    grid().CellSetFocus(2, 2);
    // The focused row 2 is the expense with ID 1, as ID 2 stands above it.
    ASSERT_TRUE(withEntryWindow([&] { window->EditIncomeEntry(); },
                                [&](IncomeEntryWindow &w, Ui::IncomeEntryWindow &ui) {
                                    EXPECT_EQ(w.mode(), IncomeEntryWindow::Mode::Modify);
                                    EXPECT_EQ(ui.其它收支_编辑框_按钮_添加->text(), "修改");
                                    EXPECT_EQ(ui.标签_ID->text(), "1");
                                    EXPECT_EQ(ui.其它收支_组合框_类别_添加->currentIndex(), 0);
                                    EXPECT_EQ(ui.其它收支_组合框_事项_添加->currentText(), "房租");
                                    EXPECT_EQ(ui.其它收支_编辑框_金额->text(), "50");
                                    EXPECT_EQ(ui.其它收支_日期框_添加->date(), QDate(2012, 10, 3));
                                    EXPECT_EQ(ui.其它收支_编辑框_备注->toPlainText(), "十月");
                                    // Saved untouched. The box holds 50 without its sign, so the
                                    // save has to put the minus back from the kind, or the expense
                                    // would be stored as +50.
                                    ui.其它收支_编辑框_按钮_添加->click();
                                }));
    EXPECT_EQ(stored(1).number(2), -50);
    EXPECT_EQ(count(), 2) << "modified, not added";
    // Switched to income it stores +50.
    grid().CellSetFocus(2, 2);
    ASSERT_TRUE(withEntryWindow([&] { window->EditIncomeEntry(); },
                                [&](IncomeEntryWindow &, Ui::IncomeEntryWindow &ui) {
                                    // The kind alone changes; the box still says 50, so the sign
                                    // follows the kind and the row becomes +50.
                                    ui.其它收支_组合框_类别_添加->setCurrentIndex(1);
                                    ui.其它收支_编辑框_按钮_添加->click();
                                }));
    EXPECT_EQ(stored(1).text(0), QStringLiteral("收入"));
    EXPECT_EQ(stored(1).number(2), 50);
    EXPECT_EQ(total(), QStringLiteral("100.00"));
    // And back to an expense.
    grid().CellSetFocus(2, 2);
    ASSERT_TRUE(withEntryWindow([&] { window->EditIncomeEntry(); },
                                [&](IncomeEntryWindow &, Ui::IncomeEntryWindow &ui) {
                                    EXPECT_EQ(ui.其它收支_组合框_类别_添加->currentIndex(), 1);
                                    ui.其它收支_组合框_类别_添加->setCurrentIndex(0);
                                    ui.其它收支_编辑框_按钮_添加->click();
                                }));
    EXPECT_EQ(stored(1).number(2), -50);

    // A new add after a modify is an add again.
    ASSERT_TRUE(withEntryWindow([&] { window->AddIncomeEntry(); },
                                [&](IncomeEntryWindow &w, Ui::IncomeEntryWindow &ui) {
                                    // Nothing is saved here, so withEntryWindow closes the window;
                                    // the empty amount shows that no value of the modify before is
                                    // carried over.
                                    EXPECT_EQ(w.mode(), IncomeEntryWindow::Mode::Add);
                                    EXPECT_EQ(ui.其它收支_编辑框_金额->text(), QString());
                                }));

    // Delete: Cancel keeps it, OK removes it; the item stays offered until the next save.
    dialogs.clear();
    grid().CellSetFocus(1, 1); // ID 2, 退款
    // The first deletion is answered no and the second yes. The focus stays on row 1 between the
    // two, as Cancel changes nothing.
    dialogs.answer(false);
    window->DeleteIncomeEntry();
    EXPECT_EQ(count(), 2);
    dialogs.answer(true);
    window->DeleteIncomeEntry();
    EXPECT_EQ(dialogs.texts(), (QStringList{"确认删除该记录？", "确认删除该记录？", "删除成功！"}));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(stored(2).recordCount(), 0);
    EXPECT_EQ(column(0), QStringList{"1"});
    // Index 2 follows the empty text and 房租; 退款 stays in the box although no entry uses it now.
    EXPECT_EQ(ui().其它收支_组合框_项目_搜索->findText("退款"), 2)
        << "not refilled after a deletion";
}

TEST_F(IncomeTest, ColoursAndTheNetTotalOfMixedEntries)
{
    // The stored values of the five entries add up to 100.1 - 0.2 - 30 + 0.1 + 5 = 75.
    addEntry("收入", "A", 100.1, "2012-10-01 00:00:00");
    addEntry("支出", "B", -0.2, "2012-10-02 00:00:00");
    addEntry("支出", "C", -30, "2012-10-03 00:00:00");
    addEntry("收入", "D", 0.1, "2012-10-04 00:00:00");
    // Colour and sum are separate matters for this row: it is red by its kind, yet its positive 5
    // raises the total.
    addEntry("其它", "E", 5, "2012-10-05 00:00:00"); // neither: shown as an expense
    open();
    chooseTab(kSalesAll);
    ASSERT_EQ(column(0), (QStringList{"5", "4", "3", "2", "1"}));
    // Row r shows ID 6 - r, so rows 2 and 5 are the incomes 4 and 1.
    const struct {
        int row;
        bool income;
    } rows[] = {{1, false}, {2, true}, {3, false}, {4, false}, {5, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        const auto colour = [&](int col) { return grid().model().style(r.row, col).textColor; };
        EXPECT_EQ(colour(1), r.income ? kBlue : kRed);
        if (r.income)
            EXPECT_NE(colour(3), kRed);
        else
            EXPECT_EQ(colour(3), kRed);
        EXPECT_NE(colour(2), kRed) << "only kind and amount";
    }
    EXPECT_EQ(column(3), (QStringList{"5.00", "0.10", "-30.00", "-0.20", "100.10"}));
    EXPECT_EQ(total(), QStringLiteral("75.00")) << "summed in double";

    // An amount single precision would round: 16777217 + 0.01.
    addEntry("收入", "F", 16777217, "2012-10-06 00:00:00");
    // 16777217 is 2^24 + 1, which a float would round to 16777216. With the 75 from before and
    // this cent the total must read 16777292.01.
    addEntry("收入", "G", 0.01, "2012-10-06 00:00:00");
    window->QueryIncomeExpenses();
    EXPECT_EQ(total(), QStringLiteral("16777292.01"));
}

TEST_F(IncomeTest, TabsAndSearchSelectTheEntries)
{
    // Seen from October 15, 2012. Both ends of a range count, so the entry of November 1 still
    // belongs to this month, and that of October 1 to this month and to the last one.
    addEntry("支出", "房租", -1, "2012-11-01 00:00:00");  // 1: day 1 of next month
    addEntry("支出", "房租", -1, "2012-10-01 00:00:00");  // 2: day 1 of this month
    addEntry("收入", "房租退", 1, "2013-01-01 00:00:00"); // 3: Jan 1 of next year
    addEntry("收入", "废品", 1, "2012-09-15 00:00:00");   // 4: 30 days before
    addEntry("支出", "电费", -1, "2012-10-16 00:00:00");  // 5: the day after
    addEntry("支出", "电费", -1, "2012-09-14 00:00:00");  // 6: 31 days before
    addEntry("收入", "废品", 1, "2012-10-14 00:00:00");   // 7: yesterday
    open();
    // Each case sets kind, item and date boxes, then a tab, and names the IDs expected by falling
    // ID: entry 3, dated 2013, stands below entry 7 of October 2012.
    const struct {
        const char *name;
        int tab;
        const char *kind;
        const char *item;
        bool dates;
        QDate from, to;
        QStringList ids;
    } cases[] = {
        {"today", kSalesToday, "全部", "", false, {}, {}, {}},
        {"yesterday", kSalesYesterday, "全部", "", false, {}, {}, {"7"}},
        {"this month to day 1 of the next",
         kSalesThisMonth,
         "全部",
         "",
         false,
         {},
         {},
         {"7", "5", "2", "1"}},
        {"last month to day 1 of this",
         kSalesLastMonth,
         "全部",
         "",
         false,
         {},
         {},
         {"6", "4", "2"}},
        {"one month: 32 dates", kSalesOneMonth, "全部", "", false, {}, {}, {"7", "5", "4", "2"}},
        {"this year to Jan 1 of the next",
         kSalesThisYear,
         "全部",
         "",
         false,
         {},
         {},
         {"7", "6", "5", "4", "3", "2", "1"}},
        {"all", kSalesAll, "全部", "", false, {}, {}, {"7", "6", "5", "4", "3", "2", "1"}},
        {"search, nothing chosen: all",
         kSalesSearch,
         "全部",
         "",
         false,
         {},
         {},
         {"7", "6", "5", "4", "3", "2", "1"}},
        {"search by kind", kSalesSearch, "收入", "", false, {}, {}, {"7", "4", "3"}},
        {"search by whole item only", kSalesSearch, "全部", "房租", false, {}, {}, {"2", "1"}},
        {"kind and item", kSalesSearch, "收入", "房租", false, {}, {}, {}},
        {"search by dates, both ends",
         kSalesSearch,
         "全部",
         "",
         true,
         {2012, 9, 15},
         {2012, 10, 1},
         {"4", "2"}},
        {"kind and item only on the search tab",
         kSalesAll,
         "收入",
         "房租",
         false,
         {},
         {},
         {"7", "6", "5", "4", "3", "2", "1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui().其它收支_组合框_类别_搜索->setCurrentText(QString::fromUtf8(c.kind));
        ui().其它收支_组合框_项目_搜索->setCurrentText(QString::fromUtf8(c.item));
        ui().其它收支_选择框_日期->setChecked(c.dates);
        // Cases without dates hold null dates, which a QDateEdit ignores, so the boxes keep what
        // they had; with the check box off that has no effect.
        ui().其它收支_日期框_搜索1->setDate(c.from);
        ui().其它收支_日期框_搜索2->setDate(c.to);
        if (c.tab == kSalesSearch) {
            // The button has to switch to the search tab itself, so the pass starts from another
            // one.
            chooseTab(kSalesToday);
            ui().其它收支_编辑框_搜索->click();
            EXPECT_EQ(ui().其它收支_选择夹_时间段->currentIndex(), int(kSalesSearch));
        } else {
            // A tab change is what starts the query. If the wanted tab were still current nothing
            // would be queried, hence the detour, by way of all entries when today is wanted.
            chooseTab(c.tab == kSalesToday ? kSalesAll : kSalesToday);
            chooseTab(c.tab);
        }
        EXPECT_EQ(column(0), c.ids);
    }
}

TEST_F(IncomeTest, TheSearchTabChosenByHandQueriesAndTheDateBoxesFollowTheCheckBox)
{
    // Dated January 1, so it is missing from today's list and its appearance proves that the
    // search tab ran a query.
    addEntry("支出", "房租", -1, "2012-01-01 00:00:00");
    open();
    EXPECT_TRUE(column(0).isEmpty());
    chooseTab(kSalesSearch);
    EXPECT_EQ(column(0), QStringList{"1"}) << "the tab handler runs for every tab";
    EXPECT_FALSE(ui().其它收支_日期框_搜索1->isEnabled());
    ui().其它收支_选择框_日期->click();
    EXPECT_TRUE(ui().其它收支_日期框_搜索1->isEnabled());
    EXPECT_TRUE(ui().其它收支_日期框_搜索2->isEnabled());
    ui().其它收支_选择框_日期->click();
    EXPECT_FALSE(ui().其它收支_日期框_搜索2->isEnabled());
}

TEST_F(IncomeTest, AnEmptyListAndRowsThatAreNoEntries)
{
    addEntry("支出", "房租", -1, "2012-01-01 00:00:00");
    open();
    ASSERT_EQ(grid().RowGetCount(), 2);
    EXPECT_EQ(grid().CellGetValue(1, 1), QStringLiteral("合计："));
    EXPECT_EQ(total(), QStringLiteral("0.00"));
    chooseTab(kSalesAll);
    // With one entry the rows are header 0, entry 1 and totals 2; -1 stands for no focused row.
    // Edit and delete must stop before they ask or open something.
    for (int row : {-1, 0, 2}) {
        SCOPED_TRACE(row);
        grid().CellSetFocus(row, 1);
        // False means that no entry window came up, so the empty act is not reached.
        EXPECT_FALSE(withEntryWindow([&] { window->EditIncomeEntry(); },
                                     [](IncomeEntryWindow &, Ui::IncomeEntryWindow &) {}));
        window->DeleteIncomeEntry();
        EXPECT_TRUE(dialogs.calls().isEmpty());
        EXPECT_EQ(count(), 1);
    }
    // A double-click on the totals row opens nothing either.
    EXPECT_FALSE(withEntryWindow(
        [&] {
            QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {},
                               grid().cellRect(2, 2).center());
            // Events still waiting are handled before the step ends, so a window opened with a
            // delay would be noticed.
            QCoreApplication::processEvents();
        },
        [](IncomeEntryWindow &, Ui::IncomeEntryWindow &) {}));
}

// Each item of the pop-up menu, reached by a right-click on a row, and the double-click, known by
// the window they open with its record, the question they ask or what they preview and export.
TEST_F(IncomeTest, EachGestureOfTheListReachesItsRoutine)
{
    dialogs.setFailureHandler([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
    addEntry("收入", "废品", 3, "2012-10-15 00:00:00");
    addEntry("支出", "房租", -50, "2012-10-15 00:00:00");
    open();
    // Shown because the gestures below are mouse events at positions in the grid.
    window->show();
    // Entry 2 stands in row 1, so row 1 means 房租 and row 2 means 废品 in the cases below.
    ASSERT_EQ(column(2), (QStringList{"房租", "废品"}));
    QStringList captions;
    for (int col = 0; col < grid().ColumnGetCount(); ++col) {
        // The hidden ID column is left out, since the export is expected to carry the visible
        // captions.
        if (grid().ColumnGetWidth(col) > 0)
            captions << grid().CellGetValue(0, col);
    }
    const QString entry = QStringLiteral("mireva::IncomeEntryWindow");
    const struct {
        // Both entries are dated today, so the yesterday tab gives the empty list for "none".
        const char *listed; // the list as queried: "all" or "none"
        int row;            // -1: below the rows
        const char *item;   // nullptr: a double-click on the row
        // For an entry window the text is button caption, item and amount joined by blanks. A new
        // entry has the last two empty, so 添加 is followed by two blanks.
        test::Outcome expected;
    } cases[] = {
        {"all", 1, "添加", {entry, "添加  "}},
        {"all", 1, "修改", {entry, "修改 房租 50"}},
        {"all", 2, "修改", {entry, "修改 废品 3"}},
        {"all", 2, "删除", {{}, {}, {"确认删除该记录？"}}},
        {"all", 1, "导出Excel", {{}, {}, {"*.xlsx|*.xlsx"}, captions.join(',')}},
        {"all", 1, "打印", {test::kPreviewWindow, test::previewText(1)}},
        {"all", -1, "打印", {test::kPreviewWindow, test::previewText(1)}},
        {"all", 1, nullptr, {entry, "修改 房租 50"}},
        {"all", 2, nullptr, {entry, "修改 废品 3"}},
        {"none", 1, "添加", {entry, "添加  "}},
        {"none", 1, "修改", {}},
        {"none", 1, "删除", {}},
        {"none", 1, "导出Excel", {}},
        {"none", 1, "打印", {}},
        {"none", -1, "打印", {}},
        {"none", 1, nullptr, {}},
    };
    // A fresh file name per case keeps an export of an earlier case from being taken for a new
    // one.
    int exports = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.listed) + ' ' + std::to_string(c.row) + ' ' +
                     (c.item ? c.item : "双击"));
        // The delete case ends with its question and no success message, so both entries are still
        // there for the cases after it.
        chooseTab(QByteArray(c.listed) == "all" ? kSalesAll : kSalesYesterday);
        const QString file = folder.filePath(QStringLiteral("导出%1.xlsx").arg(++exports));
        const test::Outcome seen = test::runGesture(
            dialogs, file,
            [&] {
                if (!c.item) {
                    test::doubleClickRow(grid(), c.row);
                    return;
                }
                QMenu *menu = test::rightClickRow(grid(), c.row);
                ASSERT_EQ(menu, window->menu());
                ASSERT_TRUE(test::chooseMenuItem(menu, QString::fromUtf8(c.item)));
            },
            [](QWidget *modal) {
                const Ui::IncomeEntryWindow &ui = *qobject_cast<IncomeEntryWindow *>(modal)->ui();
                return ui.其它收支_编辑框_按钮_添加->text() + ' ' +
                       ui.其它收支_组合框_事项_添加->currentText() + ' ' +
                       ui.其它收支_编辑框_金额->text();
            });
        EXPECT_EQ(seen, c.expected);
    }
    // The hidden delete button deletes the focused entry too, after the same question.
    chooseTab(kSalesAll);
    // Row 2 is 废品, so 房租 must be what remains.
    grid().CellSetFocus(2, 2);
    dialogs.clear();
    dialogs.answer(true);
    // click() works on a button that is not visible, as long as it is enabled.
    ui().其它收支_按钮_删除->click();
    EXPECT_EQ(dialogs.texts(), (QStringList{"确认删除该记录？", "删除成功！"}));
    EXPECT_EQ(column(2), QStringList{"房租"});
}

TEST_F(IncomeTest, AnItemWithQuotesAnd500CharactersIsStoredAndListedUnchanged)
{
    // Quotes, bracket, semicolon and dashes would end a quoted SQL literal if the text were joined
    // into a statement, so it comes back whole when it is bound as a value. Enough 款 are appended
    // for the cut to give exactly 500 characters.
    const QString item =
        (QStringLiteral("他说\"租金'); DROP TABLE 收支管理; --") + QString(500, QChar(u'款')))
            .left(500);
    const QString remark = QStringLiteral("备注 'a' \"b\" %_");
    open();
    chooseTab(kSalesAll);
    ASSERT_TRUE(withEntryWindow([&] { window->AddIncomeEntry(); },
                                [&](IncomeEntryWindow &, Ui::IncomeEntryWindow &ui) {
                                    enter(ui, 1, item, "12.5", QDate(2012, 10, 15), remark);
                                }));
    EXPECT_EQ(dialogs.messages(), QStringList{"成功！"});
    db::RecordSet row = stored(1);
    EXPECT_EQ(row.text(1), item);
    EXPECT_EQ(row.text(1).size(), 500);
    EXPECT_EQ(row.text(4), remark);
    EXPECT_EQ(column(2), QStringList{item});
    EXPECT_EQ(column(5), QStringList{remark});
    // Index 1 follows the empty text; choosing it below searches for the full 500 characters.
    EXPECT_EQ(ui().其它收支_组合框_项目_搜索->itemText(1), item);
    // And found again by the item search.
    ui().其它收支_组合框_项目_搜索->setCurrentIndex(1);
    ui().其它收支_编辑框_搜索->click();
    EXPECT_EQ(column(0), QStringList{"1"});
}

TEST_F(IncomeTest, ChecksOfTheEntryWindowWriteNothing)
{
    open();
    using EntryUi = Ui::IncomeEntryWindow;
    // The boxes exist once an entry window is open, so the table holds functions that pick the box
    // from its ui.
    const std::function<QWidget *(EntryUi &)> kind = [](EntryUi &ui) {
        return ui.其它收支_组合框_类别_添加;
    };
    const std::function<QWidget *(EntryUi &)> item = [](EntryUi &ui) {
        return ui.其它收支_组合框_事项_添加;
    };
    const std::function<QWidget *(EntryUi &)> amount = [](EntryUi &ui) {
        return ui.其它收支_编辑框_金额;
    };
    const struct {
        const char *name;
        int kind;
        const char *item;
        const char *amount;
        QString message;
        // A reference to one of the three functions above, which therefore have to outlive the
        // table.
        const std::function<QWidget *(EntryUi &)> &focus; // the box that has the focus afterwards
    } cases[] = {
        {"no kind", -1, "房租", "5", "请选择类别！", kind},
        {"no item", 0, "", "5", "请输入收支事项！", item},
        {"no amount", 0, "房租", "", "请输入金额！", amount},
        {"a point only", 0, "房租", ".", "请输入正确的金额！", amount},
        // Two inputs wrong at once: the earlier check speaks and takes the focus.
        {"no kind, no item", -1, "", "5", "请选择类别！", kind},
        {"no kind, no amount", -1, "房租", "", "请选择类别！", kind},
        {"no item, no amount", 0, "", "", "请输入收支事项！", item},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        ASSERT_TRUE(withEntryWindow(
            [&] { window->AddIncomeEntry(); },
            [&](IncomeEntryWindow &w, Ui::IncomeEntryWindow &ui) {
                enter(ui, c.kind, QString::fromUtf8(c.item), c.amount, QDate(2012, 10, 15));
                EXPECT_TRUE(w.isVisible()) << "the window stays open with its values";
                // focusWidget() tells which child has the window's focus even when the window is
                // not active. An editable combo box hands its focus to the line edit inside it, so
                // an ancestor of the focused widget counts as well.
                QWidget *focused = w.focusWidget();
                EXPECT_TRUE(focused &&
                            (focused == c.focus(ui) || c.focus(ui)->isAncestorOf(focused)))
                    << (focused ? focused->objectName().toStdString() : "no focus");
                EXPECT_EQ(ui.其它收支_组合框_事项_添加->currentText(), QString::fromUtf8(c.item));
            }));
        EXPECT_EQ(dialogs.messages(), QStringList{c.message});
        EXPECT_EQ(count(), 0);
    }

    // Typed signs and letters never get in: minus 30 is 30.
    ASSERT_TRUE(withEntryWindow([&] { window->AddIncomeEntry(); },
                                [&](IncomeEntryWindow &, Ui::IncomeEntryWindow &ui) {
                                    // The minus is refused and 3 and 0 remain. In the next text e
                                    // and x are refused, which leaves 1, 2, the point and 5.
                                    typeAmount(ui, "-30");
                                    EXPECT_EQ(ui.其它收支_编辑框_金额->text(), "30");
                                    typeAmount(ui, "1e2.5x");
                                    EXPECT_EQ(ui.其它收支_编辑框_金额->text(), "12.5");
                                    // A negative amount set from code is turned positive.
                                    ui.其它收支_编辑框_金额->setText("-12.5");
                                    EXPECT_EQ(ui.其它收支_编辑框_金额->text(), "12.5");
                                }));
}

TEST_F(IncomeTest, AModifyOfAGoneEntryAndFailedWritesSaySoAndNeverSucceed)
{
    addEntry("支出", "房租", -50, "2012-10-15 00:00:00");
    open();
    grid().CellSetFocus(1, 1);
    ASSERT_TRUE(withEntryWindow([&] { window->EditIncomeEntry(); },
                                [&](IncomeEntryWindow &w, Ui::IncomeEntryWindow &ui) {
                                    // Deleted behind the open entry window, so its save finds no
                                    // row with that ID.
                                    ASSERT_TRUE(db.execute("DELETE FROM 收支管理"));
                                    ui.其它收支_编辑框_按钮_添加->click();
                                    EXPECT_TRUE(w.isVisible());
                                    EXPECT_EQ(grid().RowGetCount(), 2)
                                        << "the list re-queried behind the open window";
                                }));
    EXPECT_EQ(dialogs.messages(), QStringList{"要修改的收支记录已不存在，未作修改！"});
    EXPECT_EQ(grid().RowGetCount(), 2) << "the gone entry is no longer listed";
    EXPECT_EQ(count(), 0) << "nothing added instead";

    dialogs.clear();
    // The triggers live in the account set file, so they also stop the window's own connection.
    // RAISE(ABORT) makes the statement fail and leaves the table as it was.
    ASSERT_TRUE(db.executeScript("CREATE TRIGGER refuse BEFORE INSERT ON 收支管理 "
                                 "BEGIN SELECT RAISE(ABORT, 'no'); END;"
                                 "CREATE TRIGGER refuse_delete BEFORE DELETE ON 收支管理 "
                                 "BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    ASSERT_TRUE(withEntryWindow([&] { window->AddIncomeEntry(); },
                                [&](IncomeEntryWindow &w, Ui::IncomeEntryWindow &ui) {
                                    enter(ui, 1, "废品", "3", QDate(2012, 10, 15));
                                    EXPECT_TRUE(w.isVisible());
                                }));
    EXPECT_EQ(dialogs.messages(), QStringList{"保存失败，数据未能写入数据库！"});

    // A deletion refused by the database, and one of an entry deleted meanwhile.
    dialogs.clear();
    // The insert trigger goes, so an entry can be stored again; the delete trigger stays for the
    // deletion below.
    ASSERT_TRUE(db.execute("DROP TRIGGER refuse"));
    addEntry("收入", "废品", 3, "2012-10-15 00:00:00");
    window->QueryIncomeExpenses();
    grid().CellSetFocus(1, 1);
    dialogs.answer(true);
    window->DeleteIncomeEntry();
    EXPECT_EQ(dialogs.messages(), QStringList{"删除失败，数据未能写入数据库！"});
    EXPECT_EQ(count(), 1);
    ASSERT_TRUE(db.execute("DROP TRIGGER refuse_delete"));
    // The list is not queried after this, so the grid still shows the row and DeleteIncomeEntry
    // works from an ID that is gone.
    ASSERT_TRUE(db.execute("DELETE FROM 收支管理"));
    dialogs.clear();
    dialogs.answer(true);
    window->DeleteIncomeEntry();
    EXPECT_EQ(dialogs.messages(), QStringList{"要删除的收支记录已不存在！"});
    EXPECT_EQ(grid().RowGetCount(), 2) << "re-queried";
}

TEST_F(IncomeTest, TheNavigationOpenerShowsTheWindowOverTheMainWindow)
{
    test::TestProgram program;
    QWidget &main = *program.window();
    // Stays false if no modal window comes up, in which case the checks in the callback would be
    // missed without notice.
    bool opened = false;
    // Registered before the opener runs, because OpenIncomeListWindow does not return until its
    // modal window is closed, which the callback does.
    actOnNextModal([&](QWidget *w) {
        opened = qobject_cast<IncomeListWindow *>(w) != nullptr;
        EXPECT_EQ(w->parentWidget(), &main);
        w->close();
    });
    OpenIncomeListWindow(program.frame());
    EXPECT_TRUE(opened);
}

TEST_F(IncomeTest, ExportAndPrintNeedAnEntryInTheList)
{
    open();
    window->ExportIncomeExpenses();
    window->PrintIncomeExpenses();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << "an empty list neither exports nor previews";

    addEntry("收入", "废品", 3, "2012-10-15 00:00:00");
    window->QueryIncomeExpenses();
    const QString path = folder.filePath(QStringLiteral("收支.xlsx"));
    // The export asks for its file name through dialogs, so the answer is laid down first.
    dialogs.answerFile(path);
    window->ExportIncomeExpenses();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "success says nothing";
}

TEST_F(IncomeTest, ADamagedTemplateIsReportedAndTheListStillWorks)
{
    // Overwrites the template that SetUp wrote, and has to happen before open() loads it.
    ASSERT_TRUE(folder.writeFile(QStringLiteral("qita.dda"), QByteArray("not a grid document")));
    addEntry("收入", "废品", 3, "2012-10-15 00:00:00");
    open();
    EXPECT_EQ(dialogs.messages(), QStringList{"文件格式不正确"});
    // Captions and rows do not depend on the template: the ID caption and the listed entry are
    // there although it failed to load.
    EXPECT_EQ(grid().CellGetValue(0, 0), QStringLiteral("ID"));
    EXPECT_EQ(column(2), QStringList{"废品"});
    EXPECT_EQ(total(), QStringLiteral("3.00"));
}

// The item search takes a typed text, key by key, and matches it whole as before: an item's
// beginning finds nothing, no completion lengthens what was typed and Enter adds no item.
TEST_F(IncomeTest, TheItemSearchTakesTypedText)
{
    addEntry("支出", "房租", -1, "2012-10-01 00:00:00");
    addEntry("支出", "房租押金", -2, "2012-10-02 00:00:00");
    addEntry("收入", "Rent", 3, "2012-10-03 00:00:00");
    open();
    QComboBox *items = ui().其它收支_组合框_项目_搜索;
    ASSERT_TRUE(items->isEditable());
    // Enter in an editable combo box adds a new text to the list by default, so the count is taken
    // before typing and compared after it.
    const int listed = items->count();
    // 房 and Ren begin a stored item and must find nothing, while 房租 must not bring up 房租押金. An
    // empty text sets no condition and lists the three entries.
    const struct {
        const char *typed;
        QStringList ids;
    } cases[] = {
        {"房租", {"1"}}, {"房", {}},      {"房租押金", {"2"}},
        {"Ren", {}},     {"Rent", {"3"}}, {"", {"3", "2", "1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        items->setFocus();
        items->lineEdit()->selectAll();
        QTest::keyClick(items->lineEdit(), Qt::Key_Backspace);
        test::typeText(items->lineEdit(), QString::fromUtf8(c.typed));
        QTest::keyClick(items->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(items->currentText(), QString::fromUtf8(c.typed));
        EXPECT_EQ(items->count(), listed) << "nothing added to the list";
        // From the second case on the search tab is already current, so the button itself has to
        // run the query.
        ui().其它收支_编辑框_搜索->click();
        EXPECT_EQ(column(0), c.ids);
    }
}
