#pragma once

#include "frame/category_hint.h"

namespace mireva {

class MainWindow;

// Tick of 时钟_分类: each page shifts its category label, and the stock page its arrow while it
// is visible, back and forth by a few pixels.
void NudgeCategoryLabels(MainWindow &w);

} // namespace mireva
