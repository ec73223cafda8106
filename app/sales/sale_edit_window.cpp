/*
 * Edits the amount owed, customer and remark of one sale. onCreated takes customer and remark from
 * the list row but the debt from the database, ClampSaleDebt corrects the debt while it is typed,
 * and ConfirmSaleEdit hands everything to updateSaleInfo. The window closes as accepted after a
 * write and as rejected when the sale is gone; after a failed write it stays open with the input
 * kept.
 */
#include "sales/sale_edit_window.h"

#include "ui_sale_edit_window.h"

#include "core/numbers.h"
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "sales/sale_changes.h"
#include "sales/sales_fill.h"
#include "sales/sales_list.h"
#include "sales/sales_page.h"
#include "sales/sales_query.h"
#include "ui/dialogs.h"
#include "ui/number_entry.h"
#include "ui_sales_page.h"

#include <QPointer>

namespace mireva {

SaleEditWindow::SaleEditWindow(SalesPage &page, int saleRow)
    : Window(page.frame().frameWindow()), m_ui(std::make_unique<Ui::SaleEditWindow>()),
      m_page(page), m_saleRow(saleRow)
{
    m_ui->setupUi(this);
    setDecimalEntry(m_ui->编辑框_欠款);
    connect(m_ui->编辑框_欠款, &QLineEdit::textChanged, this, &SaleEditWindow::ClampSaleDebt);
    connect(m_ui->按钮_修改, &QPushButton::clicked, this, &SaleEditWindow::ConfirmSaleEdit);
}

SaleEditWindow::~SaleEditWindow() = default;

void SaleEditWindow::onCreated()
{
    const Grid &sales = *m_page.ui->表格_销售明细;
    const qint64 id = saleRowData(sales, m_saleRow).value_or(SaleRowData{}).id;
    m_ui->编辑框_销售id->setText(QString::number(id));
    // The sale's amount owed as stored, whichever of its rows was chosen.
    m_ui->编辑框_欠款->setText(numberToText(storedAmountOwed(m_page.frame().connection(), id)));
    m_ui->编辑框_客户名称->setText(sales.CellGetValue(m_saleRow, kSalesColCustomer));
    m_ui->编辑框_备注->setPlainText(sales.CellGetValue(m_saleRow, kSalesColRemark));
    m_ui->编辑框_欠款->setFocus();
    m_ui->编辑框_欠款->selectAll();
}

void SaleEditWindow::ClampSaleDebt()
{
    if (m_clamping)
        return;
    // setText emits textChanged and so enters this handler again; the flag makes the nested call
    // return at once.
    m_clamping = true;
    QLineEdit *debt = m_ui->编辑框_欠款;
    // Only the lower limit is kept while typing; updateSaleInfo limits the debt to the sale's
    // amount when it is saved.
    if (debt->text().isEmpty() || numberLess(textToNumber(debt->text()), 0))
        debt->setText(QStringLiteral("0"));
    m_clamping = false;
}

void SaleEditWindow::ConfirmSaleEdit()
{
    // The id is the one onCreated put into the field. m_saleRow is not looked up again, so a
    // change in the list does not redirect the write to another sale.
    const qint64 id = qint64(textToNumber(m_ui->编辑框_销售id->text()));
    // The window may be destroyed while the message is open, so self is tested before members are
    // used again.
    const QPointer<SaleEditWindow> self(this);
    switch (updateSaleInfo(m_page.frame().connection(), id, textToNumber(m_ui->编辑框_欠款->text()),
                           m_ui->编辑框_客户名称->text(), m_ui->编辑框_备注->toPlainText())) {
    case SaleChangeResult::Written:
        break;
    case SaleChangeResult::NoSuchSale:
        dialogs().message(this, QStringLiteral("要修改的销售记录已不存在，未作修改！"));
        if (!self)
            return;
        QuerySales(m_page);
        done(QDialog::Rejected);
        return;
    case SaleChangeResult::WriteFailed:
        dialogs().message(this, QStringLiteral("修改失败：数据库写入出错，销售信息没有改变。"));
        return;
    }
    QuerySales(m_page);
    done(QDialog::Accepted);
}

} // namespace mireva
