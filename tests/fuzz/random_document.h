#pragma once

// Builds a document model from fuzz input, so that the writer meets every combination of
// field values: what it writes must read back and write the same bytes again.

#include <fuzzer/FuzzedDataProvider.h>

#include "griddoc/document.h"

namespace mireva::griddoc::fuzz {

// Fields that a read resets by design (a cell's user data, the drawing flag, system-colour
// words in colours C and D) hold what a read gives, and texts hold no NUL.
Document randomDocument(FuzzedDataProvider &input);

} // namespace mireva::griddoc::fuzz
