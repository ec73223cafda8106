#include "stock/stock_arrow.h"

#include "main/main_window.h"
#include "ui/dialogs.h"
#include "ui_main_window.h"

#include <QPointer>

namespace mireva {

void showMessagePointingAtLots(MainWindow &w, const QString &message)
{
    QPointer<QWidget> arrow = w.ui->图形按钮_箭头;
    arrow->move(arrow->x(), w.ui->表格_库存明细->y() - 60);
    arrow->show();
    dialogs().message(&w, message);
    if (arrow)
        arrow->hide();
}

} // namespace mireva
