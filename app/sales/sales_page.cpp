/*
 * Sets up the sales page and ties it to the main window: menu, captions, layout, category choice
 * and refresh. The constructor builds the controls, but the list is usable only after openList has
 * loaded the grid's layout and written the caption row that filling needs. Afterwards the page's
 * methods just set a control or start a query from sales_list.h.
 */
#include "sales/sales_page.h"

#include "frame/category_hint.h"
#include "frame/main_layout.h"
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "lists/list_cells.h"
#include "lists/list_output.h"
#include "sales/sale_edit.h"
#include "sales/sales_list.h"
#include "ui_sales_page.h"

#include <QMenu>
#include <QPointer>

namespace mireva {

SalesPage::SalesPage(ProgramFrame &frame, StockPage &stock, QWidget *parent)
    : QWidget(parent), ui(new Ui::SalesPage), 销售菜单(new QMenu(this)), m_frame(frame),
      m_stock(stock)
{
    ui->setupUi(this);
    销售菜单->setObjectName(QStringLiteral("销售菜单"));
    ui->销售明细_选择夹_时间段->setObjectName(QStringLiteral("销售明细_选择夹_时间段"));
    // The tab's index is what salesFilterOf passes on as the period, so the order here must agree
    // with the constants used there.
    for (const char16_t *period :
         {u"今日", u"昨日", u"本月", u"上月", u"一个月", u"今年", u"全部", u"搜索"})
        ui->销售明细_选择夹_时间段->addTab(QString::fromUtf16(period));
    setUpMenu();
    // Connected last because a tab bar emits currentChanged when it gets its first tab, which
    // would start a query inside the constructor.
    connectSalesHandlers(*this);
}

SalesPage::~SalesPage()
{
    delete ui;
}

bool SalesPage::openList()
{
    const QPointer<SalesPage> alive(this);
    Grid *sales = ui->表格_销售明细;
    sales->GridOpenFile(QStringLiteral("xiaoshou.dda"), QString());
    // The page may be destroyed while the file is opened, so no member is touched before this
    // check.
    if (!alive)
        return false;
    sales->GridSetDrawNumZero(true);
    sales->GridSetDefSelBorderColor(kGridMarkColor);
    writeCaptions(*sales, {u"ID", u"销售单号", u"编码", u"名称", u"单位", u"进货价", u"销售价",
                           u"销售量", u"销售额", u"欠款", u"利润", u"销售日期", u"进货日期",
                           u"客户", u"备注", u"用户", u"库存ID"});
    sales->ColumnSetWidth(0, 0); // the sale's ID stays in the row, out of sight
    ui->库存明细_组合框_欠款->setCurrentIndex(0);
    InitSalesSearchDates(*this);
    return true;
}

void SalesPage::setUpMenu()
{
    SalesMenuItems &m = menuItems;
    QMenu *menu = 销售菜单;
    m.deleteSale =
        menu->addAction(QStringLiteral("删除/退货"), this, [this] { DeleteSale(*this); });
    m.edit = menu->addAction(QStringLiteral("修改"), this, [this] { OpenSaleEdit(*this); });
    // Hidden in the menu only; a double-click on a row still opens the edit window.
    m.edit->setVisible(false);
    m.exportList = menu->addAction(QStringLiteral("导出Excel"), this, [this] {
        exportList(m_frame.frameWindow(), *ui->表格_销售明细);
    });
    m.printList = menu->addAction(QStringLiteral("打印"), this,
                                  [this] { printList(*ui->表格_销售明细, true); });
}

void SalesPage::readLayout(MainLayoutInput &in) const
{
    in.salesGrid = ui->表格_销售明细->geometry();
}

void SalesPage::applyLayout(const MainLayout &layout)
{
    ui->表格_销售明细->setGeometry(layout.salesGrid);
}

void SalesPage::chooseCategory(const QString &category)
{
    // Set before the query, which reads the category back from this label.
    ui->标签_明细_分类->setText(category);
    QuerySales(*this);
}

void SalesPage::pageShown()
{
    // Two rows are the captions and the totals, so only a list without records is queried. A
    // filled list is shown as it stands.
    if (ui->表格_销售明细->RowGetCount() <= 2)
        QuerySales(*this);
}

void SalesPage::refresh()
{
    // Going through SearchSales means a refresh also switches the period to the search tab.
    SearchSales(*this);
}

void SalesPage::nudgeCategoryHint()
{
    nudgeControl(*ui->标签_明细_分类, 112, 114);
}

} // namespace mireva
