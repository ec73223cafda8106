#pragma once

#include "ui/window_loading.h"

namespace Ui {
class AboutWindow;
}

namespace mireva {

// The "关于" window: the program's name and version and the maker's home page.
class AboutWindow : public Window {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);
    ~AboutWindow() override;

    // InitAboutWindow: appends the version to the first line.
    void onCreated() override;

    Ui::AboutWindow *const ui;
};

// A press on the address label: opens the home page (http or https only).
void OpenHomePageFromAbout();

} // namespace mireva
