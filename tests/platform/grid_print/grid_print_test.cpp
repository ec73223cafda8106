// Printed pages of a grid: a long list over several pages with its caption row on each, hidden
// columns left out, merged blocks, number formats, grid lines by the flag, wide lists across or
// fitted, page texts; the same painting written to a PDF file.
#include "grid/grid.h"
#include "grid/grid_print.h"
#include "griddoc/print_setup.h"
#include "pdf_pages.h"
#include "recording_device.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// The captions stand over columns 1 to 6 of the list, so entry c goes to grid column c + 1; column
// 0 belongs to the IDs. 备注 therefore heads column 6, which `fillList` leaves empty in the data
// rows for tests that need a free column.
const QStringList kCaptions = {QStringLiteral("编码"), QStringLiteral("名称"),
                               QStringLiteral("单位"), QStringLiteral("数量"),
                               QStringLiteral("金额"), QStringLiteral("备注")};

// Caption row, `rows` data rows and a totals row; column 0 is hidden and holds IDs.
void fillList(Grid &grid, int rows)
{
    grid.ColumnSetCount(7);
    // Row 0 is the caption row, so data rows run from 1 to `rows` and the totals row lands at
    // `rows + 1`; 120 data rows make a grid of 122.
    grid.RowSetCount(rows + 2);
    // Width 0 is what hides the column. Its cells are still filled, so an ID that leaked onto a
    // page would be seen in the recorded texts.
    grid.ColumnSetWidth(0, 0);
    grid.CellSetValue(0, 0, QStringLiteral("ID"));
    for (int c = 0; c < kCaptions.size(); ++c)
        grid.CellSetValue(0, c + 1, kCaptions[c]);
    for (int r = 1; r <= rows; ++r) {
        grid.CellSetValue(r, 0, QStringLiteral("隐藏%1").arg(r));
        grid.CellSetValue(r, 1, QStringLiteral("C%1").arg(r, 3, 10, QLatin1Char('0')));
        grid.CellSetValue(r, 2, QStringLiteral("商品%1号").arg(r));
        grid.CellSetValue(r, 3, QStringLiteral("支"));
        grid.CellSetValueEx(r, 4, r);
        grid.CellSetTextFormat(r, 4, TextFormat::numeric(2));
        // Each row's amount differs, from 1002.50 in row 1 to 1300.00 in row 120, so a test can
        // count rows by their amounts as well as by their names.
        grid.CellSetValueEx(r, 5, 1000 + r * 2.5);
        grid.CellSetTextFormat(r, 5, TextFormat::numeric(2));
    }
    grid.CellSetValue(rows + 1, 1, QStringLiteral("合计："));
}

// The pages as the recording device sees them, on A4 at 96 dpi with the grid's print setup.
std::vector<RecordedPage> record(const Grid &grid, int *painted = nullptr)
{
    RecordingDevice device;
    QPainter painter(&device);
    // Nothing is painted on this printer; it turns the grid's setup into a page layout whose paint
    // rectangle, the paper less its margins, is then taken in pixels at 96 dpi.
    QPrinter printer(QPrinter::HighResolution);
    applyPrintSetup(grid, printer);
    const QRectF pageRect = printer.pageLayout().paintRectPixels(96);
    // The callback starts the next recorded page and reports success, as a real device would when
    // it moves to a new sheet.
    const int pages = paintGridPages(grid, painter, pageRect, 96, [&device] {
        device.newPage();
        return true;
    });
    // Painting has to be finished before the pages are read from the device. They are returned by
    // value because the device ends with this function.
    painter.end();
    if (painted)
        *painted = pages;
    return device.pages();
}

QString joined(const RecordedPage &page)
{
    // Searching the joined string finds a fragment inside any text of the page, while `contains`
    // and `count` on the list itself match whole texts.
    return page.texts.join(u'|');
}

} // namespace

