// The window "数据备份/恢复" on real files, with the main window's connection open.
#include "account_fixture.h"
#include "accounts/backup_window.h"
#include "grid/grid.h"
#include "limited_folder.h"
#include "program/program_state.h"
#include "sales/sales_page.h"
#include "stock/stock_page.h"
#include "test_program.h"
#include "ui/scripted_dialogs.h"
#include "ui_backup_window.h"
#include "ui_sales_page.h"
#include "ui_stock_page.h"

#include "db/database_check.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace mireva;
using namespace mireva::test;

namespace {

// The window's clock is fixed, so file names are known in advance. kStamp is this moment as it
// appears in them; tests that move the clock by 60 seconds expect 09-06-03 instead.
const QDateTime kNow(QDate(2011, 5, 1), QTime(9, 5, 3));
const QString kStamp = QStringLiteral("2011-05-01-09-05-03");

// Runs the backup window beside a main program whose connection has the same account set open, as
// in daily use. Backups go to the backup folder in the temporary program folder, and the dialogs
// are answered from a script.
class BackupWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        ASSERT_TRUE(writeAccountSetFromTemplate(shopPath));
        {
            // The inner block closes this connection before the main program opens the set. Three
            // lots with one sale each are written.
            db::Connection db(shopPath);
            addLotsAndSales(db, "A1", 3);
        }
        // No login window runs here, so the state that a login leaves is filled in by hand before
        // the program and the backup window are built.
        LoginState &login = loginState();
        login.userName = QStringLiteral("张三");
        login.userGroup = QStringLiteral("管理员");
        login.operationDate = QDate(2011, 5, 2);
        login.accountSetPath = shopPath;
        login.accountSetName = QStringLiteral("店.mdb");
        login.loggedIn = 1;
        main = std::make_unique<test::TestProgram>();
        ASSERT_TRUE(main->frame().connection().open(shopPath));
        // Gives both lists their columns and a header row, so that the refresh after a restore has
        // a grid to fill. Row 0 is the header and data starts at row 1.
        main->stock().ui->表格_库存->ColumnSetCount(7);
        main->stock().ui->表格_库存->RowSetCount(1);
        main->sales().ui->表格_销售明细->ColumnSetCount(17);
        main->sales().ui->表格_销售明细->RowSetCount(1);
        window = std::make_unique<BackupWindow>(main->frame());
        // The clock must be set before onCreated(), which already puts a stamped name into the
        // first box.
        window->setClock([] { return kNow; });
        window->onCreated();
    }
    void TearDown() override
    {
        // The backup window was given the program's frame, so it has to go before the program
        // does.
        window.reset();
        main.reset();
    }

    // This box holds the proposed name, and BackupDatabase() writes to exactly this path.
    QString proposed() const { return window->ui()->编辑框1->text(); }
    QString backupFolder() const { return folder.filePath("backup"); }
    QStringList backups() const { return QDir(backupFolder()).entryList(QDir::Files); }
    // Takes the two steps a user takes, choosing the file and then restoring, with a yes ready for
    // the warning. Each answer is queued before the call that asks for it.
    void restoreFrom(const QString &path)
    {
        dialogs.answerFile(path);
        window->ChooseRestoreFile();
        dialogs.answer(true);
        window->RestoreDatabase();
    }

    TempProgramFolder folder;
    // Initialised from folder, so it must stay declared after it.
    const QString shopPath = folder.filePath("店.mdb");
    ScriptedDialogs dialogs;
    ScopedDialogs scoped{dialogs};
    std::unique_ptr<test::TestProgram> main;
    std::unique_ptr<BackupWindow> window;
};

} // namespace

TEST_F(BackupWindowTest, ProposesANameInTheBackupFolderAndKeepsItWhenTheChoiceIsCancelled)
{
    EXPECT_TRUE(QFileInfo(backupFolder()).isDir()) << "the window creates the folder";
    EXPECT_EQ(proposed(), backupFolder() + "/店.mdb-" + kStamp + ".bak");
    EXPECT_FALSE(window->ui()->编辑框1->isEnabled()) << "filled only by the program";
    EXPECT_FALSE(window->ui()->编辑框2->isEnabled());

    // No backup is made in this test, so this folder serves only as part of the name.
    dialogs.answerFolder("/srv/备份");
    window->ChooseBackupFolder();
    EXPECT_EQ(proposed(), "/srv/备份/店.mdb-" + kStamp + ".bak");
    // An empty path is what a cancelled folder dialog returns; the previous choice must survive
    // it.
    dialogs.answerFolder("");
    window->ChooseBackupFolder();
    EXPECT_EQ(proposed(), "/srv/备份/店.mdb-" + kStamp + ".bak");
    EXPECT_EQ(dialogs.calls().first().title, "选择目录");
}

