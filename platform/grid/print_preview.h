#pragma once

// The print preview window of a grid: its pages as the grid's print setup lays them out, laid
// out at once and painted only when looked at, with the tool bar to page, zoom, turn the paper,
// set the page up and print.

#include "grid_print.h"

#include <QDialog>
#include <QPrinter>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;

namespace mireva {

class Grid;
class PreviewView;

class PrintPreview : public QDialog {
    Q_OBJECT

public:
    PrintPreview(const Grid &grid, QWidget *parent = nullptr);
    ~PrintPreview() override;

    int pageCount() const;
    PreviewView &view() { return *m_view; }
    QPrinter &printer() { return m_printer; }

    // Prints every page on the printer as it is set up now, with the progress of a long print;
    // the number of pages printed.
    int print();

private:
    void makeActions();
    QToolBar *makeToolBar();
    // Lays the pages out anew for the printer's page layout.
    void layOutPages();
    void showPage(int page);
    void showZoom(double zoom);
    void choosePrinterAndPrint();
    void setUpPage();
    void zoomTyped();

    const Grid &m_grid;
    QPrinter m_printer{QPrinter::HighResolution};
    // Measured once for every paper and the print.
    ColumnNeeds m_needs;
    std::unique_ptr<GridPages> m_pages;
    PreviewView *m_view = nullptr;
    QLineEdit *m_pageNumber = nullptr;
    QLabel *m_pageTotal = nullptr;
    QComboBox *m_zoom = nullptr;
    struct Actions;
    std::unique_ptr<Actions> m_actions;
};

} // namespace mireva
