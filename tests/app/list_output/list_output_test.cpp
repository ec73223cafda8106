// Printing and export of the main window's lists through their menu items, and of any list
// through printList and exportList.
#include "accounts/account_set_files.h"
#include "grid/grid.h"
#include "grid/grid_print.h"
#include "grid/print_preview.h"
#include "grid/workbook_export.h"
#include "grid_templates.h"
#include "list_clicks.h"
#include "lists/list_output.h"
#include "main_lists_fixture.h"
#include "program/program_state.h"
#include "sales/sales_list.h"
#include "sales/sales_page.h"
#include "stock/stock_list.h"
#include "stock/stock_page.h"
#include "temp_program_folder.h"
#include "test_login.h"
#include "test_program.h"
#include "ui/scripted_dialogs.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"
#include "workbook_csv.h"

#include "qt_print.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace mireva;

namespace {

const QString kPreviewTitle = QStringLiteral("Mireva进销存 打印预览");

using test::Preview;
using test::runPreview;

// Rows go straight into the account set by SQL through the main window's own connection, and the
// grids are then filled by the program's own queries. `shown` reads a grid back in the same table
// form as an exported workbook, so the two can be compared cell by cell.
class ListOutputTest : public test::MainListsTest {
protected:
    // Each lot counts one piece as sold, so the price times 1.5 serves both as selling price and
    // as sales amount. 10 pieces at 2.5 give a purchase amount of 25, a selling price of 3.75, 9
    // pieces left and a stock amount of 22.5.
    void addLot(const QString &code, const QString &name, double quantity, double price)
    {
        // A fatal assertion in a helper leaves only the helper, so after a failed insert the
        // calling test still runs on, already marked as failed.
        ASSERT_TRUE(w->frame().connection().execute(
            QStringLiteral(
                "INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, 销售价, "
                "销售量, 销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注) "
                "VALUES (?, '文具', ?, '支', ?, ?, ?, ?, 1, ?, ?, ?, "
                "'2012-09-01 00:00:00', '甲厂', '')"),
            {code, name, quantity, price, quantity * price, price * 1.5, price * 1.5, quantity - 1,
             (quantity - 1) * price}));
    }

    // Rows given the same number belong to one sale. The purchase price is fixed at 10, so 3
    // pieces at 15 make an amount of 45 and a profit of 15.
    void addSaleRow(const QString &number, const QString &name, double quantity, double price,
                    double debt, const QString &customer)
    {
        ASSERT_TRUE(w->frame().connection().execute(
            QStringLiteral(
                "INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, 销售额, "
                "欠款, 利润, 销售日期, 进货日期, 客户, 备注, 用户, 库存ID, 销售单号) "
                "VALUES ('文具', 'A01', ?, '支', 10, ?, ?, ?, ?, ?, '2012-10-15 00:00:00', "
                "'2012-09-01 00:00:00', ?, '备注', '张三', 1, ?)"),
            {name, price, quantity, price * quantity, debt, (price - 10) * quantity, customer,
             number}));
    }

    // Products with odd texts and amounts, and sales of one to three rows each.
    void fillBothLists(int extraSales = 0)
    {
        // The comma and the quotation marks must come through the workbook and its conversion to
        // CSV unchanged; a slip in quoting would split or alter these cells.
        addLot(QStringLiteral("P01"), QStringLiteral("铅笔, 2B"), 10, 2.5);
        addLot(QStringLiteral("P02"), QStringLiteral("\"英雄\"钢笔"), 3, 12.345);
        addLot(QStringLiteral("I01"), QStringLiteral("墨水"), 4, 1234.5);
        // Two rows under one number give the sales list a block to merge. The third row has a
        // negative quantity: -1 at 8 makes an amount of -8 and a profit of 2.
        addSaleRow(QStringLiteral("201210150001"), QStringLiteral("铅笔"), 3, 15, -1,
                   QStringLiteral("王五"));
        addSaleRow(QStringLiteral("201210150001"), QStringLiteral("钢笔"), 2, 15.5, 50,
                   QStringLiteral("王五"));
        addSaleRow(QStringLiteral("201210150002"), QStringLiteral("墨水"), -1, 8, 0,
                   QStringLiteral("赵六"));
        // i / 3 puts three rows in each extra sale: rows 0 to 2 get 201210151000, rows 3 to 5 get
        // 201210151001. 150 rows make 50 sales, while 20 rows leave the last sale with two.
        for (int i = 0; i < extraSales; ++i)
            addSaleRow(QStringLiteral("2012101510%1").arg(i / 3, 2, 10, QLatin1Char('0')),
                       QStringLiteral("本子%1").arg(i), 1 + i % 4, 3.25, 0,
                       QStringLiteral("客户%1").arg(i));
        // The grids show what their last query found, so both queries must come after the inserts.
        QueryStock(w->stock());
        QuerySales(w->sales());
    }

