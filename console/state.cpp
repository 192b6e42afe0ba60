/*
 * Defines the shared state and resets it by assigning a fresh object.
 */
#include "console/state.h"

ProgramState St;

void ResetProgramState() { St = ProgramState{}; }
