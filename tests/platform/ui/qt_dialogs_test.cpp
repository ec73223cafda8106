/*
 * Drives the real Qt dialogs behind QtDialogs and compares their look and answers with what
 * callers expect. Since those calls block in a modal event loop, each test first arms
 * actOnNextModal with a handler and then makes the call; the handler runs while the dialog is
 * open, copies out what it shows and ends it. The checks on the copied values follow once the call
 * has returned. Handlers capture locals by reference, so these must live until then.
 */
#include "ui/modal_driver.h"
#include "ui/qt_dialogs.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// The modal window as T; a failure (and the window closed, so the test goes on) otherwise.
template <class T> T *expectModal(QWidget *window)
{
    // The cast gives null for a window of another type. Closing that window lets the blocked call
    // return, and callers must test the result for null before using it.
    auto *typed = qobject_cast<T *>(window);
    if (!typed) {
        ADD_FAILURE() << "unexpected modal window " << window->metaObject()->className();
        window->close();
    }
    return typed;
}

// Filled in while the box is open, so that the test need not touch the box after the call. The
// shown flag tells a box that never appeared from one with an empty title.
struct BoxSeen {
    bool shown = false;
    QString title, text;
    QStringList buttons;
};

// Arms a click on the button with the given text (or Escape when empty) of the next message box.
void clickWhenShown(BoxSeen &seen, const QString &buttonText)
{
    // The handler runs after this function has returned, so the button text is captured by copy,
    // while seen stays a reference that the caller has to keep alive.
    actOnNextModal([&seen, buttonText](QWidget *window) {
        auto *box = expectModal<QMessageBox>(window);
        if (!box)
            return;
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        // Escape takes the keyboard route out of the box, which has to count as the negative
        // answer.
        if (buttonText.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // The label must match exactly, including any accelerator mark, because it is compared as
        // plain text.
        for (QAbstractButton *button : box->buttons())
            if (button->text() == buttonText)
                button->click();
    });
}

// Chooses a file in an open file dialog as a user typing its name would, then closes the dialog
// as accepted. selectFile leaves the name box alone while it has the focus, and
// QFileDialog::accept would check the name against the folder's listing, which loads in the
// background: under load the check can open a message box of its own and keep the dialog open.
void chooseFile(QFileDialog &dialog, const QString &path)
{
    if (QWidget *focus = dialog.focusWidget())
        focus->clearFocus();
    dialog.selectFile(path);
    static_cast<QDialog &>(dialog).done(QDialog::Accepted); // QFileDialog::done is protected
}

} // namespace

TEST(QtDialogs, MessageBoxesHaveTheirTitlesButtonsAndAnswers)
{
    enum Kind { Message, OkCancel, YesNo, YesNoTitled };
    struct Case {
        Kind kind;
        const char *click; // "" presses Escape
        bool expected;
        const char *title;
        QStringList buttons;
    };
    // Escape answers false, just as 取消 and 否 do. The empty titles belong to the calls that pass no
    // title and have no preset one.
    const Case cases[] = {
        {Message, "确定", true, "", {"确定"}},
        {OkCancel, "确定", true, "系统提示", {"确定", "取消"}},
        {OkCancel, "取消", false, "系统提示", {"确定", "取消"}},
        {OkCancel, "", false, "系统提示", {"确定", "取消"}},
        {YesNo, "是", true, "", {"是", "否"}},
        {YesNo, "否", false, "", {"是", "否"}},
        {YesNo, "", false, "", {"是", "否"}},
        {YesNoTitled, "是", true, "发现新版本", {"是", "否"}},
    };
    QtDialogs qt;
    const QString text = QStringLiteral("该套账的所有数据将被清除且不能撤消，是否确认继续操作？");
    for (const Case &c : cases) {
        BoxSeen seen;
        // Has to come before the call below, which does not return until the box is closed.
        clickWhenShown(seen, QString::fromUtf8(c.click));
        // The plain message gives no answer, so this starting value stands and matches the true in
        // its row.
        bool answer = true;
        switch (c.kind) {
        case Message:
            qt.message(nullptr, text);
            break;
        case OkCancel:
            answer = qt.okCancel(nullptr, text);
            break;
        case YesNo:
            answer = qt.yesNo(nullptr, text);
            break;
        case YesNoTitled:
            answer = qt.yesNo(nullptr, text, QStringLiteral("发现新版本"));
            break;
        }
        // Placed after the call, so that the checks below report which kind and click they belong
        // to.
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " click '" << c.click << "'");
        // Stops here if no box appeared, since the remaining comparisons would just repeat that
        // failure.
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
        EXPECT_EQ(seen.text, text);
        QStringList buttons = seen.buttons;
        // The order of buttons in a box depends on the platform's style, so both lists are sorted
        // and only the set of labels counts.
        buttons.sort();
        QStringList expectedButtons = c.buttons;
        expectedButtons.sort();
        EXPECT_EQ(buttons, expectedButtons);
        EXPECT_EQ(answer, c.expected);
    }
}

