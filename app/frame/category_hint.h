#pragma once

class QWidget;

namespace mireva {

// The left position after one tick of the category hint: `from` moves to `to`, any other
// position goes back to `from`.
constexpr int nudgedLeft(int left, int from, int to)
{
    return left == from ? to : from;
}

// Moves a control to its next position of the hint.
void nudgeControl(QWidget &control, int from, int to);

} // namespace mireva
