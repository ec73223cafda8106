#include "main/main_window.h"
#include "startup/program_state.h"
#include "startup/qt_texts.h"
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
    if (!mireva::loadModeless(new mireva::MainWindow))
        return 0;
    return QApplication::exec();
}
