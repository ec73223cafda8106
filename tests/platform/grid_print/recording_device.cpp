/*
 * Notes down what a QPainter draws, so that a test can compare texts, baselines and counts of
 * lines and outlines instead of pixels. QPainter asks the device for its engine and its metrics
 * and then hands each drawing operation to the engine, which writes into the last page of the
 * device's page list. newPage() therefore has to be called between pages: whatever is drawn goes
 * to the page added last. The list starts with one page, so the first needs no call.
 */
#include "recording_device.h"

class RecordingDevice::Engine : public QPaintEngine {
public:
    explicit Engine(std::vector<RecordedPage> &pages)
        : QPaintEngine(QPaintEngine::AllFeatures), m_pages(pages)
    {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        // The painter hands over only what changed, marked by the dirty flags, so the brush style
        // is remembered here for the rectangles that come later.
        if (state.state() & QPaintEngine::DirtyBrush)
            m_brush = state.brush().style();
    }
    // Pixmaps, paths and polygons are accepted and leave no record.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    // One drawn text may come as several items (one per script); pieces that continue on
    // the same baseline join again.
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        // Mapped through the painter's transform, so that baselines are in device pixels even when
        // the painter is scaled or moved.
        const QPointF start = state->transform().map(at);
        const QPointF end = state->transform().map(at + QPointF(item.width(), 0));
        RecordedPage &page = m_pages.back();
        // Joined only when the new piece starts exactly where the last one ended; a gap begins a
        // new text.
        if (!page.texts.isEmpty() && page.baselines.last().p2() == start) {
            page.texts.last() += item.text();
            page.baselines.last().setP2(end);
        } else {
            page.texts << item.text();
            page.baselines << QLineF(start, end);
        }
    }
    void drawRects(const QRectF *, int count) override
    {
        // A rectangle with a brush is a filled area and is not counted as an outline.
        if (m_brush == Qt::NoBrush)
            m_pages.back().outlines += count;
    }
    void drawRects(const QRect *, int count) override
    {
        if (m_brush == Qt::NoBrush)
            m_pages.back().outlines += count;
    }
    void drawLines(const QLineF *, int count) override { m_pages.back().lines += count; }
    void drawLines(const QLine *, int count) override { m_pages.back().lines += count; }
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    std::vector<RecordedPage> &m_pages;
    Qt::BrushStyle m_brush = Qt::NoBrush;
};

// The engine is created before m_pages, which is declared after it. That works because the
// engine's constructor only binds the reference and does not touch the pages.
RecordingDevice::RecordingDevice(int dpi) : m_engine(std::make_unique<Engine>(m_pages)), m_dpi(dpi)
{}

// Defined here because unique_ptr needs the complete Engine to delete it, and the header only
// declares that class.
RecordingDevice::~RecordingDevice() = default;

QPaintEngine *RecordingDevice::paintEngine() const
{
    return m_engine.get();
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        // Multiplied before the integer division to keep precision: at 96 dpi the width is 201600
        // / 254 = 793 pixels, and the height below is 285120 / 254 = 1122.
        return m_dpi * 210 * 10 / 254;
    case PdmHeight:
        return m_dpi * 297 * 10 / 254;
    case PdmWidthMM:
        return 210;
    case PdmHeightMM:
        return 297;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}
