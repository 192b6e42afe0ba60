#pragma once

#include <functional>

// The full-screen report of a cycle that did not lower the balance. Given
// `showChart` (the run's chart, which waits for its own way back), C shows
// it and then the display again; any other key is left for the editor.
void AccountErrorDisplay(const std::function<void()>& showChart = {});
// The box of a calculation refused for its arguments (0 shows nothing).
void CalcArgumentError(int code);