TEST(GridPrint, LongListRepeatsItsCaptionRowAndLeavesOutHiddenColumns)
{
    Grid grid;
    fillList(grid, 120);
    grid.GridMergeCells(1, 3, 3, 3); // 单位 of rows 1 to 3 shown once
    int painted = 0;
    const std::vector<RecordedPage> pages = record(grid, &painted);
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(int(pages.size()), painted);
    QStringList all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        // Exactly one of each: none would mean a page without its caption row, two a caption row
        // painted again among the data.
        for (const QString &caption : kCaptions)
            EXPECT_EQ(pages[p].texts.count(caption), 1) << caption.toStdString();
        // The hidden IDs are numbered, so their common beginning is looked for anywhere in the
        // page; the caption ID is matched as a whole text on the next line.
        EXPECT_FALSE(joined(pages[p]).contains(QStringLiteral("隐藏")));
        EXPECT_FALSE(pages[p].texts.contains(QStringLiteral("ID")));
        all << pages[p].texts;
    }
    // Every row once, in order; numbers as their format writes them.
    for (int r = 1; r <= 120; ++r) {
        SCOPED_TRACE(r);
        // A count of 1 catches both a row lost at a page break and a row repeated on the following
        // page.
        EXPECT_EQ(all.count(QStringLiteral("商品%1号").arg(r)), 1);
        EXPECT_EQ(all.count(QString::number(1000 + r * 2.5, 'f', 2)), 1);
    }
    EXPECT_LT(all.indexOf(QStringLiteral("商品1号")), all.indexOf(QStringLiteral("商品120号")));
    // Rows 1 to 3 share one printed text, so 120 rows give 120 - 3 + 1 = 118.
    EXPECT_EQ(all.count(QStringLiteral("支")), 118) << "the merged block shows once";
    EXPECT_TRUE(pages.back().texts.contains(QStringLiteral("合计：")));
}

TEST(GridPrint, MergedBlockAcrossAPageBreakShowsOnBothPages)
{
    Grid grid;
    fillList(grid, 120);
    // The first recording, without a merge, shows where the first page ends. The block is then
    // laid over that very break instead of at a fixed row that would depend on row heights and
    // margins.
    const std::vector<RecordedPage> plain = record(grid);
    ASSERT_GE(plain.size(), 2u);
    // The last row of the first page and the first of the second.
    int lastOnFirst = 0;
    // The loop keeps the largest row whose name is on page one, which is the row just above the
    // break.
    for (int r = 1; r <= 120; ++r) {
        if (plain[0].texts.contains(QStringLiteral("商品%1号").arg(r)))
            lastOnFirst = r;
    }
    // If no row were found the value would stay 0, and the merge below would take in the caption
    // row instead of crossing the break.
    ASSERT_GT(lastOnFirst, 10);
    // Column 6 has no texts in the data rows, so this one can come from nowhere but the merged
    // block.
    grid.CellSetValue(lastOnFirst, 6, QStringLiteral("跨页合并"));
    grid.GridMergeCells(lastOnFirst, 6, lastOnFirst + 1, 6);
    const std::vector<RecordedPage> pages = record(grid);
    EXPECT_TRUE(pages[0].texts.contains(QStringLiteral("跨页合并")));
    EXPECT_TRUE(pages[1].texts.contains(QStringLiteral("跨页合并")));
    // The merge must not move any row to a further page; the break stays inside the block.
    EXPECT_EQ(pages.size(), plain.size());
}

TEST(GridPrint, GridLinesOnlyWithTheVirtualLineFlag)
{
    Grid grid;
    fillList(grid, 5);
    grid.PRTSetPrintVirtualLine(false);
    EXPECT_EQ(record(grid).at(0).outlines, 0);
    grid.PRTSetPrintVirtualLine(true);
    // Caption row, five rows and the totals row, six shown columns each.
    EXPECT_EQ(record(grid).at(0).outlines, 7 * 6);
    EXPECT_EQ(grid.printSetup().printVirtualLines, 1u);
}

