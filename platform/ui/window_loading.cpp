#include "ui/window_loading.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

namespace mireva {

Window::Window(QWidget *parent) : QDialog(parent) {}

void Window::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        QWidget::keyPressEvent(event); // skips the dialog's default button and Escape closing
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

namespace {

// Gives the window its parent, runs its created handler and tells whether it is still there.
// A window that closes itself in the handler is deleted (WA_DeleteOnClose posts the deletion;
// flushing it here makes the closing visible at once).
bool attachAndCreate(QWidget *window, QWidget *parent)
{
    if (window->parentWidget() != parent)
        window->setParent(parent, window->windowFlags());
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(window);
    if (auto *handler = dynamic_cast<CreatedHandler *>(window))
        handler->onCreated();
    if (guard)
        QCoreApplication::sendPostedEvents(guard, QEvent::DeferredDelete);
    return !guard.isNull();
}

} // namespace

int loadModal(QDialog *window, QWidget *parent)
{
    if (!window)
        return QDialog::Rejected;
    QPointer<QDialog> guard(window);
    if (!attachAndCreate(window, parent))
        return QDialog::Rejected;
    const int result = window->exec();
    delete guard.data();
    return result;
}

bool loadModeless(QWidget *window, QWidget *parent)
{
    if (!window || !attachAndCreate(window, parent))
        return false;
    window->show();
    return true;
}

} // namespace mireva
