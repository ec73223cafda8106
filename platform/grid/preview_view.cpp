/*
 * Shows the pages of a PreviewSheet in a scrolled viewport and paints those in sight. A change of
 * pages, fit, zoom, mode or view size ends in layOut, which settles the zoom, replaces m_sheet,
 * sets the scroll bars and puts the view back at its place in the current row. Scrolling runs the
 * other way: followScroll takes the current page from the scroll position, unless m_placing says
 * that the view itself is moving the bars. paintEvent asks m_sheet which pages meet the exposed
 * area, and paintPage draws them from the pictures kept in m_kept or straight into the view.
 */
#include "preview_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <limits>

namespace mireva {

namespace {

constexpr int kGap = 10;
// Steps multiply, so a step out undoes a step in (1 to 1.1 and back), except where the limits
// below cut one short.
constexpr double kZoomStep = 1.1;
constexpr double kMinZoom = 0.01;
constexpr double kMaxZoom = 10;
// The overview's pages are at least this wide.
constexpr int kOverviewPageWidth = 120;
// Pictures of pages kept for scrolling, those in sight and a few more; larger pages are
// painted straight into the view.
constexpr qint64 kKeptBytes = 48 * 1024 * 1024;
constexpr std::size_t kKeptOutOfSight = 8;

qint64 bytesOf(const QImage &image)
{
    return image.sizeInBytes();
}

} // namespace

PreviewView::PreviewView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Shown at all times: a bar that came and went with the sheet's height would change the view's
    // width, and with it the zoom of a width fit, which sets that height.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    m_sheet.gap = kGap;
}

void PreviewView::setPages(int count, const QSizeF &paperPoints, PagePainter paint)
{
    m_count = std::max(0, count);
    m_paper = paperPoints;
    m_paint = std::move(paint);
    // Pictures are found by page index alone, so those of the earlier pages would pass for the new
    // ones.
    m_kept.clear();
    m_painted = 0;
    m_current = std::clamp(m_current, 0, std::max(0, m_count - 1));
    layOut();
    emit currentPageChanged(currentPage());
}

void PreviewView::setCurrentPage(int page)
{
    if (m_count == 0)
        return;
    m_current = std::clamp(page - 1, 0, m_count - 1);
    const qint64 top = m_sheet.rowTop(m_sheet.rowOf(m_current)) - m_sheet.gap;
    // Near the end the bar stops before the row reaches the top, and the middle of the view may
    // lie in another row; followScroll would then replace the page just set.
    m_placing = true;
    verticalScrollBar()->setValue(int(std::min<qint64>(top, verticalScrollBar()->maximum())));
    m_placing = false;
    emit currentPageChanged(currentPage());
}

// An overview ignores the fit in layOut; it takes effect once the mode is left.
void PreviewView::setFit(Fit fit)
{
    m_fit = fit;
    layOut();
}

void PreviewView::setZoom(double zoom)
{
    // Without this, layOut would overwrite the zoom with the fitted one.
    m_fit = Fit::None;
    applyZoom(zoom);
}

void PreviewView::zoomIn()
{
    setZoom(m_zoom * kZoomStep);
}

void PreviewView::zoomOut()
{
    setZoom(m_zoom / kZoomStep);
}

void PreviewView::setMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::Overview) {
        // About a square of pages, as far as the view's width allows.
        const QSizeF paper = m_paper * (logicalDpiX() / 72.0);
        // For 30 pages the root is 5.5, so 6 columns are aimed at. The zoom is then raised until a
        // page is kOverviewPageWidth wide, but not beyond the one that shows a whole page.
        const int side = std::max(1, int(std::ceil(std::sqrt(double(std::max(1, m_count))))));
        double zoom = fitWidthZoom(paper, side, kGap, viewport()->size());
        if (paper.width() > 0)
            zoom = std::max(zoom, kOverviewPageWidth / paper.width());
        m_fit = Fit::None;
        m_zoom = std::clamp(std::min(zoom, fitPageZoom(paper, 1, kGap, viewport()->size())),
                            kMinZoom, kMaxZoom);
    } else if (m_fit == Fit::None) {
        m_fit = Fit::Page;
    }
    layOut();
}

