// Placeholder until the window exists.
#include "main/window_openers.h"

namespace mireva {

void OpenBackupWindow(MainWindow &) {}

} // namespace mireva