TEST_F(BackupWindowTest, BackupWhileTheMainConnectionIsOpenHoldsEveryRow)
{
    // Enough rows for many backup steps, some of them in a read the main window keeps open.
    addLotsAndSales(main->frame().connection(), "B2", 3000);
    const QStringList rows = dumpAccountSet(shopPath);
    // Guards the test itself: below 1 MiB the copy might be done in too few steps to show
    // anything.
    ASSERT_GT(QFileInfo(shopPath).size(), 1 << 20);
    // The record set is never read. It lives to the end of the test, so both backups run beside an
    // unfinished read.
    db::RecordSet open = main->frame().connection().query("SELECT * FROM 库存");
    window->BackupDatabase();
    EXPECT_EQ(dialogs.messages(), QStringList{"备份成功！"});
    EXPECT_TRUE(main->frame().connection().isOpen());
    EXPECT_EQ(backups(), QStringList{"店.mdb-" + kStamp + ".bak"});
    EXPECT_EQ(dumpAccountSet(proposed()), rows);
    // The one file is the backup; hidden files are counted because temporary copies have names
    // beginning with a dot.
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Hidden | QDir::Files).size(), 1)
        << "no temporary file left";

    // A second backup under the same name replaces the first with a complete copy.
    addLotsAndSales(main->frame().connection(), "C3", 1);
    // The clock has not moved, so the name is the same and the first backup has to be replaced.
    window->BackupDatabase();
    EXPECT_EQ(dumpAccountSet(proposed()), dumpAccountSet(shopPath));
}

