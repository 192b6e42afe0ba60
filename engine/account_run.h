// One account's run, a cycle at a time: the one way the program runs an
// account (the screens' run driver, the schedule history and its CSV, the
// subcommands, the payoff search). A caller that decides a cycle's payment
// itself (a plan paying several accounts from one budget) takes each cycle
// in its two halves, BeginCycle and EndCycle, and sets the payment between.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "model/item_set.h"

enum class RunOutcome : uint8_t {
    Going,         // not started yet, or the last cycle left a balance open
    PaidOut,       // the last cycle paid the account out
    Refused,       // no cycle could be computed from these items: RefusalCode
    AccountError,  // the last cycle did not lower the balance by a dollar
};

// How a payment is split between the two balances. Proportional is the
// engine's own (by the shares of the cycle's start); HighestApr pays the
// balance with the higher APR first, up to what it owes, and the rest to
// the other (purchases first when the rates are equal), as card issuers
// apply payments above the minimum. A fixed payment is split so; a
// percentage payment stays as the engine splits it.
enum class PaymentSplit : uint8_t { Proportional, HighestApr };

struct AccountRun {
    ItemSet Items;      // what the run started from
    PaymentSplit Split = PaymentSplit::Proportional;
    EngineState State;  // as the last cycle left it
    RunOutcome Outcome = RunOutcome::Going;
    int16_t RefusalCode = 0;  // kZeroBalances or kItemsOutOfRange when Refused
    bool Started = false;     // a cycle has been asked for
};

// A run about to begin from `items`: its first cycle is the next one.
void StartAccountRun(AccountRun& run, const ItemSet& items);
// A run going on after `saved`, a state that the run of `items` reached
// (a checkpoint of its history).
void ResumeAccountRun(AccountRun& run, const ItemSet& items, const EngineState& saved);

// The cycle's step as an outcome of the run; false when it computed no cycle.
bool SettleCycle(AccountRun& run, StepResult step);

// Computes the next cycle. True when one was computed (the failing cycle of
// an account error too): State holds it and Outcome says whether the run
// goes on. False, changing nothing, once the run is over; false with
// Outcome Refused when the items give no cycle.
bool NextSplitCycle(AccountRun& run);
inline bool NextCycle(AccountRun& run) {
    if (run.Outcome != RunOutcome::Going) return false;
    if (run.Split != PaymentSplit::Proportional) return NextSplitCycle(run);
    const bool start = !run.Started;
    run.Started = true;
    return SettleCycle(run, EngineStep(run.State, run.Items, start));
}

// The same cycle in two halves. BeginCycle computes it up to and including
// the payout rule and leaves the engine's own payments in State.PaymentPur
// and State.PaymentAdv; false when no cycle was begun (Outcome says why).
// The caller may then set the payments with SetCyclePayment, which applies
// the payout rule to them, and ends the cycle with EndCycle: the payments
// come off the balances and the totals take the cycle in. With
// `checkReduction` false the run goes on even when the account's balance
// did not fall by a dollar (a caller that judges several accounts together).
bool BeginCycle(AccountRun& run);
void SetCyclePayment(AccountRun& run, double purchases, double advances);
void EndCycle(AccountRun& run, bool checkReduction = true);

// The payments of the cycle `s` has begun when `extra` is paid above the
// minimums minPur and minAdv: `extra` split by `split` (each balance takes
// at most what it owes after its minimum, the rest goes to the other),
// then the ten-dollar payout rule.
void SplitPayment(const EngineState& s, const ItemSet& items, PaymentSplit split, double minPur, double minAdv,
                  double extra, double& pur, double& adv);

// Runs an account from `items` to its end, handing every computed cycle to
// `onCycle(state)`; returns how the run ended.
template <typename OnCycle>
RunOutcome RunAccount(AccountRun& run, const ItemSet& items, OnCycle&& onCycle,
                      PaymentSplit split = PaymentSplit::Proportional) {
    StartAccountRun(run, items);
    run.Split = split;
    while (NextCycle(run)) onCycle(static_cast<const EngineState&>(run.State));
    return run.Outcome;
}
