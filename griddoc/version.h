#pragma once

#include <string_view>

namespace mireva::griddoc {

// A version text as a number, from its leading characters: optional blanks and sign, digits
// with one decimal point ("04.03" is 4.03); 0 when there are no digits.
double versionNumber(std::string_view text);

// True when `held` is numerically greater than `given`.
bool isVersionNewer(std::string_view held, std::string_view given);

} // namespace mireva::griddoc
