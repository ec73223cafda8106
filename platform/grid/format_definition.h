#pragma once

#include "text_format.h"

#include <QString>
#include <optional>

namespace mireva {

// The format definition text that a grid document carries for a cell: the general format is
// the empty text, a numeric one reads <format datatype="numeric" displayminus="1" decimal="2"/>.
QString formatDefinitionText(const TextFormat &format);

// The format of a definition text; nullopt for a text that is not one (the cell then keeps
// the general format).
std::optional<TextFormat> textFormatFromDefinition(const QString &text);

} // namespace mireva
