#pragma once

#include <QString>

class QWidget;

namespace mireva {

// Every message box, question, input box and file or folder dialog of the program goes through
// this interface, so tests can record the texts and answer the questions.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // OK box without a title.
    virtual void message(QWidget *parent, const QString &text) = 0;
    // OK and Cancel with the title "系统提示"; true on OK.
    virtual bool okCancel(QWidget *parent, const QString &text) = 0;
    // Yes and No; true on Yes.
    virtual bool yesNo(QWidget *parent, const QString &text, const QString &title = QString()) = 0;
    // Text input. The typed text, or "" when cancelled; *accepted (when given) tells which.
    virtual QString input(QWidget *parent, const QString &prompt, const QString &title,
                          const QString &initialText, bool *accepted = nullptr) = 0;
    // File dialogs. The filter is "description|pattern[|description|pattern...]" (patterns joined
    // by ';'). The chosen path, or "" when cancelled. A saved name without extension gets the
    // default extension.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &filter,
                             const QString &defaultExtension) = 0;
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                             const QString &defaultExtension, const QString &suggestedName) = 0;
    // Folder browser; the chosen folder, or "" when cancelled.
    virtual QString browseFolder(QWidget *parent, const QString &title) = 0;
    // OK box with a title and the error icon.
    virtual void errorMessage(QWidget *parent, const QString &text, const QString &title) = 0;
};

// The dialogs in use: the Qt implementation unless another was installed.
Dialogs &dialogs();
// Installs the dialogs to use; nullptr restores the Qt implementation. Not owned.
void setDialogs(Dialogs *replacement);

// Installs dialogs for the lifetime of the object and restores the previous ones afterwards.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs &replacement);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs &) = delete;
    ScopedDialogs &operator=(const ScopedDialogs &) = delete;

private:
    Dialogs *m_previous;
};

} // namespace mireva