TEST(QtDialogs, InputBoxShowsPromptTitleAndInitialText)
{
    QtDialogs qt;
    QString prompt, title, initial;
    QStringList buttons;
    actOnNextModal([&](QWidget *window) {
        auto *box = expectModal<QInputDialog>(window);
        if (!box)
            return;
        // The texts are read before setTextValue replaces the initial one.
        prompt = box->labelText();
        title = box->windowTitle();
        initial = box->textValue();
        buttons << box->okButtonText() << box->cancelButtonText();
        box->setTextValue(QStringLiteral("我的套账"));
        box->accept();
    });
    // Starts as false so that the true checked below must come from the call. It is still true
    // when the second call begins, so the false at the end must be written by the cancelled box.
    bool accepted = false;
    const QString typed = qt.input(nullptr, QStringLiteral("请输入新建套账的名字"),
                                   QStringLiteral("新建套账"), QStringLiteral("起始"), &accepted);
    EXPECT_EQ(typed, QStringLiteral("我的套账"));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(prompt, QStringLiteral("请输入新建套账的名字"));
    EXPECT_EQ(title, QStringLiteral("新建套账"));
    EXPECT_EQ(initial, QStringLiteral("起始"));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));

    actOnNextModal([](QWidget *window) {
        if (auto *box = expectModal<QInputDialog>(window)) {
            // Text typed before a cancel must not leak out: the call gives an empty string and not
            // 丢弃.
            box->setTextValue(QStringLiteral("丢弃"));
            box->reject();
        }
    });
    EXPECT_EQ(qt.input(nullptr, QStringLiteral("p"), QString(), QString(), &accepted), QString());
    EXPECT_FALSE(accepted);
}

TEST(QtDialogs, FileDialogsUseFilterAndDefaultExtension)
{
    QTemporaryDir dir;
    QtDialogs qt;
    QStringList filters;
    QString title, suffix;
    actOnNextModal([&](QWidget *window) {
        auto *dialog = expectModal<QFileDialog>(window);
        if (!dialog)
            return;
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The chosen name has no extension, so 库存 has to come back as 库存.xlsx through the default
        // extension.
        chooseFile(*dialog, dir.filePath(QStringLiteral("库存")));
    });
    const QString saved =
        qt.saveFile(nullptr, QStringLiteral("导出"), QStringLiteral("*.xlsx|*.xlsx"),
                    QStringLiteral("xlsx"), QStringLiteral("库存.xlsx"));
    EXPECT_EQ(saved, dir.filePath(QStringLiteral("库存.xlsx")));
    EXPECT_EQ(title, QStringLiteral("导出"));
    // The pipe form passed to saveFile arrives in the dialog as a Qt name filter, with the label
    // before the patterns in parentheses.
    EXPECT_EQ(filters, QStringList{QStringLiteral("*.xlsx (*.xlsx)")});
    EXPECT_EQ(suffix, QStringLiteral("xlsx"));

    const QString existing = dir.filePath(QStringLiteral("a.bak"));
    // Creates an empty file for the open dialog to choose; the temporary QFile closes it at the
    // end of the statement.
    QFile(existing).open(QIODevice::WriteOnly);
    actOnNextModal([&](QWidget *window) {
        auto *dialog = expectModal<QFileDialog>(window);
        if (!dialog)
            return;
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->nameFilters(),
                  QStringList{QStringLiteral("备份文件名（*.bak） (*.bak)")});
        chooseFile(*dialog, existing);
    });
    EXPECT_EQ(qt.openFile(nullptr, QString(), QStringLiteral("备份文件名（*.bak）|*.bak"),
                          QStringLiteral("bak")),
              existing);

    actOnNextModal([](QWidget *window) {
        if (auto *dialog = expectModal<QFileDialog>(window))
            dialog->reject();
    });
    // Cancelling gives an empty string even though an extension was passed, so the extension is
    // not added to an empty name.
    EXPECT_EQ(qt.saveFile(nullptr, QString(), QString(), QStringLiteral("xlsx"), QString()),
              QString());
}

