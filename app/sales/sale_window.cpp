/*
 * Runs the sale dialog from the proposed number to the refreshed stock lists. onCreated fills the
 * boxes, edits of price or quantity recompute the amount, and edits of the debt box hold the debt
 * to that amount. ConfirmSale checks the entries, hands them to recordSale and, once the sale is
 * recorded, refills the stock page before closing. m_amountText keeps the full amount because its
 * box may show a shortened text. Messages can outlive the window, so code that runs after one goes
 * through QPointer.
 */
#include "sales/sale_window.h"

#include "ui_sale_window.h"

#include "core/numbers.h"
#include "frame/program_frame.h"
#include "grid/cell_fit.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "sales/sale_debt.h"
#include "sales/sale_record.h"
#include "sales/sales_number.h"
#include "stock/stock_list.h"
#include "stock/stock_page.h"
#include "ui/dialogs.h"
#include "ui/number_entry.h"

#include <QKeyEvent>
#include <QPointer>

namespace mireva {

namespace {

// Return on the main keys and Enter on the keypad have different codes, and both count. The type
// is checked first because the cast holds only for key events.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

double numberOf(const QLineEdit *edit)
{
    return textToNumber(edit->text());
}

// A figure in a narrow display-only box: a smaller font where the box is too narrow for it, and
// "###" where even the smallest does not fit; never a text with digits cut off.
void showFigure(QLineEdit *box, const QString &text)
{
    const int width = box->contentsRect().width() - 6;
    QFont font = box->parentWidget()->font();
    // Each call starts from the parent's font, not the box's current one, so a box that shrank for
    // a long figure grows back for a short one. With a 9 point parent it tries 9, 8.5 and so on
    // down to 6.
    for (qreal size = font.pointSizeF(); size >= 6; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width) {
            box->setFont(font);
            box->setText(text);
            box->setCursorPosition(0);
            return;
        }
    }
    box->setFont(box->parentWidget()->font());
    box->setText(fitCellText(text, true, width, box->fontMetrics()));
}

// Puts `text` into an emptied box with its text selected.
void refill(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    // With the text selected, the next digit typed replaces the filled-in value instead of being
    // added to it.
    edit->selectAll();
}

} // namespace

SaleWindow::SaleWindow(StockPage &page, SaleSource source)
    : Window(page.frame().frameWindow()), m_ui(std::make_unique<Ui::SaleWindow>()), m_page(page),
      m_source(std::move(source))
{
    m_ui->setupUi(this);
    setDecimalEntry(m_ui->编辑框_销售价);
    setWholeNumberEntry(m_ui->编辑框_销售数量);
    setDecimalEntry(m_ui->编辑框_欠款);
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->编辑框_销售价),
                            static_cast<QWidget *>(m_ui->编辑框_销售数量),
                            static_cast<QWidget *>(m_ui->按钮_销售确认)})
        widget->installEventFilter(this);

    connect(m_ui->编辑框_销售价, &QLineEdit::textChanged, this, &SaleWindow::RecalcSaleAmount);
    connect(m_ui->编辑框_销售数量, &QLineEdit::textChanged, this, &SaleWindow::RecalcSaleAmount);
    connect(m_ui->编辑框_欠款, &QLineEdit::textChanged, this, &SaleWindow::ClampDebt);
    connect(m_ui->按钮_销售确认, &QPushButton::clicked, this, &SaleWindow::ConfirmSale);
}

SaleWindow::~SaleWindow() = default;

void SaleWindow::onCreated()
{
    // This number is only a proposal: nothing reserves it, and recordSale checks it again when the
    // sale is written.
    const std::optional<QString> salesNumber = NextSalesNumber(m_page.frame().connection());
    if (!salesNumber) {
        const QPointer<SaleWindow> self(this);
        dialogs().message(m_page.frame().frameWindow(), salesNumbersUsedUpMessage());
        if (self)
            close();
        return;
    }
    m_stockLimit = m_source.stockLimit;
    showFigure(m_ui->编辑框_库存数量, numberToText(m_stockLimit));
    m_ui->编辑框_建议零售价->setText(m_source.suggestedPrice);
    // If this changes the text, RecalcSaleAmount runs and puts 1 into an empty quantity box. The
    // amount is then set to the price text itself, which is the amount of one unit.
    m_ui->编辑框_销售价->setText(m_source.suggestedPrice);
    m_amountText = m_source.suggestedPrice;
    showFigure(m_ui->编辑框_销售金额, m_amountText);
    m_ui->销售日期->setDate(loginState().operationDate);
    m_ui->编辑框_销售价->setFocus();
    m_ui->编辑框_销售价->selectAll();
    m_ui->标签_销售单号->setText(*salesNumber);
}