    // The grid as shown: every cell of the shown columns, the other cells of a merged block
    // empty.
    static CsvTable shown(const Grid &grid)
    {
        CsvTable table;
        for (int r = 0; r < grid.RowGetCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid.ColumnGetCount(); ++c) {
                // A width of zero hides a column, and the export leaves such columns out too.
                // Table columns therefore count shown columns only and can lie to the left of
                // their grid column.
                if (grid.ColumnGetWidth(c) == 0)
                    continue;
                // Only the top left cell of a block gives its text. For a block over rows 2 and 3,
                // row 2 has the text and row 3 an empty string, which keeps the later columns in
                // place.
                const QRect block = grid.model().mergedBlock(r, c);
                const bool master = block.top() == r && block.left() == c;
                row << (master ? grid.CellGetDisplayText(r, c) : QString());
            }
            table << row;
        }
        return table;
    }
};

} // namespace

TEST_F(ListOutputTest, RowCountRulesOfTheMembers)
{
    // Checked printing and export need three rows: captions, one data row and totals. Without the
    // check even the captions alone are printed. `exportList` takes no such flag, so its cases all
    // follow the three row rule.
    const struct {
        const char *what;
        int rows; // of a list grid with captions (and a totals row from 2 on)
        bool print;
        bool rowCheck;
        bool acts;
    } cases[] = {
        {"print with the check, captions only", 1, true, true, false},
        {"print with the check, captions and totals", 2, true, true, false},
        {"print with the check, one data row", 3, true, true, true},
        {"print without the check, captions only", 1, true, false, true},
        {"print without the check, captions and totals", 2, true, false, true},
        {"export, captions only", 1, false, true, false},
        {"export, captions and totals", 2, false, true, false},
        {"export, one data row", 3, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        Grid grid;
        grid.ColumnSetCount(3);
        grid.RowSetCount(c.rows);
        // Only one caption gets a text. The rule goes by the number of rows, so a blank third row
        // is enough to make the list count as filled.
        grid.CellSetValue(0, 0, QStringLiteral("名称"));
        if (c.print) {
            const Preview seen = runPreview([&] { printList(grid, c.rowCheck); }, c.acts);
            EXPECT_EQ(seen.opened, c.acts);
            if (c.acts) {
                EXPECT_EQ(seen.title, kPreviewTitle);
                EXPECT_EQ(seen.pages, 1);
                EXPECT_EQ(grid.printSetup().printVirtualLines, 1u);
            }
        } else {
            dialogs.answerFile(QString()); // cancelled
            exportList(nullptr, grid);
            // No call at all means the export stopped before asking for a file. Exactly one means
            // it asked, took the empty name as a cancel and said nothing more.
            ASSERT_EQ(dialogs.calls().size(), c.acts ? 1 : 0);
            if (c.acts) {
                EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::SaveFile);
                EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("*.xlsx|*.xlsx"));
                EXPECT_EQ(dialogs.calls()[0].extension, QStringLiteral("xlsx"));
            }
            dialogs.clear();
        }
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

TEST_F(ListOutputTest, MenuItemsOfEmptyListsDoNothing)
{
    QueryStock(w->stock());
    QuerySales(w->sales());
    // A query without results still leaves the caption row and the totals row, so an empty list
    // has two rows, not none.
    ASSERT_EQ(stock().RowGetCount(), 2);
    ASSERT_EQ(sales().RowGetCount(), 2);
    for (QAction *item : {w->stock().menuItems.printList, w->sales().menuItems.printList}) {
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_FALSE(runPreview([item] { item->trigger(); }, false).opened);
    }
    // No file name is queued here: a save dialog would find no answer and fail the test through
    // the fixture's handler, besides being counted below.
    w->stock().menuItems.exportList->trigger();
    w->sales().menuItems.exportList->trigger();
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

TEST_F(ListOutputTest, ExportsOfStockAndSalesListsHoldEveryCellAsShown)
{
    fillBothLists();
    ASSERT_EQ(stock().RowGetCount(), 5);
    ASSERT_EQ(sales().RowGetCount(), 5);
    // Finds the first row of the two-row sale without relying on the query's sort order. Rows 1 to
    // 3 hold data and row 4 the totals, so the search ends there at the latest.
    int merged = 1;
    while (merged < 4 && sales().CellGetValue(merged, 1) != QStringLiteral("201210150001"))
        ++merged;
    ASSERT_TRUE(sales().model().isMerged(merged, 1)) << "the two rows of one sale are merged";

    // Names typed without an extension get ".xlsx".
    dialogs.answerFile(folder.filePath(QStringLiteral("库存")));
    w->stock().menuItems.exportList->trigger();
    dialogs.answerFile(folder.filePath(QStringLiteral("销售.xlsx")));
    w->sales().menuItems.exportList->trigger();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "success says nothing";
    const QString stockFile = folder.filePath(QStringLiteral("库存.xlsx"));
    const QString salesFile = folder.filePath(QStringLiteral("销售.xlsx"));
    ASSERT_TRUE(QFile::exists(stockFile));
    ASSERT_TRUE(QFile::exists(salesFile));

    QString error;
    // One call converts both workbooks, and the tables come back in the order of the paths.
    const QList<CsvTable> tables = workbooksAsCsv({stockFile, salesFile}, &error);
    ASSERT_EQ(tables.size(), 2);
    const std::pair<const Grid *, const CsvTable *> lists[] = {{&stock(), &tables[0]},
                                                               {&sales(), &tables[1]}};
    for (const auto &[grid, table] : lists) {
        const CsvTable expected = shown(*grid);
        // Fatal, because the loop below indexes the table by the expected rows and would run past
        // a shorter one.
        ASSERT_EQ(table->size(), expected.size()) << error.toStdString();
        for (int r = 0; r < expected.size(); ++r) {
            SCOPED_TRACE(r);
            // Only as many cells as the grid shows are compared, so extra cells at the end of a
            // row are ignored, while a missing cell makes the lists differ.
            EXPECT_EQ(table->at(r).mid(0, expected[r].size()), expected[r]);
        }
    }
    // A few cells spelled out, so the comparison above cannot agree with itself by mistake.
    const CsvTable &s = tables[1];
    EXPECT_EQ(s[0].mid(0, 3), (QStringList{"销售单号", "编码", "名称"})) << "ID left out";
    // The number sits in grid column 1 but in table column 0, because the hidden ID column before
    // it is left out.
    EXPECT_EQ(s[merged][0], QStringLiteral("201210150001"));
    EXPECT_EQ(s[merged + 1][0], QString()) << "merged into the row above";
    EXPECT_TRUE(s[merged].contains(QStringLiteral("50.00"))) << "the debt, shown once";
    EXPECT_TRUE(s.last().contains(QStringLiteral("合计：")));
    const CsvTable &t = tables[0];
    EXPECT_EQ(t[0],
              (QStringList{"编码", "名称", "单位", "类别", "总进货量", "总销售量", "库存量"}));
    // The row is looked for anywhere in the table, so the test doesn't depend on the order of
    // products. Its amounts come from `addLot`: 10 bought, 1 sold, 9 left, each shown with two
    // decimals.
    bool pencil = false;
    for (const QStringList &row : t)
        pencil =
            pencil || row == QStringList{"P01", "铅笔, 2B", "支", "文具", "10.00", "1.00", "9.00"};
    EXPECT_TRUE(pencil);
}

TEST_F(ListOutputTest, PreviewOfALongSalesListHasSeveralPagesInTheDialogAndThePdf)
{
    fillBothLists(150);
    ASSERT_GT(sales().RowGetCount(), 150);
    const int pdfPages = printGridToPdf(sales(), folder.filePath(QStringLiteral("销售.pdf")));
    // Rules out the case where the preview and the PDF agree merely because the list fits on one
    // page.
    EXPECT_GE(pdfPages, 3);
    const Preview seen = runPreview([this] { w->sales().menuItems.printList->trigger(); }, true);
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, kPreviewTitle);
    EXPECT_EQ(seen.pages, pdfPages);
}

TEST_F(ListOutputTest, FailedExportNamesTheFileAndKeepsTheOldOne)
{
    fillBothLists();
    // A folder where the workbook should go: nothing can replace it.
    const QString blocked = folder.filePath(QStringLiteral("占用.xlsx"));
    // The inner folder keeps the blocking folder from being empty, so it can't be removed by a
    // plain directory delete either.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/内容")));
    dialogs.answerFile(blocked);
    w->stock().menuItems.exportList->trigger();
    // The parent folder doesn't exist, and the export is expected to report that instead of
    // creating it.
    const QString missing = folder.filePath(QStringLiteral("无此文件夹/销售.xlsx"));
    dialogs.answerFile(missing);
    w->sales().menuItems.exportList->trigger();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("导出失败，无法写入文件：") + blocked,
                           QStringLiteral("导出失败，无法写入文件：") + missing}));
    for (const DialogCall &call : dialogs.calls()) {
        if (call.kind != DialogKind::SaveFile) {
            EXPECT_EQ(call.kind, DialogKind::ErrorMessage) << "a failure carries the error icon";
            EXPECT_EQ(call.title, QStringLiteral("导出Excel"));
        }
    }
    EXPECT_TRUE(QDir(blocked).exists(QStringLiteral("内容")));
    // Looks for leftover partial files. Their names start with a dot, which hides them on Unix, so
    // the listing has to ask for hidden files as well.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral(".*part")}, QDir::Files | QDir::Hidden),
              QStringList());
}

