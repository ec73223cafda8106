#pragma once

#include <QIcon>

namespace mireva {

// The red arrow of the button that opens the product picker, at 16, 32 and 48 pixels.
QIcon pickerArrowIcon();

} // namespace mireva
