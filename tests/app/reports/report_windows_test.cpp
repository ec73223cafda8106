/*
 * Works both report windows through their widgets: creation from the template, typed filters,
 * resizing, the right-click menu, preview and export. A table of window cases holds a factory and
 * the expected looks of each window, and most tests run the same steps once per entry. Controls
 * are looked up by object name, which works because both windows use the same names. File dialogs
 * get their answers from the fixture's script, and these must be queued before the action that
 * asks. A modal window is handled by a callback that must likewise be in place before the call
 * that opens it.
 */
#include "report_fixture.h"

#include "grid_templates.h"
#include "key_typing.h"
#include "list_clicks.h"
#include "main/roll_up_bar.h"
#include "program/program_state.h"
#include "reports/purchase_detail_window.h"
#include "reports/summary_window.h"
#include "test_program.h"
#include "ui/modal_driver.h"
#include "ui_purchase_detail_window.h"
#include "ui_summary_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace mireva;
using mireva::test::typeText;

namespace {

class ReportWindowTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // Has to be done before a window is created, because onCreated takes the grid's columns
        // from the template in the program folder.
        templates::writeTemplates(MIREVA_TEMPLATE_SOURCES, folder.path());
        addLot({"文具", "P1", "铅笔", "支", 3, 1, 0, 2, "2012-03-01 00:00:00"});
        // This category begins with the whole of the other lot's category, so a filter that
        // matched part of the text would wrongly find both lots.
        addLot({"文具具", "P2", "钢笔", "支", 1, 9, 0, 12, "2012-03-02 00:00:00"});
    }
};

// The controls both windows share, by name.
struct Controls {
    QComboBox *category;
    QLineEdit *search;
    QCheckBox *range;
    QDateEdit *from, *to;
    QPushButton *query;
    Grid *grid;
};

Controls controlsOf(QWidget &window)
{
    // The order must follow the fields of Controls. findChild gives null for a name it does not
    // find, so renaming a control in one of the forms makes the tests here use a null pointer.
    return {window.findChild<QComboBox *>("组合框_商品类别"),
            window.findChild<QLineEdit *>("编辑框_关键词"),
            window.findChild<QCheckBox *>("选择框1"),
            window.findChild<QDateEdit *>("日期框1"),
            window.findChild<QDateEdit *>("日期框2"),
            window.findChild<QPushButton *>("查询"),
            window.findChild<Grid *>("表格1")};
}

struct WindowCase {
    const char *label;
    // A factory and not a window, since kWindows is set up at namespace scope and widgets cannot
    // be built before there is a QApplication. It also gives each test a fresh window.
    std::function<std::unique_ptr<ReportWindow>()> make;
    QString title;
    QSize size;
    int columns;
    QString lastCaption;
    QString menuName;
    int checkBoxLeft;
};

const WindowCase kWindows[] = {
    {"summary",
     [] {
         return std::make_unique<SummaryWindow>(QStringList{"文具", "耗材"});
     },
     "汇总统计", QSize(826, 481), 10, "库存额", "汇总菜单", 160},
    {"purchase detail",
     [] {
         return std::make_unique<PurchaseDetailWindow>(QStringList{"文具", "耗材"});
     },
     "进货明细", QSize(796, 500), 15, "备注", "进货菜单", 152},
};

// The window created and shown, as its load shows it.
std::unique_ptr<ReportWindow> openShown(const WindowCase &c)
{
    std::unique_ptr<ReportWindow> window = c.make();
    window->onCreated();
    window->show();
    return window;
}

} // namespace

