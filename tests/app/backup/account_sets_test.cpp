// The login window's 增 and 删 buttons on a real program folder.
#include "account_fixture.h"
#include "accounts/account_set_check.h"
#include "accounts/account_set_files.h"
#include "limited_folder.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "startup/login_window.h"
#include "ui/scripted_dialogs.h"
#include "ui_login_window.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace mireva;

namespace {

// The fixture gives each test a fresh program folder with two files: 店.mdb, a real account set
// made from the template, and Old.mdb, which only has the extension and does not read as a
// database. The tests drive the window through its two buttons and then look at the queued
// dialogs, the list and the folder.
class AccountSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        reloadSettingsForTests();
        ASSERT_TRUE(writeAccountSetFromTemplate(folder.filePath("店.mdb")));
        ASSERT_TRUE(folder.writeFile("Old.mdb", "keep me"));
        // The files have to exist first, because onCreated() fills the list from the folder; a
        // test that adds a file later calls it again.
        window = std::make_unique<LoginWindow>(nullptr);
        window->onCreated();
    }

    QComboBox &list() { return *window->ui()->组合框_套账; }
    QStringList items()
    {
        QStringList names;
        for (int i = 0; i < list().count(); ++i)
            names << list().itemText(i);
        return names;
    }
    QStringList folderFiles() { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    // The answer is queued before the click, since click() runs the whole handler, input dialog
    // included, before it returns.
    void clickNew(const QString &typed)
    {
        dialogs.answerInput(typed);
        window->ui()->按钮_增->click();
    }
    // A no to the first question ends the deletion, so the second answer is queued only after a
    // yes. An item that is not in the list gives index -1 from findText() and so clears the
    // selection.
    void clickDelete(const QString &item, bool first = true, bool second = true)
    {
        list().setCurrentIndex(list().findText(item));
        dialogs.answer(first);
        if (first)
            dialogs.answer(second);
        window->ui()->按钮_删->click();
    }

    // Members are destroyed in reverse order: the window goes first, while the scripted dialogs
    // and the folder it works on still exist.
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    std::unique_ptr<LoginWindow> window;
};

} // namespace

TEST_F(AccountSets, ForbiddenNamesAreRefusedAndNothingIsWritten)
{
    // The name data is refused in any case and with or without the extension, because data.mdb in
    // the program folder holds the users. The rest are blank names, names that begin with a dot,
    // path separators, brackets and control characters.
    const QString names[] = {
        "data",
        "Data",
        "DATA",
        "data.mdb",
        "Data.MDB",
        "2011年[测试]",
        "2011年[测试].MDB",
        " ",
        "  ",
        ".",
        "..",
        " . ",
        "\u3000",
        ".hidden",
        ". x",
        "a/b",
        "..\\x",
        "/etc/x",
        "a\tb",
        "a\nb",
        QString(QChar(0x01)),
        QString("x") + QChar(0x7f),
    };
    const QStringList before = folderFiles();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // Cleared for each name, so that exactly one message is expected every time and a failure
        // is tied to the traced name.
        dialogs.clear();
        clickNew(name);
        EXPECT_EQ(dialogs.messages(), QStringList{"该名称被禁止！"});
        EXPECT_EQ(folderFiles(), before);
    }
    // folderFiles() sees only the program folder itself, so the parent folder is looked at
    // separately.
    EXPECT_FALSE(QFile::exists(folder.path() + "/../b.mdb"));
}

TEST_F(AccountSets, NewAccountSetIsTheTemplateUnderTheLowerCaseName)
{
    // A selection is made first; otherwise the -1 expected below could simply be the state the
    // window started in.
    list().setCurrentIndex(0);
    clickNew("Shop A");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(folder.readFile("shop a.mdb"), templateDatabaseBytes());
    // The typed name is lower-cased and then extended without looking at what it ends in: x.MDB
    // becomes x.mdb and then x.mdb.mdb.
    clickNew("x.MDB");
    EXPECT_TRUE(QFile::exists(folder.filePath("x.mdb.mdb"))) << "the extension is always added";
    EXPECT_EQ(items(), QStringList({"Old.mdb", "shop a.mdb", "x.mdb.mdb", "店.mdb"}));
    EXPECT_EQ(list().currentIndex(), -1) << "no selection after the listing";

    dialogs.cancelInput();
    window->ui()->按钮_增->click();
    clickNew("");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "an empty or cancelled name does nothing";
    // Two files from SetUp() and the two created above.
    EXPECT_EQ(folderFiles().size(), 4);
}

