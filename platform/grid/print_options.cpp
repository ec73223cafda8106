/*
 * Translates the stored print setup of a grid document into the PrintOptions that printing uses.
 * Values that are missing or out of range are replaced by defaults or clamped here, so the caller
 * gets a usable layout and scale without checking them. pageText is separate, since page numbers
 * vary from page to page.
 */
#include "print_options.h"

#include "document_conversions.h"
#include "griddoc/print_setup.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace mireva {

namespace {

// Windows printer values.
constexpr std::int16_t kLandscape = 2;
constexpr std::int16_t kUserPaper = 256;
constexpr std::uint32_t kFieldScale = 0x10;
constexpr double kDefaultMarginMm = 15;

// A custom size of 2100 by 2970 gives 210 x 297 mm; one without both lengths, like an unlisted
// paper number, gives A4.
QPageSize pageSizeFromDevice(const griddoc::DeviceMode &device)
{
    switch (device.paperSize) {
    case 1:
        return QPageSize(QPageSize::Letter);
    case 5:
        return QPageSize(QPageSize::Legal);
    case 8:
        return QPageSize(QPageSize::A3);
    case 11:
        return QPageSize(QPageSize::A5);
    case 13:
        return QPageSize(QPageSize::B5);
    case kUserPaper:
        // Width and length in tenths of a millimetre.
        if (device.paperWidth > 0 && device.paperLength > 0)
            return QPageSize(QSizeF(device.paperWidth / 10.0, device.paperLength / 10.0),
                             QPageSize::Millimeter);
        break;
    default:
        break;
    }
    return QPageSize(QPageSize::A4);
}

// 250 gives 25 mm, 1000 still gives 100 mm, and 1001 gives the default.
double marginMm(std::uint32_t tenths)
{
    // More than 10 cm is taken as not meant.
    return tenths == 0 || tenths > 1000 ? kDefaultMarginMm : tenths / 10.0;
}

} // namespace

PrintOptions printOptionsFromSetup(const griddoc::PrintSetup &setup)
{
    PrintOptions options;
    const griddoc::DeviceMode &device = setup.device;
    const QMarginsF margins(marginMm(setup.layout[0]), marginMm(setup.layout[1]),
                            marginMm(setup.layout[2]), marginMm(setup.layout[3]));
    options.layout = QPageLayout(pageSizeFromDevice(device),
                                 device.orientation == kLandscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait,
                                 margins, QPageLayout::Millimeter);
    // A stored scale of 0.8 with a printer scale of 50 percent gives 0.4. NaN, infinity, zero and
    // negative values count as 1 before the product is clamped.
    double scale = std::isfinite(setup.scale) && setup.scale > 0 ? setup.scale : 1.0;
    if ((device.fields & kFieldScale) && device.scale > 0)
        scale *= device.scale / 100.0;
    options.scale = std::clamp(scale, 0.1, 4.0);
    options.fitToWidth = setup.layout[4] == 1;
    options.gridLines = setup.printVirtualLines != 0;
    // Entries correspond by index, so both arrays must keep the same order.
    for (std::size_t i = 0; i < options.pageTexts.size(); ++i) {
        options.pageTexts[i].text = textFromGbk(setup.pageTexts[i].text);
        options.pageTexts[i].font = fontFromLogFont(setup.pageTexts[i].font);
    }
    return options;
}

QString pageText(const QString &text, int page, int pageCount)
{
    // "&P / &N" on page 2 of 7 gives "2 / 7". The match is case-sensitive, so "&p" stays as it is.
    QString result = text;
    result.replace(QLatin1String("&P"), QString::number(page));
    result.replace(QLatin1String("&N"), QString::number(pageCount));
    return result;
}

} // namespace mireva
