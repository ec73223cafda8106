/*
 * Loads a workbook into a grid, lets the user thin it out and stores what is left as stock lots.
 * ChooseImportFile fills the grid and drops the rows without a code, the pop-up menu deletes
 * further rows, and ImportStockRows checks the whole grid before importLots writes it. The grid
 * carries the rows from step to step, and one with just its caption row has nothing to import.
 * Where a handler still needs the window after a modal dialog, a QPointer tells whether it exists.
 */
#include "stock/import_window.h"

#include "frame/program_frame.h"
#include "grid/grid.h"
#include "stock/import_rows.h"
#include "stock/stock_list.h"
#include "stock/stock_page.h"
#include "ui/busy_cursor.h"
#include "ui/dialogs.h"
#include "ui_import_window.h"

#include <QMenu>
#include <QPointer>
#include <QProgressDialog>

namespace mireva {

namespace {

// Imports of more rows than this show their progress.
constexpr int kProgressFromRows = 2000;

} // namespace

ImportWindow::ImportWindow(StockPage &page, QWidget *parent)
    : Window(parent), m_ui(std::make_unique<Ui::ImportWindow>()), m_page(page)
{
    m_ui->setupUi(this);
    m_menu = new QMenu(this);
    connect(m_menu->addAction(QStringLiteral("删除行")), &QAction::triggered, this,
            &ImportWindow::DeleteImportRow);
    connect(m_ui->按钮3, &QPushButton::clicked, this, &ImportWindow::ChooseImportFile);
    connect(m_ui->按钮1, &QPushButton::clicked, this, &ImportWindow::ImportStockRows);
    connect(m_ui->按钮2, &QPushButton::clicked, this, &ImportWindow::CloseImportWindow);
    // The clicked cell is ignored: the menu item acts on the row that has the focus when it is
    // chosen, which DeleteImportRow reads itself.
    connect(m_ui->导入_表格, &Grid::GridRClickUp, this,
            [this](int, int, const QPoint &globalPos) { ShowImportMenu(globalPos); });
}

ImportWindow::~ImportWindow() = default;

void ImportWindow::onCreated()
{
    m_ui->导入_表格->RowSetCount(1);
}

void ImportWindow::ChooseImportFile()
{
    const QPointer<ImportWindow> self(this);
    const QString path =
        dialogs().openFile(this, QString(), QStringLiteral("*.xlsx;*.xls|*.xlsx;*.xls"), QString());
    if (path.isEmpty() || !self)
        return;
    Grid &grid = *m_ui->导入_表格;
    // A workbook that cannot be read has been reported by the grid, which kept its rows.
    if (!grid.GridImportExcelFileForOle(path, QString(), 1) || !self)
        return;
    grid.CellSetDateType(1, 15, 1);
    dropRowsWithoutCode(grid);
}

void ImportWindow::ShowImportMenu(const QPoint &globalPos)
{
    m_menu->popup(globalPos);
}

void ImportWindow::DeleteImportRow()
{
    Grid &grid = *m_ui->导入_表格;
    const int row = grid.CellGetFocusJ(0);
    if (row < 1)
        return; // no row, or the caption row
    // Column 0 is renumbered by grid position, so numbers left with gaps by dropRowsWithoutCode
    // close up: 1, 2, 5, 6 without the second row become 1, 2, 3.
    grid.RowDelete(row);
    for (int r = 1; r < grid.RowGetCount(); ++r)
        grid.CellSetValue(r, 0, QString::number(r));
}

void ImportWindow::ImportStockRows()
{
    Grid &grid = *m_ui->导入_表格;
    if (grid.RowGetCount() <= 1)
        return;
    if (const int negative = firstNegativeQuantityRow(grid); negative >= 0) {
        dialogs().message(this, negativeQuantityMessage(grid, negative));
        return;
    }
    if (const int tooLarge = firstTooLargeNumberRow(grid); tooLarge >= 0) {
        dialogs().message(this, tooLargeNumberRowMessage(grid, tooLarge));
        return;
    }

    // Rows 0 (caption) and 1 (title) do not count: a grid of 2502 rows holds 2500 lots, enough to
    // show the progress.
    const int rows = grid.RowGetCount() - kFirstImportRow;
    std::unique_ptr<QProgressDialog> progress;
    if (rows > kProgressFromRows) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("正在导入库存…"), QString(), 0,
                                                     rows, this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
        progress->setValue(0); // the clock for the minimum duration starts here
    }
    // Limits the dialog to about a hundred updates: 2500 rows give a step of 25. The last row
    // always reports, even off a step.
    const int step = std::max(1, rows / 100);
    int imported = 0;
    {
        const BusyCursor busy;
        imported = importLots(m_page.frame().connection(), grid, [&](int written) {
            if (progress && (written % step == 0 || written == rows))
                progress->setValue(written);
        });
    }
    progress.reset();

    QPointer<ImportWindow> self(this);
    if (imported < 0) {
        dialogs().message(this, QStringLiteral("导入失败，没有导入任何库存记录！"));
        return;
    }
    dialogs().message(this, QStringLiteral("导入完成！共导入%1条库存记录。").arg(imported));
    if (!self)
        return;
    // Emptied only after a successful import, so a second click cannot store the same rows again;
    // a refused import keeps them.
    grid.RowSetCount(1);
    QueryStock(m_page);
    FillCategoryList(m_page);
}

void ImportWindow::CloseImportWindow()
{
    close();
}

void OpenImportWindow(StockPage &page)
{
    loadModal(new ImportWindow(page), page.frame().frameWindow());
}

} // namespace mireva