// The typed name is compared with the existing files without regard to case: old and OLD both meet
// Old.mdb, although the new file itself would be called old.mdb.
TEST_F(AccountSets, ExistingAccountSetInAnyCaseIsLeftAlone)
{
    for (const QString &name : {QString("old"), QString("OLD"), QString("店")}) {
        SCOPED_TRACE(name.toStdString());
        dialogs.clear();
        clickNew(name);
        EXPECT_EQ(dialogs.messages(), QStringList{"该套账已存在！"});
    }
    EXPECT_EQ(folder.readFile("Old.mdb"), QByteArray("keep me"));
    // Where file names are case-sensitive, old.mdb would be a second file beside Old.mdb, so the
    // unchanged content above would not reveal it.
    EXPECT_FALSE(QFile::exists(folder.filePath("old.mdb")));
}

TEST_F(AccountSets, NewAccountSetIsNotJoinedByAJournalLeftUnderItsName)
{
    // The hot journal of a writer killed on an earlier set "new", left after its main file.
    const QString earlier = folder.filePath("店.mdb");
    {
        db::Connection writer(earlier);
        test::addLotsAndSales(writer, "A1", 2000);
        // With a cache of only ten pages, the update of 2,000 lots spills changed pages into the
        // database before any commit. SQLite must first write the journal out for that, which
        // makes it one that a later open would roll back.
        ASSERT_TRUE(writer.executeScript("PRAGMA cache_size = 10; PRAGMA cache_spill = 1; BEGIN;"
                                         "UPDATE 库存 SET 备注 = 'x';"));
        // Copied while the transaction is still open, because the rollback below finishes the
        // journal and removes it.
        ASSERT_TRUE(QFile::copy(earlier + "-journal", folder.filePath("new.mdb-journal")));
        ASSERT_TRUE(writer.execute("ROLLBACK"));
    }
    clickNew("new");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath("new.mdb-journal")));
    EXPECT_EQ(accountSetProblemText(folder.filePath("new.mdb")), "");
    // The template has no rows. Had the journal been rolled back into new.mdb, pages of 店.mdb
    // would have been written over it.
    EXPECT_EQ(test::dumpAccountSet(folder.filePath("new.mdb")), QStringList());
}

