#pragma once

namespace mireva {

class MainWindow;

// The main window's created handler: runs the login, then opens the account set, loads the grid
// templates, writes the captions and fills the lists. Leaves the window alone when the login was
// not completed.
void runMainWindowCreation(MainWindow &window);

// The steps of runMainWindowCreation() after a completed login, up to the painted window with
// its filled stock list. False when the window went away meanwhile.
bool openMainWindowLists(MainWindow &window);

} // namespace mireva
