#pragma once

// A paint device that records, page by page, the texts painted on it and the outlines drawn,
// so a test can see what a printout holds without a printer.

#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <memory>
#include <vector>

struct RecordedPage {
    QStringList texts;
    QList<QLineF> baselines; // of each text, from its start to its end, in device pixels
    int outlines = 0;        // rectangles drawn without a fill
    int lines = 0;
};

class RecordingDevice : public QPaintDevice {
public:
    // An A4 page at the given resolution.
    explicit RecordingDevice(int dpi = 96);
    ~RecordingDevice() override;

    QPaintEngine *paintEngine() const override;
    // Starts the next page.
    void newPage() { m_pages.emplace_back(); }
    const std::vector<RecordedPage> &pages() const { return m_pages; }
    // Every text of a page in painting order, joined by "|".
    QString pageText(std::size_t page) const { return m_pages.at(page).texts.join(u'|'); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
    std::vector<RecordedPage> m_pages{1};
    int m_dpi;
};
