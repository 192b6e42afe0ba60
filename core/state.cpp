/*
 * Defines the shared state and resets it to its member defaults.
 */
#include "core/state.h"

ProgramState St;

void ResetProgramState() { St = ProgramState{}; }
