/*
 * Takes one account through the engine cycle by cycle and records how the run stands. A cycle
 * taken in halves goes through BeginCycle, then SetCyclePayment if the payments are to be
 * replaced, then EndCycle, all working on the engine state kept in the run. SettleCycle turns the
 * engine's step result into the run's outcome, and once that is no longer Going, BeginCycle begins
 * nothing more.
 */
#include "engine/account_run.h"

#include <algorithm>

void StartAccountRun(AccountRun& run, const ItemSet& items) {
    run.Items = items;
    run.Outcome = RunOutcome::Going;
    run.RefusalCode = 0;
    // State is not cleared here; with Started false the next cycle calls the engine with its start
    // flag set.
    run.Started = false;
}

void ResumeAccountRun(AccountRun& run, const ItemSet& items, const EngineState& saved) {
    StartAccountRun(run, items);
    run.State = saved;
    run.Started = true;
    // A saved state with no balance open is already at its end, so the run must not stay Going.
    if (!BalanceOpen(saved)) run.Outcome = RunOutcome::PaidOut;
}

bool SettleCycle(AccountRun& run, StepResult step) {
    switch (step.Outcome) {
        case StepOutcome::Refused:
            run.Outcome = RunOutcome::Refused;
            run.RefusalCode = step.RefusalCode;
            return false;
        case StepOutcome::AccountError:
            run.Outcome = RunOutcome::AccountError;
            return true;
        case StepOutcome::Cycle:
            break;
    }
    run.Outcome = BalanceOpen(run.State) ? RunOutcome::Going : RunOutcome::PaidOut;
    return true;
}

bool BeginCycle(AccountRun& run) {
    if (run.Outcome != RunOutcome::Going) return false;
    const bool start = !run.Started;
    run.Started = true;
    const StepResult step = EngineBeginCycle(run.State, run.Items, start);
    if (step.Outcome == StepOutcome::Cycle) return true;
    SettleCycle(run, step);
    return false;
}

void SetCyclePayment(AccountRun& run, double purchases, double advances) {
    run.State.PaymentPur = purchases;
    run.State.PaymentAdv = advances;
    ApplyPayoutRule(run.State);
}

void EndCycle(AccountRun& run, bool checkReduction) { SettleCycle(run, EngineEndCycle(run.State, checkReduction)); }

void SplitPayment(const EngineState& s, const ItemSet& items, PaymentSplit split, double minPur, double minAdv,
                  double extra, double& pur, double& adv) {
    const double roomPur = std::max(0.0, s.Items.BalancePur - minPur);
    const double roomAdv = std::max(0.0, s.Items.BalanceAdv - minAdv);
    double extraPur = 0, extraAdv = 0;
    // The APRs as the engine reads them: an advance rate of 0 is the purchase rate.
    const double aprPur = items.Items[Item::AprPur];
    const double aprAdv = items.Items[Item::AprAdv] == 0 ? aprPur : items.Items[Item::AprAdv];
    if (split == PaymentSplit::Proportional) {
        extraPur = extra * s.SharePur;
        extraAdv = extra - extraPur;
        // What one balance cannot take moves to the other. With an extra of 100, a purchase share
        // of 0.8 and room for 50, purchases get 50 and advances 20 + 30 = 50.
        if (extraPur > roomPur) {
            extraAdv += extraPur - roomPur;
            extraPur = roomPur;
        } else if (extraAdv > roomAdv) {
            extraPur += extraAdv - roomAdv;
            extraAdv = roomAdv;
        }
    } else if (aprPur >= aprAdv || roomAdv == 0) {
        // Purchases also go first when advances have no room above their minimum, whatever the
        // rates.
        extraPur = std::min(extra, roomPur);
        extraAdv = extra - extraPur;
    } else {
        extraAdv = std::min(extra, roomAdv);
        extraPur = extra - extraAdv;
    }
    // The ten-dollar rule of the payout.
    pur = minPur + extraPur + 10 >= s.Items.BalancePur ? s.Items.BalancePur : minPur + extraPur;
    adv = minAdv + extraAdv + 10 >= s.Items.BalanceAdv ? s.Items.BalanceAdv : minAdv + extraAdv;
}

bool NextSplitCycle(AccountRun& run) {
    if (!BeginCycle(run)) return run.Outcome == RunOutcome::AccountError;
    const EngineItems& e = run.State.Items;
    // With a percentage set, the payments BeginCycle left in the state stand. Otherwise the
    // minimums are passed as 0, so the split covers the full amount.
    if (e.FixedPayment > 0 && e.PercentPayment == 0) {
        // The whole fixed payment is split by the run's rule.
        double pur = 0, adv = 0;
        SplitPayment(run.State, run.Items, run.Split, 0, 0, e.FixedPayment, pur, adv);
        SetCyclePayment(run, pur, adv);
    }
    EndCycle(run, true);
    return true;
}