TEST(GridPrint, WideListsContinueAcrossOrFitThePageWidth)
{
    // The columns total 1200 pixels. Portrait takes 6 of them in 680 pixels and leaves 6 for page
    // two; landscape has 267 mm between its margins, about 1009 pixels, so 10 fit and 2 follow;
    // fitted, all 12 share one page.
    const struct {
        const char *what;
        std::int16_t orientation;
        std::uint32_t fit;
        std::size_t pages;
        int captionsOnFirst;
    } cases[] = {
        // 12 columns of 100 pixels; A4 portrait holds 680 pixels inside its margins.
        {"portrait: two bands of columns", 1, 0, 2, 6},
        {"landscape holds more columns per page", 2, 0, 2, 10},
        {"fit to the page width: one page", 1, 1, 1, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid;
        grid.ColumnSetCount(12);
        grid.RowSetCount(3);
        for (int col = 0; col < 12; ++col) {
            grid.ColumnSetWidth(col, 100);
            grid.CellSetValue(0, col, QStringLiteral("列%1").arg(col));
            grid.CellSetValue(1, col, QStringLiteral("值%1").arg(col));
        }
        grid.printSetup().device.orientation = c.orientation;
        // Element 4 of the layout values is the switch for fitting to the page width. It has to be
        // set before `record`, which reads the setup when it plans the pages.
        grid.printSetup().layout[4] = c.fit;
        const std::vector<RecordedPage> pages = record(grid);
        ASSERT_EQ(pages.size(), c.pages);
        int captions = 0;
        // `startsWith` adds 0 or 1 for each text, and the data texts begin with another character,
        // so the sum is the number of columns on the first page.
        for (const QString &text : pages[0].texts)
            captions += text.startsWith(QStringLiteral("列"));
        EXPECT_EQ(captions, c.captionsOnFirst);
        // The last column's value on the last page shows that the columns beyond the first band
        // are carried over and not dropped.
        EXPECT_TRUE(pages.back().texts.contains(QStringLiteral("值11")));
    }
}

TEST(GridPrint, HeaderAndFooterItemsOnEveryPage)
{
    Grid grid;
    fillList(grid, 120);
    // Page texts in the setup are GBK bytes, two for each Chinese character, and not UTF-8; they
    // come out of the recording as ordinary Unicode strings.
    grid.printSetup().pageTexts[griddoc::kHeaderCenter].text = "\xc9\xcc\xc6\xb7"; // 商品
    // `&P` becomes the page number, counted from 1, and `&N` the page total, so the second of four
    // pages shows 2/4.
    grid.printSetup().pageTexts[griddoc::kFooterRight].text = "&P/&N";
    const std::vector<RecordedPage> pages = record(grid);
    ASSERT_GE(pages.size(), 3u);
    const QString count = QString::number(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        // The header is painted before the grid, so it is the first text of its page. `value(0)`
        // yields an empty string on a page without texts, which fails the comparison instead of
        // reading out of range.
        EXPECT_EQ(pages[p].texts.value(0), QStringLiteral("商品"));
        EXPECT_TRUE(pages[p].texts.contains(QStringLiteral("%1/%2").arg(p + 1).arg(count)));
        EXPECT_TRUE(pages[p].texts.contains(QStringLiteral("编码")));
    }
}

TEST(GridPrint, PdfFileHoldsThePagesOfThePreview)
{
    Grid grid;
    fillList(grid, 150);
    const std::size_t recorded = record(grid).size();
    ASSERT_GE(recorded, 3u);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("预览.pdf"));
    EXPECT_EQ(printGridToPdf(grid, path), int(recorded));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // The pages are counted in two independent ways: here by the total the page tree states, below
    // by the page objects themselves. The character after `/Page` is part of each pattern so that
    // `/Pages` nodes are not counted.
    EXPECT_EQ(pdfPageCount(path), int(recorded));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              qsizetype(recorded));

    // The folder in this path does not exist, so the file cannot be created and the result is 0
    // pages.
    EXPECT_EQ(printGridToPdf(grid, dir.filePath(QStringLiteral("无此文件夹/预览.pdf"))), 0);
}

