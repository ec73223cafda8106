#pragma once

#include "core/ini_file.h"
#include "program/settings.h"
#include "temp_program_folder.h"
#include "ui/desktop.h"
#include "ui/scripted_dialogs.h"

#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

namespace mireva::test {

// A program folder whose settings name the given addresses, scripted dialogs, and an opener that
// records the addresses handed to the browser.
class UpdateFixture : public testing::Test {
protected:
    static constexpr const char *kHome = "http://127.0.0.1:9/home";

    void useSettings(const QString &versionAddress)
    {
        folder.writeFile("config.ini", ("[设置]\r\n版本文件地址 = " + versionAddress +
                                        "\r\n主页地址 = " + kHome + "\r\n")
                                           .toUtf8());
        reloadSettingsForTests();
    }
    void SetUp() override { useSettings("http://127.0.0.1:9/tongji/mrv/banben.txt"); }
    void TearDown() override { reloadSettingsForTests(); }

    // Key d of section 信息 of config.ini.
    QString lastOpenedDate() const
    {
        return readIniEntry(folder.filePath("config.ini"), "信息", "d");
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    ScopedDialogs scopedDialogs{dialogs};
    QStringList opened;
    ScopedUrlOpener opener{[this](const QUrl &url) {
        opened << url.toString();
        return true;
    }};
};

} // namespace mireva::test
