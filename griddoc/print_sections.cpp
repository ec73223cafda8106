/*
 * Moves the print setup and the summary between memory and bytes, with one visitor per structure
 * fixing the field order for every pass. The print setup, which starts with the device settings,
 * is measured first so that its size can precede it, and the reader uses that size to skip a
 * longer tail. The summary has no size field, so its reader depends on every field being exactly
 * where the writer puts it.
 */
#include "griddoc/print_sections.h"

#include "griddoc/section_io.h"

namespace mireva::griddoc {

namespace {

template <class Io, class Device> void visitDevice(Io &io, Device &d)
{
    io.array(d.deviceName);
    io.u16(d.specVersion);
    io.u16(d.driverVersion);
    io.u16(d.size);
    io.u16(d.driverExtra);
    io.u32(d.fields);
    io.i16(d.orientation);
    io.i16(d.paperSize);
    io.i16(d.paperLength);
    io.i16(d.paperWidth);
    io.i16(d.scale);
    io.i16(d.copies);
    io.i16(d.defaultSource);
    io.i16(d.printQuality);
    // The first four members once more, as two DWORDs; on reading these win.
    auto pair = [](std::int16_t low, std::int16_t high) {
        // The cast to 16 unsigned bits stops a negative low half from spreading its sign into the
        // high one: (-1, 9) gives 0x0009FFFF.
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(low)) |
               static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16;
    };
    std::uint32_t first = pair(d.orientation, d.paperSize);
    std::uint32_t second = pair(d.paperLength, d.paperWidth);
    io.u32(first);
    io.u32(second);
    if constexpr (Io::mode == IoMode::Read) {
        // A first value of 0x00090001 gives orientation 1 and paper size 9, replacing what the
        // single fields above held.
        d.orientation = static_cast<std::int16_t>(first & 0xFFFF);
        d.paperSize = static_cast<std::int16_t>(first >> 16);
        d.paperLength = static_cast<std::int16_t>(second & 0xFFFF);
        d.paperWidth = static_cast<std::int16_t>(second >> 16);
    }
    io.i16(d.color);
    io.i16(d.duplex);
    io.i16(d.yResolution);
    io.i16(d.ttOption);
    io.i16(d.collate);
    io.array(d.formName);
    io.u16(d.logPixels);
    io.u32(d.bitsPerPel);
    io.u32(d.pelsWidth);
    io.u32(d.pelsHeight);
    io.u32(d.displayFlags);
    io.u32(d.displayFrequency);
}

template <class Io, class Print> void visitPrintSetup(Io &io, Print &p)
{
    visitDevice(io, p.device);
    for (auto &v : p.layout)
        io.u32(v);
    io.f64(p.layout7);
    io.f64(p.layout8);
    io.u32(p.layout9);
    io.u32(p.layout10);
    // Each text is followed directly by its own font. The texts vary in length, so the section has
    // no constant size.
    for (auto &item : p.pageTexts) {
        io.lengthText(item.text);
        io.font(item.font);
    }
    io.u32(p.useDefaultPrinter);
    io.u32(p.printFixedRows);
    io.u32(p.printFixedColumns);
    io.u32(p.printVirtualLines);
    io.u32(p.option1);
    io.u32(p.option2);
    io.paddedText(p.printerName, 128);
    io.paddedText(p.driverName, 128);
    io.paddedText(p.printerText3, 64);
    io.u32(p.option3);
    io.u16(p.option4);
    io.u32(p.option5);
    io.fieldText(p.printText1, 64);
    io.fieldText(p.printText2, 256);
    // The repeat ranges are stored in the order 1, 4, 2, 8, not by number.
    io.fieldText(p.repeatRange1, 64);
    io.fieldText(p.repeatRange4, 64);
    io.fieldText(p.repeatRange2, 64);
    io.fieldText(p.repeatRange8, 64);
    io.fieldText(p.printText3, 256);
    io.fieldText(p.printText4, 256);
    io.f64(p.scale);
}

template <class Io, class Sum> void visitSummary(Io &io, Sum &s)
{
    io.fieldText(s.organisation, 128);
    io.fieldText(s.title, 64);
    io.fieldText(s.author, 32);
    io.f64(s.date);
    io.fieldText(s.remark, 256);
    io.u32(s.value1);
    io.fieldText(s.shortText, 2);
    io.u32(s.value2);
    io.fieldText(s.text2, 32);
}

} // namespace

std::uint64_t printSetupSize(const PrintSetup &print)
{
    SizeIo io;
    visitPrintSetup(io, print);
    return io.counted();
}

void writePrintSetup(ByteWriter &w, const PrintSetup &print)
{
    w.u32(dword(printSetupSize(print)));
    WriteIo io(w);
    visitPrintSetup(io, print);
}

int readPrintSetup(ByteReader &r, PrintSetup &print)
{
    // The reset comes before the size test, so an empty section also clears the device settings,
    // while the other members keep their values.
    print.device = DeviceMode{};
    std::uint32_t declared = r.u32();
    if (declared == 0)
        return 1;
    ReadIo io(r);
    visitPrintSetup(io, print);
    // Bytes beyond the known fields are passed over; a smaller declared size skips nothing.
    if (declared > io.counted())
        r.skip(declared - io.counted());
    return 1;
}

void writeSummary(ByteWriter &w, const Summary &summary)
{
    WriteIo io(w);
    visitSummary(io, summary);
}

int readSummary(ByteReader &r, Summary &summary)
{
    ReadIo io(r);
    visitSummary(io, summary);
    return 1;
}

} // namespace mireva::griddoc
