/*
 * Flips a control's left edge between two positions, keeping its top.
 */
#include "frame/category_hint.h"

#include <QWidget>

namespace mireva {

void nudgeControl(QWidget &control, int from, int to)
{
    control.move(nudgedLeft(control.x(), from, to), control.y());
}

} // namespace mireva
