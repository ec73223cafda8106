#include "db/connection.h"
#include "db/database_check.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mireva;
using db::FileProblem;

TEST(DatabaseCheck, TellsWhyAFileCannotBeUsed)
{
    QTemporaryDir dir;
    const QString sound = dir.filePath("sound.mdb");
    {
        db::Connection db(sound, db::OpenMode::CreateIfMissing);
        ASSERT_TRUE(db.executeScript(
            "CREATE TABLE t (id INTEGER PRIMARY KEY, text TEXT); CREATE INDEX t_text ON t (text);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO t (text) SELECT printf('%0300d', i) FROM n;"));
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
    }
    EXPECT_EQ(db::tableColumns(sound), QStringList({"t.id", "t.text"}));

    db::Connection holder(sound);
    ASSERT_TRUE(holder.execute("BEGIN EXCLUSIVE"));
    EXPECT_EQ(db::checkDatabaseFile(sound), FileProblem::Locked);
    ASSERT_TRUE(holder.execute("ROLLBACK"));
    EXPECT_EQ(db::checkDatabaseFile(sound), FileProblem::None);
}
