#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// Rows shaped like the sales detail list (17 columns: texts, amounts, dates), made up on the fly
// so that the programs measured hold nothing but what they store themselves.
class SalesRows {
public:
    static constexpr int kColumns = 17;

    struct Cell {
        // A number cell shows `number` with two decimals; a text cell shows `text`.
        bool isNumber = false;
        // False for a debt cell that the list leaves empty.
        bool written = true;
        double number = 0;
        QStringView text;
    };

    SalesRows();
    // Column col of data row row (from 1). The text stays valid until the next call.
    Cell cell(int row, int col);
    // The column's type in the database: "TEXT", "REAL" or "INTEGER".
    static const char *sqlType(int col);

private:
    QStringView digits(const char16_t *prefix, long long value, int width);

    std::vector<QString> m_names;
    std::vector<QString> m_units;
    std::vector<QString> m_customers;
    std::vector<QString> m_notes;
    QString m_user;
    char16_t m_buffer[64];
};
