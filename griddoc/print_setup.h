#pragma once

// Print setup and document summary. Texts are GBK bytes; fields with a width hold at most
// width - 1 bytes (longer ones are cut when written and read).

#include <array>
#include <cstdint>
#include <string>

#include "griddoc/font.h"

namespace mireva::griddoc {

// The printer device settings that the document carries (Windows DEVMODE members). The
// defaults are the unset state that every read of the print setup starts from.
struct DeviceMode {
    std::array<std::uint8_t, 32> deviceName{};
    std::uint16_t specVersion = 0;
    std::uint16_t driverVersion = 0;
    std::uint16_t size = 0;
    std::uint16_t driverExtra = 0;
    std::uint32_t fields = 0;
    std::int16_t orientation = -1;
    std::int16_t paperSize = -1; // 256: user paper
    std::int16_t paperLength = -1;
    std::int16_t paperWidth = -1;
    std::int16_t scale = -1;
    std::int16_t copies = -1;
    std::int16_t defaultSource = -1;
    std::int16_t printQuality = -1;
    std::int16_t color = -1;
    std::int16_t duplex = -1;
    std::int16_t yResolution = 0;
    std::int16_t ttOption = -1;
    std::int16_t collate = 1;
    std::array<std::uint8_t, 32> formName{};
    std::uint16_t logPixels = 0;
    std::uint32_t bitsPerPel = 0;
    std::uint32_t pelsWidth = 0;
    std::uint32_t pelsHeight = 0;
    std::uint32_t displayFlags = 0;
    std::uint32_t displayFrequency = 0;
    bool operator==(const DeviceMode &) const = default;
};

struct PageText {
    std::string text;
    Font font = defaultFont();
    bool operator==(const PageText &) const = default;
};

enum PageTextIndex : std::size_t {
    kHeaderLeft,
    kHeaderCenter,
    kHeaderRight,
    kFooterLeft,
    kFooterCenter,
    kFooterRight,
};

struct PrintSetup {
    DeviceMode device;
    std::array<std::uint32_t, 6> layout{}; // page layout values 1 to 6
    double layout7 = 0;
    double layout8 = 0;
    std::uint32_t layout9 = 0;
    std::uint32_t layout10 = 0;
    std::array<PageText, 6> pageTexts{}; // by PageTextIndex
    std::uint32_t useDefaultPrinter = 0;
    std::uint32_t printFixedRows = 0;
    std::uint32_t printFixedColumns = 0;
    std::uint32_t printVirtualLines = 0;
    std::uint32_t option1 = 0;
    std::uint32_t option2 = 0;
    std::string printerName;  // width 128
    std::string driverName;   // width 128
    std::string printerText3; // width 64
    std::uint32_t option3 = 0;
    std::uint16_t option4 = 1;
    std::uint32_t option5 = 0;
    std::string printText1;   // width 64
    std::string printText2;   // width 256
    std::string repeatRange1; // width 64 each, by repeat range type
    std::string repeatRange4;
    std::string repeatRange2;
    std::string repeatRange8;
    std::string printText3; // width 256
    std::string printText4; // width 256
    double scale = 1.0;
    bool operator==(const PrintSetup &) const = default;
};

// 2008-07-20 as an OLE automation date.
inline constexpr double kNewSummaryDate = 39649.0;

struct Summary {
    std::string organisation;               // width 128
    std::string title = "DiDaGrid Control"; // width 64
    std::string author;                     // width 32
    double date = kNewSummaryDate;
    std::string remark; // width 256
    std::uint32_t value1 = 0;
    std::string shortText; // width 2: at most one byte
    std::uint32_t value2 = 0;
    std::string text2; // width 32
    bool operator==(const Summary &) const = default;
};

} // namespace mireva::griddoc
