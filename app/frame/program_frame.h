#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace mireva {

namespace db {
class Connection;
}

// What the windows and pages ask of the program's main window.
class ProgramFrame {
public:
    // The window that modal windows and messages open over.
    virtual QWidget *frameWindow() = 0;
    // The connection to the account set, opened after the login.
    virtual db::Connection &connection() = 0;
    // The four parts of the status bar (0 to 3); other parts are ignored.
    virtual void setStatusPart(int part, const QString &text) = 0;
    // The categories of the stock list, listed as items of the navigation bar's stock and sales
    // groups; categories() gives them back in the bar's order.
    virtual void setCategories(const QStringList &categories) = 0;
    virtual QStringList categories() const = 0;
    // The account set changed under the lists (a restore): every page reads its list again.
    virtual void refreshPages() = 0;

protected:
    ~ProgramFrame() = default;
};

} // namespace mireva
