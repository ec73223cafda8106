#pragma once

// The pages of a print preview in a scrolled view: one page a row, two facing pages, or an
// overview of many small ones. Only the pages in sight are painted; a few of them are kept as
// pictures for scrolling, and those are given up once out of sight.

#include "preview_sheet.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <vector>

namespace mireva {

class PreviewView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Paints page `index` (from 0) in paper coordinates, points with the paper's top-left
    // corner at the origin.
    using PagePainter = std::function<void(QPainter &painter, int index)>;

    enum class Fit { None, Width, Page };
    enum class Mode { Single, Facing, Overview };

    explicit PreviewView(QWidget *parent = nullptr);

    // Shows `count` pages of paper `paperPoints` large; the current page stays where it can.
    void setPages(int count, const QSizeF &paperPoints, PagePainter paint);
    int pageCount() const { return m_count; }

    // Pages count from 1 here, as the preview shows them.
    int currentPage() const { return m_current + 1; }
    // Scrolls the page's row to the top of the view.
    void setCurrentPage(int page);

    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    // 1 shows the paper at its real size; setting a zoom ends fitting.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);

    // Pages painted since the pages were set, and pages held as pictures now.
    int paintedPages() const { return m_painted; }
    int keptPages() const { return int(m_kept.size()); }

signals:
    void currentPageChanged(int page);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Kept {
        int index;
        QImage picture;
    };

    // Lays the pages out for the zoom, the mode and the view's size, keeping the current
    // page's place in sight.
    void layOut();
    void applyZoom(double zoom);
    void updateScrollBars();
    void followScroll();
    const QImage *picture(int index, const QRect &rect);
    void paintPage(QPainter &painter, int index, const QRect &rect);
    int columnsFor(const QSize &page) const;

    int m_count = 0;
    QSizeF m_paper; // points
    PagePainter m_paint;
    int m_current = 0;
    Fit m_fit = Fit::Page;
    Mode m_mode = Mode::Single;
    double m_zoom = 1;
    PreviewSheet m_sheet;
    int m_painted = 0;
    // While the view scrolls to a page set from outside, the scrolling does not choose one.
    bool m_placing = false;
    // Least recently shown first.
    std::vector<Kept> m_kept;
    std::size_t m_inSight = 0;
};

} // namespace mireva
