/*
 * Keeps one process-wide listener in an atomic pointer, so it can be replaced while other threads
 * pulse.
 */
#include "work_pulse.h"

#include <atomic>

namespace mireva {

namespace {
std::atomic<WorkPulseListener> g_listener{nullptr};
}

void setWorkPulseListener(WorkPulseListener listener)
{
    g_listener.store(listener);
}

void workPulse()
{
    // The pointer is loaded once, so a reset to nullptr cannot fall between the test and the call.
    if (const WorkPulseListener listener = g_listener.load(std::memory_order_relaxed))
        listener();
}

} // namespace mireva
