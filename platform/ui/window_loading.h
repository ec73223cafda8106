#pragma once

#include <QDialog>

namespace mireva {

// A window with a "created" handler: the load runs it after the window has its parent and before
// the window is shown. The handler may close the window; the load then shows nothing.
class CreatedHandler {
public:
    virtual ~CreatedHandler() = default;
    virtual void onCreated() {}
};

// Base of the program's dialog windows. Unlike a plain QDialog, Enter does not press a default
// button and Escape does not close the window: a window closes by its close button or its own
// code, and Enter is left to the window's key handlers.
class Window : public QDialog, public CreatedHandler {
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// Loads a window modally over parent: sets the parent, runs the created handler, then runs the
// window's modal loop. Returns when the window is gone; the window is destroyed by then (the load
// takes ownership). The result is the dialog's result code (QDialog::Rejected when the window
// was closed in its created handler or destroyed from outside).
//
// Tests drive a modal window from inside its loop: queue the actions before the load, e.g.
// QTimer::singleShot(0, ...) (it runs once the window's loop is running, with the window as
// QApplication::activeModalWidget()), or actOnNextModal() of ui/modal_driver.h, and end them by
// closing the window (close(), done(), or a click on its close button).
int loadModal(QDialog *window, QWidget *parent);

// Loads a window without a modal loop: sets the parent (none for a top-level window), runs the
// created handler (when the window is a CreatedHandler) and shows the window. The window deletes
// itself when closed. Returns false when the window was closed during its created handler, in
// which case it is gone and was never shown.
bool loadModeless(QWidget *window, QWidget *parent = nullptr);

} // namespace mireva
