// The print preview window: the pages of the print, only those in sight painted, paging and
// zoom, the paper turned, printing from it.
#include "grid/grid.h"
#include "grid/grid_print.h"
#include "grid/preview_view.h"
#include "grid/print_preview.h"
#include "griddoc/print_setup.h"
#include "pdf_pages.h"
#include "ui/modal_driver.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace mireva;

namespace {

// A caption row and `rows` rows of four columns.
void fillRows(Grid &grid, int rows)
{
    grid.ColumnSetCount(4);
    grid.RowSetCount(rows + 1);
    grid.CellSetValue(0, 0, QStringLiteral("编码"));
    grid.CellSetValue(0, 1, QStringLiteral("名称"));
    grid.CellSetValue(0, 2, QStringLiteral("数量"));
    grid.CellSetValue(0, 3, QStringLiteral("备注"));
    for (int r = 1; r <= rows; ++r) {
        grid.CellSetValue(r, 0, QStringLiteral("C%1").arg(r));
        grid.CellSetValue(r, 1, QStringLiteral("商品%1号").arg(r));
        grid.CellSetValueEx(r, 2, r * 1.5);
        grid.CellSetTextFormat(r, 2, TextFormat::numeric(2));
    }
}

// Finds an action of the preview by its object name. A name that is not there fails the test at
// the check but still gives a usable reference to one idle action kept for this purpose, so the
// caller goes on and the failure message tells the name instead of the program ending on a null
// pointer.
QAction &action(PrintPreview &preview, const char *name)
{
    auto *found = preview.findChild<QAction *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    static QAction none;
    return found ? *found : none;
}

// Shows the window and handles the events still waiting, so that the counts a test reads next are
// those of a window that has been painted. The ASSERT leaves only this function, not the test that
// called it; the failure is recorded all the same.
void showAndPaint(PrintPreview &preview)
{
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    QApplication::processEvents();
}

// Types into a line edit of the tool bar and presses Enter.
void typeInto(QLineEdit &edit, const QString &text)
{
    edit.setFocus();
    // With the old text selected the first key replaces it; otherwise "40" would be added to the
    // page number already there.
    edit.selectAll();
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace

// Walks one preview through its paging commands and checks after each that the view, the number
// field and the four paging buttons agree, while the painting counters stay small against the
// length of the print.
TEST(PrintPreview, ShowsThePagesOfThePrintAndPaintsOnlyThoseInSight)
{
    Grid grid;
    fillRows(grid, 3000);
    QTemporaryDir dir;
    // The PDF printed from the same grid gives the page count that the preview has to match, so no
    // count is written into the test. At least 50 pages are needed for pages 40 and 41 to lie
    // inside the print with all four buttons enabled.
    const int printed = printGridToPdf(grid, dir.filePath(QStringLiteral("全部.pdf")));
    ASSERT_GE(printed, 50);

    PrintPreview preview(grid);
    showAndPaint(preview);
    PreviewView &view = preview.view();
    EXPECT_EQ(preview.pageCount(), printed);
    EXPECT_GE(view.paintedPages(), 1);
    EXPECT_LE(view.paintedPages(), 3) << "only the pages in sight";
    QLineEdit &number = *preview.findChild<QLineEdit *>(QStringLiteral("页码"));

    // The steps build on each other in this order: each starts from the page where the one before
    // it ended. After "last" the view stands on page `printed`, so "previous" must give `printed -
    // 1`, and the page down key goes from the typed 40 to 41.
    const struct {
        const char *what;
        std::function<void()> step;
        int page;
    } steps[] = {
        {"opens on the first page", [] {}, 1},
        {"next", [&] { action(preview, "nextPageAction").trigger(); }, 2},
        {"next again", [&] { action(preview, "nextPageAction").trigger(); }, 3},
        {"last", [&] { action(preview, "lastPageAction").trigger(); }, printed},
        {"previous", [&] { action(preview, "prevPageAction").trigger(); }, printed - 1},
        {"first", [&] { action(preview, "firstPageAction").trigger(); }, 1},
        {"a typed page", [&] { typeInto(number, QStringLiteral("40")); }, 40},
        {"page down in the view", [&] { QTest::keyClick(view.viewport(), Qt::Key_PageDown); }, 41},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        // repaint() paints at once instead of waiting for the event loop, so the painting of each
        // step is in the counters read after the loop.
        view.viewport()->repaint();
        EXPECT_EQ(view.currentPage(), s.page);
        EXPECT_EQ(number.text(), QString::number(s.page));
        // On page 1 only the two forward buttons are enabled, on the last page only the two
        // backward ones, and on a page such as 40 all four.
        EXPECT_EQ(action(preview, "nextPageAction").isEnabled(), s.page < printed);
        EXPECT_EQ(action(preview, "lastPageAction").isEnabled(), s.page < printed);
        EXPECT_EQ(action(preview, "prevPageAction").isEnabled(), s.page > 1);
        EXPECT_EQ(action(preview, "firstPageAction").isEnabled(), s.page > 1);
    }
    // Each page looked at painted once or twice, and a few pictures kept for the pages in
    // sight and those seen last.
    EXPECT_LE(view.paintedPages(), 20);
    EXPECT_LE(view.keptPages(), 12);
}

// Changes zoom, fit and page arrangement in turn, starting from page 10. That page is far from
// both ends, so a change that lost the place and fell back to the first page would be noticed.
TEST(PrintPreview, ZoomFitAndModesKeepTheCurrentPage)
{
    Grid grid;
    fillRows(grid, 1000);
    PrintPreview preview(grid);
    showAndPaint(preview);
    PreviewView &view = preview.view();
    QLineEdit &number = *preview.findChild<QLineEdit *>(QStringLiteral("页码"));
    // The name belongs to the widget around the zoom field; the text is typed into the line edit
    // inside it.
    QLineEdit &zoom =
        *preview.findChild<QWidget *>(QStringLiteral("缩放比例"))->findChild<QLineEdit *>();
    typeInto(number, QStringLiteral("10"));
    ASSERT_EQ(view.currentPage(), 10);
    ASSERT_EQ(view.fit(), PreviewView::Fit::Page);
    EXPECT_TRUE(action(preview, "fitPageAction").isChecked());
    // The fitted zoom depends on the size of the window, so it is read here and the later steps
    // are measured against it.
    const double fitted = view.zoom();

    // Each step acts on the state left by the one before. Zooming in multiplies by 1.1 and zooming
    // out takes that back, so the zoom is `fitted` again while the fit stays None: a zoom equal to
    // the fitted one does not switch the fit on again. Fitting to the width gives a zoom that
    // depends on the window, hence the 0. With facing pages "next" moves one page, from 10 to 11.
    const struct {
        const char *what;
        std::function<void()> step;
        PreviewView::Fit fit;
        double zoom; // 0: not checked
        int page;
    } steps[] = {
        {"zoom in", [&] { action(preview, "zoomInAction").trigger(); }, PreviewView::Fit::None,
         fitted * 1.1, 10},
        {"zoom out", [&] { action(preview, "zoomOutAction").trigger(); }, PreviewView::Fit::None,
         fitted, 10},
        {"a typed zoom", [&] { typeInto(zoom, QStringLiteral("200")); }, PreviewView::Fit::None, 2,
         10},
        {"fit the width", [&] { action(preview, "fitWidthAction").trigger(); },
         PreviewView::Fit::Width, 0, 10},
        {"facing pages", [&] { action(preview, "facingModeAction").trigger(); },
         PreviewView::Fit::Width, 0, 10},
        {"next in facing pages", [&] { action(preview, "nextPageAction").trigger(); },
         PreviewView::Fit::Width, 0, 11},
        {"one page again", [&] { action(preview, "singleModeAction").trigger(); },
         PreviewView::Fit::Width, 0, 11},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        view.viewport()->repaint();
        EXPECT_EQ(view.fit(), s.fit);
        EXPECT_EQ(action(preview, "fitWidthAction").isChecked(), s.fit == PreviewView::Fit::Width);
        EXPECT_EQ(action(preview, "fitPageAction").isChecked(), s.fit == PreviewView::Fit::Page);
        // The field shows the zoom in percent with one decimal: the typed "200" is zoom 2 and
        // reads back as "200.0%".
        if (s.zoom > 0) {
            EXPECT_NEAR(view.zoom(), s.zoom, 1e-9);
            EXPECT_EQ(zoom.text(), QString::asprintf("%.1f%%", s.zoom * 100));
        }
        EXPECT_EQ(view.currentPage(), s.page);
    }

    // The overview shows many small pages and does not page.
    action(preview, "overviewModeAction").trigger();
    view.viewport()->repaint();
    EXPECT_LT(view.zoom(), fitted);
    EXPECT_FALSE(action(preview, "nextPageAction").isEnabled());
    EXPECT_FALSE(action(preview, "fitWidthAction").isEnabled());
    EXPECT_FALSE(number.isEnabled());
    // Leaving the overview enables paging again and fits the whole page, although the width was
    // fitted before the overview was opened.
    action(preview, "singleModeAction").trigger();
    EXPECT_TRUE(action(preview, "nextPageAction").isEnabled());
    EXPECT_TRUE(number.isEnabled());
    EXPECT_EQ(view.fit(), PreviewView::Fit::Page);
}

// Checks the limit on kept pictures from both sides: at a large zoom the page is painted anew for
// each repaint, and back at the fitted zoom its picture is kept again.
TEST(PrintPreview, PagesTooLargeToKeepArePaintedWhereTheyShow)
{
    Grid grid;
    fillRows(grid, 200);
    PrintPreview preview(grid);
    showAndPaint(preview);
    PreviewView &view = preview.view();
    // At least one picture must be kept before the zoom changes, or the 0 expected below would
    // prove nothing.
    ASSERT_GE(view.keptPages(), 1);
    // At four bytes a pixel such a picture would take about 350 MB.
    view.setZoom(10); // a page of about 7,900 by 11,200 pixels
    // Read after the zoom is set and before the repaint, so that the differences below count the
    // repaints alone: one page is in sight, and each repaint adds one painting.
    const int painted = view.paintedPages();
    view.viewport()->repaint();
    EXPECT_EQ(view.keptPages(), 0) << "the pictures of the old zoom given up, none kept";
    EXPECT_EQ(view.paintedPages(), painted + 1);
    view.viewport()->repaint();
    EXPECT_EQ(view.paintedPages(), painted + 2) << "painted again each time";
    view.setFit(PreviewView::Fit::Page);
    view.viewport()->repaint();
    EXPECT_EQ(view.keptPages(), 1);
}

// Takes the page counts of both orientations from real prints and then expects the preview to give
// the same ones as the paper is turned there and back.
TEST(PrintPreview, TurningThePaperLaysThePagesOutAgain)
{
    Grid grid;
    fillRows(grid, 600);
    Grid turned;
    fillRows(turned, 600);
    // Orientation 2 is landscape, as the checked action of the second preview confirms at the end
    // of the test.
    turned.printSetup().device.orientation = 2;
    QTemporaryDir dir;
    const int portrait = printGridToPdf(grid, dir.filePath(QStringLiteral("竖.pdf")));
    const int landscape = printGridToPdf(turned, dir.filePath(QStringLiteral("横.pdf")));
    // The two counts must differ, or a preview that ignored the turning would pass. A landscape
    // page is lower and holds fewer rows, so the same list needs more of them.
    ASSERT_GT(landscape, portrait);

    PrintPreview preview(grid);
    showAndPaint(preview);
    EXPECT_EQ(preview.pageCount(), portrait);
    EXPECT_TRUE(action(preview, "portraitAction").isChecked());
    action(preview, "landscapeAction").trigger();
    // The count is read straight after the trigger with no events handled in between, so the pages
    // have to be laid out before the action returns.
    EXPECT_EQ(preview.pageCount(), landscape);
    EXPECT_TRUE(action(preview, "landscapeAction").isChecked());
    EXPECT_EQ(preview.printer().pageLayout().orientation(), QPageLayout::Landscape);
    action(preview, "portraitAction").trigger();
    EXPECT_EQ(preview.pageCount(), portrait);

    // This preview is never shown: the page count and the checked orientation have to be right
    // once it is constructed.
    PrintPreview ofTurned(turned);
    EXPECT_EQ(ofTurned.pageCount(), landscape) << "the print setup's paper";
    EXPECT_TRUE(action(ofTurned, "landscapeAction").isChecked());
}

// What the columns of a list fitted to the page width need is measured once for the preview;
// every paper shows the pages that it prints.
TEST(PrintPreview, AListFittedToThePageWidthShowsThePagesOfEachPaper)
{
    // Builds the same list for either orientation. The four columns of 420 add up to 1,680, so the
    // list has to be made narrower to fit the page.
    const auto wideList = [](Grid &grid, int orientation) {
        fillRows(grid, 900);
        for (int c = 0; c < 4; ++c)
            grid.ColumnSetWidth(c, 420);
        // One name much longer than the others, in row 7 of 900, so that a single row decides how
        // wide the text of its column is.
        grid.CellSetValue(7, 1, QStringLiteral("一个比其它名称都长得多的商品名称"));
        grid.printSetup().layout[4] = 1;
        grid.printSetup().device.orientation = orientation;
    };
    Grid grid, turned;
    wideList(grid, 1);
    wideList(turned, 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("预览.pdf"));
    const int portrait = printGridToPdf(grid, dir.filePath(QStringLiteral("竖.pdf")));
    const int landscape = printGridToPdf(turned, dir.filePath(QStringLiteral("横.pdf")));
    // Only a difference is asked for, not which count is larger; with equal counts the checks
    // after each turn could not tell one layout from the other.
    ASSERT_NE(landscape, portrait);

    PrintPreview preview(grid);
    showAndPaint(preview);
    EXPECT_EQ(preview.pageCount(), portrait);
    action(preview, "landscapeAction").trigger();
    EXPECT_EQ(preview.pageCount(), landscape);
    // Printing to a file lets the pages be counted twice, by what print() returns and by what the
    // PDF holds. It is done while the paper is turned, so the print has to follow the preview and
    // not the portrait setup of the grid.
    preview.printer().setOutputFormat(QPrinter::PdfFormat);
    preview.printer().setOutputFileName(path);
    EXPECT_EQ(preview.print(), landscape);
    EXPECT_EQ(pdfPageCount(path), landscape);
    // Turned back after printing, the preview must give the first count again.
    action(preview, "portraitAction").trigger();
    EXPECT_EQ(preview.pageCount(), portrait);
}

// Goes through the print dialog twice with one preview: cancelling writes nothing and leaves the
// window open, accepting writes every page and closes it.
TEST(PrintPreview, PrintsThroughThePrintDialogAndCloses)
{
    Grid grid;
    fillRows(grid, 300);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("打印.pdf"));
    PrintPreview preview(grid);
    preview.printer().setOutputFormat(QPrinter::PdfFormat);
    preview.printer().setOutputFileName(path);
    showAndPaint(preview);

    // Any other window than the print dialog fails the test and is closed.
    const auto answer = [&preview](bool print) {
        // `answer` returns the handler for the dialog. `print` is captured by value because the
        // handler runs after `answer` has returned, when its parameter no longer exists.
        return [print, &preview](QWidget *window) {
            auto *dialog = qobject_cast<QPrintDialog *>(window);
            if (!dialog) {
                ADD_FAILURE() << "unexpected window " << window->metaObject()->className();
                // Closing it matters as well as the failure: a modal window left open would keep
                // the test waiting.
                window->close();
                return;
            }
            EXPECT_EQ(dialog->minPage(), 1);
            EXPECT_EQ(dialog->maxPage(), preview.pageCount()) << "a range of the pages there are";
            if (print)
                dialog->accept();
            else
                dialog->reject();
        };
    };
    // Set up before the trigger, because the dialog has to be answered while trigger() is still
    // running; the lines after it already check the outcome.
    actOnNextModal(answer(false), 5000);
    action(preview, "printAction").trigger();
    EXPECT_FALSE(QFile::exists(path)) << "cancelled";
    EXPECT_TRUE(preview.isVisible());

    actOnNextModal(answer(true), 5000);
    action(preview, "printAction").trigger();
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(preview.result(), QDialog::Accepted);
    EXPECT_EQ(pdfPageCount(path), preview.pageCount());
}
