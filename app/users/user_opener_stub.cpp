// Placeholder until the window exists.
#include "main/window_openers.h"

namespace mireva {

void OpenPasswordWindow(MainWindow &) {}
void OpenUserWindow(MainWindow &) {}

} // namespace mireva