void PreviewView::applyZoom(double zoom)
{
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    layOut();
}

int PreviewView::columnsFor(const QSize &page) const
{
    switch (m_mode) {
    case Mode::Single:
        return 1;
    case Mode::Facing:
        return 2;
    case Mode::Overview:
        break;
    }
    // A view 1000 wide with pages of 120 gives 990 / 130 = 7 columns, which take 920 with their
    // gaps. The page's width must be at least 1, as layOut ensures.
    return std::max(1, (viewport()->width() - kGap) / (page.width() + kGap));
}

void PreviewView::layOut()
{
    const QSizeF paper = m_paper * (logicalDpiX() / 72.0);
    const QSize view = viewport()->size();
    const int facing = m_mode == Mode::Facing ? 2 : 1;
    if (m_mode != Mode::Overview && m_fit == Fit::Width)
        m_zoom = fitWidthZoom(paper, facing, kGap, view);
    else if (m_mode != Mode::Overview && m_fit == Fit::Page)
        m_zoom = fitPageZoom(paper, facing, kGap, view);
    m_zoom = std::clamp(m_zoom, kMinZoom, kMaxZoom);

    // Where the view is within the current page's row, to keep it there.
    const qint64 oldPitch = std::max(1, m_sheet.page.height() + m_sheet.gap);
    const qint64 oldTop = m_sheet.rowTop(m_sheet.rowOf(m_current)) - m_sheet.gap;
    // Measured on the old sheet, before it is replaced, as a share of a row and its gap. With a
    // pitch of 810, row 1 starts at 810 and a bar at 1215 gives 0.5; if the pitch becomes 410, the
    // bar goes to 410 + 205 = 615.
    const double within = m_sheet.pageCount > 0
                              ? double(verticalScrollBar()->value() - oldTop) / double(oldPitch)
                              : 0;

    PreviewSheet sheet;
    sheet.pageCount = m_count;
    sheet.gap = kGap;
    sheet.page = QSize(std::max(1, int(std::lround(paper.width() * m_zoom))),
                       std::max(1, int(std::lround(paper.height() * m_zoom))));
    sheet.columns = columnsFor(sheet.page);
    sheet.viewWidth = view.width();
    if (sheet.page != m_sheet.page)
        m_kept.clear();
    m_sheet = sheet;
    // Set before the ranges too, since a shrinking range moves the bar's value and so reaches
    // scrollContentsBy.
    m_placing = true;
    updateScrollBars();
    const qint64 top = m_sheet.rowTop(m_sheet.rowOf(m_current)) - m_sheet.gap;
    const qint64 pitch = m_sheet.page.height() + m_sheet.gap;
    verticalScrollBar()->setValue(int(
        std::clamp<qint64>(top + qint64(std::lround(std::clamp(within, 0.0, 1.0) * double(pitch))),
                           0, verticalScrollBar()->maximum())));
    m_placing = false;
    viewport()->update();
    emit zoomChanged(m_zoom);
}

