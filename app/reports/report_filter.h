#pragma once

// The filters shared by the summary and purchase-detail windows: a goods category, a search
// text matched against code and name, and a range of purchase dates, all on the lots of 库存.

#include "db/value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace mireva {

struct ReportFilter {
    QString category;   // empty: every category
    QString searchText; // empty: no search; otherwise matched as typed, "%" and "_" included
    bool dateRange = false;
    QDate from, to; // both whole days included; a range that ends before it starts is empty
};

// A statement with its bound parameters.
struct ReportStatement {
    QString sql;
    QList<db::Value> params;
};

// " WHERE ..." with the filter's conditions joined by AND ("" when the filter asks for nothing);
// every value is a parameter.
ReportStatement reportConditions(const ReportFilter &filter);

// The filter controls of a report window.
struct ReportFilterBoxes {
    QComboBox *category;
    QLineEdit *searchText;
    QCheckBox *dateRange;
    QDateEdit *from;
    QDateEdit *to;

    ReportFilter read() const;
    // The window's initial state: the categories offered, no filter, the date range off and both
    // boxes on `day`.
    void setUp(const QStringList &categories, const QDate &day) const;
    // Switches both date boxes on when they are off, else off.
    void toggleDateRange() const;
};

} // namespace mireva
