/*
 * Binds the form of the purchase list to the shared report window. All behaviour, from the first
 * query to printing, lives in the base class; this class only tells it which controls and list
 * functions to use.
 */
#include "reports/purchase_detail_window.h"

#include "frame/program_frame.h"
#include "reports/purchase_detail_list.h"
#include "ui_purchase_detail_window.h"

namespace mireva {

PurchaseDetailWindow::PurchaseDetailWindow(QStringList categories, QWidget *parent)
    : ReportWindow(std::move(categories), parent),
      m_ui(std::make_unique<Ui::PurchaseDetailWindow>())
{
    m_ui->setupUi(this);
    // The braces fill Controls and List by position, so their order must follow those structs:
    // filter boxes, grid, then the query, fill and totals buttons. Swapping two buttons would
    // still compile.
    attach(
        {{m_ui->组合框_商品类别, m_ui->编辑框_关键词, m_ui->选择框1, m_ui->日期框1, m_ui->日期框2},
         m_ui->表格1,
         m_ui->查询,
         m_ui->填充数据,
         m_ui->计算合计数},
        {QStringLiteral("jinhuomingxi.dda"), purchaseDetailCaptions(), queryPurchaseDetailRows,
         fillPurchaseDetailRows, addPurchaseDetailTotals},
        QStringLiteral("进货菜单"));
}

PurchaseDetailWindow::~PurchaseDetailWindow() = default;

void OpenPurchaseDetailWindow(ProgramFrame &frame)
{
    loadModal(new PurchaseDetailWindow(frame.categories()), frame.frameWindow());
}

} // namespace mireva
