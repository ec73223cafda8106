#include "modal_watch.h"

#include "ui/modal_driver.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

ModalWatch::ModalWatch(int graceMs) : m_graceMs(graceMs)
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { check(); });
    m_timer.start();
}

void ModalWatch::check()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || mireva::isDrivenModal(modal)) {
        m_seen = nullptr;
        return;
    }
    if (modal != m_seen.data()) {
        m_seen = modal;
        m_since.start();
        return;
    }
    if (m_since.elapsed() < m_graceMs)
        return;
    ADD_FAILURE() << "A modal window that the test does not handle stayed open for " << m_graceMs
                  << " ms: " << modal->metaObject()->className() << " \""
                  << modal->windowTitle().toStdString() << "\"; closed by the watch.";
    m_seen = nullptr;
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}
