#pragma once

namespace mireva {

// Work that lasts longer than this shows the busy cursor.
inline constexpr int kBusyCursorDelayMs = 250;

// The busy cursor over the whole program while work runs in the user interface thread (a fill,
// a write). The guard shows it once its work has lasted kBusyCursorDelayMs, so short work does
// not flicker: the work's pulses (every database statement gives them, see core/work_pulse.h)
// and its own stillBusy() calls look at the clock; work that does neither passes Now to show
// the cursor at once. The cursor goes with the guard; guards nest, and only the outermost one
// counts.
class BusyCursor {
public:
    enum Start { AfterDelay, Now };

    explicit BusyCursor(Start start = AfterDelay);
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // For loops between statements: shows the cursor once the delay is over. Cheap enough to
    // call for every row of a fill.
    static void stillBusy();

private:
    bool m_counted = false;
};

// Shows the busy cursor for any work of the user interface thread, guard or not, that keeps
// running database statements for longer than kBusyCursorDelayMs without the event loop waiting
// in between; the cursor goes when the event loop waits again (a dialog that waits for the user
// included). Call once, with the application's event dispatcher in place.
void watchLongWork();

} // namespace mireva
