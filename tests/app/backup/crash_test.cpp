// Account sets after a second program on them was killed with SIGKILL in the middle of its work:
// the login, 删, restore and backup through the real windows.
#include "account_fixture.h"
#include "accounts/account_set_check.h"
#include "accounts/account_set_files.h"
#include "accounts/account_set_use.h"
#include "accounts/backup_window.h"
#include "child_program.h"
#include "db/database_check.h"
#include "frame/program_frame.h"
#include "grid/grid.h"
#include "grid_templates.h"
#include "login_driver.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "startup/login_window.h"
#include "startup/main_window_creation.h"
#include "stock/stock_page.h"
#include "test_login.h"
#include "ui/scripted_dialogs.h"
#include "ui/window_loading.h"
#include "ui_backup_window.h"
#include "ui_login_window.h"
#include "ui_stock_page.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace mireva;
using namespace mireva::test;

namespace {

const QDateTime kNow(QDate(2011, 5, 1), QTime(9, 5, 3));

// The file format versions of the header: 1 for the rollback journal, 2 for WAL.
QByteArray journalModeBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(20).mid(18, 2) : QByteArray();
}
const QByteArray kRollbackJournal("\x01\x01", 2);
const QByteArray kWal("\x02\x02", 2);

QString integrity(const QString &path)
{
    return db::Connection(path).query("PRAGMA integrity_check").text(0);
}

// The files of the folder whose names begin with `name`.
QStringList filesOf(const QString &folder, const QString &name)
{
    return QDir(folder).entryList({name + '*'}, QDir::Files | QDir::Hidden, QDir::Name);
}

class CrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        reloadSettingsForTests();
        ASSERT_TRUE(test::writeAdministratorUserDatabase(folder.filePath("data.mdb")));
        templates::writeTemplates(MIREVA_TEMPLATE_SOURCES, folder.path());
        ASSERT_TRUE(writeAccountSetFromTemplate(shop));
        db::Connection db(shop);
        addLotsAndSales(db, "A1", 3);
    }

    // A child imports 30,000 lots, enough for the transaction to write changed pages into the
    // file itself, and is killed in the middle: the set is left with a hot journal.
    void killAnImport()
    {
        const QByteArray before = folder.readFile("店.mdb");
        ChildProgram child;
        ASSERT_TRUE(child.startAndWait({"import", shop, "30000", "25000"}));
        child.kill();
        ASSERT_GT(QFileInfo(shop + "-journal").size(), 0) << "a hot journal is left";
        ASSERT_NE(folder.readFile("店.mdb"), before) << "the file holds uncommitted pages";
        ASSERT_EQ(db::checkDatabaseFile(shop), db::FileProblem::Unreadable)
            << "a read-only open refuses it";
    }

    void logIn()
    {
        logInAsAdministratorOnNextLogin("店.mdb");
        program = buildProgram();
        main = program.window;
        ASSERT_TRUE(loadModeless(main));
    }

    // Logs in and opens the window "数据备份/恢复" over the main window, its clock at kNow.
    std::unique_ptr<BackupWindow> logInAndOpenBackupWindow()
    {
        logIn();
        auto window = std::make_unique<BackupWindow>(*program.frame);
        window->setClock([] { return kNow; });
        window->onCreated();
        return window;
    }

    // Restores from `backup` a minute after kNow, the question answered yes.
    void restore(BackupWindow &window, const QString &backup)
    {
        window.setClock([] { return kNow.addSecs(60); });
        dialogs.answerFile(backup);
        window.ChooseRestoreFile();
        dialogs.answer(true);
        window.RestoreDatabase();
    }

    // The login window's 删 on the account set `item`, both questions answered yes.
    void deleteAccountSet(const QString &item)
    {
        LoginWindow login(nullptr);
        login.onCreated();
        QComboBox &list = *login.ui()->组合框_套账;
        list.setCurrentIndex(list.findText(item));
        ASSERT_EQ(list.currentText(), item);
        dialogs.answer(true);
        dialogs.answer(true);
        login.ui()->按钮_删->click();
        // A new one of the same name.
        dialogs.answerInput(QFileInfo(item).completeBaseName());
        login.ui()->按钮_增->click();
    }

    void TearDown() override { delete main.data(); }

    TempProgramFolder folder;
    const QString shop = folder.filePath("店.mdb");
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    ProgramWindows program; // valid while `main` is there
    QPointer<QWidget> main;
};

} // namespace

