/*
 * Checks reading and writing single entries of an INI file, and that a write leaves every other
 * byte alone. The tests put known bytes into the file, call readIniEntry() or writeIniEntry()
 * through the fixture's helpers, and compare the whole file afterwards. They also cover refused
 * entries, missing files and folders, and two threads writing at once.
 */
#include "core/ini_file.h"

#include "qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

using namespace mireva;

namespace {

// Each test gets a fresh fixture and so its own temporary folder. config.ini doesn't exist there
// until a test writes it.
class IniFileTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("config.ini")); }

    // Writes raw bytes past the INI code, so line breaks and a byte order mark arrive as given. It
    // must return void, because ASSERT_TRUE leaves the function with a plain return.
    void write(const QByteArray &bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A missing file reads as empty, just like an empty one.
    QByteArray read() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString get(const char *section, const char *key, const QString &def = QString()) const
    {
        return readIniEntry(path(), QString::fromUtf8(section), QString::fromUtf8(key), def);
    }

    bool set(const char *section, const char *key, const char *value) const
    {
        return writeIniEntry(path(), QString::fromUtf8(section), QString::fromUtf8(key),
                             QString::fromUtf8(value));
    }

    QTemporaryDir m_dir;
};

// Holds the awkward cases together: blanks around "=", brackets inside a value, comment lines, an
// upper-case key, an empty value, and a last line without a line break.
const QByteArray kSample = "; settings of the shop\r\n"
                           "[数据库]\r\n"
                           "文件名 = 2011年[测试].mdb\r\n"
                           "\r\n"
                           "[标识]\r\n"
                           "; counters\r\n"
                           "b1=12!34!56\r\n"
                           "B2=\r\n"
                           "\r\n"
                           "[信息]\r\n"
                           "d=2012-10-01";

} // namespace

