#include "core/file_write.h"

#include "core/ini_file.h"
#include "limited_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace mireva;

static QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("甲.mdb"));
    ASSERT_TRUE(writeFileAtomically(path, "a longer first content"));
    ASSERT_TRUE(writeFileAtomically(path, "short"));
    EXPECT_EQ(contents(path), QByteArray("short"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("甲.mdb")});
}

TEST(WriteFileAtomically, MissingFolderFails)
{
    QTemporaryDir dir;
    EXPECT_FALSE(writeFileAtomically(dir.filePath(QStringLiteral("backup/x.bak")), "x"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("backup"))));
}

// A write that runs out of room (at the commit: the bytes fit the file's buffer) keeps the old file
// byte for byte, leaves no temporary file and reports the failure; each writer that goes through
// the same replace is checked alike.
TEST(WriteFileAtomically, FullFileSystemKeepsTheOldFile)
{
    const QByteArray oldIni = "[数据库]\r\n文件名=店.mdb\r\n";
    // Small enough to stay in the file's buffer until the commit.
    const QByteArray big(4 * LimitedFolder::kFailingWriteBytes, 'x');
    struct Case {
        const char *name;
        std::function<bool(const QString &path)> write;
    };
    const Case cases[] = {
        {"bytes", [&](const QString &path) { return writeFileAtomically(path, big); }},
        {"ini entry",
         [&](const QString &path) {
             return writeIniEntry(path, QStringLiteral("信息"), QStringLiteral("d"),
                                  QString::fromLatin1(big));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LimitedFolder folder(LimitedFolder::Kind::Full);
        const QString path = folder.filePath(QStringLiteral("config.ini"));
        ASSERT_TRUE(writeFileAtomically(path, oldIni));
        folder.fillUp();
        EXPECT_FALSE(c.write(path));
        folder.release();
        EXPECT_EQ(contents(path), oldIni);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("config.ini")});
    }
}

// A verified copy ends with the permissions a file written in its place would have: those of the
// file it replaces, else those of any new file (as writeFileAtomically gives), never the private
// ones of its temporary file.
TEST(CopyFileVerified, TakesThePermissionsOfTheFileItReplacesOrOfANewFile)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("源.mdb"));
    ASSERT_TRUE(writeFileAtomically(source, "rows"));
    ASSERT_TRUE(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner));
    const QString probe = dir.filePath(QStringLiteral("probe"));
    ASSERT_TRUE(writeFileAtomically(probe, "x"));
    const QFile::Permissions fresh = QFile::permissions(probe);
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                      QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup;
    struct Case {
        const char *name;
        QFile::Permissions before; // {} for no file there
        QFile::Permissions after;
    };
    const Case cases[] = {
        {"new file", {}, fresh},
        {"replaced file", shared, shared},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".bak"));
        if (c.before) {
            ASSERT_TRUE(writeFileAtomically(target, "old"));
            ASSERT_TRUE(QFile::setPermissions(target, c.before));
        }
        ASSERT_TRUE(copyFileVerified(source, target));
        EXPECT_EQ(contents(target), QByteArray("rows"));
        EXPECT_EQ(QFile::permissions(target), c.after);
    }
}
