/*
 * Computes every cell from its row and column alone, so repeated fills and the database copy get
 * equal data without a stored table. The constructor prepares the repeating texts, cell() picks
 * one of them or formats a number through digits(), and sqlType() gives the matching column types.
 * Text cells are views into members, so the object must outlive their use.
 */
#include "sales_rows.h"

SalesRows::SalesRows()
{
    const char16_t *kinds[] = {u"螺丝刀", u"电钻",     u"扳手套装", u"插线板", u"节能灯泡",
                               u"胶带",   u"电池五号", u"水管接头", u"卷尺",   u"手套"};
    const char16_t *grades[] = {u"", u"(大)", u"(小)", u"加强型", u"经济装"};
    // Ten kinds times five grades give 50 names, the grade changing fastest: index 6 is 电钻(大).
    for (const char16_t *k : kinds) {
        for (const char16_t *g : grades)
            m_names.push_back(QString::fromUtf16(k) + QString::fromUtf16(g));
    }
    for (const char16_t *u : {u"个", u"箱", u"件", u"台", u"米"})
        m_units.push_back(QString::fromUtf16(u));
    for (const char16_t *c : {u"", u"张三", u"李四五金店", u"王师傅", u"城东工地"})
        m_customers.push_back(QString::fromUtf16(c));
    for (const char16_t *n : {u"", u"", u"送货上门", u"月底结账", u"退货"})
        m_notes.push_back(QString::fromUtf16(n));
    m_user = QStringLiteral("超级管理员");
}

// Writes the prefix and the zero-padded value into m_buffer, overwriting the previous result:
// "SP", 42 and width 5 give "SP00042". The value must not be negative; 0 still yields one digit.
// Prefix and digits together must fit the 64 characters.
QStringView SalesRows::digits(const char16_t *prefix, long long value, int width)
{
    int n = 0;
    while (*prefix)
        m_buffer[n++] = *prefix++;
    char16_t reversed[24];
    int d = 0;
    do {
        reversed[d++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 || d < width);
    while (d > 0)
        m_buffer[n++] = reversed[--d];
    return QStringView(m_buffer, n);
}

SalesRows::Cell SalesRows::cell(int row, int col)
{
    const double price = 10 + (row % 97) * 0.5;
    const double salePrice = price * 1.25;
    // Every thirteenth row is a return: row 13 has price 16.5, sale price 20.625, quantity -1 and
    // amount -20.625.
    const double quantity = row % 13 == 0 ? -1 : (row % 5) + 1;
    const double amount = quantity * salePrice;
    Cell cell;
    switch (col) {
    case 0:
        cell.text = digits(u"", row, 1);
        break;
    case 1:
        // Three consecutive rows share a sales number, which gives the merge benchmark its runs:
        // rows 3 to 5 have 202403150001.
        cell.text = digits(u"20240315", (row / 3) % 10000, 4);
        break;
    case 2:
        cell.text = digits(u"SP", row % 3000, 5);
        break;
    case 3:
        cell.text = m_names[std::size_t(row) % m_names.size()];
        break;
    case 4:
        cell.text = m_units[std::size_t(row) % m_units.size()];
        break;
    case 5:
        cell = {true, true, price, {}};
        break;
    case 6:
        cell = {true, true, salePrice, {}};
        break;
    case 7:
        cell = {true, true, quantity, {}};
        break;
    case 8:
        cell = {true, true, amount, {}};
        break;
    case 9:
        // Only every tenth row has a debt, equal to its amount; the others are marked as not
        // written.
        cell = {true, row % 10 == 0, row % 10 == 0 ? amount : 0, {}};
        break;
    case 10:
        cell = {true, true, (salePrice - price) * quantity, {}};
        break;
    case 11:
        // Days run from 10 to 27 here and from 10 to 28 below, so they are valid dates.
        cell.text = digits(u"2024-03-", 10 + row % 18, 2);
        break;
    case 12:
        cell.text = digits(u"2024-02-", 10 + row % 19, 2);
        break;
    case 13:
        cell.text = m_customers[std::size_t(row) % m_customers.size()];
        break;
    case 14:
        cell.text = m_notes[std::size_t(row / 7) % m_notes.size()];
        break;
    case 15:
        cell.text = m_user;
        break;
    default:
        cell.text = digits(u"", 100000 + row / 2, 1);
        break;
    }
    return cell;
}

const char *SalesRows::sqlType(int col)
{
    if (col == 0)
        return "INTEGER PRIMARY KEY";
    // The same columns that cell() returns as numbers.
    if (col >= 5 && col <= 10)
        return "REAL";
    if (col == 16)
        return "INTEGER";
    return "TEXT";
}
