#pragma once

// What the windows "汇总统计" and "进货明细" share: the filter boxes, one list grid with its
// template, a pop-up menu with print and export, the window's own connection and the rows
// of its last query.

#include "db/connection.h"
#include "db/row_stream.h"
#include "reports/report_filter.h"
#include "ui/window_loading.h"

#include <QStringList>

class QMenu;
class QPushButton;

namespace mireva {

class Grid;

class ReportWindow : public Window {
    Q_OBJECT
public:
    // The list a window shows.
    struct List {
        QString templateName;
        QStringList captions;
        db::RowStream (*query)(db::Connection &, const ReportFilter &);
        void (*fill)(Grid &, db::RowStream &);
        void (*addTotals)(Grid &);
    };
    // The controls of the window's form.
    struct Controls {
        ReportFilterBoxes filter;
        Grid *grid;
        QPushButton *query;
        QPushButton *fill;   // hidden
        QPushButton *totals; // hidden
    };

    // The pop-up menu of the grid, named after the window's menu.
    QMenu *menu() const { return m_menu; }

protected:
    ReportWindow(QStringList categories, QWidget *parent);
    // Called once the form is set up: connects the controls and builds the menu.
    void attach(const Controls &controls, const List &list, const QString &menuName);

    // The handlers, called by the windows' own routines.
    void initWindow();
    void runQuery();
    void fillGrid();
    void addTotals();
    void toggleDateRange();
    void showMenu(const QPoint &globalPos);
    void printGrid();
    void exportGrid();

    // Keeps the grid 16 pixels narrower and 90 pixels lower than the window.
    void resizeEvent(QResizeEvent *event) override;

private:
    QStringList m_categories;
    Controls m_controls{};
    List m_list{};
    QMenu *m_menu;
    db::Connection m_connection;
    // The rows of the last query, walked once by the fill.
    db::RowStream m_records;
};

} // namespace mireva
