// Placeholder until the window exists.
#include "main/window_openers.h"

namespace mireva {

void OpenMonthlyChartWindow(MainWindow &) {}
void OpenDailyChartWindow(MainWindow &) {}

} // namespace mireva
