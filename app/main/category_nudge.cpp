#include "main/category_nudge.h"

#include "main/main_window.h"
#include "ui_main_window.h"

namespace mireva {

namespace {

void nudge(QWidget *control, int from, int to)
{
    control->move(nudgedLeft(control->x(), from, to), control->y());
}

} // namespace

void NudgeCategoryLabels(MainWindow &w)
{
    nudge(w.ui->标签_明细_分类, 112, 114);
    nudge(w.ui->标签_库存_分类, 124, 126);
    // The arrow's page may be hidden, so ask whether it is meant to be visible.
    if (!w.ui->图形按钮_箭头->isHidden())
        nudge(w.ui->图形按钮_箭头, 456, 460);
}

} // namespace mireva
