// The print setup of a grid document as page layout, scale, fit to width and page texts.
#include "grid/print_options.h"
#include "griddoc/print_setup.h"

#include <QSizeF>

#include <gtest/gtest.h>

using namespace mireva;

TEST(PrintOptions, PaperOrientationMarginsAndScaleFromTheSetup)
{
    const struct {
        const char *what;
        // Paper 9 comes out as A4, 8 as A3 and 256 as a custom size from the width and length, in
        // tenths of a millimetre: 1000 by 1500 is 100 by 150 mm. With -1 throughout, the result is
        // A4 portrait.
        std::int16_t orientation, paper, paperWidth, paperLength, deviceScale;
        // The printer's own scale counts when bit 0x10 is set here. With it, 50 percent and the
        // setup's 0.8 multiply to 0.4; without it the 50 is ignored.
        std::uint32_t fields;
        // The first four values are the left, top, right and bottom margins, and 0 stands for the
        // default of 15 mm. The fifth switches fitting to the width on when it is 1; a 2 leaves it
        // off.
        std::array<std::uint32_t, 6> layout;
        // A negative scale cannot be used and gives 1.0. In the same case a left margin of 5000,
        // which is 500 mm and wider than the paper, falls back to 15 mm, and the unknown paper 77
        // to A4.
        double scale;
        QPageSize::PageSizeId size;
        QSizeF userSizeMm;
        QPageLayout::Orientation shownOrientation;
        QMarginsF margins;
        double shownScale;
        bool fit;
    } cases[] = {
        {"a new grid: A4 portrait, 15 mm",
         -1,
         -1,
         -1,
         -1,
         -1,
         0,
         {},
         1.0,
         QPageSize::A4,
         {},
         QPageLayout::Portrait,
         {15, 15, 15, 15},
         1.0,
         false},
        {"landscape A4 as the templates set it",
         2,
         9,
         -1,
         -1,
         -1,
         0x103,
         {},
         1.0,
         QPageSize::A4,
         {},
         QPageLayout::Landscape,
         {15, 15, 15, 15},
         1.0,
         false},
        {"A3, margins in tenths of a millimetre",
         1,
         8,
         -1,
         -1,
         -1,
         0x3,
         {100, 200, 50, 0},
         1.0,
         QPageSize::A3,
         {},
         QPageLayout::Portrait,
         {10, 20, 5, 15},
         1.0,
         false},
        {"user paper in tenths of a millimetre",
         1,
         256,
         1000,
         1500,
         -1,
         0x3,
         {},
         1.0,
         QPageSize::Custom,
         {100, 150},
         QPageLayout::Portrait,
         {15, 15, 15, 15},
         1.0,
         false},
        {"printer scale counts with its field",
         1,
         9,
         -1,
         -1,
         50,
         0x10,
         {0, 0, 0, 0, 1},
         0.8,
         QPageSize::A4,
         {},
         QPageLayout::Portrait,
         {15, 15, 15, 15},
         0.4,
         true},
        {"printer scale without its field is ignored",
         1,
         9,
         -1,
         -1,
         50,
         0,
         {},
         1.0,
         QPageSize::A4,
         {},
         QPageLayout::Portrait,
         {15, 15, 15, 15},
         1.0,
         false},
        {"unusable values fall back",
         1,
         77,
         -1,
         -1,
         -1,
         0,
         {5000, 0, 0, 0, 2},
         -3,
         QPageSize::A4,
         {},
         QPageLayout::Portrait,
         {15, 15, 15, 15},
         1.0,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new setup, so nothing set for one case reaches the next.
        griddoc::PrintSetup setup;
        setup.device.orientation = c.orientation;
        setup.device.paperSize = c.paper;
        setup.device.paperWidth = c.paperWidth;
        setup.device.paperLength = c.paperLength;
        setup.device.scale = c.deviceScale;
        setup.device.fields = c.fields;
        setup.layout = c.layout;
        setup.scale = c.scale;
        const PrintOptions options = printOptionsFromSetup(setup);
        EXPECT_EQ(options.layout.pageSize().id(), c.size);
        // The size in millimetres is compared for custom paper alone; the standard sizes are
        // settled by their id and leave that column of the table empty.
        if (c.size == QPageSize::Custom) {
            const QSizeF mm = options.layout.pageSize().size(QPageSize::Millimeter);
            EXPECT_NEAR(mm.width(), c.userSizeMm.width(), 0.5);
            EXPECT_NEAR(mm.height(), c.userSizeMm.height(), 0.5);
        }
        EXPECT_EQ(options.layout.orientation(), c.shownOrientation);
        // Margins are asked for in millimetres explicitly, so the comparison does not depend on
        // the unit the layout works in.
        const QMarginsF margins = options.layout.margins(QPageLayout::Millimeter);
        EXPECT_NEAR(margins.left(), c.margins.left(), 0.01);
        EXPECT_NEAR(margins.top(), c.margins.top(), 0.01);
        EXPECT_NEAR(margins.right(), c.margins.right(), 0.01);
        EXPECT_NEAR(margins.bottom(), c.margins.bottom(), 0.01);
        EXPECT_DOUBLE_EQ(options.scale, c.shownScale);
        EXPECT_EQ(options.fitToWidth, c.fit);
    }
}

TEST(PrintOptions, GridLinesAndPageTexts)
{
    griddoc::PrintSetup setup;
    setup.printVirtualLines = 1;
    // The setup holds GBK bytes; the options must hold the same four characters as a Unicode
    // string.
    setup.pageTexts[griddoc::kHeaderCenter].text = "\xc9\xcc\xc6\xb7\xbf\xe2\xb4\xe6"; // 商品库存
    setup.pageTexts[griddoc::kFooterRight].text = "&P/&N";
    const PrintOptions options = printOptionsFromSetup(setup);
    EXPECT_TRUE(options.gridLines);
    EXPECT_EQ(options.pageTexts[griddoc::kHeaderCenter].text, QStringLiteral("商品库存"));
    // The options keep the placeholders, because page number and total are not known until the
    // pages are planned; `pageText` fills them in for page 2 of 7.
    EXPECT_EQ(pageText(options.pageTexts[griddoc::kFooterRight].text, 2, 7), QStringLiteral("2/7"));
    EXPECT_FALSE(printOptionsFromSetup(griddoc::PrintSetup{}).gridLines);
}