TEST_F(CrashTest, LoginAfterAKilledImportOpensTheSetWithoutTheImport)
{
    const QStringList committed = dumpAccountSet(shop);
    killAnImport();
    logIn();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(",").toStdString();
    ASSERT_TRUE(program.frame->connection().isOpen());
    const Grid &stock = *program.stock->ui->表格_库存;
    QStringList codes;
    for (int row = 1; row < stock.RowGetCount(); ++row)
        codes << stock.CellGetValue(row, 0);
    EXPECT_EQ(codes.first(), "A1");
    EXPECT_EQ(codes.filter("IMP"), QStringList()) << "the import is absent";
    EXPECT_FALSE(QFileInfo::exists(shop + "-journal"));
    EXPECT_EQ(dumpAccountSet(shop), committed);
    EXPECT_EQ(integrity(shop), "ok");
    EXPECT_EQ(journalModeBytes(shop), kRollbackJournal);
}

TEST_F(CrashTest, LoginDuringAnotherProgramsDeleteFailsWithAClearMessage)
{
    const SoleAccountSetUse deleting(shop); // what 删 of another copy holds while it works
    ASSERT_FALSE(deleting.usedElsewhere());
    logIn();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"无法打开套账文件“" + shop + "”：另一个程序正在删除该套账。"});
    EXPECT_FALSE(program.frame->connection().isOpen());
}

TEST_F(CrashTest, RestoreOverASetWithAHotJournalGivesExactlyTheBackup)
{
    const std::unique_ptr<BackupWindow> opened = logInAndOpenBackupWindow();
    BackupWindow &window = *opened;
    ASSERT_TRUE(program.frame->connection().isOpen());
    window.BackupDatabase();
    const QString backup = window.ui()->编辑框1->text();
    const QStringList backedUp = dumpAccountSet(backup);
    addLotsAndSales(program.frame->connection(), "Z9", 2);
    const QStringList beforeKill = dumpAccountSet(shop);
    killAnImport(); // another copy of the program, while this one has the set open

    dialogs.clear();
    restore(window, backup);
    EXPECT_EQ(dialogs.messages(), QStringList{"数据恢复成功！"});
    EXPECT_EQ(dumpAccountSet(shop), backedUp);
    EXPECT_EQ(integrity(shop), "ok");
    EXPECT_FALSE(QFileInfo::exists(shop + "-journal"));
    EXPECT_EQ(dumpAccountSet(folder.filePath("backup/店.mdb-2011-05-01-09-06-03.bak")), beforeKill)
        << "the replaced set is kept with its committed rows";
    EXPECT_EQ(program.frame->connection().query("SELECT count(*) FROM 库存").number(0), 3);
}

TEST_F(CrashTest, DeleteOfASetWithAHotJournalKeepsTheCommittedRows)
{
    const QStringList committed = dumpAccountSet(shop);
    killAnImport();
    deleteAccountSet("店.mdb");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(",").toStdString();
    const QString kept = folder.filePath("backup/店.mdb.del.bak");
    EXPECT_EQ(dumpAccountSet(kept), committed);
    EXPECT_EQ(integrity(kept), "ok");
    EXPECT_EQ(filesOf(folder.filePath("backup"), "店"), QStringList{"店.mdb.del.bak"});

    // The new set of the same name is empty: no journal of the old one is replayed onto it.
    EXPECT_EQ(filesOf(folder.path(), "店"), QStringList{"店.mdb"});
    EXPECT_EQ(accountSetProblemText(shop), "");
    EXPECT_EQ(dumpAccountSet(shop), QStringList());
}

