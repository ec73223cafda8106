/*
 * Keeps one shared state object, built on first use and reset in place, so references handed out
 * earlier stay valid.
 */
#include "program/program_state.h"

namespace mireva {

ProgramState &programState()
{
    static ProgramState state;
    return state;
}

void resetProgramState()
{
    programState() = ProgramState{};
}

} // namespace mireva
