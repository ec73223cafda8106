#pragma once

#include <QString>

namespace mireva {

class MainWindow;

// The help tips of the main window: 1 product list, 2 lot list, 3 category list of the
// navigation bar, 4 sales list. programState().currentTipNumber is the tip considered next,
// programState().tipStates[n - 1] is "1" while tip n may be shown and "0" once suppressed.

// Fills the tip states of the logged-in user from the user's tips file (missing entries: "1").
void LoadTipsState();

// After a 500 ms wait in which events keep running, shows the next tip of the navigation bar's
// current group whose state is "1", skipping suppressed ones; nothing when none is left. Returns
// at once when the window is destroyed during the wait.
void ShowAreaTips(MainWindow &w);

// The tip panel's buttons: hide the tip for this run, or for good (written to the tips file);
// both go on to the next tip.
void HideTip(MainWindow &w);
void NeverShowTip(MainWindow &w);

// Places, fills and shows the tip panel for tip 1 to 4.
void showTip(MainWindow &w, int tip);

// The text of tip 1 to 4; "" for other numbers.
QString tipText(int tip);

} // namespace mireva
