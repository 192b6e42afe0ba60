#pragma once

// Start-up sequence, then the main loop; never returns.
void ProgramMain();
void TitleScreen();
[[noreturn]] void MainLoop();
// Everything back to a just-started program (tests run many programs in one process).
void ResetProgram();
