#pragma once

#include <QString>

namespace mireva {

// The figures a purchase or a lot edit writes into 库存.
struct LotFigures {
    double purchaseQuantity = 0; // 进货量
    double purchasePrice = 0;    // 进货价
    double purchaseAmount = 0;   // 进货金额 = 进货量 x 进货价
    double salePrice = 0;        // 销售价
    double stockQuantity = 0;    // 库存量
    double stockAmount = 0;      // 库存金额 = 库存量 x 进货价
};

// A new lot: nothing sold yet, so all of it is in stock.
LotFigures newLotFigures(double quantity, double purchasePrice, double salePrice);

// An edited lot keeps what was sold from it: 库存量 = 进货量 - the stored 销售量.
LotFigures editedLotFigures(double quantity, double purchasePrice, double salePrice,
                            double storedSoldQuantity);

// A price for an input box: two decimals ("12.50"), or more when two would change the price.
QString priceText(double price);

} // namespace mireva