TEST_F(BackupWindowTest, BackupIntoAFolderThatCannotBeWrittenKeepsTheOldBackup)
{
    LimitedFolder full(LimitedFolder::Kind::Full);
    const QString target = full.filePath("店.mdb-" + kStamp + ".bak");
    // An older backup is placed under the very name the window is going to propose, so the failing
    // backup has something to destroy.
    ASSERT_TRUE(QFile::copy(shopPath, target));
    const QByteArray old = [&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Makes the set differ from the old backup; otherwise a replaced file could look like a kept
    // one.
    addLotsAndSales(main->frame().connection(), "B2", 200);
    dialogs.answerFolder(full.path());
    window->ChooseBackupFolder();
    // The space is used up only now, after the old backup has been copied in and the folder
    // chosen.
    full.fillUp();
    window->BackupDatabase();
    full.release();
    EXPECT_EQ(dialogs.messages(), QStringList{"备份失败：无法写入文件“" + target + "”！"});
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    EXPECT_EQ(QDir(full.path()).entryList(QDir::Hidden | QDir::Files).size(), 1);

    LimitedFolder readOnly(LimitedFolder::Kind::ReadOnly);
    // This part runs only where a read-only folder can be set up.
    if (readOnly.usable()) {
        dialogs.clear();
        dialogs.answerFolder(readOnly.path());
        window->ChooseBackupFolder();
        window->BackupDatabase();
        EXPECT_EQ(dialogs.messages(),
                  QStringList{"备份失败：无法写入文件“" +
                              readOnly.filePath("店.mdb-" + kStamp + ".bak") + "”！"});
    }
}

TEST_F(BackupWindowTest, RestoreOfAValidBackupReplacesTheAccountSetAndRefreshesTheLists)
{
    window->BackupDatabase();
    const QString backup = proposed();
    const QStringList backedUp = dumpAccountSet(backup);
    // These lots come after the backup, so they mark the state that the restore has to remove from
    // the set and keep in the automatic copy.
    addLotsAndSales(main->frame().connection(), "Z9", 2);
    const QStringList beforeRestore = dumpAccountSet(shopPath);
    dialogs.clear();

    // The restore first saves the current set under a stamped name. A minute later that name ends
    // in 09-06-03, so it does not collide with the backup being restored.
    window->setClock([] { return kNow.addSecs(60); });
    restoreFrom(backup);
    EXPECT_EQ(dialogs.texts(),
              QStringList({"备份文件名（*.bak）|*.bak",
                           "数据恢复操作将会删除现套账的所有数据且不能撤消，是否确认继续操作？",
                           "数据恢复成功！"}));
    EXPECT_EQ(dialogs.calls().first().extension, "bak");
    EXPECT_EQ(window->ui()->编辑框2->text(), backup);
    EXPECT_EQ(dumpAccountSet(shopPath), backedUp);
    EXPECT_EQ(dumpAccountSet(backupFolder() + "/店.mdb-2011-05-01-09-06-03.bak"), beforeRestore)
        << "the replaced account set is kept";

    // The main window reads the restored file through its reopened connection.
    EXPECT_TRUE(main->frame().connection().isOpen());
    EXPECT_EQ(
        main->frame().connection().query("SELECT count(*) FROM 库存 WHERE 编码 = 'Z9'").number(0),
        0);
    // The stock list must show the restored rows without being reloaded by the test.
    const Grid &stock = *main->stock().ui->表格_库存;
    EXPECT_EQ(stock.CellGetValue(1, 0), "A1");
    EXPECT_NE(stock.CellGetValue(2, 0), "Z9");
    const QTabBar *ranges = main->sales().ui->销售明细_选择夹_时间段;
    EXPECT_EQ(ranges->tabText(ranges->currentIndex()), "搜索");
}

TEST_F(BackupWindowTest, RestoreOfAFileThatIsNoAccountSetChangesNothing)
{
    window->BackupDatabase();
    const QByteArray sound = [&] {
        QFile f(proposed());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Makes sure that the cut at half the size and the block damaged below both fall inside real
    // content.
    ASSERT_GT(sound.size(), 8 * 4096);
    // A sound database with a table of the right name but without the rest of an account set, so
    // checking that the file opens is not enough.
    const QString otherDatabase = folder.filePath("other.bak");
    db::Connection(otherDatabase, db::OpenMode::CreateIfMissing)
        .executeScript("CREATE TABLE 库存 (ID INTEGER PRIMARY KEY, 编码 TEXT);");
    ASSERT_TRUE(folder.writeFile("truncated.bak", sound.left(sound.size() / 2)));
    ASSERT_TRUE(folder.writeFile("text.bak", "这不是一个数据库\n"));
    QByteArray damaged = sound;
    // Overwrites bytes 8192 to 12287. The file header before them stays intact, so the damage
    // shows only when the content is checked.
    for (int i = 2 * 4096; i < 3 * 4096; ++i)
        damaged[i] = char(0x5A);
    ASSERT_TRUE(folder.writeFile("damaged.bak", damaged));
    // Sound backups that carry code of their own: a trigger that deletes every sale on each new
    // lot, and a view.
    const auto withSchema = [&](const QString &name, const QString &sql) {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(QFile::copy(proposed(), path));
        EXPECT_TRUE(db::Connection(path).executeScript(sql));
        return path;
    };
    const QString withTrigger =
        withSchema("trigger.bak", "CREATE TRIGGER 清除 AFTER INSERT ON 库存 BEGIN "
                                  "DELETE FROM 销售明细; END;");
    const QString withView = withSchema("view.bak", "CREATE VIEW 全部 AS SELECT * FROM 库存;");

    const QByteArray before = folder.readFile("店.mdb");
    const QStringList backupsBefore = backups();
    const struct {
        const char *name;
        QString path;
    } cases[] = {
        {"truncated", folder.filePath("truncated.bak")},
        {"text", folder.filePath("text.bak")},
        {"without the tables", otherDatabase},
        {"damaged", folder.filePath("damaged.bak")},
        {"with a trigger", withTrigger},
        {"with a view", withView},
        {"missing", folder.filePath("gone.bak")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        restoreFrom(c.path);
        EXPECT_EQ(dialogs.messages(), QStringList{"数据恢复失败！"});
        // Compared byte for byte: a rejected file must be recognised before the account set is
        // touched.
        EXPECT_EQ(folder.readFile("店.mdb"), before);
        EXPECT_EQ(backups(), backupsBefore) << "no automatic backup";
        EXPECT_TRUE(main->frame().connection().isOpen());
        EXPECT_EQ(QDir(folder.path()).entryList({".*"}, QDir::Hidden | QDir::Files), QStringList())
            << "no temporary file left";
    }
    // The entries begin with their type, so the filter would find any trigger or view that had
    // reached the account set.
    EXPECT_EQ(db::schemaEntries(shopPath).filter(QRegularExpression("^(trigger|view) ")),
              QStringList());
}

TEST_F(BackupWindowTest, RestoreOfABackupInWalModeLeavesTheSetInTheRollbackJournal)
{
    window->BackupDatabase();
    const QString backup = folder.filePath("wal.bak");
    ASSERT_TRUE(QFile::copy(proposed(), backup));
    {
        // Closing the last connection at the end of the block moves the log into the main file, so
        // wal.bak alone holds all the rows.
        db::Connection wal(backup);
        ASSERT_TRUE(wal.executeScript("PRAGMA journal_mode = WAL;"));
        addLotsAndSales(wal, "W1", 2);
    }
    // Bytes 18 and 19 of an SQLite header are the write and read versions: 2 stands for WAL, 1 for
    // the rollback journal. The restore has to bring the rows over without this setting.
    ASSERT_EQ(folder.readFile("wal.bak").mid(18, 2), QByteArray("\x02\x02", 2)) << "a WAL file";
    const QStringList rows = dumpAccountSet(backup);
    window->setClock([] { return kNow.addSecs(60); });
    dialogs.clear();
    restoreFrom(backup);
    EXPECT_EQ(dialogs.messages(), QStringList{"数据恢复成功！"});
    EXPECT_EQ(dumpAccountSet(shopPath), rows);
    EXPECT_EQ(folder.readFile("店.mdb").mid(18, 2), QByteArray("\x01\x01", 2));
    EXPECT_EQ(main->frame().connection().query("PRAGMA journal_mode").text(0), "delete");
    EXPECT_FALSE(QFileInfo::exists(shopPath + "-wal"));

    // The same backup on a read-only medium, where SQLite cannot make the files a WAL-mode file
    // is read through.
    LimitedFolder medium(LimitedFolder::Kind::Full);
    if (medium.mounted()) {
        ASSERT_TRUE(QFile::copy(backup, medium.filePath("wal.bak")));
        // Remounted read-only only after the backup has been copied onto it.
        ASSERT_EQ(::mount(nullptr, QFile::encodeName(medium.path()).constData(), nullptr,
                          MS_REMOUNT | MS_RDONLY, nullptr),
                  0);
        // The set already equals the backup from the first restore, so it is changed here;
        // otherwise the comparison below would pass even if nothing were restored.
        addLotsAndSales(main->frame().connection(), "Z9", 1);
        dialogs.clear();
        restoreFrom(medium.filePath("wal.bak"));
        EXPECT_EQ(dialogs.messages(), QStringList{"数据恢复成功！"});
        EXPECT_EQ(dumpAccountSet(shopPath), rows);
        ::mount(nullptr, QFile::encodeName(medium.path()).constData(), nullptr, MS_REMOUNT,
                nullptr);
    }

    // A later backup is in the rollback journal too.
    window->setClock([] { return kNow.addSecs(120); });
    // Proposes a name anew from the moved clock, 09-07-03; BackupDatabase() alone would use the
    // text already in the box.
    window->InitBackupWindow();
    window->BackupDatabase();
    EXPECT_EQ(folder.readFile("backup/店.mdb-2011-05-01-09-07-03.bak").mid(18, 2),
              QByteArray("\x01\x01", 2));
}

TEST_F(BackupWindowTest, RestoreWithoutAFileAnsweredNoOrOntoItselfChangesNothing)
{
    const QByteArray before = folder.readFile("店.mdb");
    window->RestoreDatabase();
    EXPECT_EQ(dialogs.messages(), QStringList{"请选择一个文件！"});

    window->BackupDatabase();
    dialogs.clear();
    dialogs.answerFile(proposed());
    window->ChooseRestoreFile();
    dialogs.answer(false);
    window->RestoreDatabase();
    // The two calls are the file dialog and the question that was answered no.
    EXPECT_EQ(dialogs.calls().size(), 2) << "the question, then nothing";

    dialogs.clear();
    dialogs.answerFile(shopPath);
    window->ChooseRestoreFile();
    window->RestoreDatabase();
    EXPECT_EQ(dialogs.messages(), QStringList{"所选文件就是现在打开的套账，不能用它恢复自身！"});
    EXPECT_EQ(folder.readFile("店.mdb"), before);
    // Only the backup made above: none of the three attempts got as far as saving the current set.
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(BackupWindowTest, RestoreMendsADamagedAccountSetAndKeepsItsBytes)
{
    window->BackupDatabase();
    const QString backup = proposed();
    main->frame().connection().close(); // as the start leaves it for an account set it cannot use
    // Has neither a database header nor any readable rows, so the automatic copy can only be made
    // of the bytes as they are.
    const QByteArray damaged(20000, 'x');
    ASSERT_TRUE(folder.writeFile("店.mdb", damaged));
    window->setClock([] { return kNow.addSecs(1); });
    dialogs.clear();
    restoreFrom(backup);
    EXPECT_EQ(dialogs.messages(), QStringList{"数据恢复成功！"});
    EXPECT_EQ(dumpAccountSet(shopPath), dumpAccountSet(backup));
    EXPECT_EQ(folder.readFile("backup/店.mdb-2011-05-01-09-05-04.bak"), damaged);
    // The test closed this connection, so it is the restore that opened it.
    EXPECT_TRUE(main->frame().connection().isOpen());
}

TEST_F(BackupWindowTest, CopiesPutInPlaceHaveThePermissionsOfAFileWrittenThere)
{
    // A set replaced whole keeps the permissions it had, so whoever could open it still can;
    // a new backup gets those of any new file, as an export or a new set does.
    const QString umaskProbe = folder.filePath("probe");
    // A file written in the ordinary way shows which permissions the current umask gives; they
    // serve as the yardstick for the backups.
    ASSERT_TRUE(folder.writeFile("probe", "x"));
    const QFile::Permissions fresh = QFile::permissions(umaskProbe);
    window->BackupDatabase();
    const QString backup = proposed();
    EXPECT_EQ(QFile::permissions(backup), fresh);
    main->frame().connection().close();
    // An unreadable set cannot be written into as a database, so the restore has to put a whole
    // new file in its place, the case in which permissions could be lost.
    ASSERT_TRUE(folder.writeFile("店.mdb", QByteArray(20000, 'x')));
    // Qt reports the owner's rights a second time as those of the current user, so both groups of
    // flags are needed for the comparison to match.
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                      QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(shopPath, shared));
    window->setClock([] { return kNow.addSecs(1); });
    dialogs.clear();
    restoreFrom(backup);
    ASSERT_EQ(dialogs.messages(), QStringList{"数据恢复成功！"});
    EXPECT_EQ(QFile::permissions(shopPath), shared);
    // The kept copy is a new file in the backup folder, so it gets the default permissions and not
    // the shared ones of the set.
    EXPECT_EQ(QFile::permissions(folder.filePath("backup/店.mdb-2011-05-01-09-05-04.bak")), fresh);
}

TEST_F(BackupWindowTest, RestoreReachesASecondProgramThatHasTheAccountSetOpen)
{
    window->BackupDatabase();
    const QString backup = proposed();
    addLotsAndSales(main->frame().connection(), "Z9", 1);
    // Another copy of the program works on the same account set and goes on after the restore.
    db::Connection other(shopPath);
    ASSERT_EQ(other.query("SELECT count(*) FROM 库存 WHERE 编码 = 'Z9'").number(0), 1);
    window->setClock([] { return kNow.addSecs(60); });
    dialogs.clear();
    restoreFrom(backup);
    ASSERT_EQ(dialogs.messages(), QStringList{"数据恢复成功！"});

    EXPECT_EQ(other.query("SELECT count(*) FROM 库存 WHERE 编码 = 'Z9'").number(0), 0)
        << "the other program reads the restored data";
    addLotsAndSales(other, "Y8", 1);
    // Opens the set by its path, so it shows whether the row reached the file that is there now.
    db::Connection fresh(shopPath);
    EXPECT_EQ(fresh.query("SELECT count(*) FROM 库存 WHERE 编码 = 'Y8'").number(0), 1)
        << "what the other program writes after the restore is kept";
    EXPECT_EQ(
        main->frame().connection().query("SELECT count(*) FROM 库存 WHERE 编码 = 'Y8'").number(0),
        1);
}

TEST_F(BackupWindowTest, BackupOfAnAccountSetThatDoesNotReadNamesTheAccountSet)
{
    main->frame().connection().close(); // as the start leaves it for an account set it cannot use
    ASSERT_TRUE(folder.writeFile("店.mdb", QByteArray(20000, 'x')));
    window->BackupDatabase();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"备份失败：无法打开套账文件“" + shopPath + "”：该文件不是套账数据库。"});
    // A failed backup must leave neither a partial file nor a hidden temporary one.
    EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Hidden | QDir::Files), QStringList());
}
