#pragma once

#include "stock/stock_rows.h"

#include <QList>
#include <QString>

namespace mireva {

// The "更多信息" texts, four lines with an empty line between each two.

// Of a product: the plain averages of the lots' 进货价 and 销售价 (not weighted by quantity)
// and the sums of their 进货金额 and 销售金额, two decimals. "" for no lot.
QString productInfoText(const QList<LotRowData> &lots);

// Of one lot: its 进货价, 进货金额, 销售价 and 销售金额, two decimals.
QString lotInfoText(const LotRowData &lot);

} // namespace mireva
