#pragma once

class QWidget;

namespace mireva {

// Paints a window that has just been shown, with its frame, before long work that follows in the
// same turn of the event loop: waits (up to half a second) until the window system shows the
// window, then paints it at once. Handles no user input meanwhile, but a close from the window
// system may destroy the window during the wait (callers re-check it with QPointer).
void paintNow(QWidget &window);

} // namespace mireva
