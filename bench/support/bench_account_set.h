#pragma once

#include <QString>

// Account sets for the list benchmarks, shaped like a large shop's: products with Chinese names
// (brand, kind, size), several lots per product and one product bought very often, sales of one
// to four rows (a sale over several lots of its product), prices, quantities and amounts nearly
// all distinct, dates in ID order over years (a few with a time of day), and a few Null fields
// (codes, suppliers, remarks, sale numbers). Generated once per size and kept in the temporary
// folder, so later runs start at once.
struct BenchAccountSet {
    int lots = 0;
    int saleRows = 0;
    QString path;
    // The product with the most lots, as its key fields.
    QString bulkCode, bulkCategory, bulkName, bulkUnit;
    int bulkLots = 0;
};

// The sizes: 0 gives 100,000 lots and 200,000 sale rows, 1 gives 1,000,000 and 2,000,000.
const BenchAccountSet &benchAccountSet(int size);

// An account set with other income and expenses alone: 100,000 entries at size 0, 1,000,000 at
// size 1, incomes and expenses of a dozen items over ten years, amounts nearly all distinct, a
// few remarks Null. Generated
// once per size and kept in the temporary folder. Gives its path.
const QString &benchIncomeAccountSet(int size);

// The sizes to run: the small one always, the large one when MIREVA_BENCH_LARGE is set.
// For `->Apply(benchSizes)` on a benchmark.
template <typename B> void benchSizes(B *b);
bool benchLargeSizes();

template <typename B> void benchSizes(B *b)
{
    b->Arg(0);
    if (benchLargeSizes())
        b->Arg(1);
}
