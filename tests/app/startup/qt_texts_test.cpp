// Qt's own texts in the program's dialogs are Chinese.
#include "program/qt_texts.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <algorithm>
#include <gtest/gtest.h>

using namespace mireva;

TEST(QtTexts, FileDialogLabelsAndWarningsAreChinese)
{
    // The translation file comes with the Qt installation, so its absence skips the test instead
    // of failing it.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_zh_CN.qm")))
        GTEST_SKIP() << "Qt's Chinese translations are not installed";
    ASSERT_TRUE(installChineseQtTexts());
    ASSERT_TRUE(installChineseQtTexts()) << "a second call keeps the first";
    const struct {
        const char *context;
        const char *text;
    } cases[] = {
        {"QFileDialog", "Look in:"},
        {"QFileDialog", "Files of type:"},
        {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given."},
        {"QLineEdit", "&Copy"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString shown = QCoreApplication::translate(c.context, c.text);
        // translate() gives the source text back when it finds no translation, so an equal text
        // means a missing entry.
        EXPECT_NE(shown, QString::fromLatin1(c.text));
        // One character from U+4E00 to U+9FFF, the main block of Chinese characters, is enough,
        // because placeholders such as %1 stay as they are.
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](QChar ch) {
            return ch.unicode() >= 0x4e00 && ch.unicode() < 0xa000;
        })) << shown.toStdString();
    }
}
