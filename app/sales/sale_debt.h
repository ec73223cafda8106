#pragma once

#include <QList>

namespace mireva {

// The amount owed of a sale over its rows of 销售明细: the sale's last row (the highest ID)
// carries the amount in 欠款; every other row carries -1 when the sale has an amount owed, else
// 0. Lists show and sum only values above the tolerance, so the amount counts once.

// The 欠款 to store in a row of a sale that owes amountOwed.
double saleRowDebt(bool lastRow, double amountOwed);

// Whether a stored 欠款 is an amount the lists show and sum (the -1 marks and 0 are not).
bool isShownDebt(double storedDebt);

// The amount owed of a sale, from the 欠款 of all its rows: the shown value, else 0.
double saleAmountOwed(const QList<double> &storedDebts);

// An amount owed kept between 0 and the sale's amount.
double clampDebtToAmount(double debt, double saleAmount);

} // namespace mireva