TEST_F(ReportWindowTest, CreationLoadsTheTemplateAndListsEverything)
{
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ReportWindow> window = c.make();
        // Title and size are set by the constructor alone; columns, list and menu are checked
        // after onCreated.
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(window->size(), c.size);
        window->onCreated();
        const Controls ui = controlsOf(*window);
        EXPECT_EQ(ui.range->geometry(), QRect(c.checkBoxLeft, 11, 80, 16));
        EXPECT_EQ(ui.grid->ColumnGetCount(), c.columns) << "the template's columns";
        EXPECT_EQ(ui.grid->CellGetValue(0, 0), "类别");
        EXPECT_EQ(ui.grid->CellGetValue(0, c.columns - 1), c.lastCaption);
        EXPECT_GT(ui.grid->ColumnGetWidth(2), 0);
        EXPECT_TRUE(ui.grid->GridGetDrawNumZero());
        EXPECT_EQ(ui.grid->GridDefSelBorderColor(), 0xFF0000u);
        // Captions, two lots and totals.
        EXPECT_EQ(ui.grid->RowGetCount(), 4) << "both lots listed at once";

        // The choices come from the list given to the constructor, not from the lots: the category
        // of P2 is in the table but is not offered.
        EXPECT_EQ(ui.category->count(), 2);
        EXPECT_EQ(ui.category->itemText(0), "文具");
        EXPECT_EQ(ui.category->currentText(), "") << "no category chosen";
        EXPECT_FALSE(ui.range->isChecked());
        EXPECT_FALSE(ui.from->isEnabled());
        EXPECT_FALSE(ui.to->isEnabled());
        // The date the fixture logged in with.
        EXPECT_EQ(ui.from->date(), QDate(2012, 3, 15)) << "the operation date";
        EXPECT_EQ(window->menu()->objectName(), c.menuName);
        QStringList items;
        for (QAction *action : window->menu()->actions())
            items << action->text();
        EXPECT_EQ(items, (QStringList{"打印", "导出Excel"}));
        // Creating a window must not bring up a dialog.
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }
}

TEST_F(ReportWindowTest, TypedFiltersQueryAsTyped)
{
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ReportWindow> window = openShown(c);
        const Controls ui = controlsOf(*window);

        // A typed category is not completed from the list: "文具" matches only itself.
        ui.category->setFocus();
        typeText(ui.category, "文具");
        QTest::keyClick(ui.category, Qt::Key_Enter);
        EXPECT_EQ(ui.category->currentText(), "文具");
        EXPECT_EQ(ui.category->count(), 2) << "typed text is not added to the list";
        QTest::mouseClick(ui.query, Qt::LeftButton);
        // P1 only, between captions and totals.
        ASSERT_EQ(ui.grid->RowGetCount(), 3);
        EXPECT_EQ(ui.grid->CellGetValue(1, 1), "P1");

        // The check box switches the date boxes on and off, and the query reads it.
        QTest::mouseClick(ui.range, Qt::LeftButton);
        EXPECT_TRUE(ui.range->isChecked());
        EXPECT_TRUE(ui.from->isEnabled());
        EXPECT_TRUE(ui.to->isEnabled());
        // The start is set one day after the end on purpose; the query must then find nothing and
        // not swap the two.
        ui.from->setDate(QDate(2012, 3, 2));
        ui.to->setDate(QDate(2012, 3, 1));
        // P2, the lot expected next, is in another category, so the typed one has to go or the
        // one-day query would find nothing.
        ui.category->setEditText("");
        QTest::mouseClick(ui.query, Qt::LeftButton);
        EXPECT_EQ(ui.grid->RowGetCount(), 2) << "ends before it starts: empty";
        ui.to->setDate(QDate(2012, 3, 2));
        QTest::mouseClick(ui.query, Qt::LeftButton);
        ASSERT_EQ(ui.grid->RowGetCount(), 3);
        EXPECT_EQ(ui.grid->CellGetValue(1, 1), "P2");
        QTest::mouseClick(ui.range, Qt::LeftButton);
        EXPECT_FALSE(ui.from->isEnabled());
        EXPECT_FALSE(ui.to->isEnabled());
        // The boxes still hold 2 March, but with the check box off the query ignores them and
        // lists both lots again.
        QTest::mouseClick(ui.query, Qt::LeftButton);
        EXPECT_EQ(ui.grid->RowGetCount(), 4);

        ui.search->setFocus();
        // If the blank were dropped, "P2" would match a lot and the grid would have 3 rows.
        QTest::keyClicks(ui.search, "P 2");
        QTest::mouseClick(ui.query, Qt::LeftButton);
        EXPECT_EQ(ui.grid->RowGetCount(), 2) << "the blank is searched for";
    }
}

