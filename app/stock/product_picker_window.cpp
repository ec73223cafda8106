/*
 * Lets the user narrow the stock to a category and pick one of its products, then passes that
 * product with its oldest lot's figures to a handler. Choosing a category refills four list boxes
 * and m_products in step, so one index finds a product in all of them. PickProduct turns the
 * chosen index into a PickedProduct, calls the handler and closes the window.
 */
#include "stock/product_picker_window.h"

#include "program/program_state.h"
#include "stock/lot_figures.h"
#include "stock/stock_queries.h"
#include "ui_product_picker_window.h"

#include <QSignalBlocker>

namespace mireva {

ProductPickerWindow::ProductPickerWindow(PickHandler onPick, QWidget *parent)
    : Window(parent), m_ui(std::make_unique<Ui::ProductPickerWindow>()), m_onPick(std::move(onPick))
{
    m_ui->setupUi(this);
    // Selection, not the current row: a list that gets the focus by keyboard makes its first item
    // current without anyone choosing it.
    connect(m_ui->列表框_类别, &QListWidget::itemSelectionChanged, this,
            &ProductPickerWindow::ListProductsOfCategory);
    connect(m_ui->列表框_名称, &QListWidget::itemSelectionChanged, this,
            &ProductPickerWindow::PickProduct);
}

ProductPickerWindow::~ProductPickerWindow() = default;

void ProductPickerWindow::onCreated()
{
    m_connection.open(loginState().accountSetPath);
    m_ui->列表框_类别->addItems(queryDistinctStockValues(m_connection, StockColumn::Category));
}

void ProductPickerWindow::ListProductsOfCategory()
{
    const QList<QListWidgetItem *> chosen = m_ui->列表框_类别->selectedItems();
    if (chosen.isEmpty())
        return;
    db::RecordSet rows = queryProductsOfCategory(m_connection, chosen.first()->text());
    // Refilling must not look like a choice: without the blocker a selection change here could run
    // PickProduct and close the window. It holds until the function ends, so it also covers
    // clearing the current row below.
    const QSignalBlocker blocker(m_ui->列表框_名称);
    m_ui->列表框_名称->clear();
    m_ui->列表框_名称1->clear();
    m_ui->列表框_单位->clear();
    m_ui->列表框_编码->clear();
    m_products.clear();
    for (bool more = rows.first(); more; more = rows.next()) {
        const ProductRowKey key = productKeyAt(rows, 0);
        const QString name = key.name.value_or(QString());
        const QString unit = key.unit.value_or(QString());
        // The visible text joins name and unit, as in 苹果[箱]; the plain parts go into the other
        // lists so that PickProduct need not split it.
        m_ui->列表框_名称->addItem(name + u'[' + unit + u']');
        m_ui->列表框_名称1->addItem(name);
        m_ui->列表框_编码->addItem(key.code.value_or(QString()));
        m_ui->列表框_单位->addItem(unit);
        m_products.push_back(key);
    }
    m_ui->列表框_名称->setCurrentRow(-1);
}

void ProductPickerWindow::PickProduct()
{
    const QList<QListWidgetItem *> chosen = m_ui->列表框_名称->selectedItems();
    if (chosen.isEmpty())
        return;
    const int i = m_ui->列表框_名称->row(chosen.first());
    if (i < 0 || i >= int(m_products.size()))
        return;
    const ProductRowKey &key = m_products[std::size_t(i)];
    PickedProduct picked;
    picked.code = m_ui->列表框_编码->item(i)->text();
    picked.name = m_ui->列表框_名称1->item(i)->text();
    picked.unit = m_ui->列表框_单位->item(i)->text();
    // The query gets the key as stored, where Null differs from an empty text; the list texts show
    // both as empty.
    db::RecordSet oldest = queryOldestLotByNameAndUnit(m_connection, key.name, key.unit);
    if (oldest.recordCount() > 0) {
        const LotRowData lot = lotFromRecord(oldest);
        picked.lot =
            PickedProduct::Lot{lot.key.category.value_or(QString()), priceText(lot.purchasePrice),
                               priceText(lot.salePrice), lot.supplier};
    }
    if (m_onPick)
        m_onPick(picked);
    done(Accepted);
}

} // namespace mireva
