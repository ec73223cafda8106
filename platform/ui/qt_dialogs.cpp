/*
 * Asks the user through Qt's modal dialogs and turns their results into plain values. Message and
 * question boxes go through showBox(), open and save dialogs through runFileDialog(), and both
 * rely on OpenDialog to own the dialog while its event loop runs. After exec() a dialog may
 * already be gone together with its parent, so it has to be reached through the QPointer again,
 * not through a reference taken earlier.
 */
#include "ui/qt_dialogs.h"

#include "ui/file_filters.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace mireva {

namespace {

// One button of a showBox() call: the standard button gives the role and the returned value, the
// text replaces its caption.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    const char16_t *text;
};

// The dialogs live on the heap: a parent destroyed while one is open takes the dialog with it,
// and the caller then gets the answer of a cancelled dialog.
template <class Dialog> struct OpenDialog {
    // Becomes null when the parent deletes the dialog, so the destructor then deletes nothing
    // instead of deleting it twice.
    QPointer<Dialog> dialog;
    ~OpenDialog() { delete dialog.data(); }
    // The dialog's result, or Rejected when it went away with its parent.
    int exec() { return dialog->exec() == QDialog::Accepted && dialog ? QDialog::Accepted : 0; }
};

// Shows a box with the given buttons (the last one also answers Escape); the button pressed, or
// NoButton when the box went away with its parent.
QMessageBox::StandardButton showBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                    const QString &text, std::initializer_list<ButtonSpec> buttons)
{
    // The list of buttons must not be empty: its first entry becomes the default for Enter, its
    // last the answer to Escape. With Yes and No, Enter gives Yes and Escape gives No; with a lone
    // OK button, both give OK.
    OpenDialog<QMessageBox> open{new QMessageBox(icon, title, text, QMessageBox::NoButton, parent)};
    QMessageBox &box = *open.dialog;
    QAbstractButton *last = nullptr;
    for (const ButtonSpec &spec : buttons) {
        last = box.addButton(spec.button);
        last->setText(QString::fromUtf16(spec.text));
    }
    box.setDefaultButton(buttons.begin()->button);
    box.setEscapeButton(last);
    box.exec();
    // The pointer is tested again because exec() may return after the box was destroyed; box would
    // then refer to a deleted object.
    return open.dialog ? open.dialog->standardButton(open.dialog->clickedButton())
                       : QMessageBox::NoButton;
}

// Sets up what open and save dialogs share and runs the dialog. The caller sets the accept mode,
// the file mode and the accept label before. The result is the chosen path, or an empty string
// after a cancel or the loss of the parent.
QString runFileDialog(OpenDialog<QFileDialog> &open, const QString &filter,
                      const QString &defaultExtension)
{
    QFileDialog &dialog = *open.dialog;
    dialog.setNameFilters(qtNameFilters(filter));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The suffix is handed over without its dot, so ".txt" and "txt" have the same effect.
    dialog.setDefaultSuffix(defaultExtension.startsWith(u'.') ? defaultExtension.mid(1)
                                                              : defaultExtension);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    if (open.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string for an empty list, where at(0) would fail.
    return open.dialog->selectedFiles().value(0);
}

} // namespace

void QtDialogs::message(QWidget *parent, const QString &text)
{
    showBox(parent, QMessageBox::Information, QString(), text, {{QMessageBox::Ok, u"确定"}});
}

bool QtDialogs::okCancel(QWidget *parent, const QString &text)
{
    // NoButton, the answer when the parent went away, differs from OK as well and so counts as a
    // refusal.
    return showBox(parent, QMessageBox::Question, QStringLiteral("系统提示"), text,
                   {{QMessageBox::Ok, u"确定"}, {QMessageBox::Cancel, u"取消"}}) == QMessageBox::Ok;
}

bool QtDialogs::yesNo(QWidget *parent, const QString &text, const QString &title)
{
    return showBox(parent, QMessageBox::Question, title, text,
                   {{QMessageBox::Yes, u"是"}, {QMessageBox::No, u"否"}}) == QMessageBox::Yes;
}

QString QtDialogs::input(QWidget *parent, const QString &prompt, const QString &title,
                         const QString &initialText, bool *accepted)
{
    OpenDialog<QInputDialog> open{new QInputDialog(parent)};
    QInputDialog &dialog = *open.dialog;
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initialText);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    // Accepted is reported only while the dialog still exists, so textValue() below is never
    // called on a deleted one.
    const bool ok = open.exec() == QDialog::Accepted;
    if (accepted)
        *accepted = ok;
    return ok ? open.dialog->textValue() : QString();
}

QString QtDialogs::openFile(QWidget *parent, const QString &title, const QString &filter,
                            const QString &defaultExtension)
{
    OpenDialog<QFileDialog> open{new QFileDialog(parent, title)};
    QFileDialog &dialog = *open.dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("打开"));
    return runFileDialog(open, filter, defaultExtension);
}

QString QtDialogs::saveFile(QWidget *parent, const QString &title, const QString &filter,
                            const QString &defaultExtension, const QString &suggestedName)
{
    OpenDialog<QFileDialog> open{new QFileDialog(parent, title)};
    QFileDialog &dialog = *open.dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("保存"));
    // Selected only when there is a name; otherwise the dialog opens with no file preselected.
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    // The extension is settled once more on the returned path: "report" with "csv" becomes
    // "report.csv", a name that has an extension stays, and the empty path of a cancelled dialog
    // stays empty, so callers can still recognise the cancel.
    return withDefaultExtension(runFileDialog(open, filter, defaultExtension), defaultExtension);
}

QString QtDialogs::browseFolder(QWidget *parent, const QString &title)
{
    OpenDialog<QFileDialog> open{new QFileDialog(parent, title)};
    QFileDialog &dialog = *open.dialog;
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("选择"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    // This dialog has neither filters nor a suffix, so it runs directly instead of through
    // runFileDialog().
    if (open.exec() != QDialog::Accepted)
        return {};
    return open.dialog->selectedFiles().value(0);
}

void QtDialogs::errorMessage(QWidget *parent, const QString &text, const QString &title)
{
    showBox(parent, QMessageBox::Critical, title, text, {{QMessageBox::Ok, u"确定"}});
}

} // namespace mireva
