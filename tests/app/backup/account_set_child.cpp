// A second program on an account set, for the tests that kill it: it does one kind of work,
// writes "ready" on its standard output once it is in the middle of it, and waits there to be
// killed.
//
//   account_set_child import <set> <rows> <hold after>   an import of <rows> lots, held open
//                                                         after <hold after> of them
//   account_set_child wal <set> <rows>                    <rows> lots committed in WAL mode,
//                                                         left in the log
//   account_set_child write <set> <every ms>              one lot and its sale per transaction,
//                                                         for ever
//   account_set_child backup <set> <target>               a backup held after its first step
#include "accounts/staged_copy.h"
#include "db/connection.h"
#include "grid/grid.h"
#include "stock/import_rows.h"

#include <QApplication>
#include <QThread>

#include <cstdio>
#include <unistd.h>

using namespace mireva;

namespace {

[[noreturn]] void readyAndWait()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

int import(const QString &path, int rows, int holdAfter)
{
    Grid grid;
    grid.ColumnSetCount(16);
    grid.RowSetCount(kFirstImportRow + rows);
    for (int r = kFirstImportRow; r < grid.RowGetCount(); ++r) {
        const int n = r - kFirstImportRow;
        grid.CellSetValue(r, 1, QStringLiteral("IMP%1").arg(n));
        grid.CellSetValue(r, 2, QStringLiteral("导入"));
        grid.CellSetValue(r, 3, QStringLiteral("导入商品%1").arg(n));
        grid.CellSetValue(r, 4, QStringLiteral("箱"));
        grid.CellSetValueEx(r, 5, 10.0 + n % 97 * 0.37);
        grid.CellSetValueEx(r, 6, double(n % 50 + 1));
        grid.CellSetValueEx(r, 8, 12.5 + n % 89 * 0.41);
        grid.CellSetValue(r, 13, QStringLiteral("2011-05-%1").arg(n % 28 + 1, 2, 10, QChar(u'0')));
        grid.CellSetValue(r, 14, QStringLiteral("供货商%1").arg(n % 13));
        grid.CellSetValue(r, 15, QString(60, u'注'));
    }
    db::Connection connection(path);
    importLots(connection, grid, [&](int written) {
        if (written == holdAfter)
            readyAndWait();
    });
    return 1; // the import was to be killed before its end
}

bool insertLotAndSale(db::Connection &db, int n)
{
    return db.execute(QStringLiteral("INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, "
                                     "进货金额, 销售量, 库存量, 进货日期, 供货商, 备注) VALUES "
                                     "(?, '饮料', '可乐', '瓶', 10, 2.5, 25, 1, 9, "
                                     "'2011-05-01 00:00:00', '供货商', ?)"),
                      {QStringLiteral("W%1").arg(n), QString(200, u'备')}) &&
           db.execute(QStringLiteral("INSERT INTO 销售明细 (编码, 名称, 销售量, 销售额, 销售日期, "
                                     "库存ID, 销售单号) VALUES (?, '可乐', 1, 3, "
                                     "'2011-05-02 00:00:00', ?, '201105020001')"),
                      {QStringLiteral("W%1").arg(n), db.lastInsertId()});
}

int wal(const QString &path, int rows)
{
    db::Connection db(path);
    if (!db.executeScript(QStringLiteral("PRAGMA journal_mode = WAL; "
                                         "PRAGMA wal_autocheckpoint = 0;")) ||
        !db.execute(QStringLiteral("BEGIN")))
        return 1;
    for (int n = 0; n < rows; ++n)
        if (!insertLotAndSale(db, n))
            return 1;
    if (!db.execute(QStringLiteral("COMMIT")))
        return 1;
    readyAndWait();
}

int write(const QString &path, int everyMs)
{
    db::Connection db(path);
    for (int n = 0;; ++n) {
        if (!db.execute(QStringLiteral("BEGIN")) || !insertLotAndSale(db, n) ||
            !db.execute(QStringLiteral("COMMIT"))) {
            std::fprintf(stderr, "write %d failed: %s\n", n, qPrintable(db.lastError()));
            return 1;
        }
        if (n == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
        QThread::msleep(everyMs);
    }
}

int backup(const QString &path, const QString &target)
{
    StagedCopy copy(target);
    copy.copyFrom(path, [](qint64 done, qint64) {
        if (done > 0)
            readyAndWait();
        return true;
    });
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString &mode = args[1];
    const QString &path = args[2];
    if (mode == QLatin1String("import") && args.size() == 5)
        return import(path, args[3].toInt(), args[4].toInt());
    if (mode == QLatin1String("wal"))
        return wal(path, args[3].toInt());
    if (mode == QLatin1String("write"))
        return write(path, args[3].toInt());
    if (mode == QLatin1String("backup"))
        return backup(path, args[3]);
    return 2;
}
