#pragma once

#include <functional>

class QWidget;

namespace mireva {

// For tests that drive modal windows: runs action once with the next modal window to appear
// (QApplication::activeModalWidget() other than the one active at the call), checking every few
// milliseconds from the event loop. Gives up silently after timeoutMs. The action typically
// checks the window and ends by closing it.
void actOnNextModal(std::function<void(QWidget *window)> action, int timeoutMs = 10000);

// True while an action of actOnNextModal runs on window (the window is being driven, however
// long its action takes).
bool isDrivenModal(const QWidget *window);

} // namespace mireva
