/*
 * Checks how the names of backup files are built, from the date text to the finished path. A time
 * passes through unitDateTimeText() and MakeBackupStamp() to become the stamp, and
 * backupFilePath() puts it behind the folder and account set. The times are fixed values, so only
 * the numbering of deleted copies needs files on disk.
 */
#include "accounts/account_set_management.h"
#include "accounts/backup_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mireva;

TEST(BackupNames, StampHasTwoDigitFieldsJoinedByHyphens)
{
    const struct {
        QDateTime when;
        QString stamp;
    } cases[] = {
        {QDateTime(QDate(2011, 5, 1), QTime(9, 5, 3)), "2011-05-01-09-05-03"},
        {QDateTime(QDate(2012, 12, 31), QTime(23, 59, 59)), "2012-12-31-23-59-59"},
        {QDateTime(QDate(2013, 1, 1), QTime(0, 0, 0)), "2013-01-01-00-00-00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stamp.toStdString());
        EXPECT_EQ(MakeBackupStamp(unitDateTimeText(c.when)), c.stamp);
    }
    EXPECT_EQ(unitDateTimeText(QDateTime(QDate(2011, 5, 1), QTime(9, 5, 3))),
              "2011年05月01日09时05分03秒");
    // The first 月 becomes a hyphen, the second stays, and 秒 is dropped. Nothing is padded here:
    // the two-digit fields come from unitDateTimeText().
    EXPECT_EQ(MakeBackupStamp("1年2月3日4时5分6秒 月"), "1-2-3-4-5-6 月") << "first of each only";
}

TEST(BackupNames, ProposedNameJoinsFolderAccountSetAndStamp)
{
    const QDateTime when(QDate(2011, 5, 1), QTime(9, 5, 3));
    EXPECT_EQ(backupFilePath("/data/backup", "2011年[测试].mdb", when),
              "/data/backup/2011年[测试].mdb-2011-05-01-09-05-03.bak");
    EXPECT_EQ(backupFilePath("/", "店.mdb", when), "/店.mdb-2011-05-01-09-05-03.bak")
        << "a root keeps its one separator";
    EXPECT_EQ(backupFilePath("/data/", "店.mdb", when), "/data/店.mdb-2011-05-01-09-05-03.bak");
}

TEST(BackupNames, TakenNamesGetTheNextNumber)
{
    QTemporaryDir dir;
    EXPECT_EQ(deletedCopyPath(dir.path(), "店.mdb"), dir.filePath("店.mdb.del.bak"));
    // Opening for writing creates an empty file, and the temporary object closes it at once. Its
    // existence alone takes the name.
    QFile(dir.filePath("店.mdb.del.bak")).open(QIODevice::WriteOnly);
    EXPECT_EQ(deletedCopyPath(dir.path(), "店.mdb"), dir.filePath("店.mdb(2).del.bak"));
    QFile(dir.filePath("店.mdb(2).del.bak")).open(QIODevice::WriteOnly);
    EXPECT_EQ(deletedCopyPath(dir.path(), "店.mdb"), dir.filePath("店.mdb(3).del.bak"));
}
