/*
 * Tests the replaceable dialog service that handlers reach through dialogs(). ScriptedDialogs
 * stands in for the user: a test queues answers first, runs the code that asks, then reads the
 * recorded calls. ScopedDialogs installs such an object for a block, and setDialogs does so until
 * it is called again. A question that finds no queued answer is marked as unexpected and reported,
 * by an exception or through a failure handler.
 */
#include "ui/dialogs.h"
#include "ui/qt_dialogs.h"
#include "ui/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace mireva;

namespace {

// A handler under test: asks, and reports what was answered.
void deleteAccountSet(const QString &name)
{
    // Either refusal leaves at once, so the closing message appears only after two positive
    // answers.
    if (!dialogs().yesNo(nullptr, QStringLiteral("您要删除套账“%1”？").arg(name)))
        return;
    if (!dialogs().okCancel(nullptr, QStringLiteral("确认继续？")))
        return;
    dialogs().message(nullptr, QStringLiteral("已删除"));
}

} // namespace

TEST(ScriptedDialogs, RecordsCallsInOrderAndAnswersFromQueues)
{
    ScriptedDialogs d;
    d.answer(true);
    d.answer(true);
    {
        // The replacement ends with this block, while the record stays in d for the checks below.
        ScopedDialogs use(d);
        deleteAccountSet(QStringLiteral("a.mdb"));
    }
    ASSERT_EQ(d.calls().size(), 3);
    EXPECT_EQ(d.calls()[0].kind, DialogKind::YesNo);
    EXPECT_EQ(d.calls()[0].text, QStringLiteral("您要删除套账“a.mdb”？"));
    // Neither question was given a title. For yesNo it stays empty, while okCancel fills in a
    // default one.
    EXPECT_EQ(d.calls()[0].title, QString());
    EXPECT_EQ(d.calls()[1].kind, DialogKind::OkCancel);
    EXPECT_EQ(d.calls()[1].title, QStringLiteral("系统提示"));
    EXPECT_EQ(d.messages(), QStringList{QStringLiteral("已删除")});
    EXPECT_EQ(d.pendingAnswers(), 0);
    EXPECT_FALSE(d.hasUnexpected());
}

TEST(ScriptedDialogs, ANoStopsTheHandler)
{
    ScriptedDialogs d;
    d.answer(true);
    // Answers are used in the order queued, so this refusal meets the okCancel question: two calls
    // are recorded and no message follows.
    d.answer(false);
    ScopedDialogs use(d);
    deleteAccountSet(QStringLiteral("a.mdb"));
    EXPECT_EQ(d.calls().size(), 2);
    EXPECT_TRUE(d.messages().isEmpty());
}

TEST(ScriptedDialogs, QuestionWithoutAnswerThrowsByDefault)
{
    ScriptedDialogs d;
    // The call is recorded before the exception leaves, so it can still be examined afterwards.
    EXPECT_THROW(d.yesNo(nullptr, QStringLiteral("删除？")), ScriptedDialogs::Unexpected);
    ASSERT_EQ(d.calls().size(), 1);
    EXPECT_TRUE(d.calls()[0].unexpected);
    EXPECT_TRUE(d.hasUnexpected());
}

TEST(ScriptedDialogs, EveryAnsweringKindReportsAnEmptyQueue)
{
    ScriptedDialogs d;
    QStringList failures;
    // With a handler set, an unanswered question no longer throws but returns as if refused: false
    // or an empty string.
    d.setFailureHandler([&](const QString &what) { failures << what; });
    // Starts as true so that the check after input() proves the flag was cleared.
    bool accepted = true;
    EXPECT_FALSE(d.okCancel(nullptr, QStringLiteral("q1")));
    EXPECT_FALSE(d.yesNo(nullptr, QStringLiteral("q2")));
    EXPECT_EQ(d.input(nullptr, QStringLiteral("p"), QStringLiteral("t"), QString(), &accepted),
              QString());
    EXPECT_FALSE(accepted);
    EXPECT_EQ(d.openFile(nullptr, QString(), QStringLiteral("*.xls|*.xls"), QString()), QString());
    EXPECT_EQ(d.saveFile(nullptr, QString(), QString(), QStringLiteral("xlsx"), QString()),
              QString());
    EXPECT_EQ(d.browseFolder(nullptr, QStringLiteral("选择目录")), QString());
    d.message(nullptr, QStringLiteral("plain messages need no answer"));
    // Six of the seven calls wanted an answer; the plain message did not.
    EXPECT_EQ(failures.size(), 6);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("q1")));
    int unexpected = 0;
    for (const DialogCall &call : d.calls())
        unexpected += call.unexpected;
    EXPECT_EQ(unexpected, 6);
}

