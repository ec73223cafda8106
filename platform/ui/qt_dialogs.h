/*
 * Declares the dialogs that open real windows and block the caller until the user answers; a
 * cancelled question gives false, a cancelled input or file dialog an empty string.
 */
#pragma once

#include "ui/dialogs.h"

namespace mireva {

// The program's dialogs: QMessageBox with Chinese button texts, QInputDialog and QFileDialog.
class QtDialogs : public Dialogs {
public:
    void message(QWidget *parent, const QString &text) override;
    bool okCancel(QWidget *parent, const QString &text) override;
    bool yesNo(QWidget *parent, const QString &text, const QString &title = QString()) override;
    // Confirming an empty text and cancelling both return an empty string; only *accepted tells
    // them apart. It may be null when the caller does not care.
    QString input(QWidget *parent, const QString &prompt, const QString &title,
                  const QString &initialText, bool *accepted = nullptr) override;
    QString openFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &defaultExtension) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &defaultExtension, const QString &suggestedName) override;
    QString browseFolder(QWidget *parent, const QString &title) override;
    void errorMessage(QWidget *parent, const QString &text, const QString &title) override;
};

} // namespace mireva
