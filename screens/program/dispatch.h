#pragma once

#include "screens/run/run_modes.h"

// G at the editor's prompt: the Mode Menu and the run, with a new run to
// begin; on Quit the sign-off. Prompt when the menu was left without a run.
RunExit GoFromEditor();

// The item editor on the main screen and the commands it hands back. The
// File Task, the Print Task and a Mode Menu left with Esc bring the editor
// back to its prompt; help, the calculators, a run and Esc return, so that
// the caller redraws the whole main screen.
void EditMainScreen();