TEST_F(CrashTest, DeleteOfASetInWalModeKeepsTheRowsOfItsLog)
{
    ChildProgram child;
    ASSERT_TRUE(child.startAndWait({"wal", shop, "200"}));
    child.kill();
    ASSERT_GT(QFileInfo(shop + "-wal").size(), 0) << "the rows are in the log only";
    // What was committed, read from a copy of the three files.
    QTemporaryDir scratch;
    for (const char *suffix : {"", "-wal", "-shm"})
        ASSERT_TRUE(QFile::copy(shop + suffix, scratch.filePath("c.mdb") + suffix));
    const QStringList committed = dumpAccountSet(scratch.filePath("c.mdb"));
    ASSERT_EQ(committed.size(), 2 * (3 + 200));

    deleteAccountSet("店.mdb");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(",").toStdString();
    const QString kept = folder.filePath("backup/店.mdb.del.bak");
    EXPECT_EQ(journalModeBytes(kept), kRollbackJournal);
    EXPECT_EQ(dumpAccountSet(kept), committed);
    EXPECT_EQ(filesOf(folder.filePath("backup"), "店"), QStringList{"店.mdb.del.bak"});
    EXPECT_EQ(filesOf(folder.path(), "店"), QStringList{"店.mdb"});
    EXPECT_EQ(dumpAccountSet(shop), QStringList());
}

TEST_F(CrashTest, BackupBesideAProgramWritingEveryTenMillisecondsIsOneCommittedState)
{
    {
        db::Connection db(shop);
        addLotsAndSales(db, "B2", 20000); // about 20 MB: many steps of the copy
    }
    const std::unique_ptr<BackupWindow> opened = logInAndOpenBackupWindow();
    BackupWindow &window = *opened;
    ChildProgram writer;
    ASSERT_TRUE(writer.startAndWait({"write", shop, "10"}));
    const auto writtenLots = [&] {
        return db::Connection(shop)
            .query("SELECT count(*) FROM 库存 WHERE 编码 LIKE 'W%'")
            .number(0);
    };
    const double writtenBefore = writtenLots();
    window.BackupDatabase();
    EXPECT_EQ(dialogs.messages(), QStringList{"备份成功！"});
    for (int waited = 0; writtenLots() <= writtenBefore && waited < 5000; waited += 20)
        QThread::msleep(20);
    EXPECT_GT(writtenLots(), writtenBefore) << "the writer went on";
    writer.kill();

    // The backup is the live set as it was after one of the writer's transactions: its rows are
    // the live set's first rows, and every lot of the writer has its sale.
    const QString backup = window.ui()->编辑框1->text();
    EXPECT_EQ(integrity(backup), "ok");
    const QStringList copied = dumpAccountSet(backup);
    const QStringList live = dumpAccountSet(shop);
    db::Connection copy(backup);
    const double lots = copy.query("SELECT count(*) FROM 库存").number(0);
    const double sales = copy.query("SELECT count(*) FROM 销售明细").number(0);
    EXPECT_EQ(lots, sales);
    EXPECT_GE(lots, 3 + 20000 + writtenBefore);
    const QStringList liveLots = live.filter(QRegularExpression("^库存:"));
    const QStringList liveSales = live.filter(QRegularExpression("^销售明细:"));
    EXPECT_EQ(copied, liveLots.mid(0, int(lots)) + liveSales.mid(0, int(sales)));
    EXPECT_EQ(journalModeBytes(backup), kRollbackJournal);
}

TEST_F(CrashTest, KilledBackupLeavesTemporaryFilesThatTheNextBackupRemoves)
{
    {
        db::Connection db(shop);
        addLotsAndSales(db, "B2", 3000);
    }
    const std::unique_ptr<BackupWindow> opened = logInAndOpenBackupWindow();
    BackupWindow &window = *opened;
    const QString target = window.ui()->编辑框1->text();
    ChildProgram child;
    ASSERT_TRUE(child.startAndWait({"backup", shop, target}));
    child.kill();
    const QString folderPath = folder.filePath("backup");
    const QStringList left =
        QDir(folderPath).entryList({".*"}, QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_FALSE(left.isEmpty()) << "the killed backup's temporary copy";

    window.BackupDatabase();
    EXPECT_EQ(dialogs.messages(), QStringList{"备份成功！"});
    EXPECT_EQ(QDir(folderPath).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(target).fileName()});
    EXPECT_EQ(dumpAccountSet(target), dumpAccountSet(shop));
}

