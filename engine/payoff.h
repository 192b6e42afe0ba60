// What a run comes to, and for an account that is never paid off, the
// smallest payment that pays it off, found by running the engine; with the
// figures of the cycle that failed, in the words the command line and the
// account error display share.
#pragma once

#include <cstdint>
#include <string>

#include "engine/account_run.h"
#include "engine/engine.h"
#include "model/item_set.h"

struct RunEnd {
    RunOutcome Outcome = RunOutcome::Going;
    int16_t RefusalCode = 0;  // when Refused
    bool PaidOut = false;
    EngineState State;        // as the last cycle left it
};

// With `cents`, the run rounds as a statement does (EngineState::StatementRounding).
// With `split`, a fixed payment is split by that rule (AccountRun::Split).
RunEnd RunToEnd(const ItemSet& items, bool cents = false, PaymentSplit split = PaymentSplit::Proportional);
// The same, stopped after `most` cycles when the run is still going then.
RunEnd RunWithin(const ItemSet& items, int32_t most, bool cents = false,
                 PaymentSplit split = PaymentSplit::Proportional);

struct PayoffSuggestion {
    bool Found = false;
    bool Percentage = false;  // a percentage payment at the account's smallest payment
    double Value = 0;         // the fixed payment to the cent, or the percentage to a hundredth
    int32_t Cycles = 0;
};

// For items whose run is never paid off: the smallest fixed payment (or,
// when the account pays a percentage, the smallest percentage) within the
// editor's limits that pays it off, by bisection over cents or hundredths.
// A fixed payment clears the percentage items, as entering one does; an
// account that gives both pays nothing, so its own fixed payment says
// nothing of what pays it off.
PayoffSuggestion SmallestPayoff(const ItemSet& items, bool cents = false,
                                PaymentSplit split = PaymentSplit::Proportional);

// The smallest fixed payment, to the cent, whose run pays the account off
// within `cycles` cycles under the engine's rules, with that run; the
// payment 0.01 less does not (unless it is 1.00, the least the editor
// takes). Found is false when no fixed payment up to the balances together
// does. A fixed payment clears the percentage rule, as entering one does.
struct PaymentWithin {
    bool Found = false;
    double Payment = 0;
    RunEnd Run;
};
PaymentWithin SmallestPaymentWithin(const ItemSet& items, int32_t cycles, bool cents = false,
                                    PaymentSplit split = PaymentSplit::Proportional);

// The interest and charges added in the failed cycle, and what it paid.
double CycleCharges(const EngineState& failed);
double CyclePayment(const EngineState& failed);
// How the combined balance moved in the cycle: "the balance fell by 0.76",
// "the balance fell by 0.9992" (a fall that two decimals would show as 1.00
// gets four or more, as many as show it under 1.00), "the balance rose by
// 3.20".
std::string BalanceMoveText(const EngineState& failed);
