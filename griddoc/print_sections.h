#pragma once

// The print setup section and the summary section.

#include <cstdint>

#include "griddoc/byte_io.h"
#include "griddoc/print_setup.h"

namespace mireva::griddoc {

// The declared size of the print setup: the bytes after its size field.
std::uint64_t printSetupSize(const PrintSetup &print);
// Writes the declared size and the section.
void writePrintSetup(ByteWriter &w, const PrintSetup &print);
// Resets the device settings, then reads the section; gives 1.
int readPrintSetup(ByteReader &r, PrintSetup &print);

void writeSummary(ByteWriter &w, const Summary &summary);
// Gives 1.
int readSummary(ByteReader &r, Summary &summary);

} // namespace mireva::griddoc
