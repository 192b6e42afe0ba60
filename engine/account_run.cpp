#include "engine/account_run.h"

void StartAccountRun(AccountRun& run, const ItemSet& items) {
    run.Items = items;
    run.Outcome = RunOutcome::Going;
    run.RefusalCode = 0;
    run.Started = false;
}

void ResumeAccountRun(AccountRun& run, const ItemSet& items, const EngineState& saved) {
    StartAccountRun(run, items);
    run.State = saved;
    run.Started = true;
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
