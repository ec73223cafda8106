/*
 * Checks how database files are classified before use, and how a file left in the middle of a
 * transaction or in WAL mode is brought back to a plain state. The tests build real files through
 * db::Connection in a temporary folder and then copy or alter them on disk. They compare the
 * verdicts of checkDatabaseFile() and prepareDatabaseFile(), and read the surviving rows with
 * rowsOf(), which opens its own connection. The order of steps matters, since preparing a file
 * changes it.
 */
#include "db/connection.h"
#include "db/database_check.h"
#include "test_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mireva;
using db::FileProblem;
using test::rowsOf;

TEST(DatabaseCheck, TellsWhyAFileCannotBeUsed)
{
    QTemporaryDir dir;
    const QString sound = dir.filePath("sound.mdb");
    {
        // The block closes this connection before the raw bytes are read below.
        db::Connection db(sound, db::OpenMode::CreateIfMissing);
        // 400 texts of 300 digits are at least 120,000 bytes, so the file spans many pages and
        // both the overwritten and the halved copy lose real content.
        ASSERT_TRUE(test::createTestTable(db, 400, 300));
        ASSERT_TRUE(db.executeScript("CREATE INDEX t_text ON t (text);"));
    }
    QFile file(sound);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto write = [&](const QString &name, const QByteArray &content) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return dir.filePath(name);
    };
    QByteArray damaged = bytes;
    // The first 4096 bytes stay as they are, and with them SQLite's 100-byte header. The file is
    // still recognised as a database and counts as Damaged, not NotADatabase as the text file
    // does.
    for (int i = 4096; i < damaged.size(); ++i)
        damaged[i] = char(0xA5);

    const struct {
        const char *name;
        QString path;
        FileProblem problem;
    } cases[] = {
        {"sound", sound, FileProblem::None},
        {"missing", dir.filePath("none.mdb"), FileProblem::Missing},
        {"folder", dir.path(), FileProblem::Unreadable},
        {"text", write("text.mdb", QByteArray(5000, 'x')), FileProblem::NotADatabase},
        {"damaged", write("damaged.mdb", damaged), FileProblem::Damaged},
        {"truncated", write("truncated.mdb", bytes.left(bytes.size() / 2)), FileProblem::Damaged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db::checkDatabaseFile(c.path, db::CheckDepth::Complete), c.problem);
        EXPECT_EQ(db::prepareDatabaseFile(c.path), c.problem) << "the cheap check finds it too";
    }
    EXPECT_EQ(db::tableColumns(sound), QStringList({"t.id", "t.text"}));

    db::Connection holder(sound);
    // An exclusive transaction in rollback-journal mode keeps other connections from reading. The
    // same file passes again after the ROLLBACK, so Locked describes a passing state and not the
    // content.
    ASSERT_TRUE(holder.execute("BEGIN EXCLUSIVE"));
    EXPECT_EQ(db::checkDatabaseFile(sound), FileProblem::Locked);
    ASSERT_TRUE(holder.execute("ROLLBACK"));
    EXPECT_EQ(db::checkDatabaseFile(sound), FileProblem::None);
}

namespace {

// Bytes 18 and 19 of the SQLite header are the write and read versions: 1 for a rollback journal,
// 2 for WAL. Reading them directly avoids opening a connection, which could itself change the
// mode. A file that can't be opened gives an empty array, which matches neither pair.
QByteArray modeBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(20).mid(18, 2) : QByteArray();
}

} // namespace

// The files of a writer that died in its transaction: the main file with changed pages and its
// journal, taken while the writer holds them (as a kill leaves them).
TEST(DatabaseCheck, PreparingRollsAHotJournalBackAndPinsTheRollbackJournal)
{
    QTemporaryDir dir;
    const QString sound = dir.filePath("sound.mdb");
    db::Connection writer(sound, db::OpenMode::CreateIfMissing);
    ASSERT_TRUE(test::createTestTable(writer, 2000, 300));
    // Read before the UPDATE starts, as the state every rollback below must restore.
    const QStringList committed = rowsOf(sound);
    const QString hot = dir.filePath("hot.mdb");
    // The update touches 2000 rows of 300 digits, far more than ten cached pages hold, so SQLite
    // spills changed pages into the main file before any commit. Without the spill the copied main
    // file would still hold the old rows and the rollback would prove nothing.
    ASSERT_TRUE(writer.executeScript("PRAGMA cache_size = 10; PRAGMA cache_spill = 1; BEGIN;"
                                     "UPDATE t SET text = 'changed';"));
    ASSERT_TRUE(QFile::copy(sound, hot));
    // SQLite finds a journal by its name, the database's path plus "-journal", so the copy must be
    // renamed along with its database.
    ASSERT_TRUE(QFile::copy(sound + "-journal", hot + "-journal"));
    ASSERT_TRUE(writer.execute("ROLLBACK"));
    // This second pair must be copied now, because preparing the first one uses up its journal.
    ASSERT_TRUE(QFile::copy(hot, dir.filePath("hot2.mdb")));
    ASSERT_TRUE(QFile::copy(hot + "-journal", dir.filePath("hot2.mdb-journal")));

    EXPECT_EQ(db::checkDatabaseFile(hot), db::FileProblem::Unreadable)
        << "a read-only open refuses a hot journal";
    EXPECT_EQ(db::prepareDatabaseFile(hot), db::FileProblem::None);
    EXPECT_FALSE(QFile::exists(hot + "-journal"));
    EXPECT_EQ(db::checkDatabaseFile(hot, db::CheckDepth::Complete), db::FileProblem::None);
    EXPECT_EQ(rowsOf(hot), committed);
    // A connection of the program rolls it back as well.
    EXPECT_EQ(rowsOf(dir.filePath("hot2.mdb")), committed);

    // A file in WAL mode is brought back to the rollback journal, its log written into it.
    const QString wal = dir.filePath("wal.mdb");
    ASSERT_TRUE(QFile::copy(sound, wal));
    {
        db::Connection db(wal);
        ASSERT_TRUE(db.executeScript("PRAGMA journal_mode = WAL; DELETE FROM t WHERE id > 10;"));
        ASSERT_EQ(modeBytes(wal), QByteArray("\x02\x02", 2));
        db::Connection other(wal); // the mode of a file another connection has open stays
        EXPECT_EQ(other.query("PRAGMA journal_mode").text(0), "wal");
    }
    // WAL mode is stored in the file, so it outlasts the closing of both connections.
    EXPECT_EQ(modeBytes(wal), QByteArray("\x02\x02", 2));
    EXPECT_EQ(db::prepareDatabaseFile(wal), db::FileProblem::None);
    EXPECT_EQ(modeBytes(wal), QByteArray("\x01\x01", 2));
    EXPECT_FALSE(QFile::exists(wal + "-wal"));
    // The rows come in ID order, so the first ten are IDs 1 to 10, which the DELETE of id > 10
    // left.
    EXPECT_EQ(rowsOf(wal), committed.mid(0, 10));
}
