// Builds the demo account set: a copy of the template with a small shop's year 2011.
// Usage: mireva_make_demo <template.mdb> <output.mdb>
//
// Lots are bought, then sold through the program's own sale allocation and sales numbers: a
// product sale takes the product's lots oldest first, each lot used gets one sales row, and the
// amount owed follows the program's convention.

#include "sales/sale_allocation.h"
#include "sales/sales_number.h"
#include "sqlite_file.h"

#include <QDate>

#include <iostream>
#include <map>
#include <stdexcept>

namespace {

using mireva::tools::SqliteFile;

const std::string kUser = "超级管理员";

struct Lot {
    std::string code, category, name, unit;
    double bought, purchasePrice, salePrice;
    std::string date, supplier, remark;
    double sold = 0, soldAmount = 0, stock = 0;
};

struct Sale {
    std::string date;
    std::string code; // product sale: every lot of the product, oldest first
    int lot;          // lot sale: this lot (0-based); -1 for a product sale
    double quantity, price, owed;
    std::string customer, remark;
};

struct SaleRow {
    int lot;
    double quantity, price, owed;
    std::string date, customer, remark, number;
};

std::vector<Lot> demoLots()
{
    return {
        {"YL001", "饮料", "可口可乐330ml", "听", 48, 1.8, 2.5, "2011-03-02", "城东食品批发部", ""},
        {"YL002", "饮料", "农夫山泉550ml", "瓶", 60, 0.9, 1.5, "2011-03-02", "城东食品批发部", ""},
        {"LS001", "零食", "乐事薯片原味", "袋", 30, 3.2, 4.5, "2011-03-05", "佳佳零食批发", ""},
        {"LS002", "零食", "奥利奥夹心饼干", "盒", 20, 5.5, 7.5, "2011-03-05", "佳佳零食批发", ""},
        {"RY001", "日用品", "清风抽纸", "包", 50, 2.8, 3.8, "2011-03-10", "惠民日杂商行", ""},
        {"RY002", "日用品", "舒肤佳香皂", "块", 30, 3.5, 5, "2011-03-10", "惠民日杂商行", ""},
        {"YL003", "饮料", "康师傅冰红茶", "瓶", 36, 1.6, 2.5, "2011-04-15", "城东食品批发部", ""},
        {"LS003", "零食", "德芙牛奶巧克力", "块", 24, 6.8, 9.9, "2011-04-20", "佳佳零食批发",
         "冷藏"},
        {"YL001", "饮料", "可口可乐330ml", "听", 48, 1.9, 2.5, "2011-05-10", "城东食品批发部",
         "第二批"},
        {"RY003", "日用品", "高露洁牙膏", "支", 25, 6.5, 8.9, "2011-05-18", "惠民日杂商行", ""},
        {"LS004", "零食", "旺旺雪饼", "包", 40, 2.4, 3.5, "2011-06-01", "佳佳零食批发", ""},
        {"RY004", "日用品", "立白洗衣粉", "袋", 20, 8.5, 11.5, "2011-06-08", "惠民日杂商行", ""},
    };
}

std::vector<Sale> demoSales()
{
    return {
        {"2011-03-15", "", 1, 12, 1.5, 0, "张小明", ""},
        {"2011-03-15", "", 2, 5, 4.5, 0, "", ""},
        {"2011-04-02", "", 4, 10, 3.8, 0, "李阿姨", ""},
        {"2011-04-08", "YL001", -1, 30, 2.5, 0, "王记小卖部", ""},
        {"2011-05-20", "YL001", -1, 30, 2.5, 20, "王记小卖部", "月底结清"},
        {"2011-06-12", "", 7, 3, 9.9, 0, "", ""},
        {"2011-06-12", "", 9, 2, 8.9, 0, "赵强", ""},
    };
}

std::string stored(const std::string &date)
{
    return date + " 00:00:00";
}

// The next sales number of the sale's day, by the program's rule.
std::string salesNumber(const std::string &date, std::map<std::string, QString> &largestPerDay)
{
    const QString prefix =
        mireva::SalesDatePrefix(QDate::fromString(QString::fromStdString(date), Qt::ISODate));
    QString &largest = largestPerDay[prefix.toStdString()];
    const std::optional<QString> running = mireva::nextRunningNumber(largest);
    if (!running)
        throw std::logic_error("too many demo sales on " + date);
    largest = *running;
    return (prefix + *running).toStdString();
}

// Sells by the program's own allocation: the rows it plans are written, and each lot takes the
// figures of its planned update.
std::vector<SaleRow> applySales(std::vector<Lot> &lots, const std::vector<Sale> &sales)
{
    std::vector<SaleRow> rows;
    std::map<std::string, QString> largestPerDay;
    for (const Sale &sale : sales) {
        std::vector<int> visit;
        if (sale.lot >= 0) {
            visit.push_back(sale.lot);
        } else {
            // The lots are listed in purchase order, so this is oldest first.
            for (int i = 0; i < static_cast<int>(lots.size()); ++i)
                if (lots[i].code == sale.code)
                    visit.push_back(i);
        }
        QList<mireva::StoredLot> stored;
        for (const int index : visit) {
            const Lot &lot = lots[index];
            stored.append({index + 1, lot.purchasePrice, lot.sold, lot.soldAmount, lot.stock});
        }
        const mireva::SaleAllocation plan =
            mireva::allocateSale(stored, sale.quantity, sale.price, sale.owed);
        const std::string number = salesNumber(sale.date, largestPerDay);
        if (!plan.covered)
            throw std::logic_error("demo sale " + number + " exceeds the stock");
        for (qsizetype k = 0; k < plan.rows.size(); ++k) {
            const mireva::SaleRowPlan &row = plan.rows[k];
            const mireva::LotUpdatePlan &update = plan.updates[k];
            const int index = visit[row.lot];
            rows.push_back({index, row.quantity, sale.price, row.debt, sale.date, sale.customer,
                            sale.remark, number});
            Lot &lot = lots[index];
            lot.sold = update.soldQuantity;
            lot.soldAmount = update.saleAmount;
            lot.stock = update.stockQuantity;
        }
    }
    return rows;
}

void insertLots(SqliteFile &db, const std::vector<Lot> &lots)
{
    for (std::size_t i = 0; i < lots.size(); ++i) {
        const Lot &lot = lots[i];
        db.run(
            "INSERT INTO 库存 (编码, 类别, 名称, 单位, 进货量, 进货价, 进货金额, 销售价, 销售量, "
            "销售金额, 库存量, 库存金额, 进货日期, 供货商, 备注) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {lot.code, lot.category, lot.name, lot.unit, lot.bought, lot.purchasePrice,
             lot.bought * lot.purchasePrice, lot.salePrice, lot.sold, lot.soldAmount, lot.stock,
             lot.stock * lot.purchasePrice, stored(lot.date), lot.supplier, lot.remark});
        if (db.lastInsertId() != static_cast<std::int64_t>(i + 1))
            throw std::logic_error("the template's lot IDs do not start at 1");
    }
}

