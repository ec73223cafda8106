#pragma once

namespace mireva {

class MainWindow;

// The left position after one tick of the category hint: `from` moves to `to`, any other
// position goes back to `from`.
constexpr int nudgedLeft(int left, int from, int to)
{
    return left == from ? to : from;
}

// Tick of 时钟_分类: shifts the two category labels, and the arrow while it is visible, back
// and forth by a few pixels.
void NudgeCategoryLabels(MainWindow &w);

} // namespace mireva