TEST(QtDialogs, FolderBrowserGivesTheChosenFolder)
{
    QTemporaryDir dir;
    QtDialogs qt;
    QString title;
    actOnNextModal([&](QWidget *window) {
        auto *dialog = expectModal<QFileDialog>(window);
        if (!dialog)
            return;
        title = dialog->windowTitle();
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        // Entering the (empty) folder chooses it. Selecting it by name from its parent would let
        // the parent's listing, which loads in the background, clear the name under load.
        dialog->setDirectory(dir.path());
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept is protected
    });
    EXPECT_EQ(qt.browseFolder(nullptr, QStringLiteral("选择目录")), dir.path());
    EXPECT_EQ(title, QStringLiteral("选择目录"));

    actOnNextModal([](QWidget *window) {
        if (auto *dialog = expectModal<QFileDialog>(window))
            dialog->reject();
    });
    // A cancelled folder choice is an empty string, which differs from the path of a chosen
    // folder.
    EXPECT_EQ(qt.browseFolder(nullptr, QStringLiteral("选择目录")), QString());
}

// A window destroyed while one of its dialogs is open takes the dialog with it: the call returns
// the answer of a cancelled dialog, and nothing is destroyed twice.
TEST(QtDialogs, ADialogWhoseWindowGoesAwayCountsAsCancelled)
{
    QtDialogs qt;
    // Each entry boils its answer down to a string that equals "done" just for a cancelled dialog.
    // For input, an empty answer gives "done", while keeping the initial text would give
    // "typeddone".
    const struct {
        const char *name;
        std::function<QString(QWidget *)> ask;
    } cases[] = {
        {"message", [&](QWidget *w) { return qt.message(w, "x"), QString("done"); }},
        {"ok/cancel", [&](QWidget *w) { return QString(qt.okCancel(w, "x") ? "ok" : "done"); }},
        {"yes/no", [&](QWidget *w) { return QString(qt.yesNo(w, "x") ? "yes" : "done"); }},
        {"input", [&](QWidget *w) { return qt.input(w, "x", "t", "typed") + "done"; }},
        {"open", [&](QWidget *w) { return qt.openFile(w, "t", "*.x|*.x", "x") + "done"; }},
        {"save", [&](QWidget *w) { return qt.saveFile(w, "t", "*.x|*.x", "x", "a") + "done"; }},
        {"folder", [&](QWidget *w) { return qt.browseFolder(w, "t") + "done"; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer clears itself when the window is destroyed, which makes the later null check
        // possible without touching freed memory.
        QPointer<QWidget> window = new QWidget;
        window->show();
        bool reached = false;
        actOnNextModal([&](QWidget *) {
            reached = true;
            // Destroys the parent from inside the dialog's own event loop, while the call under
            // test is still on the stack.
            delete window.data();
        });
        EXPECT_EQ(c.ask(window), "done");
        // Without this check, a call that opened no dialog at all and returned the cancelled
        // answer would pass.
        EXPECT_TRUE(reached);
        EXPECT_TRUE(window.isNull());
    }
}
