/*
 * Installs Qt's Chinese translator at most once per process.
 */
#include "program/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mireva {

bool installChineseQtTexts()
{
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto *loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QStringLiteral("qtbase_zh_CN"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(loaded)) {
        delete loaded;
        return false;
    }
    // The pointer is kept only after loading and installing have both succeeded, so a failed call
    // is tried afresh next time.
    translator = loaded;
    return true;
}

} // namespace mireva
