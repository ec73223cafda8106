#pragma once

// What the print setup of a grid document means to the grid's printing. The document carries
// the printer settings (orientation, paper, scale) and the page layout values; the printing
// reads them as follows:
//   page layout values 1 to 4: left, top, right and bottom margins in tenths of a millimetre
//     (0 gives 15 mm);
//   page layout value 5: 1 fits the columns to the page width, 0 continues wide lists on
//     further pages;
//   the print scale value times the printer's scale (percent, when its field is set);
//   header and footer items: left, centre and right texts with their fonts; "&P" in a text is
//     the page number, "&N" the number of pages.

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <array>

namespace mireva {

namespace griddoc {
struct PrintSetup;
}

struct PageTextItem {
    QString text;
    QFont font;
};

struct PrintOptions {
    QPageLayout layout;
    double scale = 1;
    bool fitToWidth = false;
    bool gridLines = false;
    // Header left, centre, right, then footer left, centre, right.
    std::array<PageTextItem, 6> pageTexts;
};

PrintOptions printOptionsFromSetup(const griddoc::PrintSetup &setup);

// A page text with "&P" and "&N" replaced.
QString pageText(const QString &text, int page, int pageCount);

} // namespace mireva
