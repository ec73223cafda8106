/*
 * Gives each test its own database on disk, so no rows carry over. SetUp() runs before the test
 * body, and a failed ASSERT in it skips the body.
 */
#pragma once

#include "db/connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh database file with a small stock table, open on `db`.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.open(path(), mireva::db::OpenMode::CreateIfMissing))
            << qPrintable(db.lastError());
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE 库存 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 名称 TEXT COLLATE NOCASE,"
            " 进货量 REAL, 库存ID INTEGER, 进货日期 DATETIME, 备注 TEXT);")))
            << qPrintable(db.lastError());
    }

    // The Chinese characters and brackets make each test open a path that is not plain ASCII.
    QString path() const { return dir.filePath(QStringLiteral("2011年[测试].mdb")); }

    bool insert(const mireva::db::Value &name, const mireva::db::Value &quantity = {},
                const mireva::db::Value &date = {}, const mireva::db::Value &remark = {})
    {
        return db.execute(
            QStringLiteral("INSERT INTO 库存 (名称, 进货量, 进货日期, 备注) VALUES (?, ?, ?, ?)"),
            {name, quantity, date, remark});
    }

    int count() { return int(db.query(QStringLiteral("SELECT count(*) FROM 库存")).number(0)); }

    // Declared before db, so it is destroyed after it: the database is closed before its folder is
    // removed.
    QTemporaryDir dir;
    mireva::db::Connection db;
};
