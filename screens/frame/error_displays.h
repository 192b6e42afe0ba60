#pragma once

#include <functional>

struct EngineState;
struct ItemSet;

// The full-screen report of a cycle that did not lower the balance; given
// the run's state after that cycle and the items it ran from, rows 22-23
// add the cycle's figures and the payment that would pay the account off.
// Given `showChart` (the run's chart, which waits for its own way back), C
// shows it and then the display again; any other key is left for the editor.
void AccountErrorDisplay(const EngineState* failed = nullptr, const ItemSet* items = nullptr,
                         const std::function<void()>& showChart = {});
// The box of a calculation refused for its arguments (0 shows nothing).
void CalcArgumentError(int code);
