#include "program/settings.h"

#include "qt_print.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

using namespace mireva;

namespace {

struct Field {
    const char *key;
    QString Settings::*field;
    const char *defaultValue;
};

const Field kFields[] = {
    {"密码密钥", &Settings::passwordKey, "vomter587$%&"},
    {"登录计数密钥", &Settings::counterKeyB1, "QJTV"},
    {"网页计数密钥", &Settings::counterKeyB2, "QJTVK"},
    {"初始密码", &Settings::initialPassword, "846"},
    {"重置密码", &Settings::resetPassword, "zx906"},
    {"主页地址", &Settings::homePageUrl, "http://127.0.0.1/"},
    {"版本文件地址", &Settings::versionUrl, "http://127.0.0.1/tongji/mrv/banben.txt"},
    {"登录页地址", &Settings::loginPageUrl, "http://127.0.0.1/d/mrv.html"},
    {"主窗口页地址", &Settings::mainPageUrl, "http://127.0.0.1/d/mrv1.html"},
};

} // namespace

TEST(Settings, Defaults)
{
    const Settings d = Settings::defaults();
    for (const Field &f : kFields)
        EXPECT_EQ(d.*f.field, QString::fromUtf8(f.defaultValue)) << f.key;
}

TEST(Settings, MissingFileGivesDefaults)
{
    TempProgramFolder folder;
    const Settings s = Settings::load(folder.filePath(QStringLiteral("config.ini")));
    for (const Field &f : kFields)
        EXPECT_EQ(s.*f.field, QString::fromUtf8(f.defaultValue)) << f.key;
}

TEST(Settings, EveryKeyOverridesItsField)
{
    TempProgramFolder folder;
    QByteArray ini = "[数据库]\n文件名=甲.mdb\n[设置]\n";
    for (const Field &f : kFields)
        ini += QByteArray(f.key) + "=new " + f.key + "\n";
    ASSERT_TRUE(folder.writeFile(QStringLiteral("config.ini"), ini));
    const Settings s = Settings::load(folder.filePath(QStringLiteral("config.ini")));
    for (const Field &f : kFields)
        EXPECT_EQ(s.*f.field, QString::fromUtf8(QByteArray("new ") + f.key)) << f.key;
}

TEST(Settings, OnlySectionSettingsCountsAndEmptyValuesKeepDefaults)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.writeFile(QStringLiteral("config.ini"),
                                 "; shop settings\r\n"
                                 "[标识]\r\n初始密码=111\r\n"
                                 "[设置]\r\n"
                                 " 初始密码 = 2468 \r\n"
                                 "重置密码=\r\n"
                                 "主页地址=https://shop.example/\r\n"));
    const Settings s = Settings::load(folder.filePath(QStringLiteral("config.ini")));
    EXPECT_EQ(s.initialPassword, u"2468");
    EXPECT_EQ(s.resetPassword, u"zx906");
    EXPECT_EQ(s.homePageUrl, u"https://shop.example/");
    EXPECT_EQ(s.versionUrl, u"http://127.0.0.1/tongji/mrv/banben.txt");
    EXPECT_EQ(s.passwordKey, u"vomter587$%&");
}

TEST(Settings, ProgramSettingsComeFromTheProgramFolder)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.writeFile(QStringLiteral("config.ini"), "[设置]\n初始密码=135\n"));
    reloadSettingsForTests();
    const Settings &first = settings();
    EXPECT_EQ(first.initialPassword, u"135");

    // Read once: a later change of the file is not seen until a reload.
    ASSERT_TRUE(folder.writeFile(QStringLiteral("config.ini"), "[设置]\n初始密码=246\n"));
    EXPECT_EQ(settings().initialPassword, u"135");
    reloadSettingsForTests();
    EXPECT_EQ(settings().initialPassword, u"246");
    EXPECT_EQ(&settings(), &first);
}