TEST_F(IniFileTest, ReadsEntriesWithDefaults)
{
    write(kSample);
    // Section and key names are matched without their outer blanks, and keys without regard to
    // case: "b2" finds "B2". A comment line is never a key, even when asked for by its exact text.
    const struct {
        const char *section, *key, *expected;
    } cases[] = {
        {"数据库", "文件名", "2011年[测试].mdb"},
        {" 数据库 ", " 文件名", "2011年[测试].mdb"},
        {"标识", "b1", "12!34!56"},
        {"标识", "b2", ""}, // present but empty: not the default
        {"标识", "B1", "12!34!56"},
        {"信息", "d", "2012-10-01"},
        {"信息", "e", "DEF"},
        {"设置", "d", "DEF"},
        {"标识", "; counters", "DEF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(get(c.section, c.key, QStringLiteral("DEF")), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
}

TEST_F(IniFileTest, MissingFileGivesTheDefault)
{
    EXPECT_EQ(get("数据库", "文件名", QStringLiteral("x")), u"x");
    EXPECT_EQ(get("数据库", "文件名"), u"");
}

TEST_F(IniFileTest, KeyOfAnotherSectionIsNotFound)
{
    // k stands before [乙] and m after it, so a search that ignored section limits would find them.
    write("[甲]\nk=1\n[乙]\nj=2\n[甲]\nm=3\n");
    EXPECT_EQ(get("乙", "k", QStringLiteral("-")), u"-");
    EXPECT_EQ(get("乙", "j"), u"2");
    // The first section of a name is the one that counts.
    EXPECT_EQ(get("甲", "m", QStringLiteral("-")), u"-");
}

TEST_F(IniFileTest, WritesChangeOnlyTheirEntry)
{
    const struct {
        const char *section, *key, *value;
        QByteArray expected;
    } cases[] = {
        // An existing key keeps its spelling and the blanks before its value.
        {"数据库", "文件名", "新账.mdb",
         QByteArray(kSample).replace("2011年[测试].mdb", "新账.mdb")},
        {"标识", "b2", "9!9!9", QByteArray(kSample).replace("B2=\r\n", "B2=9!9!9\r\n")},
        // A new key goes after the last line of its section, before the blank line.
        {"标识", "b3", "x", QByteArray(kSample).replace("B2=\r\n", "B2=\r\nb3=x\r\n")},
        // A new key in the last section ends the unterminated last line first.
        {"信息", "e", "1", kSample + "\r\ne=1\r\n"},
        // A new section is appended in the file's line-break style.
        {"设置", "主页地址", "http://127.0.0.1/",
         kSample + "\r\n[设置]\r\n主页地址=http://127.0.0.1/\r\n"},
    };
    for (const auto &c : cases) {
        // The sample is restored for each case, so edits don't add up and each expected text
        // differs from kSample by one change.
        write(kSample);
        ASSERT_TRUE(set(c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_EQ(read(), c.expected) << c.section << "/" << c.key;
        EXPECT_EQ(get(c.section, c.key), QString::fromUtf8(c.value));
    }
}

TEST_F(IniFileTest, WriteCreatesAMissingFile)
{
    ASSERT_TRUE(set("标识", "b1", "1!2!3"));
    ASSERT_TRUE(set("标识", "b2", "4!5!6"));
    ASSERT_TRUE(set("数据库", "文件名", "甲.mdb"));
    // A new file gets plain LF breaks. b2 joins the section that b1 created, and a further section
    // follows without a blank line.
    EXPECT_EQ(read(), QByteArray("[标识]\nb1=1!2!3\nb2=4!5!6\n[数据库]\n文件名=甲.mdb\n"));
    EXPECT_EQ(get("标识", "b1"), u"1!2!3");
    EXPECT_EQ(get("数据库", "文件名"), u"甲.mdb");
}

TEST_F(IniFileTest, ByteOrderMarkIsKept)
{
    // If the mark weren't skipped, the first line would not begin with "[" and its section would
    // not be found.
    write("\xEF\xBB\xBF[TS]\n1=0\n");
    EXPECT_EQ(get("TS", "1"), u"0");
    ASSERT_TRUE(set("TS", "1", "1"));
    EXPECT_EQ(read(), QByteArray("\xEF\xBB\xBF[TS]\n1=1\n"));
}

TEST_F(IniFileTest, RefusesEntriesThatWouldChangeTheStructure)
{
    write(kSample);
    // Each of these would read back as something else. A line break in the value "1\n[数据库]" would
    // open a section, "a=b" would be split at its first "=", and a key starting with ";" or "["
    // would turn into a comment or a header. Empty or blank names are refused as well.
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"信息", "d", "1\n[数据库]"},
        {"信息", "d", "1\r"},
        {"信息", "a=b", "1"},
        {"a]b", "d", "1"},
        {"", "d", "1"},
        {"信息", " ", "1"},
        {"信息", ";d", "1"},
        {"信息", "[d", "1"},
        {"信\n息", "d", "1"},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(set(c.section, c.key, c.value)) << c.section << "/" << c.key;
    // One look after the loop is enough, since a change by any of the refused writes would still
    // show.
    EXPECT_EQ(read(), kSample);
}

TEST_F(IniFileTest, WriteToAMissingFolderFails)
{
    // The missing folder isn't created on the way, so a failed write leaves nothing behind.
    EXPECT_FALSE(writeIniEntry(m_dir.filePath(QStringLiteral("ini/张三.ini")), QStringLiteral("TS"),
                               QStringLiteral("1"), QStringLiteral("0")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("ini"))));
}

TEST_F(IniFileTest, ValuesAreTrimmedOnRead)
{
    // The write itself succeeds with outer blanks, but they don't come back.
    ASSERT_TRUE(set("TS", "1", "  0  "));
    EXPECT_EQ(get("TS", "1"), u"0");
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoEntry)
{
    // Both threads change the same section of one file. If reading the old content and replacing
    // the file were not one protected step, one writer could store a state without the other's
    // latest entry. The prefixes keep the 80 keys distinct, so a lost update shows as a missing
    // key.
    auto writer = [this](char prefix) {
        for (int i = 0; i < 40; ++i)
            writeIniEntry(path(), QStringLiteral("信息"),
                          QString(QChar(prefix)) + QString::number(i), QString::number(i));
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    // Both writers must be done before the entries are read.
    a.join();
    b.join();
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(get("信息", ("a" + std::to_string(i)).c_str()), QString::number(i));
        EXPECT_EQ(get("信息", ("b" + std::to_string(i)).c_str()), QString::number(i));
    }
}
