/*
 * Turns the figures of lots into the text of an information message. Both public functions share
 * one four-line layout, and only the text for a whole product adds a note to its two prices.
 */
#include "stock/stock_info.h"

#include "core/numbers.h"

namespace mireva {

namespace {

QString infoText(double purchasePrice, double purchaseAmount, double salePrice, double saleAmount,
                 const QString &priceNote)
{
    return QStringLiteral("  进货价：") + numberToText(purchasePrice, 2) + priceNote +
           QStringLiteral("\n\n  进货额：") + numberToText(purchaseAmount, 2) +
           QStringLiteral("\n\n  销售价：") + numberToText(salePrice, 2) + priceNote +
           QStringLiteral("\n\n  销售额：") + numberToText(saleAmount, 2);
}

} // namespace

QString productInfoText(const QList<LotRowData> &lots)
{
    // Without this return the averages below would divide zero by zero.
    if (lots.isEmpty())
        return QString();
    double purchasePrices = 0, purchaseAmounts = 0, salePrices = 0, saleAmounts = 0;
    for (const LotRowData &lot : lots) {
        purchasePrices += lot.purchasePrice;
        purchaseAmounts += lot.purchaseAmount;
        salePrices += lot.salePrice;
        saleAmounts += lot.saleAmount;
    }
    const double count = double(lots.size());
    // Two lots bought at 2.00 and 4.00 for 20.00 and 400.00 show a price of 3.00 and an amount of
    // 420.00.
    return infoText(purchasePrices / count, purchaseAmounts, salePrices / count, saleAmounts,
                    QStringLiteral(" (均价) "));
}

QString lotInfoText(const LotRowData &lot)
{
    return infoText(lot.purchasePrice, lot.purchaseAmount, lot.salePrice, lot.saleAmount,
                    QString());
}

} // namespace mireva
