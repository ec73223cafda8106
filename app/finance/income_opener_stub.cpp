// Placeholder until the window exists.
#include "main/window_openers.h"

namespace mireva {

void OpenIncomeListWindow(MainWindow &) {}

} // namespace mireva
