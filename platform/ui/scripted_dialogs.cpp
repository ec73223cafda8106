/*
 * Stands in for real dialogs by logging each call and taking the reply from a queue filled
 * beforehand. Every dialog method first goes through record(), which stores the call and runs the
 * hook; those that need a reply then call take() with the index of that record. Plain and error
 * messages need no reply and use up no answer. The queues are independent, so order matters only
 * among answers of the same queue.
 */
#include "ui/scripted_dialogs.h"

#include "ui/file_filters.h"

namespace mireva {

namespace {

// Names the kind of dialog for the failure text that take() builds.
const char *kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message:
        return "message";
    case DialogKind::OkCancel:
        return "OK/Cancel question";
    case DialogKind::YesNo:
        return "Yes/No question";
    case DialogKind::Input:
        return "input box";
    case DialogKind::OpenFile:
        return "open-file dialog";
    case DialogKind::SaveFile:
        return "save-file dialog";
    case DialogKind::BrowseFolder:
        return "folder browser";
    case DialogKind::ErrorMessage:
        return "error message";
    }
    return "dialog";
}

} // namespace

void ScriptedDialogs::answer(bool yes)
{
    m_questions.enqueue(yes);
}

void ScriptedDialogs::answerInput(const QString &text)
{
    m_inputs.enqueue(text);
}

void ScriptedDialogs::cancelInput()
{
    // An empty optional marks a cancelled box, which keeps it distinct from answerInput() with an
    // empty text.
    m_inputs.enqueue(std::nullopt);
}

void ScriptedDialogs::answerFile(const QString &path)
{
    m_files.enqueue(path);
}

void ScriptedDialogs::answerFolder(const QString &path)
{
    m_folders.enqueue(path);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const DialogCall &call : m_calls)
        result << call.text;
    return result;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList result;
    for (const DialogCall &call : m_calls)
        if (call.kind == DialogKind::Message || call.kind == DialogKind::ErrorMessage)
            result << call.text;
    return result;
}

bool ScriptedDialogs::hasUnexpected() const
{
    for (const DialogCall &call : m_calls)
        if (call.unexpected)
            return true;
    return false;
}

// A result above zero at the end of a test means that fewer dialogs were shown than it had
// prepared for.
qsizetype ScriptedDialogs::pendingAnswers() const
{
    return m_questions.size() + m_inputs.size() + m_files.size() + m_folders.size();
}

// The failure handler and the call hook stay installed.
void ScriptedDialogs::clear()
{
    m_calls.clear();
    m_questions.clear();
    m_inputs.clear();
    m_files.clear();
    m_folders.clear();
}

qsizetype ScriptedDialogs::record(DialogCall call)
{
    m_calls.append(call);
    // The index is taken before the hook runs, so it still names this call when the hook causes
    // further dialogs to be recorded. For the same reason an index is returned, not a reference,
    // which a growing list could invalidate.
    const qsizetype index = m_calls.size() - 1;
    if (m_hook)
        m_hook(call);
    return index;
}

// Gives the oldest queued answer. With an empty queue it marks the call and reports it; the empty
// optional is returned only if a handler is installed and returns, since the default path throws.
template <class T> std::optional<T> ScriptedDialogs::take(QQueue<T> &queue, qsizetype callIndex)
{
    if (!queue.isEmpty())
        return queue.dequeue();
    DialogCall &call = m_calls[callIndex];
    // Marked before the report, so hasUnexpected() is true even when the exception leaves this
    // method.
    call.unexpected = true;
    const QString description = QStringLiteral("unexpected %1 (no answer queued): \"%2\"")
                                    .arg(QLatin1String(kindName(call.kind)), call.text);
    if (m_failure)
        m_failure(description);
    else
        throw Unexpected(description.toStdString());
    return std::nullopt;
}

void ScriptedDialogs::message(QWidget *, const QString &text)
{
    record({DialogKind::Message, text, QString(), QString(), QString()});
}

bool ScriptedDialogs::okCancel(QWidget *, const QString &text)
{
    const qsizetype i =
        record({DialogKind::OkCancel, text, QStringLiteral("系统提示"), QString(), QString()});
    return take(m_questions, i).value_or(false);
}

bool ScriptedDialogs::yesNo(QWidget *, const QString &text, const QString &title)
{
    const qsizetype i = record({DialogKind::YesNo, text, title, QString(), QString()});
    return take(m_questions, i).value_or(false);
}

QString ScriptedDialogs::input(QWidget *, const QString &prompt, const QString &title,
                               const QString &initialText, bool *accepted)
{
    const qsizetype i = record({DialogKind::Input, prompt, title, initialText, QString()});
    // Two optionals are nested here: the outer one is empty when no answer was queued, the inner
    // one when cancelInput() was. value_or() merges both into "cancelled". A queued empty text
    // still has a value and sets *accepted to true.
    const std::optional<QString> text = take(m_inputs, i).value_or(std::nullopt);
    if (accepted)
        *accepted = text.has_value();
    return text.value_or(QString());
}

QString ScriptedDialogs::openFile(QWidget *, const QString &title, const QString &filter,
                                  const QString &defaultExtension)
{
    // A file dialog has no message, so its filter is recorded as the text and shows up in texts().
    const qsizetype i = record({DialogKind::OpenFile, filter, title, QString(), defaultExtension});
    return take(m_files, i).value_or(QString());
}

QString ScriptedDialogs::saveFile(QWidget *, const QString &title, const QString &filter,
                                  const QString &defaultExtension, const QString &suggestedName)
{
    const qsizetype i =
        record({DialogKind::SaveFile, filter, title, suggestedName, defaultExtension});
    // The same extension rule as in QtDialogs::saveFile(): a queued "a" with "txt" returns
    // "a.txt", while a queued "" stays empty and means cancel.
    return withDefaultExtension(take(m_files, i).value_or(QString()), defaultExtension);
}

QString ScriptedDialogs::browseFolder(QWidget *, const QString &title)
{
    const qsizetype i = record({DialogKind::BrowseFolder, QString(), title, QString(), QString()});
    return take(m_folders, i).value_or(QString());
}

void ScriptedDialogs::errorMessage(QWidget *, const QString &text, const QString &title)
{
    record({DialogKind::ErrorMessage, text, title, QString(), QString()});
}

} // namespace mireva
