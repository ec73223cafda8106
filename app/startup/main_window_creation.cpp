#include "startup/main_window_creation.h"

namespace mireva {

void runMainWindowCreation(MainWindow &window)
{
    (void)window;
}

} // namespace mireva