TEST(GridPrint, NumbersWiderThanTheirColumnPrintAsTheScreenShowsThem)
{
    Grid grid;
    fillList(grid, 3);
    grid.ColumnSetWidth(5, 30);
    grid.CellSetValueEx(2, 5, 123456.78);
    // This is the precondition of the test: the amount no longer fits in 30 pixels and the screen
    // shows the marks. Without it the checks on the printed page would prove nothing.
    ASSERT_EQ(grid.CellGetShownText(2, 5), QStringLiteral("###"));
    const QStringList texts = record(grid).at(0).texts;
    EXPECT_TRUE(texts.contains(QStringLiteral("###"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("123456.78")));
    EXPECT_TRUE(texts.contains(QStringLiteral("商品2号"))) << "texts are only cut";
}

// Fitted to the page width, a column too narrow for its texts gets the room it needs where the
// page has it: a totals row of ten million units prints whole.
TEST(GridPrint, AFittedPageWithRoomWidensColumnsTooNarrowForTheirTexts)
{
    Grid grid;
    fillList(grid, 3);
    grid.ColumnSetWidth(4, 40);
    // With three data rows this is row 4, the totals row that `fillList` adds last.
    const int totals = grid.RowGetCount() - 1;
    grid.CellSetValue(totals, 4, QStringLiteral("10000000.00"));
    ASSERT_EQ(grid.CellGetShownText(totals, 4), QStringLiteral("###"));
    EXPECT_TRUE(record(grid).at(0).texts.contains(QStringLiteral("###"))) << "not fitted";

    // From here on the same grid is printed fitted, so any difference from the recording above
    // comes from this switch alone.
    grid.printSetup().layout[4] = 1;
    const QStringList texts = record(grid).at(0).texts;
    EXPECT_TRUE(texts.contains(QStringLiteral("10000000.00"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("###")));
    EXPECT_EQ(grid.ColumnGetWidth(4), 40) << "the screen keeps its widths";

    // A list wider than the page gives it room from its columns wider than their texts.
    grid.ColumnSetWidth(2, 900);
    const QStringList wide = record(grid).at(0).texts;
    EXPECT_TRUE(wide.contains(QStringLiteral("10000000.00"))) << wide.join(u'|').toStdString();
    EXPECT_FALSE(wide.contains(QStringLiteral("###")));
}

TEST(GridPrint, LongPrintShowsItsProgressAndStopsWhenCancelled)
{
    Grid grid;
    fillList(grid, 600);
    QTemporaryDir folder;
    const QString whole = folder.filePath(QStringLiteral("全部.pdf"));
    // An uninterrupted print gives the page total that the dialog's maximum and label are compared
    // with later.
    const int all = printGridToPdf(grid, whole);
    ASSERT_GE(all, 10);

    // The first look at the shown dialog presses its cancel button.
    QString label;
    int maximum = 0;
    QTimer watch;
    // The print call below does not return until it is done, so this handler gets its turn when
    // events are processed during the printing. It acts as the user who sees the dialog and
    // cancels it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QProgressDialog *>(top);
            // Hidden dialogs and one already cancelled are passed over, so `label` and `maximum`
            // keep what they held at the moment of the click.
            if (!dialog || !dialog->isVisible() || dialog->wasCanceled())
                continue;
            label = dialog->labelText();
            maximum = dialog->maximum();
            if (auto *button = dialog->findChild<QAbstractButton *>())
                button->click();
        }
    });
    // An interval of 0 fires at each pass of the event loop, so the dialog is noticed soon after
    // it appears, well before the last page.
    watch.start(0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("部分.pdf")));
    applyPrintSetup(grid, printer);
    // The last argument sets how long the work may take before a dialog appears: 0 brings it up at
    // once, while 60000 further down keeps it away for this print.
    const int painted = printGridWithProgress(grid, printer, nullptr, 0);
    watch.stop();
    EXPECT_EQ(maximum, all);
    EXPECT_TRUE(label.startsWith(QStringLiteral("正在打印：第 "))) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QStringLiteral(" 页，共 %1 页").arg(all))) << label.toStdString();
    EXPECT_GE(painted, 1);
    EXPECT_LT(painted, all) << "cancelled before the last page";

    // Short work shows no dialog and paints every page.
    label.clear();
    // The same handler watches the second print. It would fill the cleared `label` if it found a
    // visible dialog, so an empty label at the end shows that none came up.
    watch.start(0);
    printer.setOutputFileName(folder.filePath(QStringLiteral("再次.pdf")));
    EXPECT_EQ(printGridWithProgress(grid, printer, nullptr, 60000), all);
    watch.stop();
    EXPECT_TRUE(label.isEmpty());
}

