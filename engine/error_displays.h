#pragma once

struct EngineState;
struct RunHistory;

// The full-screen report of a cycle that did not lower the balance. Given
// the failed cycle's state and the run's history, C shows the run's chart
// (and the display again after it); any other key is left for the editor.
void AccountErrorDisplay(const EngineState* failed = nullptr, const RunHistory* history = nullptr);
// The box of a calculation refused for its arguments (0 shows nothing).
void CalcArgumentError(int code);
