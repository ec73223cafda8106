#pragma once

#include <QIcon>
#include <QPixmap>

namespace mireva {

// The pictures of the main window, drawn at run time.

// One of the navigation bar's thirteen 16 x 16 icons (0 to 12); a null icon for other indexes.
QIcon navigationIcon(int index);
// The status bar's 10 x 11 icon.
QPixmap statusBarIcon();

} // namespace mireva
