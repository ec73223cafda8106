#pragma once

#include <QString>

namespace mireva {

class MainWindow;

// Points the main window's arrow at the lot list while a message tells the user to choose a lot
// there; the arrow goes away with the message.
void showMessagePointingAtLots(MainWindow &w, const QString &message);

} // namespace mireva
