#pragma once

namespace mireva {

// The program's version, shown in the main window's caption and the about window, and compared
// with the version the maker announces.
inline constexpr const char *kProgramVersion = "3.01";

} // namespace mireva
