#pragma once

// The workbooks of the import benchmarks: a shop's lots as an office program writes them (shared
// strings, dates as formatted serial numbers), with prices, quantities and amounts nearly all
// distinct, and the baselines the import is measured against.

#include <QByteArray>
#include <QString>

#include <vector>

// What the import stores of one sheet row, in the stored types.
struct ImportLot {
    QByteArray code, category, name, unit, supplier, remark, date; // date "YYYY-MM-DD 00:00:00"
    double price = 0, quantity = 0, salePrice = 0;
};

// The sizes: 0 gives 50,000 rows, 1 gives 250,000.
int importRows(int size);
// The lots of a size, generated once.
const std::vector<ImportLot> &importLotsOf(int size);
// The workbook of those lots (a title row, then one row per lot), written once into the
// temporary folder.
const QString &importWorkbookOf(int size);

// A fresh account set at `path`, replacing the last one.
void writeFreshAccountSet(const QString &path);

// The floor of the write: every lot inserted with one prepared statement in one transaction,
// each column bound in its stored type. Its time in seconds.
double bareInsertSeconds(const QString &accountSet, const std::vector<ImportLot> &lots);

// The floor of the read: the parts the import reads unzipped with libzip and each scanned
// token by token with QXmlStreamReader, nothing kept. Its time in seconds; the tokens counted
// into `tokens`.
double bareScanSeconds(const QString &workbook, qint64 *tokens = nullptr);
