#pragma once

#include "ui/dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace mireva {

enum class DialogKind {
    Message,
    OkCancel,
    YesNo,
    Input,
    OpenFile,
    SaveFile,
    BrowseFolder,
    ErrorMessage, // an OK box with a title and the error icon
};

// One call made to the dialogs, in the order of the calls.
struct DialogCall {
    DialogKind kind;
    QString text;            // message, question or prompt; the filter for file dialogs
    QString title;           // "系统提示" for OK/Cancel; the caption of an error message
    QString detail;          // initial text of an input box, suggested name of a save dialog
    QString extension;       // default extension of a file dialog
    bool unexpected = false; // asked with no answer queued
};

// Dialogs for tests: records every call and answers from queues. Questions (OK/Cancel and Yes/No)
// share one queue of answers; inputs, files and folders have a queue each. A call that needs an
// answer when its queue is empty is recorded as unexpected, answered with "cancel" and reported
// to the failure handler, which by default throws ScriptedDialogs::Unexpected. Tests that drive
// handlers through the event loop can install a handler that calls ADD_FAILURE instead.
class ScriptedDialogs : public Dialogs {
public:
    struct Unexpected : std::logic_error {
        using std::logic_error::logic_error;
    };
    using FailureHandler = std::function<void(const QString &description)>;
    using CallHook = std::function<void(const DialogCall &call)>;

    // Answers, consumed in order.
    void answer(bool yes);                  // next OK/Cancel or Yes/No question
    void answerInput(const QString &text);  // next input box, confirmed with this text
    void cancelInput();                     // next input box, cancelled
    void answerFile(const QString &path);   // next open or save dialog; "" cancels
    void answerFolder(const QString &path); // next folder browser; "" cancels

    void setFailureHandler(FailureHandler handler) { m_failure = std::move(handler); }
    // Runs at each call after it is recorded, before it is answered.
    void setCallHook(CallHook hook) { m_hook = std::move(hook); }

    const QList<DialogCall> &calls() const { return m_calls; }
    // Texts of all calls, and of the OK messages only (with and without the error icon).
    QStringList texts() const;
    QStringList messages() const;
    bool hasUnexpected() const;
    // Answers queued but not used yet.
    qsizetype pendingAnswers() const;
    // Forgets the calls and the queued answers.
    void clear();

    void message(QWidget *parent, const QString &text) override;
    bool okCancel(QWidget *parent, const QString &text) override;
    bool yesNo(QWidget *parent, const QString &text, const QString &title = QString()) override;
    QString input(QWidget *parent, const QString &prompt, const QString &title,
                  const QString &initialText, bool *accepted = nullptr) override;
    QString openFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &defaultExtension) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &defaultExtension, const QString &suggestedName) override;
    QString browseFolder(QWidget *parent, const QString &title) override;
    void errorMessage(QWidget *parent, const QString &text, const QString &title) override;

private:
    // Records a call, runs the hook and gives the call's index.
    qsizetype record(DialogCall call);
    template <class T> std::optional<T> take(QQueue<T> &queue, qsizetype callIndex);

    QList<DialogCall> m_calls;
    QQueue<bool> m_questions;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QString> m_files;
    QQueue<QString> m_folders;
    FailureHandler m_failure;
    CallHook m_hook;
};

} // namespace mireva
