/*
 * Checks copyDatabase() on a source that another connection is writing to, and the result it gives
 * for each way of ending early. The copy is read back with rowsOf() and compared with the rows
 * committed before the writer's transaction began. The progress callback both records the steps
 * and, by its return value, decides whether copying goes on.
 */
#include "db/connection.h"
#include "db/online_backup.h"
#include "test_table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace mireva;
using test::rowsOf;

TEST(OnlineBackup, CopiesACommittedStateStepByStepWhileAWriterHoldsTheSource)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("店.mdb");
    db::Connection writer(source, db::OpenMode::CreateIfMissing);
    // 6000 texts of 700 digits make over 4 million bytes, enough for the copy to need several
    // steps.
    ASSERT_TRUE(test::createTestTable(writer, 6000, 700));
    const QStringList committed = rowsOf(source);
    ASSERT_TRUE(writer.execute("BEGIN"));
    // The transaction stays open during the copy, and this row must not turn up in it.
    ASSERT_TRUE(writer.execute("INSERT INTO t (text) VALUES ('not yet committed')"));

    std::vector<std::pair<qint64, qint64>> steps;
    QString error;
    ASSERT_EQ(db::copyDatabase(
                  source, dir.filePath("copy.bak"),
                  [&](qint64 done, qint64 total) {
                      steps.emplace_back(done, total);
                      return true;
                  },
                  &error),
              db::CopyResult::Copied)
        << error.toStdString();
    ASSERT_TRUE(writer.execute("ROLLBACK"));
    EXPECT_EQ(rowsOf(dir.filePath("copy.bak")), committed);
    ASSERT_GT(steps.size(), 2u) << "a large file reports its progress";
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_GT(steps[i].first, steps[i - 1].first);
    // The last report has done equal to total, so a progress display ends full.
    EXPECT_EQ(steps.back().first, steps.back().second);
}

TEST(OnlineBackup, FailsForAnUnreadableSourceOrAnUnwritableTarget)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("a.mdb");
    // The unnamed connection lives only for this statement, so the source is closed before it is
    // copied.
    db::Connection(source, db::OpenMode::CreateIfMissing).executeScript("CREATE TABLE t (x);");
    QString error;
    // An empty callback is allowed and means no progress reports.
    EXPECT_EQ(db::copyDatabase(dir.filePath("missing.mdb"), dir.filePath("b.bak"), {}, &error),
              db::CopyResult::SourceUnreadable);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(db::copyDatabase(source, dir.filePath("no/such/folder.bak"), {}, &error),
              db::CopyResult::TargetUnwritable);
    // Returning false from the callback ends the copy as Cancelled, a result of its own apart from
    // the failures.
    EXPECT_EQ(db::copyDatabase(
                  source, dir.filePath("c.bak"), [](qint64, qint64) { return false; }, &error),
              db::CopyResult::Cancelled);
}