TEST_F(AccountSets, FailedWriteOfANewAccountSetIsReported)
{
    LimitedFolder full(LimitedFolder::Kind::Full);
    const QByteArray home = qgetenv("MIREVA_HOME");
    // The window already exists, yet the message names the full folder: the program folder is
    // looked up at the click, not when the window is made.
    qputenv("MIREVA_HOME", QFile::encodeName(full.path()));
    full.fillUp();
    clickNew("new");
    full.release();
    qputenv("MIREVA_HOME", home);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"新建套账失败：无法写入文件“" + full.filePath("new.mdb") + "”！"});
    // Hidden files are listed too, so a partly written temporary file would also fail the test.
    EXPECT_EQ(QDir(full.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(AccountSets, DeleteKeepsAVerifiedCopyThenRemovesTheAccountSet)
{
    db::Connection(folder.filePath("店.mdb"))
        .execute("INSERT INTO 库存 (编码, 名称) VALUES ('A1', '可乐')");
    const QStringList first = test::dumpAccountSet(folder.filePath("店.mdb"));
    // One lot and no sale, hence one line in the dump.
    ASSERT_EQ(first.size(), 1);
    clickDelete("店.mdb");
    EXPECT_EQ(dialogs.texts(),
              QStringList({"您要删除套账“店.mdb”？",
                           "该套账的所有数据将被清除且不能撤消，是否确认继续操作？"}));
    EXPECT_FALSE(QFile::exists(folder.filePath("店.mdb")));
    EXPECT_EQ(test::dumpAccountSet(folder.filePath("backup/店.mdb.del.bak")), first);
    EXPECT_EQ(items(), QStringList{"Old.mdb"});
    EXPECT_EQ(list().currentIndex(), -1);

    // A second account set of the same name keeps the first one's copy.
    ASSERT_TRUE(writeAccountSetFromTemplate(folder.filePath("店.mdb")));
    // Lists the folder again, so that the recreated set can be selected.
    window->onCreated();
    clickDelete("店.mdb");
    EXPECT_EQ(test::dumpAccountSet(folder.filePath("backup/店.mdb.del.bak")), first);
    EXPECT_TRUE(isValidAccountSet(folder.filePath("backup/店.mdb(2).del.bak")));
    // The second set was a bare template, so its empty dump tells its copy from the first one,
    // which holds a row.
    EXPECT_EQ(test::dumpAccountSet(folder.filePath("backup/店.mdb(2).del.bak")), QStringList());
    EXPECT_FALSE(QFile::exists(folder.filePath("店.mdb")));

    // A file that does not read as a database is kept byte for byte.
    clickDelete("Old.mdb");
    EXPECT_EQ(folder.readFile("backup/Old.mdb.del.bak"), QByteArray("keep me"));
    EXPECT_EQ(items(), QStringList());
}

TEST_F(AccountSets, DeleteAnsweredNoOrWithNothingSelectedChangesNothing)
{
    clickDelete("店.mdb", false);
    clickDelete("店.mdb", true, false);
    // One question in the first round, which ended with a no, and two in the second. The check
    // below skips these three with mid(3).
    EXPECT_EQ(dialogs.calls().size(), 3);
    // With nothing selected both questions are still asked, and a yes to both deletes nothing.
    list().setCurrentIndex(-1);
    dialogs.answer(true);
    dialogs.answer(true);
    window->ui()->按钮_删->click();
    EXPECT_EQ(dialogs.texts().mid(3),
              QStringList(
                  {"您要删除套账“”？", "该套账的所有数据将被清除且不能撤消，是否确认继续操作？"}));
    EXPECT_EQ(items(), QStringList({"Old.mdb", "店.mdb"}));
    EXPECT_EQ(folder.readFile("店.mdb"), templateDatabaseBytes());
    // The backup folder is made only for a deletion that really goes ahead.
    EXPECT_FALSE(QFile::exists(folder.filePath("backup")));
}

TEST_F(AccountSets, DeleteWhoseCopyFailsLeavesTheAccountSet)
{
    // A plain file of that name keeps the folder from being created, so the copy fails. The set
    // may be removed only after its copy is in place.
    ASSERT_TRUE(folder.writeFile("backup", "a file where the folder should be"));
    clickDelete("店.mdb");
    EXPECT_EQ(dialogs.messages(),
              QStringList{"无法在备份目录中保存套账“店.mdb”的副本，套账未删除！"});
    EXPECT_EQ(folder.readFile("店.mdb"), templateDatabaseBytes());
    EXPECT_EQ(list().currentText(), "店.mdb") << "the list stays as it was";
}

TEST_F(AccountSets, DeleteOfAnAccountSetAnotherProgramHasOpenChangesNothing)
{
    db::Connection other; // the main window of another copy of the program
    // The connection stays open to the end of the test, so the later deletion of 空.mdb shows that
    // the refusal concerns one set and not the whole folder.
    ASSERT_TRUE(openAccountSet(other, folder.filePath("店.mdb"), nullptr));
    const QByteArray before = folder.readFile("店.mdb");
    clickDelete("店.mdb");
    EXPECT_EQ(dialogs.messages(), QStringList{"套账“店.mdb”正在被其他程序使用，不能删除！"});
    EXPECT_EQ(folder.readFile("店.mdb"), before);
    EXPECT_FALSE(QFile::exists(folder.filePath("backup/店.mdb.del.bak")));
    EXPECT_TRUE(items().contains("店.mdb"));

    // The other account sets can still be deleted.
    ASSERT_TRUE(writeAccountSetFromTemplate(folder.filePath("空.mdb")));
    window->onCreated();
    dialogs.clear();
    clickDelete("空.mdb");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath("空.mdb")));
}