void insertSaleRows(SqliteFile &db, const std::vector<Lot> &lots, const std::vector<SaleRow> &rows)
{
    for (const SaleRow &row : rows) {
        const Lot &lot = lots[row.lot];
        db.run(
            "INSERT INTO 销售明细 (类别, 编码, 名称, 单位, 进货价, 销售价, 销售量, 销售额, 欠款, "
            "利润, 销售日期, 进货日期, 客户, 备注, 用户, 库存ID, 销售单号) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {lot.category, lot.code, lot.name, lot.unit, lot.purchasePrice, row.price, row.quantity,
             row.price * row.quantity, row.owed, (row.price - lot.purchasePrice) * row.quantity,
             stored(row.date), stored(lot.date), row.customer, row.remark, kUser,
             static_cast<std::int64_t>(row.lot + 1), row.number});
    }
}

void insertIncomeAndExpenses(SqliteFile &db)
{
    struct Entry {
        std::string kind, item;
        double amount;
        std::string date, remark;
    };
    const std::vector<Entry> entries = {
        {"支出", "店面房租", -800, "2011-03-01", "三月份"},
        {"支出", "电费", -126.5, "2011-04-05", ""},
        {"支出", "进货运费", -60, "2011-05-10", "可口可乐第二批"},
        {"收入", "废纸箱回收", 35, "2011-05-28", ""},
        {"收入", "饮料厂家促销返利", 120, "2011-06-15", ""},
    };
    for (const Entry &entry : entries)
        db.run("INSERT INTO 收支管理 (类别, 事项, 金额, 日期, 备注) VALUES (?, ?, ?, ?, ?)",
               {entry.kind, entry.item, entry.amount, stored(entry.date), entry.remark});
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: mireva_make_demo <template.mdb> <output.mdb>\n";
        return 2;
    }
    return mireva::tools::runTool("mireva_make_demo", [&] {
        std::vector<Lot> lots = demoLots();
        for (Lot &lot : lots)
            lot.stock = lot.bought;
        const std::vector<SaleRow> rows = applySales(lots, demoSales());
        mireva::tools::buildDatabaseFile(argv[2], mireva::tools::readWholeFile(argv[1]),
                                         [&](SqliteFile &db) {
                                             db.exec("BEGIN");
                                             insertLots(db, lots);
                                             insertSaleRows(db, lots, rows);
                                             insertIncomeAndExpenses(db);
                                             db.exec("COMMIT");
                                         });
    });
}