TEST(ScriptedDialogs, InputsFilesAndFolders)
{
    // Inputs, files and folders are queued separately, but opening and saving share the file
    // queue. The three file answers therefore go to the save, open and save calls below in that
    // order.
    ScriptedDialogs d;
    d.answerInput(QStringLiteral("新套账"));
    d.cancelInput();
    d.answerFile(QStringLiteral("/tmp/out"));     // saved without extension
    d.answerFile(QStringLiteral("/tmp/in.xlsx")); // opened as is
    d.answerFile(QString());                      // cancelled save
    d.answerFolder(QStringLiteral("/tmp/backup"));

    bool accepted = false;
    EXPECT_EQ(d.input(nullptr, QStringLiteral("请输入新建套账的名字"), QStringLiteral("新建套账"),
                      QStringLiteral("init"), &accepted),
              QStringLiteral("新套账"));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(d.input(nullptr, QStringLiteral("p"), QString(), QString(), &accepted), QString());
    EXPECT_FALSE(accepted);
    // Saving adds the given extension to a name without one, so /tmp/out becomes /tmp/out.xlsx.
    // Opening returns its answer untouched, even though xlsx differs from the xls passed in.
    EXPECT_EQ(d.saveFile(nullptr, QStringLiteral("导出"), QStringLiteral("*.xlsx|*.xlsx"),
                         QStringLiteral("xlsx"), QStringLiteral("库存.xlsx")),
              QStringLiteral("/tmp/out.xlsx"));
    EXPECT_EQ(d.openFile(nullptr, QString(), QStringLiteral("*.xls|*.xls"), QStringLiteral("xls")),
              QStringLiteral("/tmp/in.xlsx"));
    // A cancelled save stays empty; the extension is not added to it.
    EXPECT_EQ(d.saveFile(nullptr, QString(), QString(), QStringLiteral("bak"), QString()),
              QString());
    EXPECT_EQ(d.browseFolder(nullptr, QStringLiteral("选择目录")), QStringLiteral("/tmp/backup"));

    ASSERT_EQ(d.calls().size(), 6);
    EXPECT_EQ(d.calls()[0].title, QStringLiteral("新建套账"));
    // The detail field depends on the kind: the initial text for an input, the suggested file name
    // for a save. For file dialogs the text field holds the filter.
    EXPECT_EQ(d.calls()[0].detail, QStringLiteral("init"));
    EXPECT_EQ(d.calls()[2].kind, DialogKind::SaveFile);
    EXPECT_EQ(d.calls()[2].text, QStringLiteral("*.xlsx|*.xlsx"));
    EXPECT_EQ(d.calls()[2].detail, QStringLiteral("库存.xlsx"));
    EXPECT_EQ(d.calls()[2].extension, QStringLiteral("xlsx"));
    EXPECT_EQ(d.calls()[5].title, QStringLiteral("选择目录"));
    EXPECT_FALSE(d.hasUnexpected());
}

TEST(ScriptedDialogs, HookSeesEachCallBeforeItIsAnswered)
{
    ScriptedDialogs d;
    d.answer(true);
    // The -1 would remain if the hook did not run. The expected 1 shows that the answer is still
    // in the queue when the hook is called.
    qsizetype pendingAtAsk = -1;
    d.setCallHook([&](const DialogCall &call) {
        if (call.kind == DialogKind::YesNo)
            pendingAtAsk = d.pendingAnswers();
    });
    EXPECT_TRUE(d.yesNo(nullptr, QStringLiteral("q")));
    EXPECT_EQ(pendingAtAsk, 1);
}

TEST(DialogsAccessor, ScopedReplacementNestsAndRestores)
{
    // Remembers the address of the built-in dialogs, so the later checks prove that the very same
    // object returns, not merely one of the same type.
    Dialogs *qt = &dialogs();
    EXPECT_NE(dynamic_cast<QtDialogs *>(qt), nullptr);
    ScriptedDialogs outer, inner;
    {
        ScopedDialogs a(outer);
        EXPECT_EQ(&dialogs(), &outer);
        {
            // Each scope puts back what was installed before it, so leaving the inner one gives
            // outer again, not the built-in dialogs.
            ScopedDialogs b(inner);
            EXPECT_EQ(&dialogs(), &inner);
        }
        EXPECT_EQ(&dialogs(), &outer);
    }
    EXPECT_EQ(&dialogs(), qt);
    setDialogs(&outer);
    EXPECT_EQ(&dialogs(), &outer);
    // Null selects the built-in dialogs again. Without this call the accessor would still refer to
    // outer, a local object, after the test ends.
    setDialogs(nullptr);
    EXPECT_EQ(&dialogs(), qt);
}
