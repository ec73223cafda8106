/*
 * Derives a lot's amounts from its quantity, prices and sold quantity; a new lot is an edited one
 * with nothing sold.
 */
#include "stock/lot_figures.h"

#include "core/numbers.h"

namespace mireva {

LotFigures newLotFigures(double quantity, double purchasePrice, double salePrice)
{
    return editedLotFigures(quantity, purchasePrice, salePrice, 0);
}

LotFigures editedLotFigures(double quantity, double purchasePrice, double salePrice,
                            double storedSoldQuantity)
{
    LotFigures f;
    f.purchaseQuantity = quantity;
    f.purchasePrice = purchasePrice;
    f.purchaseAmount = quantity * purchasePrice;
    f.salePrice = salePrice;
    // With 10 bought at 2.5 and 4 sold, 6 stay in stock worth 15, while the purchase amount
    // remains 25.
    f.stockQuantity = quantity - storedSoldQuantity;
    f.stockAmount = f.stockQuantity * purchasePrice;
    return f;
}

QString priceText(double price)
{
    const QString twoDecimals = numberToText(price, 2);
    return numbersEqual(textToNumber(twoDecimals), price) ? twoDecimals : numberToText(price);
}

} // namespace mireva
