#include "core/file_write.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
