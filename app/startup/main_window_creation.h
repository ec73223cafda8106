#pragma once

namespace mireva {

class MainWindow;

// The main window's created handler: runs the login, then opens the account set, loads the grid
// templates, writes the captions and fills the lists. Leaves the window alone when the login was
// not completed.
void runMainWindowCreation(MainWindow &window);

} // namespace mireva
