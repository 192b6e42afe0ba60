#pragma once

// The full-screen report of a cycle that did not lower the balance.
void AccountErrorDisplay();
// The box of a calculation refused for its arguments (0 shows nothing).
void CalcArgumentError(int code);
