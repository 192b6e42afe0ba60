#pragma once

struct EngineState;
struct ItemSet;

// The full-screen report of a cycle that did not lower the balance; given
// the run's state after that cycle and the items it ran from, rows 22-23
// add the cycle's figures and the payment that would pay the account off.
void AccountErrorDisplay(const EngineState* failed = nullptr, const ItemSet* items = nullptr);
// The box of a calculation refused for its arguments (0 shows nothing).
void CalcArgumentError(int code);
