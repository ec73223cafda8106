#pragma once

namespace mireva {

// Waits ms milliseconds while the events of the calling thread keep being processed: timers,
// input, paints and deferred deletions all run inside the wait, so any handler may run and the
// calling window may be destroyed meanwhile (callers re-check their window with QPointer). A
// wait of 0 or less only processes the pending events. Does nothing without an application.
void DelayPumpingMessages(int ms);

} // namespace mireva
