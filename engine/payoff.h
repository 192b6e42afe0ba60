// What a run comes to, and for an account that is never paid off, the
// smallest payment that pays it off, found by running the engine.
#pragma once

#include <cstdint>

#include "engine/account_run.h"
#include "engine/engine.h"
#include "model/item_set.h"

struct RunEnd {
    RunOutcome Outcome = RunOutcome::Going;
    int16_t RefusalCode = 0;  // when Refused
    bool PaidOut = false;
    EngineState State;        // as the last cycle left it
};

RunEnd RunToEnd(const ItemSet& items);
// The same, stopped after `most` cycles when the run is still going then.
RunEnd RunWithin(const ItemSet& items, int32_t most);

struct PayoffSuggestion {
    bool Found = false;
    bool Percentage = false;  // a percentage payment at the account's smallest payment
    double Value = 0;         // the fixed payment to the cent, or the percentage to a hundredth
    int32_t Cycles = 0;
};

// For items whose run is never paid off: the smallest fixed payment (or,
// when the account pays a percentage, the smallest percentage) within the
// editor's limits that pays it off, by bisection over cents or hundredths.
PayoffSuggestion SmallestPayoff(const ItemSet& items);

// The smallest fixed payment, to the cent, whose run pays the account off
// within `cycles` cycles under the engine's rules, with that run; the
// payment 0.01 less does not (unless it is 1.00, the least the editor
// takes). Found is false when no fixed payment up to the balances together
// does. A fixed payment clears the percentage rule, as the editor's does.
struct PaymentWithin {
    bool Found = false;
    double Payment = 0;
    RunEnd Run;
};
PaymentWithin SmallestPaymentWithin(const ItemSet& items, int32_t cycles);