TEST(GridPrint, EachPagePaintedAloneIsThatPageOfTheWholePrint)
{
    // Two bands of columns, a block merged over a page break, page numbers in the footer.
    Grid grid;
    fillList(grid, 200);
    // Columns 2 and 6 now take 700 pixels together, more than the 680 of the page, which forces a
    // second band of columns.
    grid.ColumnSetWidth(2, 400);
    grid.ColumnSetWidth(6, 300);
    grid.CellSetValue(30, 6, QStringLiteral("跨页合并"));
    grid.GridMergeCells(30, 6, 60, 6);
    grid.printSetup().pageTexts[griddoc::kFooterRight].text = "&P/&N";
    grid.PRTSetPrintVirtualLine(true);
    const std::vector<RecordedPage> whole = record(grid);
    // With at least 8 pages the indexes picked below exist and differ: for 8 they are 7, 0, 3 and
    // 5.
    ASSERT_GE(whole.size(), 8u);

    QPrinter printer(QPrinter::HighResolution);
    applyPrintSetup(grid, printer);
    const QRectF pageRect = printer.pageLayout().paintRectPixels(96);
    // The pages are planned once for this size and resolution; `paint` can then be asked for any
    // one of them by its index from 0.
    const GridPages pages(grid, pageRect.size(), 96);
    ASSERT_EQ(pages.count(), int(whole.size()));
    // The last page comes first and the others follow out of order, so a page that relied on
    // something left by the page before it would differ from the whole print.
    for (int i : {int(whole.size()) - 1, 0, 3, int(whole.size()) / 2 + 1}) {
        SCOPED_TRACE(i);
        RecordingDevice device;
        QPainter painter(&device);
        pages.paint(painter, pageRect.topLeft(), i);
        painter.end();
        // Each index gets a new device and no page is started on it, so everything painted must be
        // on its single page.
        ASSERT_EQ(device.pages().size(), 1u);
        EXPECT_EQ(device.pages()[0].texts, whole[std::size_t(i)].texts);
        EXPECT_EQ(device.pages()[0].outlines, whole[std::size_t(i)].outlines);
        EXPECT_TRUE(
            device.pages()[0].texts.contains(QStringLiteral("%1/%2").arg(i + 1).arg(whole.size())));
    }
}

TEST(GridPrint, APageRangeOfThePrinterPrintsThosePagesOnly)
{
    Grid grid;
    fillList(grid, 300);
    grid.printSetup().pageTexts[griddoc::kFooterRight].text = "&P/&N";
    const std::vector<RecordedPage> whole = record(grid);
    const int all = int(whole.size());
    ASSERT_GE(all, 6);
    QTemporaryDir folder;
    // `from` and `to` count from 1, as in a print dialog. `first` is the page expected at the
    // start of the output and `printed` the number of pages; a range of `all - 1` to `all + 5`
    // ends at the last page and gives 2.
    const struct {
        const char *what;
        int from, to; // 0, 0: no range
        int first, printed;
    } cases[] = {
        {"no range: every page", 0, 0, 1, all},
        {"pages 3 to 5", 3, 5, 3, 3},
        {"one page", 2, 2, 2, 1},
        {"to beyond the last page", all - 1, all + 5, all - 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The starting page names the file. The four starts differ, as `all` is at least 6, so no
        // case reads the file of another.
        const QString path = folder.filePath(QStringLiteral("%1.pdf").arg(c.from));
        printer.setOutputFileName(path);
        applyPrintSetup(grid, printer);
        // Without a range the printer is left at its default, which prints every page.
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }
        EXPECT_EQ(printGrid(grid, printer), c.printed);
        EXPECT_EQ(pdfPageCount(path), c.printed);

        // The pages are those of the whole print, numbered as there.
        RecordingDevice device;
        QPainter painter(&device);
        const QRectF pageRect = printer.pageLayout().paintRectPixels(96);
        std::vector<int> told;
        // The range passed at the end counts from 0 and includes both ends: pages 3 to 5 become
        // {2, 4}. The progress callback is told 0, 1 and 2 for them, while the footers still read
        // 3, 4 and 5 of the whole.
        const int painted = paintGridPages(
            grid, painter, pageRect, 96,
            [&device] {
                device.newPage();
                return true;
            },
            [&told](int page, int pageCount) {
                told.push_back(page);
                return pageCount > 0;
            },
            {c.first - 1, (c.from > 0 ? c.to : all) - 1});
        painter.end();
        ASSERT_EQ(painted, c.printed);
        ASSERT_EQ(int(device.pages().size()), c.printed);
        EXPECT_EQ(int(told.size()), c.printed);
        EXPECT_EQ(told.back(), c.printed - 1) << "progress counts the pages of the range";
        // The first page of the range must equal the page at that place in the whole print, not
        // the first page of a shorter list.
        EXPECT_EQ(device.pages()[0].texts, whole[std::size_t(c.first - 1)].texts);
        EXPECT_TRUE(
            device.pages()[0].texts.contains(QStringLiteral("%1/%2").arg(c.first).arg(all)));
    }
}
