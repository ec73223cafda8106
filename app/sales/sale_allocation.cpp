/*
 * Plans a sale in memory: it splits the quantity over the lots in the order given and pairs each
 * sale row with the new totals of its lot. Nothing is written to the database here.
 */
#include "sales/sale_allocation.h"

#include "core/numbers.h"
#include "sales/sale_debt.h"

namespace mireva {

SaleAllocation allocateSale(const QList<StoredLot> &lots, double quantity, double price,
                            double amountOwed)
{
    SaleAllocation plan;
    double left = quantity;
    for (int i = 0; i < lots.size() && !plan.covered; ++i) {
        const StoredLot &lot = lots[i];
        const double stock = lot.stockQuantity;
        if (!numberGreater(stock, 0))
            continue;
        // Stock equal to what is left completes the sale. With lots of 3 and 5 and a quantity of
        // 8, the first is used up and the second covers the remaining 5.
        const bool usedUp = numberGreater(left, stock);
        const double taken = usedUp ? stock : left;
        plan.covered = !usedUp;

        SaleRowPlan row;
        row.lot = i;
        row.quantity = taken;
        row.amount = price * taken;
        row.profit = (price - lot.purchasePrice) * taken;
        row.debt = saleRowDebt(plan.covered, amountOwed);
        plan.rows.append(row);

        LotUpdatePlan update;
        update.id = lot.id;
        update.soldQuantity = lot.soldQuantity + taken;
        update.saleAmount = taken * price + lot.saleAmount;
        update.stockQuantity = usedUp ? 0 : stock - taken;
        update.stockAmount = usedUp ? 0 : (stock - taken) * lot.purchasePrice;
        plan.updates.append(update);

        left -= taken;
    }
    if (!plan.covered)
        return {};
    return plan;
}

} // namespace mireva