TEST_F(ListOutputTest, ListLongerThanASheetIsRefusedBeforeAFileIsChosen)
{
    Grid list;
    list.ColumnSetCount(2);
    // One row above the limit. A single filled cell is enough, since the refusal depends on the
    // row count and not on the content.
    list.RowSetCount(kWorkbookMaxRows + 1);
    list.CellSetValue(1, 1, QStringLiteral("可乐"));
    exportList(nullptr, list);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"列表有1048577行，超过了Excel工作表最多的1048576行，无法导出！"});
    ASSERT_EQ(dialogs.calls().size(), 1) << "no file asked for";
    EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::ErrorMessage);

    // A list of exactly a sheet's rows goes on to the file choice.
    dialogs.clear();
    list.RowSetCount(kWorkbookMaxRows);
    // The empty name cancels the export at the file choice, so the test never writes a workbook of
    // a million rows.
    dialogs.answerFile(QString());
    exportList(nullptr, list);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::SaveFile);
}

TEST_F(ListOutputTest, NameTypedWithXlsGetsTheExtensionOfItsContent)
{
    fillBothLists();
    const QString replaced = QStringLiteral("文件已存在：%1\n是否替换？");
    // An ending of .xls in either case becomes .xlsx, while other endings such as .2024 stay. The
    // changed name is not the one chosen in the file dialog, so the export itself must ask before
    // replacing an existing file of that name.
    const struct {
        const char *typed, *written;
        bool existing; // the written name exists before the export
        int question;  // -1: none asked, else the answer
    } cases[] = {
        {"甲.xls", "甲.xlsx", false, -1},  {"乙.XLS", "乙.xlsx", false, -1},
        {"丙.xls", "丙.xlsx", true, 0},    {"丁.xls", "丁.xlsx", true, 1},
        {"戊.xlsx", "戊.xlsx", true, -1}, // the dialog itself asked
        {"己.2024", "己.2024", false, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        const QString typed = folder.filePath(QString::fromUtf8(c.typed));
        const QString written = folder.filePath(QString::fromUtf8(c.written));
        if (c.existing) {
            QFile old(written);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // Queued before the file name although the question comes second, as the order of the
        // recorded calls below shows.
        if (c.question >= 0)
            dialogs.answer(c.question == 1);
        dialogs.answerFile(typed);
        w->stock().menuItems.exportList->trigger();
        // Both -1, where nothing is asked, and 1, where the user agrees, lead to a written file;
        // only a refusal keeps the old one.
        const bool writes = c.question != 0;
        ASSERT_EQ(dialogs.calls().size(), c.question >= 0 ? 2 : 1);
        if (c.question >= 0) {
            EXPECT_EQ(dialogs.calls()[1].kind, DialogKind::OkCancel);
            EXPECT_EQ(dialogs.calls()[1].text, replaced.arg(written));
        }
        EXPECT_TRUE(dialogs.messages().isEmpty());
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A workbook is a ZIP archive and starts with "PK", so the first three bytes tell it from
        // the old content. For a refused replacement both sides are true, otherwise both are
        // false.
        EXPECT_EQ(file.read(3) == "old", !writes);
        if (typed != written) {
            EXPECT_FALSE(QFile::exists(typed));
        }
    }
}

TEST_F(ListOutputTest, LongExportShowsItsProgressAndACancelKeepsTheOldFile)
{
    fillBothLists(20);
    const QString path = folder.filePath(QStringLiteral("销售.xlsx"));
    {
        // The inner block closes the file, which flushes its content to disk before the export
        // starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The first look at the shown window presses its cancel button.
    QString title, label;
    // The timer fires only while events are processed, so the click also depends on the export
    // keeping the event loop running.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(top);
            // Skipping a window already cancelled keeps the title and label from the first look
            // and prevents a second click.
            if (!progress || !progress->isVisible() || progress->wasCanceled())
                continue;
            title = progress->windowTitle();
            label = progress->labelText();
            if (auto *button = progress->findChild<QAbstractButton *>())
                button->click();
        }
    });
    watch.start(0);
    dialogs.answerFile(path);
    exportList(w->window(), sales(), 0);
    // Work still running on the global thread pool has to end before the folder is examined, or a
    // partial file could be seen that is about to vanish.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(title, QStringLiteral("导出Excel"));
    // The first look may come while rows are being written or already during saving, so either
    // text is right.
    EXPECT_TRUE(label.startsWith(QStringLiteral("正在导出：第 ")) ||
                label == QStringLiteral("正在保存文件…"))
        << label.toStdString();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "a cancel says nothing";
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    // The next export replaces this file, which Windows may refuse while it is still open.
    kept.close();
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral(".*part")}, QDir::Files | QDir::Hidden),
              QStringList());

    // An export shorter than its delay shows nothing and writes the file.
    label.clear();
    dialogs.answerFile(path);
    // The timer is still running, so a progress window shown in spite of the long delay would be
    // cancelled and would fill the label.
    exportList(w->window(), sales(), 60000);
    watch.stop();
    EXPECT_TRUE(label.isEmpty());
    // `value(0)` gives an empty table if the conversion returned nothing, so the comparison fails
    // instead of reading out of range. The grid has 25 rows: captions, 23 sales rows and totals.
    EXPECT_EQ(workbooksAsCsv({path}).value(0).size(), sales().RowGetCount());
}