void PreviewView::updateScrollBars()
{
    const QSize view = viewport()->size();
    const auto range = [](qint64 content, int shown) {
        // The sheet's height is 64-bit and may exceed what a scroll bar's int can hold.
        return int(std::clamp<qint64>(content - shown, 0, std::numeric_limits<int>::max()));
    };
    verticalScrollBar()->setRange(0, range(m_sheet.height(), view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
    horizontalScrollBar()->setRange(0, range(m_sheet.width(), view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 20));
}

void PreviewView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOut();
}

void PreviewView::scrollContentsBy(int, int)
{
    viewport()->update();
    if (!m_placing)
        followScroll();
}

void PreviewView::followScroll()
{
    if (m_count == 0)
        return;
    const qint64 middle = qint64(verticalScrollBar()->value()) + viewport()->height() / 2;
    const int row = m_sheet.rowAt(middle);
    // Staying in the row keeps the page chosen there, such as the right one of two facing pages. A
    // new row gives its first page: row 3 of two columns is index 6, page 7.
    if (row < 0 || row == m_sheet.rowOf(m_current))
        return;
    m_current = std::min(m_count - 1, row * std::max(1, m_sheet.columns));
    emit currentPageChanged(currentPage());
}

void PreviewView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (m_count == 0 || !m_paint)
        return;
    const qint64 x = horizontalScrollBar()->value();
    const qint64 y = verticalScrollBar()->value();
    const QRect area = event->rect();
    const auto [first, last] = m_sheet.pagesBetween(y + area.top(), y + area.bottom());
    // Counted over the whole viewport, as the exposed area may be a thin strip and picture must
    // make room for everything on screen.
    const auto [firstInSight, lastInSight] = m_sheet.pagesBetween(y, y + viewport()->height() - 1);
    m_inSight = std::size_t(std::max(0, lastInSight - firstInSight + 1));
    for (int i = first; i <= last; ++i) {
        const QRect page = m_sheet.pageRect(i);
        const QRect shown(int(page.left() - x), int(page.top() - y), page.width(), page.height());
        if (!shown.intersects(area))
            continue;
        painter.fillRect(shown.translated(3, 3), palette().color(QPalette::Shadow));
        paintPage(painter, i, shown);
    }
}

void PreviewView::paintPage(QPainter &painter, int index, const QRect &rect)
{
    if (const QImage *image = picture(index, rect)) {
        painter.drawImage(rect.topLeft(), *image);
        return;
    }
    // Too large to keep: painted where it shows.
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, Qt::white);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / m_paper.width(), rect.height() / m_paper.height());
    m_paint(painter, index);
    painter.restore();
    ++m_painted;
}

// Returns the kept picture of a page, painting it first if there is none, or null when it would be
// too large. The pointer holds until the next call, which may reorder or drop entries.
const QImage *PreviewView::picture(int index, const QRect &rect)
{
    const auto found = std::find_if(m_kept.begin(), m_kept.end(),
                                    [index](const Kept &k) { return k.index == index; });
    if (found != m_kept.end()) {
        // Moves the picture to the end, as the front is dropped first: a b c d becomes a c d b
        // when b is shown.
        std::rotate(found, found + 1, m_kept.end());
        return &m_kept.back().picture;
    }
    const double ratio = viewport()->devicePixelRatioF();
    const QSize pixels(int(std::ceil(rect.width() * ratio)), int(std::ceil(rect.height() * ratio)));
    // A picture may take a quarter of the budget, 12 MiB at 4 bytes a pixel: 1536 x 2048 is just
    // kept.
    if (qint64(pixels.width()) * pixels.height() * 4 > kKeptBytes / 4 || m_paper.isEmpty())
        return nullptr;

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(rect.width() / m_paper.width(), rect.height() / m_paper.height());
        m_paint(painter, index);
    }
    ++m_painted;

    qint64 bytes = bytesOf(image);
    for (const Kept &k : m_kept)
        bytes += bytesOf(k.picture);
    std::size_t drop = 0;
    // With 3 pages in sight at most 10 older pictures stay, 11 with the new one. The byte limit
    // may drop even pages in sight, which are then painted again when next needed.
    while (drop < m_kept.size() &&
           (bytes > kKeptBytes || m_kept.size() - drop >= m_inSight + kKeptOutOfSight)) {
        bytes -= bytesOf(m_kept[drop].picture);
        ++drop;
    }
    m_kept.erase(m_kept.begin(), m_kept.begin() + std::ptrdiff_t(drop));
    m_kept.push_back({index, std::move(image)});
    return &m_kept.back().picture;
}

} // namespace mireva
