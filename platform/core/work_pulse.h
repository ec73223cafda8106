#pragma once

// A pulse that long work gives now and then, so that the user interface can tell the user that
// the program is busy even while one long step runs (each database statement pulses while SQLite
// works on it). One listener at a time; the user interface layer sets it. Pulses from any thread
// reach the listener, which must check its thread itself.
namespace mireva {

using WorkPulseListener = void (*)();

// Sets the listener; nullptr for none.
void setWorkPulseListener(WorkPulseListener listener);
// Calls the listener, if any.
void workPulse();

} // namespace mireva
