/*
 * Assembles the stock page and passes the main window's requests on to the list functions. The
 * constructor creates the form, the menu and the signal connections; openLists is a separate later
 * step that loads the grid templates and writes captions and column shares. For a layout,
 * readLayout hands out the current geometry and applyLayout puts the computed rectangles and
 * column widths back. The category label is also the filter that QueryStock reads, so it holds
 * state and is not mere decoration.
 */
#include "stock/stock_page.h"

#include "frame/category_hint.h"
#include "frame/main_layout.h"
#include "frame/program_frame.h"
#include "lists/list_cells.h"
#include "lists/list_output.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "stock/stock_arrow.h"
#include "stock/stock_entry.h"
#include "stock/stock_list.h"
#include "ui_stock_page.h"

#include <QMenu>
#include <QPointer>

namespace mireva {

StockPage::StockPage(ProgramFrame &frame, QWidget *parent)
    : QWidget(parent), ui(new Ui::StockPage), 库存菜单(new QMenu(this)), m_frame(frame)
{
    // This has to come first: the arrow button and the grids that the steps below use are created
    // here.
    ui->setupUi(this);
    库存菜单->setObjectName(QStringLiteral("库存菜单"));
    ui->图形按钮_箭头->setIcon(QIcon(arrowPicture()));
    setUpMenu();
    connectHandlers();
}

StockPage::~StockPage()
{
    // Only the form object needs deleting. Its widgets and the menu are children of the page, and
    // Qt destroys them with it.
    delete ui;
}

Grid &StockPage::productList() const
{
    return *ui->表格_库存;
}

Grid &StockPage::lotList() const
{
    return *ui->表格_库存明细;
}

bool StockPage::openLists()
{
    // Opening a template may show a message, and the page can be destroyed while that is open. The
    // guard then turns null, so the second grid is not touched through a dangling pointer and the
    // function leaves before using ui again.
    const QPointer<StockPage> alive(this);
    Grid *products = ui->表格_库存;
    Grid *lots = ui->表格_库存明细;
    for (const auto &[grid, file] :
         {std::pair{products, "kuchun.dda"}, std::pair{lots, "kuchunmingxi.dda"}}) {
        if (alive)
            grid->GridOpenFile(QString::fromLatin1(file), QString());
    }
    if (!alive)
        return false;
    for (Grid *grid : {products, lots})
        grid->GridSetDrawNumZero(true);

    ProgramState &state = programState();
    // One share for each of the seven columns, in the order of the captions below, as fractions of
    // 547: 名称 gets 221/547, about 0.40.
    state.stockProportions = {95.0f / 547, 221.0f / 547, 41.0f / 547, 45.0f / 547,
                              51.0f / 547, 51.0f / 547,  48.0f / 547};
    state.lotProportions = {77.0f / 547, 154.0f / 547, 71.0f / 547, 60.0f / 547,
                            60.0f / 547, 70.0f / 547,  60.0f / 547};

    writeCaptions(*products,
                  {u"编码", u"名称", u"单位", u"类别", u"总进货量", u"总销售量", u"库存量"});
    products->GridSetDefSelBorderColor(kGridMarkColor);
    writeCaptions(*lots,
                  {u"进货日期", u"名称", u"进货量", u"销售量", u"库存量", u"供货商", u"备注"});
    lots->GridSetDefSelBorderColor(kGridMarkColor);
    writeCaptions(*ui->表格_隐藏,
                  {u"ID", u"进货价", u"进货金额", u"销售价", u"销售金额", u"库存金额"});
    return true;
}

void StockPage::setUpMenu()
{
    StockMenuItems &s = menuItems;
    QMenu *menu = 库存菜单;
    s.sale = menu->addAction(QStringLiteral("商品销售"), this, [this] { emit saleRequested(); });
    menu->addSeparator();
    s.purchase =
        menu->addAction(QStringLiteral("添加/进货"), this, [this] { StartPurchase(*this); });
    s.stockEdit =
        menu->addAction(QStringLiteral("修改库存"), this, [this] { StartStockEdit(*this); });
    s.deleteLot =
        menu->addAction(QStringLiteral("库存单删除"), this, [this] { DeleteStockLot(*this); });
    menu->addSeparator();
    s.productInfo =
        menu->addAction(QStringLiteral("更多信息"), this, [this] { ShowProductInfo(*this); });
    s.lotInfo = menu->addAction(QStringLiteral("更多信息"), this, [this] { ShowLotInfo(*this); });
    menu->addSeparator();
    // Export and print work on the product list even when the menu was opened on the lot list.
    s.exportList = menu->addAction(QStringLiteral("导出库存表"), this,
                                   [this] { exportList(m_frame.frameWindow(), *ui->表格_库存); });
    s.printList = menu->addAction(QStringLiteral("打印库存表"), this,
                                  [this] { printList(*ui->表格_库存, true); });
}

void StockPage::connectHandlers()
{
    connectStockHandlers(*this);
}

void StockPage::readLayout(MainLayoutInput &in) const
{
    in.stockGrid = ui->表格_库存->geometry();
    in.lotGrid = ui->表格_库存明细->geometry();
    in.htmlView = ui->超文本浏览框1->geometry();
}

void StockPage::applyLayout(const MainLayout &layout)
{
    ui->表格_库存->setGeometry(layout.stockGrid);
    ui->表格_库存明细->setGeometry(layout.lotGrid);
    // Both grids are laid out with seven columns, the number that stock_list.cpp ensures as
    // kListColumns; a change in one place has to be made in the other.
    for (int col = 0; col < 7; ++col) {
        ui->表格_库存->ColumnSetWidth(col, layout.stockColumns[col]);
        ui->表格_库存明细->ColumnSetWidth(col, layout.lotColumns[col]);
    }
    HtmlView *view = ui->超文本浏览框1;
    view->setGeometry(layout.htmlView);
    view->setVisible(layout.htmlViewVisible);
    // The page is fetched the first time the view is shown, not before.
    if (layout.htmlViewVisible && view->address().isEmpty())
        view->load(settings().mainPageUrl);
}

void StockPage::chooseCategory(const QString &category)
{
    // The label must be set before the query, which reads the category from it and not from an
    // argument.
    ui->标签_库存_分类->setText(category);
    QueryStock(*this);
}

void StockPage::refresh()
{
    // Keeps the current search text and category, but also empties the lot list, as QueryStock
    // does on every run.
    QueryStock(*this);
    FillCategoryList(*this);
}

void StockPage::nudgeCategoryHint()
{
    nudgeControl(*ui->标签_库存_分类, 124, 126);
    // The arrow's page may be hidden, so ask whether it is meant to be visible.
    if (!ui->图形按钮_箭头->isHidden())
        nudgeControl(*ui->图形按钮_箭头, 456, 460);
}

} // namespace mireva
