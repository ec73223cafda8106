/*
 * Shows the address from the settings on a label that opens it. The constructor sets up the
 * controls; the version text waits for onCreated().
 */
#include "main/about_window.h"
#include "program/version.h"

#include "program/settings.h"
#include "ui/desktop.h"
#include "ui_about_window.h"

namespace mireva {

AboutWindow::AboutWindow(QWidget *parent) : Window(parent), ui(new Ui::AboutWindow)
{
    ui->setupUi(this);
    move(50, 50);
    ui->标签4->setText(settings().homePageUrl);
    connect(ui->标签4, &ClickLabel::leftButtonDown, this, [] { OpenHomePageFromAbout(); });
    // CloseAboutWindow
    connect(ui->按钮1, &QPushButton::clicked, this, &QDialog::reject);
}

AboutWindow::~AboutWindow()
{
    delete ui;
}

void AboutWindow::onCreated()
{
    // Appends to the label's present text, so a second call would add the version again.
    ui->标签1->setText(ui->标签1->text() + QLatin1String(kProgramVersion));
}

void OpenHomePageFromAbout()
{
    openWebAddress(settings().homePageUrl);
}

} // namespace mireva
