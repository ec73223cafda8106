/*
 * Converts between the one amount a sale owes and the 欠款 values on its rows. Writing and reading
 * use the same threshold, so an amount within kNumberTolerance counts as no debt on both sides.
 */
#include "sales/sale_debt.h"

#include "core/numbers.h"

#include <algorithm>

namespace mireva {

namespace {

constexpr double kOtherRowMark = -1;

} // namespace

double saleRowDebt(bool lastRow, double amountOwed)
{
    if (!isShownDebt(amountOwed))
        return 0;
    return lastRow ? amountOwed : kOtherRowMark;
}

bool isShownDebt(double storedDebt)
{
    return storedDebt > kNumberTolerance;
}

double saleAmountOwed(const QList<double> &storedDebts)
{
    double owed = 0;
    for (double debt : storedDebts) {
        if (isShownDebt(debt))
            owed = std::max(owed, debt);
    }
    return owed;
}

double clampDebtToAmount(double debt, double saleAmount)
{
    // For a sale of 80, a debt of 120 becomes 80 and one of -5 becomes 0.
    return std::max(0.0, std::min(debt, saleAmount));
}

} // namespace mireva
