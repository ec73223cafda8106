/*
 * Runs the form that adds a purchase or edits one lot. onCreated fills the drop-downs and then,
 * through fillFromLists, the inputs from the focused rows of the stock page; the product picker
 * can overwrite some of them. ConfirmStockEntry checks the inputs, writes the lot, refreshes the
 * page and closes the window. The shared stockEntryMode decides between adding and editing
 * throughout, and m_lotId names the lot to edit. Enter walks through the inputs in a fixed order
 * and confirms on the button.
 */
#include "stock/stock_entry_window.h"

#include "core/numbers.h"
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "program/program_state.h"
#include "program/rights.h"
#include "stock/lot_figures.h"
#include "stock/picker_arrow.h"
#include "stock/product_picker_window.h"
#include "stock/required_marks.h"
#include "stock/stock_list.h"
#include "stock/stock_page.h"
#include "stock/stock_queries.h"
#include "stock/stock_rows.h"
#include "stock/stock_write.h"
#include "ui/dialogs.h"
#include "ui/number_entry.h"
#include "ui/typed_combo_box.h"
#include "ui_stock_entry_window.h"
#include "ui_stock_page.h"

#include <QKeyEvent>
#include <QPointer>

namespace mireva {

namespace {

// Must equal the text that StartStockEdit stores; with any other mode the window adds a lot.
const QString kEditMode = QStringLiteral("修改");
const QString kAddCaption = QStringLiteral("进货入库");
const QString kEditCaption = QStringLiteral("修改库存");

QString fieldText(const std::optional<QString> &field)
{
    return field.value_or(QString());
}

// A stored text longer than what may be typed into its box (an imported code, price or
// quantity) is shown whole, so saving the window never cuts it.
void setStoredText(QLineEdit *box, const QString &text)
{
    // setText cuts at maxLength, so the limit is raised first: a code of 14 characters in a box
    // for 10 makes the limit 14. It is not lowered again.
    if (text.size() > box->maxLength())
        box->setMaxLength(int(text.size()));
    box->setText(text);
}

} // namespace

StockEntryWindow::StockEntryWindow(StockPage &page, QWidget *parent)
    : Window(parent), m_ui(std::make_unique<Ui::StockEntryWindow>()), m_page(page)
{
    Ui::StockEntryWindow &ui = *m_ui;
    ui.setupUi(this);
    ui.图形按钮_选择商品->setIcon(pickerArrowIcon());
    // The default for a new purchase; fillFromLists takes no date from the focused lot when
    // adding.
    ui.进货日期->setDate(QDate::currentDate());
    setDecimalEntry(ui.进货价);
    setDecimalEntry(ui.销售价);
    setWholeNumberEntry(ui.进货量);
    setWholeNumberEntry(ui.ID);
    // Texts are kept as typed: the remembered values are drop-down items only, with no inline
    // completion that would lengthen a typed prefix or change its letter case.
    for (QComboBox *box : {ui.类别, ui.名称, ui.单位, ui.供货商})
        keepTypedText(box);
    for (QComboBox *box : {ui.类别, ui.名称, ui.单位})
        watchRequired(box);
    for (QLineEdit *box : {ui.编码, ui.进货价, ui.进货量, ui.销售价})
        watchRequired(box);
    // eventFilter relies on the filter sitting on these widgets: it casts what it watches to
    // QWidget and looks it up in the same order.
    for (QWidget *input : enterOrder())
        input->installEventFilter(this);

    connect(ui.进货入库, &QPushButton::clicked, this, &StockEntryWindow::ConfirmStockEntry);
    connect(ui.图形按钮_选择商品, &QToolButton::clicked, this,
            &StockEntryWindow::OpenProductPicker);
}

StockEntryWindow::~StockEntryWindow() = default;

bool StockEntryWindow::editMode() const
{
    return programState().stockEntryMode == kEditMode;
}

QList<QWidget *> StockEntryWindow::enterOrder() const
{
    const Ui::StockEntryWindow &ui = *m_ui;
    return {ui.类别,   ui.编码,   ui.名称,   ui.单位, ui.进货日期, ui.进货价,
            ui.进货量, ui.销售价, ui.供货商, ui.备注, ui.进货入库};
}

void StockEntryWindow::onCreated()
{
    Ui::StockEntryWindow &ui = *m_ui;
    db::Connection &connection = m_page.frame().connection();
    ui.类别->addItems(queryDistinctStockValues(connection, StockColumn::Category));
    ui.单位->addItems(queryDistinctStockValues(connection, StockColumn::Unit));
    ui.供货商->addItems(queryDistinctStockValues(connection, StockColumn::Supplier));
    ui.名称->addItems(queryDistinctStockValues(connection, StockColumn::Name));
    // A combo box selects its first item when it is filled, which would pass for an entered value;
    // -1 leaves it without a choice.
    for (QComboBox *box : {ui.类别, ui.名称, ui.单位, ui.供货商})
        box->setCurrentIndex(-1);

    if (isRefusedGroup(loginState().userGroup))
        ui.进货价->setEchoMode(QLineEdit::Password);
    fillFromLists();
}

void StockEntryWindow::fillFromLists()
{
    Ui::StockEntryWindow &ui = *m_ui;
    const Grid &lots = *m_page.ui->表格_库存明细;
    const Grid &products = *m_page.ui->表格_库存;
    const std::optional<LotRowData> lot = lotRowData(lots, lots.CellGetFocusJ(0));
    const std::optional<ProductRowData> product =
        productRowData(products, products.CellGetFocusJ(0));

    if (editMode()) {
        // m_lotId stays empty here, and ConfirmStockEntry then reports that the lot does not exist
        // instead of writing.
        if (!lot)
            return;
        ui.图形按钮_选择商品->hide();
        ui.进货入库->setText(kEditCaption);
        // The box still holds the stored price, masked, and ConfirmStockEntry writes it back;
        // Enter skips the disabled box.
        if (isRefusedGroup(loginState().userGroup))
            ui.进货价->setEnabled(false);
        m_lotId = lot->id;
        ui.ID->setText(QString::number(lot->id));
        setStoredText(ui.进货量, numberToText(lot->purchaseQuantity));
        ui.备注->setText(lot->remark);
        ui.供货商->setEditText(lot->supplier);
        if (lot->purchaseDate.isValid())
            ui.进货日期->setDate(lot->purchaseDate);
        // The lot's own fields, so an edit never gives it another product's.
        ui.类别->setEditText(fieldText(lot->key.category));
        setStoredText(ui.编码, fieldText(lot->key.code));
        ui.单位->setEditText(fieldText(lot->key.unit));
        ui.名称->setEditText(fieldText(lot->key.name));
    } else {
        if (!product)
            return;
        ui.类别->setEditText(fieldText(product->key.category));
        setStoredText(ui.编码, fieldText(product->key.code));
        ui.单位->setEditText(fieldText(product->key.unit));
        // The focused lot's name goes before the product's, which serves when there is no lot or
        // its name is empty.
        const QString lotName = lot ? fieldText(lot->key.name) : QString();
        ui.名称->setEditText(lotName.isEmpty() ? fieldText(product->key.name) : lotName);
    }
    // When adding, the focused lot's prices are a proposal for the new purchase.
    if (lot) {
        setStoredText(ui.进货价, priceText(lot->purchasePrice));
        setStoredText(ui.销售价, priceText(lot->salePrice));
    }
    ui.进货量->setFocus();
    ui.进货量->selectAll();
}

void StockEntryWindow::OpenProductPicker()
{
    // The quantity is a value the picker does not supply, so the focus waits there.
    m_ui->进货量->setFocus();
    QPointer<StockEntryWindow> self(this);
    loadModal(new ProductPickerWindow(
                  [self](const PickedProduct &picked) {
                      if (self)
                          self->fillPickedProduct(picked);
                  },
                  this),
              this);
}

void StockEntryWindow::fillPickedProduct(const PickedProduct &picked)
{
    Ui::StockEntryWindow &ui = *m_ui;
    setStoredText(ui.编码, picked.code);
    ui.名称->setEditText(picked.name);
    ui.单位->setEditText(picked.unit);
    // Without a lot the category, prices and supplier keep what the inputs already show.
    if (picked.lot) {
        ui.类别->setEditText(picked.lot->category);
        setStoredText(ui.进货价, picked.lot->purchasePrice);
        setStoredText(ui.销售价, picked.lot->salePrice);
        ui.供货商->setEditText(picked.lot->supplier);
    }
}

void StockEntryWindow::ConfirmStockEntry()
{
    Ui::StockEntryWindow &ui = *m_ui;
    bool complete = true;
    // The loop does not stop at the first empty input, so all of them turn red at once. The list
    // may hold only combo boxes and line edits, because whatever is not a combo box is cast to
    // QLineEdit.
    for (QWidget *input :
         QList<QWidget *>{ui.类别, ui.编码, ui.名称, ui.单位, ui.进货价, ui.进货量, ui.销售价}) {
        const auto *box = qobject_cast<QComboBox *>(input);
        const QString text = box ? box->currentText() : static_cast<QLineEdit *>(input)->text();
        if (text.isEmpty()) {
            setRequiredMark(input, false);
            complete = false;
        }
    }
    QPointer<StockEntryWindow> self(this);
    if (!complete) {
        dialogs().message(this, QStringLiteral("请将信息填写完整！"));
        return;
    }

    if (!numberGreater(textToNumber(ui.进货量->text()), 0)) {
        dialogs().message(this, QStringLiteral("进货量必须大于0！"));
        if (self) {
            ui.进货量->setFocus();
            ui.进货量->selectAll();
        }
        return;
    }

    StockEntryInput input;
    input.category = ui.类别->currentText();
    input.code = ui.编码->text();
    input.name = ui.名称->currentText();
    input.unit = ui.单位->currentText();
    input.purchaseDate = ui.进货日期->date();
    input.purchasePrice = ui.进货价->text();
    input.quantity = ui.进货量->text();
    input.salePrice = ui.销售价->text();
    input.supplier = ui.供货商->currentText();
    input.remark = ui.备注->text();
    // A new lot's amounts stay within the bound; an edit keeps what a lot read from a workbook
    // carries.
    const double quantity = textToNumber(input.quantity);
    // Both amounts are checked, at the purchase and at the sale price: 1000 pieces at 5 and 8 give
    // 5000 and 8000. A refusal ends the save before anything is written.
    for (const QString &price : {input.purchasePrice, input.salePrice})
        if (!editMode() && !checkWithinEntryBound(this, textToNumber(price) * quantity))
            return;

    db::Connection &connection = m_page.frame().connection();
    const bool edit = editMode();
    ui.进货入库->setText(edit ? kEditCaption : kAddCaption);
    if (edit) {
        // Receives the lot's sold quantity from updateLot, for the refusal below and for the 销售量
        // box. With 8 sold, a new quantity of 5 comes back as BelowSold and the message names 8.
        double sold = 0;
        const LotEditResult result =
            m_lotId ? updateLot(connection, *m_lotId, input, &sold) : LotEditResult::NoSuchLot;
        if (result == LotEditResult::NoSuchLot) {
            dialogs().message(this, QStringLiteral("要修改的库存记录不存在，未作修改！"));
            return;
        }
        if (result == LotEditResult::BelowSold) {
            dialogs().message(
                this, QStringLiteral("进货量不能小于已销售数量（%1）！").arg(numberToText(sold)));
            if (self) {
                ui.进货量->setFocus();
                ui.进货量->selectAll();
            }
            return;
        }
        if (result == LotEditResult::WriteFailed) {
            dialogs().message(this, QStringLiteral("修改失败，数据未能写入数据库！"));
            return;
        }
        ui.销售量->setText(numberToText(sold));
    } else if (!insertLot(connection, input)) {
        dialogs().message(this, QStringLiteral("入库失败，数据未能写入数据库！"));
        return;
    }

    Grid &products = *m_page.ui->表格_库存;
    // Read before QueryStock refills the list, then focused again before the lot details are
    // loaded. It is a row number, not a product.
    const int focusRow = products.CellGetFocusJ(0);
    FillCategoryList(m_page);
    QueryStock(m_page);
    products.CellSetFocus(focusRow, 0);
    QueryStockDetail(m_page);
    dialogs().message(this, edit ? QStringLiteral("修改成功！") : QStringLiteral("入库成功！"));
    // The success message is modal, so the window may be gone by now.
    if (self)
        done(Accepted);
}

void StockEntryWindow::moveToNextInput(QWidget *from)
{
    const QList<QWidget *> order = enterOrder();
    // A widget outside the order gives index -1, so i starts at 0 and the loop does not run; after
    // the last widget it ends at once. From 进货日期 (4) with 进货价 (5) disabled, the focus goes to 进货量
    // (6).
    for (qsizetype i = order.indexOf(from) + 1; i > 0 && i < order.size(); ++i) {
        QWidget *next = order[i];
        if (!next->isEnabled() || next->isHidden())
            continue;
        next->setFocus(Qt::TabFocusReason);
        // Selecting the text lets typing replace it; the date box and the button just get the
        // focus.
        if (auto *box = qobject_cast<QLineEdit *>(next))
            box->selectAll();
        else if (auto *combo = qobject_cast<QComboBox *>(next); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        return;
    }
}

bool StockEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true consumes
        // the key, so neither the input nor the window handles it a second time.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_ui->进货入库)
                ConfirmStockEntry();
            else
                moveToNextInput(static_cast<QWidget *>(watched));
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

} // namespace mireva