void SaleWindow::RecalcSaleAmount()
{
    if (m_recalculating)
        return;
    // refill changes the boxes whose textChanged leads here, so without the flag the method would
    // enter itself halfway through.
    m_recalculating = true;
    if (m_ui->编辑框_销售数量->text().isEmpty())
        refill(m_ui->编辑框_销售数量, QStringLiteral("1"));
    if (m_ui->编辑框_销售价->text().isEmpty())
        refill(m_ui->编辑框_销售价, QStringLiteral("0"));
    m_amountText = numberToText(numberOf(m_ui->编辑框_销售数量) * numberOf(m_ui->编辑框_销售价));
    showFigure(m_ui->编辑框_销售金额, m_amountText);
    m_recalculating = false;
}

// Replaces a debt above the amount with the amount: 80 entered against 50 becomes 50. The flag
// stops the replacement text from starting a second pass.
void SaleWindow::ClampDebt()
{
    if (m_clamping)
        return;
    m_clamping = true;
    if (numberGreater(numberOf(m_ui->编辑框_欠款), textToNumber(m_amountText)))
        m_ui->编辑框_欠款->setText(m_amountText);
    m_clamping = false;
}

// The limit checked first is the stock the window shows; recordSale later decides on the stored
// stock. The order of the steps matters: all checks come before the write, and the lists are
// refilled only after it.
void SaleWindow::ConfirmSale()
{
    // The window (and the main window with it) may go away while a message is open.
    const QPointer<QLineEdit> quantityBox = m_ui->编辑框_销售数量;
    if (numberGreater(numberOf(quantityBox), m_stockLimit)) {
        dialogs().message(this, QStringLiteral("销售数量不能大于库存数量!"));
        if (quantityBox)
            quantityBox->setFocus();
        return;
    }
    if (!numberGreater(numberOf(quantityBox), 0)) {
        dialogs().message(this, QStringLiteral("请输入正确的销售数量!"));
        if (quantityBox)
            quantityBox->setFocus();
        return;
    }

    SaleRequest sale;
    sale.product = m_source.product;
    sale.lot = m_source.lot;
    sale.price = numberOf(m_ui->编辑框_销售价);
    sale.quantity = double(truncateToWhole(numberOf(quantityBox)));
    // Clamped once more because ClampDebt reacts to the debt box alone. A debt of 80 entered
    // against an amount of 100 stays in the box when a lower price brings the amount down to 50.
    sale.amountOwed = clampDebtToAmount(numberOf(m_ui->编辑框_欠款), sale.price * sale.quantity);
    sale.saleDate = m_ui->销售日期->date();
    sale.customer = m_ui->编辑框_客户名称->text();
    sale.remark = m_ui->编辑框_备注->toPlainText();
    sale.user = loginState().userName;
    sale.salesNumber = m_ui->标签_销售单号->text();
    if (!checkWithinEntryBound(this, sale.price * sale.quantity))
        return;

    QString usedNumber;
    double storedStock = 0;
    // The failing cases return without closing the window, so the entries stay for another try.
    // Only Recorded goes on to the code below the switch.
    switch (recordSale(m_page.frame().connection(), sale, &usedNumber, &storedStock)) {
    case SaleResult::NotEnoughStock:
        // Another program sold from these lots meanwhile: show the stock as it is now.
        m_stockLimit = storedStock;
        showFigure(m_ui->编辑框_库存数量, numberToText(m_stockLimit));
        dialogs().message(this, QStringLiteral("销售数量不能大于库存数量!"));
        if (quantityBox)
            quantityBox->setFocus();
        return;
    case SaleResult::NumbersUsedUp:
        dialogs().message(this, salesNumbersUsedUpMessage());
        return;
    case SaleResult::WriteFailed:
        dialogs().message(this, QStringLiteral("销售失败：数据库写入出错，本次销售没有保存。"));
        return;
    case SaleResult::Recorded:
        break;
    }

    // Held in locals because nothing after done() may depend on this window's members.
    StockPage &page = m_page;
    const QPointer<QWidget> main = page.frame().frameWindow();
    QueryStock(page);
    // Refilling the list does not keep the user's place, so the row remembered at the start is
    // focused again before the detail list is queried.
    page.productList().CellSetFocus(m_source.productRow, 0);
    QueryStockDetail(page);
    done(QDialog::Accepted);
    if (usedNumber != sale.salesNumber)
        dialogs().message(main, salesNumberTakenMessage(sale.salesNumber, usedNumber));
    // Tested again because the main window may have gone while the message about the changed
    // number was open.
    if (main)
        dialogs().message(main, QStringLiteral("销售成功！"));
}

// Enter leads from price to quantity, from there to the confirm button, and on the button it
// confirms the sale. Returning true ends the key's handling here, so the button or the dialog does
// not act on the same key press as well.
bool SaleWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!isEnter(event))
        return Window::eventFilter(watched, event);
    if (watched == m_ui->编辑框_销售价) {
        m_ui->编辑框_销售数量->setFocus();
        m_ui->编辑框_销售数量->selectAll();
    } else if (watched == m_ui->编辑框_销售数量) {
        m_ui->按钮_销售确认->setFocus();
    } else if (watched == m_ui->按钮_销售确认) {
        ConfirmSale();
    }
    return true;
}

} // namespace mireva
