#pragma once

class QWidget;

namespace mireva {

class MainWindow;
class ProgramFrame;
class SalesPage;
class StockPage;

// The program's main window with its two pages, as buildProgram() put them together. The
// window owns the pages; `frame` is the window's side towards the windows and pages.
struct ProgramWindows {
    MainWindow *main = nullptr;
    QWidget *window = nullptr;
    ProgramFrame *frame = nullptr;
    StockPage *stock = nullptr;
    SalesPage *sales = nullptr;
};

// The one place that knows every folder: builds the main window and its pages, fills in the
// navigation bar's openers and connects the pages' requests to the windows they open. Nothing
// of the program's start runs yet: loading the window runs runMainWindowCreation().
ProgramWindows buildProgram();

// A left button press on any part of the main window's status bar opens the home page; the
// window's destruction runs MainWindowDestroyed(). The created handler connects them.
void ConnectMainWindowWebLinks(const ProgramWindows &program);

// The main window's created handler: runs the login, then opens the account set, loads the grid
// templates, writes the captions and fills the lists. Leaves the window alone when the login was
// not completed.
void runMainWindowCreation(const ProgramWindows &program);

// The steps of runMainWindowCreation() after a completed login, up to the painted window with
// its filled stock list. False when the window went away meanwhile.
bool openMainWindowLists(const ProgramWindows &program);

} // namespace mireva