TEST_F(ReportWindowTest, GridFollowsTheWindowSizeAndShowsTheMenu)
{
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ReportWindow> window = openShown(c);
        const Controls ui = controlsOf(*window);
        window->resize(900, 600);
        // The grid stays at (4, 32) and is 16 narrower and 90 lower than the window: 900 - 16 =
        // 884 and 600 - 90 = 510. The smaller size below follows the same rule, 300 - 16 = 284 and
        // 200 - 90 = 110.
        EXPECT_EQ(ui.grid->geometry(), QRect(4, 32, 884, 510));
        window->resize(300, 200);
        EXPECT_EQ(ui.grid->geometry(), QRect(4, 32, 284, 110));

        const QPoint cell = ui.grid->cellRect(1, 1).center();
        QTest::mousePress(ui.grid->viewport(), Qt::RightButton, {}, cell);
        QTest::mouseRelease(ui.grid->viewport(), Qt::RightButton, {}, cell);
        EXPECT_TRUE(window->menu()->isVisible());
        // Closed so that the next check cannot pass on a menu that is still open.
        window->menu()->close();
        // Outside the cells too.
        const QPoint below(5, ui.grid->viewport()->height() - 3);
        // Only a release is sent here, so the menu must open on the release without needing a
        // press.
        QTest::mouseRelease(ui.grid->viewport(), Qt::RightButton, {}, below);
        EXPECT_TRUE(window->menu()->isVisible());
        window->menu()->close();
    }
}

TEST_F(ReportWindowTest, TheNavigationOpenersShowTheBarsCategories)
{
    test::TestProgram program;
    QWidget &main = *program.window();
    // The order is the reverse of the one in kWindows, so the offered list can only match if it
    // comes from the bar.
    program.frame().setCategories({QStringLiteral("耗材"), QStringLiteral("文具")});
    for (const auto opener : {&OpenSummaryWindow, &OpenPurchaseDetailWindow}) {
        // Fresh for each opener. If the callback never ran, the list would stay empty and the
        // comparison after the call would fail.
        QStringList offered;
        int rows = 0;
        // Set up before the opener is called, because that call returns only when the modal window
        // closes. The callback therefore closes it itself, and the locals it refers to are still
        // alive when it runs.
        actOnNextModal([&](QWidget *modal) {
            const Controls ui = controlsOf(*modal);
            for (int i = 0; i < ui.category->count(); ++i)
                offered << ui.category->itemText(i);
            rows = ui.grid->RowGetCount();
            EXPECT_EQ(modal->parentWidget(), &main);
            modal->close();
        });
        opener(program.frame());
        EXPECT_EQ(offered, (QStringList{"耗材", "文具"}));
        EXPECT_EQ(rows, 4);
    }
}

TEST_F(ReportWindowTest, ExportAsksForAFileOnlyForAListWithData)
{
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ReportWindow> window = c.make();
        window->onCreated();
        const Controls ui = controlsOf(*window);
        // The second menu item, the export; printing is the first.
        QAction *exportItem = window->menu()->actions().at(1);

        dialogs.clear();
        dialogs.answerFile(QString()); // cancelled
        exportItem->trigger();
        EXPECT_EQ(dialogs.calls().size(), 1) << "a save dialog";
        // The queued answer was used up, so the dialog really asked for a file.
        EXPECT_EQ(dialogs.pendingAnswers(), 0);

        ui.search->setText("none");
        QTest::mouseClick(ui.query, Qt::LeftButton);
        ASSERT_EQ(ui.grid->RowGetCount(), 2);
        // Cleared after the query, so that only calls made by the export are counted.
        dialogs.clear();
        exportItem->trigger();
        EXPECT_TRUE(dialogs.calls().isEmpty()) << "no data row: nothing to export";
    }
}

