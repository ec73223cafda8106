/*
 * Checks two string helpers through tables of cases: one turns a pipe-separated filter into Qt
 * name filters, the other adds an extension to a path that has none. Each loop streams its input,
 * so a mismatch names the case.
 */
#include "ui/file_filters.h"

#include <gtest/gtest.h>

using namespace mireva;

TEST(FileFilters, PipeFormBecomesQtNameFilters)
{
    struct Case {
        const char *filter;
        QStringList expected;
    };
    // Parts pair up as label and patterns, with semicolons turned into spaces. A pattern left
    // without a label becomes its own label, and a label with empty patterns yields no entry.
    const Case cases[] = {
        {"*.xls|*.xls", {"*.xls (*.xls)"}},
        {"备份文件名（*.bak）|*.bak", {"备份文件名（*.bak） (*.bak)"}},
        {"工作簿|*.xlsx;*.xls|全部|*.*", {"工作簿 (*.xlsx *.xls)", "全部 (*.*)"}},
        {"Images (*.png *.jpg)", {"Images (*.png *.jpg)"}},
        {"*.txt", {"*.txt"}},
        {"文本|*.txt|*.csv", {"文本 (*.txt)", "*.csv (*.csv)"}},
        {"|*.dda", {"*.dda (*.dda)"}},
        {"空|", {}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qtNameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

TEST(FileFilters, DefaultExtensionOnlyForNamesWithoutOne)
{
    struct Case {
        const char *path, *extension, *expected;
    };
    // A dot in a folder name does not count as an extension, and a trailing dot is not doubled.
    const Case cases[] = {
        {"/tmp/库存", "xlsx", "/tmp/库存.xlsx"},
        {"/tmp/库存.xlsx", "xlsx", "/tmp/库存.xlsx"},
        {"/tmp/库存.xls", "xlsx", "/tmp/库存.xls"},
        {"/tmp/a.b/c", "bak", "/tmp/a.b/c.bak"},
        {"/tmp/c.", "bak", "/tmp/c.bak"},
        {"/tmp/c", ".bak", "/tmp/c.bak"},
        {"/tmp/c", "", "/tmp/c"},
        {"", "xlsx", ""},
        {"2011年[测试].mdb-2024-1-2-3-4-5", "bak", "2011年[测试].mdb-2024-1-2-3-4-5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(withDefaultExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.expected))
            << c.path;
}