TEST_F(CrashTest, RestoreBesideAProgramWritingEveryTenMillisecondsFinishes)
{
    {
        db::Connection db(shop);
        addLotsAndSales(db, "B2", 20000);
    }
    const std::unique_ptr<BackupWindow> opened = logInAndOpenBackupWindow();
    BackupWindow &window = *opened;
    window.BackupDatabase();
    const QString backup = window.ui()->编辑框1->text();
    const QStringList backedUp = dumpAccountSet(backup);
    addLotsAndSales(program.frame->connection(), "Z9", 2);
    ChildProgram writer;
    ASSERT_TRUE(writer.startAndWait({"write", shop, "10"}));

    dialogs.clear();
    restore(window, backup);
    EXPECT_EQ(dialogs.messages(), QStringList{"数据恢复成功！"});
    QThread::msleep(100);
    writer.kill();

    // The set holds the backup, and after it what the writer wrote into the restored file.
    EXPECT_EQ(integrity(shop), "ok");
    const QStringList live = dumpAccountSet(shop);
    const QStringList lots = backedUp.filter(QRegularExpression("^库存:"));
    const QStringList sales = backedUp.filter(QRegularExpression("^销售明细:"));
    const QStringList liveLots = live.filter(QRegularExpression("^库存:"));
    const QStringList liveSales = live.filter(QRegularExpression("^销售明细:"));
    EXPECT_EQ(liveLots.mid(0, lots.size()), lots);
    EXPECT_EQ(liveSales.mid(0, sales.size()), sales);
    EXPECT_EQ(liveLots.mid(lots.size()).filter("|Z9|"), QStringList()) << "nothing from before";
    EXPECT_EQ(liveLots.size() - lots.size(), liveSales.size() - sales.size());
}

// Another program that keeps the set locked (here a connection in the middle of a long write):
// backup, restore and 删 say so and change nothing.
TEST_F(CrashTest, BackupRestoreAndDeleteBesideASetKeptLockedSaySoAndChangeNothing)
{
    db::Connection holder(shop);
    const auto lock = [&] {
        ASSERT_TRUE(holder.execute("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(holder.execute("UPDATE 库存 SET 备注 = '写入中'"));
    };
    lock();
    deleteAccountSet("店.mdb");
    EXPECT_EQ(dialogs.messages().value(0), "另一个程序正在写入套账“店.mdb”，套账未删除！");
    ASSERT_TRUE(holder.execute("ROLLBACK"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("backup/店.mdb.del.bak")));

    dialogs.clear();
    const std::unique_ptr<BackupWindow> opened = logInAndOpenBackupWindow();
    BackupWindow &window = *opened;
    window.BackupDatabase();
    const QString backup = window.ui()->编辑框1->text();
    addLotsAndSales(program.frame->connection(), "Z9", 2);
    const QStringList before = dumpAccountSet(shop);
    lock();

    dialogs.clear();
    window.setClock([] { return kNow.addSecs(60); });
    window.InitBackupWindow();
    window.BackupDatabase();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"备份失败：另一个程序正在写入该套账，请稍后再试。没有写入任何文件。"});
    dialogs.clear();
    restore(window, backup);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"无法备份现套账：另一个程序正在写入该套账，请稍后再试。"
                          "数据未恢复。"});
    EXPECT_EQ(QDir(folder.filePath("backup")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(backup).fileName()});
    ASSERT_TRUE(holder.execute("ROLLBACK"));
    EXPECT_EQ(dumpAccountSet(shop), before);
}
