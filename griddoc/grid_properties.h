#pragma once

// The grid properties section: dimensions, sizes, identifiers, options, default cells, the
// password field, tree columns, sort entries, bindings, connections, default setting, formula
// name lists, images, object lists, freeze and copy options.

#include <cstdint>
#include <string_view>

#include "griddoc/byte_io.h"
#include "griddoc/document.h"
#include "griddoc/limits.h"

namespace mireva::griddoc {

// The declared size: the bytes a reader counts (tree columns and everything from the formula
// name lists on are not counted).
std::uint64_t gridPropertiesSize(const Document &doc);

// Writes the declared size and the section. The password field holds the digest of
// doc.password.
void writeGridProperties(ByteWriter &w, const Document &doc, ElementBudget &budget);

// Reads the section into `doc`, whose password is the one the document must match. Fields
// gated by a version are read only when `version` is newer. Gives 1, or -2 on a password
// mismatch.
int readGridProperties(ByteReader &r, Document &doc, std::string_view version,
                       ElementBudget &budget);

} // namespace mireva::griddoc
