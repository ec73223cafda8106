#include "db/connection.h"
#include "db/online_backup.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace mireva;

namespace {

QStringList rowsOf(const QString &path)
{
    db::Connection db(path);
    QStringList rows;
    db::RecordSet rs = db.query("SELECT id, text FROM t ORDER BY id");
    for (bool more = rs.first(); more; more = rs.next())
        rows << rs.text(0) + u'|' + rs.text(1);
    return rows;
}

} // namespace

TEST(OnlineBackup, CopiesACommittedStateStepByStepWhileAWriterHoldsTheSource)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("店.mdb");
    db::Connection writer(source, db::OpenMode::CreateIfMissing);
    ASSERT_TRUE(writer.executeScript(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, text TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
        "INSERT INTO t (text) SELECT printf('%0700d', i) FROM n;"));
    const QStringList committed = rowsOf(source);
    ASSERT_TRUE(writer.execute("BEGIN"));
    ASSERT_TRUE(writer.execute("INSERT INTO t (text) VALUES ('not yet committed')"));

    std::vector<std::pair<qint64, qint64>> steps;
    QString error;
    ASSERT_TRUE(db::copyDatabase(
        source, dir.filePath("copy.bak"),
        [&](qint64 done, qint64 total) {
            steps.emplace_back(done, total);
            return true;
        },
        &error))
        << error.toStdString();
    ASSERT_TRUE(writer.execute("ROLLBACK"));
    EXPECT_EQ(rowsOf(dir.filePath("copy.bak")), committed);
    ASSERT_GT(steps.size(), 2u) << "a large file reports its progress";
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_GT(steps[i].first, steps[i - 1].first);
    EXPECT_EQ(steps.back().first, steps.back().second);
}

TEST(OnlineBackup, FailsForAnUnreadableSourceOrAnUnwritableTarget)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("a.mdb");
    db::Connection(source, db::OpenMode::CreateIfMissing).executeScript("CREATE TABLE t (x);");
    QString error;
    EXPECT_FALSE(db::copyDatabase(dir.filePath("missing.mdb"), dir.filePath("b.bak"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(db::copyDatabase(source, dir.filePath("no/such/folder.bak"), {}, &error));
    EXPECT_FALSE(db::copyDatabase(
        source, dir.filePath("c.bak"), [](qint64, qint64) { return false; }, &error))
        << "a cancelled copy fails";
}
