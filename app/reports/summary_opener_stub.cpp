// Placeholder until the window exists.
#include "main/window_openers.h"

namespace mireva {

void OpenSummaryWindow(MainWindow &) {}
void OpenPurchaseDetailWindow(MainWindow &) {}

} // namespace mireva
