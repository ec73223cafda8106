/*
 * Checks the counters kept as cipher text in config.ini, the rule that shows the login window's
 * web view, and the listing of account set files. A counter goes through writeCounter, the ini
 * entry and readCounter, and comes back whole under the same key; the unreadable entries tried
 * here give 0.
 */
#include "startup/login_counters.h"

#include "accounts/account_set_files.h"
#include "core/ini_file.h"
#include "temp_program_folder.h"
#include "users/password_cipher.h"

#include <gtest/gtest.h>

using namespace mireva;

TEST(LoginCounters, ReadsWhatWasWrittenUnderItsKey)
{
    TempProgramFolder folder;
    const QString ini = folder.filePath("config.ini");
    ASSERT_TRUE(writeCounter(ini, "b1", 31, "QJTV"));
    EXPECT_EQ(readCounter(ini, "b1", "QJTV"), 31);
    // The stored text is the cipher text of "31", not the number itself.
    EXPECT_EQ(DecryptText(readIniEntry(ini, "标识", "b1"), "QJTV"), "31");
    EXPECT_EQ(readCounter(ini, "b1", "QJTVK"), 0) << "another key does not decipher";
}

TEST(LoginCounters, UnreadableEntriesCountAsZero)
{
    TempProgramFolder folder;
    const QString ini = folder.filePath("config.ini");
    EXPECT_EQ(readCounter(ini, "b1", "QJTV"), 0) << "missing file";
    writeIniEntry(ini, "标识", "b1", "12");
    EXPECT_EQ(readCounter(ini, "b1", "QJTV"), 0) << "plain text does not decipher";
    // This entry deciphers well, to abc, so the 0 comes from the number conversion.
    writeIniEntry(ini, "标识", "b1", EncryptText("abc", "QJTV"));
    EXPECT_EQ(readCounter(ini, "b1", "QJTV"), 0) << "not a number";
}

TEST(LoginCounters, WebViewRule)
{
    struct Case {
        qint64 counter;
        QDateTime now;
        bool visible;
    };
    // Either condition is enough: a counter above 30, or more than 90 days since 2012-10-01.
    const Case cases[] = {
        {0, QDateTime(QDate(2012, 10, 1), QTime(0, 0)), false},
        {30, QDateTime(QDate(2012, 12, 30), QTime(0, 0)), false}, // exactly 90 days
        {31, QDateTime(QDate(2012, 10, 1), QTime(0, 0)), true},
        {0, QDateTime(QDate(2012, 12, 31), QTime(0, 0)), true},
        {0, QDateTime(QDate(2026, 12, 31), QTime(12, 0)), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(loginWebViewVisible(c.counter, c.now), c.visible)
            << c.counter << " " << c.now.toString(Qt::ISODate).toStdString();
}

TEST(LoginCounters, AccountSetFilesLeaveOutTheUserDatabase)
{
    TempProgramFolder folder;
    for (const char *name : {"data.mdb", "b.mdb", "a.mdb", "Data.mdb", "notes.txt"})
        folder.writeFile(name, "x");
    // The name is matched with its case, so Data.mdb stays, and capitals sort before small
    // letters. The file system must tell data.mdb from Data.mdb.
    EXPECT_EQ(listAccountSetFiles(folder.path()), QStringList({"Data.mdb", "a.mdb", "b.mdb"}));
}
