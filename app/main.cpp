#include "program/program_state.h"
#include "program/qt_texts.h"
#include "startup/main_window_creation.h"
#include "ui/window_loading.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mireva"));
    mireva::installChineseQtTexts();

    mireva::resetProgramState();
    // Program-wide values are released when the process ends; nothing else needs cleaning up.

    // The login runs inside the load; a login window closed without a login takes the main
    // window with it, and the program ends here.
    if (!mireva::loadModeless(mireva::buildProgram().window))
        return 0;
    return QApplication::exec();
}
