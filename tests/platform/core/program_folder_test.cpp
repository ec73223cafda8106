/*
 * Checks that the folder in MIREVA_HOME becomes the program folder, without its trailing slash,
 * and that file paths are built under it.
 */
#include "core/program_folder.h"

#include "qt_print.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mireva;

TEST(ProgramFolder, FollowsMirevaHome)
{
    QTemporaryDir dir;
    qputenv("MIREVA_HOME", (dir.path() + QStringLiteral("/")).toUtf8());
    EXPECT_EQ(programFolder(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(programFilePath(QStringLiteral("config.ini")),
              QDir::cleanPath(dir.path()) + QStringLiteral("/config.ini"));
    // Later tests in the same process must not see a folder that is deleted with dir.
    qunsetenv("MIREVA_HOME");
}