// Both items reached by a right-click: the preview opens with or without a data row, the export
// needs one and writes the window's list.
TEST_F(ReportWindowTest, RightClickAndMenuItemsPreviewAndExportTheList)
{
    // Turns a failure reported by the scripted dialogs into a test failure with its text.
    dialogs.setFailureHandler([](const QString &what) { ADD_FAILURE() << what.toStdString(); });
    int exports = 0;
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ReportWindow> window = openShown(c);
        const Controls ui = controlsOf(*window);
        // Read from the window's own grid, so that one expected export fits both the 10 and the 15
        // columns.
        QStringList captions;
        for (int col = 0; col < ui.grid->ColumnGetCount(); ++col)
            captions << ui.grid->CellGetValue(0, col);
        const test::Outcome preview{test::kPreviewWindow, test::previewText(1)};
        // Left at its defaults: no window, no dialog and no file are expected.
        const test::Outcome none;
        const test::Outcome exported{{}, {}, {"*.xlsx|*.xlsx"}, captions.join(',')};
        // With "none" the grid has only captions in row 0 and totals in row 1, so those cases
        // click on rows that are not lots. What counts for the export is whether the list has a
        // lot, not which row was clicked.
        const struct {
            const char *search; // the list queried with this search text
            int row;            // -1: below the rows
            const char *item;
            const test::Outcome &expected;
        } cases[] = {
            {"", 1, "打印", preview},       {"", -1, "打印", preview},
            {"", 1, "导出Excel", exported}, {"none", 0, "打印", preview},
            {"none", -1, "打印", preview},  {"none", 1, "导出Excel", none},
        };
        for (const auto &row : cases) {
            SCOPED_TRACE(std::string(row.search) + ' ' + std::to_string(row.row) + ' ' + row.item);
            ui.search->setText(row.search);
            QTest::mouseClick(ui.query, Qt::LeftButton);
            // The counter runs on across both windows, so each case has a file name of its own and
            // cannot pass on a file written by an earlier one.
            const QString file = folder.filePath(QStringLiteral("导出%1.xlsx").arg(++exports));
            const test::Outcome seen = test::runGesture(
                dialogs, file,
                [&] {
                    // A failing ASSERT here leaves only the lambda; the outcome is still compared
                    // afterwards.
                    QMenu *menu = test::rightClickRow(*ui.grid, row.row);
                    ASSERT_EQ(menu, window->menu());
                    ASSERT_TRUE(test::chooseMenuItem(menu, QString::fromUtf8(row.item)));
                },
                [](QWidget *modal) { return modal->windowTitle(); });
            EXPECT_EQ(seen, row.expected);
        }
    }
}

TEST_F(ReportWindowTest, AnUnreadableAccountSetGivesAnEmptyListAndNoMessage)
{
    // The file exists but holds no database, so it is the reading that fails and not the search
    // for the file.
    ASSERT_TRUE(folder.writeFile("坏.mdb", QByteArray(4096, 'x')));
    // Only the login's path changes. The fixture's db stays open on the good file with its two
    // lots, so an empty list also shows that the windows go by the login's path.
    loginState().accountSetPath = folder.filePath("坏.mdb");
    for (const WindowCase &c : kWindows) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ReportWindow> window = c.make();
        window->onCreated();
        const Controls ui = controlsOf(*window);
        // Captions and totals only, the same picture as a query that finds nothing.
        ASSERT_EQ(ui.grid->RowGetCount(), 2);
        EXPECT_EQ(ui.grid->CellGetValue(1, 0), "合计：");
        EXPECT_EQ(ui.grid->CellGetValue(0, 0), "类别");
        EXPECT_TRUE(dialogs.calls().isEmpty());
    }
}
