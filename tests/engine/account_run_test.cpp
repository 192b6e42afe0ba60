// The run interface: the cursor over an account's cycles, its two halves
// for a caller that sets the payment, and resuming from a saved state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/account_run.h"
#include "engine/schedule.h"
#include "model/item_set.h"

namespace {

ItemSet Account(double purchases, double advances, double fixed, int dueDay = 15) {
    ItemSet set = StartItemSet("03/10/1988");
    for (int i = 1; i <= kItemCount; ++i) set.Items[i] = 0;
    set.Items[Item::BalancePur] = purchases;
    set.Items[Item::BalanceAdv] = advances;
    set.Items[Item::FixedPayment] = fixed;
    set.Items[Item::AprPur] = 19.8;
    set.Items[Item::AprAdv] = 24;
    set.DueDay = static_cast<int16_t>(dueDay);
    return set;
}

// The CSV lines of the bare engine loop, the reference every run must give.
std::vector<std::string> EngineLines(const ItemSet& items) {
    std::vector<std::string> lines;
    EngineState s;
    StepResult step = EngineStep(s, items, true);
    while (step.Outcome != StepOutcome::Refused) {
        lines.push_back(ScheduleCsvLine(MakeScheduleRow(s)));
        if (step.Outcome != StepOutcome::Cycle || !BalanceOpen(s)) break;
        step = EngineStep(s, items, false);
    }
    return lines;
}

TEST(AccountRun, CyclesAreTheEnginesAndTheOutcomeSaysHowTheRunEnded) {
    const struct { const char* what; ItemSet items; RunOutcome end; } kCases[] = {
        {"paid out", Account(2500, 400, 90), RunOutcome::PaidOut},
        {"averaging", Account(2500, 0, 90, AveragingDay), RunOutcome::PaidOut},
        {"never paid off", Account(5000, 0, 20), RunOutcome::AccountError},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        AccountRun run;
        std::vector<std::string> lines;
        EXPECT_EQ(RunAccount(run, c.items, [&](const EngineState& s) { lines.push_back(ScheduleCsvLine(MakeScheduleRow(s))); }),
                  c.end);
        EXPECT_EQ(lines, EngineLines(c.items));
        // A finished run computes nothing more and keeps its last state.
        const int32_t last = run.State.CycleNumber;
        EXPECT_FALSE(NextCycle(run));
        EXPECT_EQ(run.State.CycleNumber, last);
        EXPECT_EQ(run.Outcome, c.end);
    }
}

TEST(AccountRun, ARefusedRunComputesNoCycle) {
    AccountRun run;
    StartAccountRun(run, Account(0, 0, 90));
    EXPECT_FALSE(NextCycle(run));
    EXPECT_EQ(run.Outcome, RunOutcome::Refused);
    EXPECT_EQ(run.RefusalCode, kZeroBalances);

    ItemSet bad = Account(1000, 0, 90);
    bad.DueDay = 40;
    StartAccountRun(run, bad);
    EXPECT_FALSE(BeginCycle(run));
    EXPECT_EQ(run.Outcome, RunOutcome::Refused);
    EXPECT_EQ(run.RefusalCode, kItemsOutOfRange);
}

TEST(AccountRun, ResumingFromASavedStateGoesOnAsTheRunWent) {
    const ItemSet items = Account(3000, 800, 75);
    const std::vector<std::string> all = EngineLines(items);
    AccountRun run;
    StartAccountRun(run, items);
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(NextCycle(run));
    const EngineState saved = run.State;

    AccountRun resumed;
    ResumeAccountRun(resumed, items, saved);
    std::vector<std::string> rest;
    while (NextCycle(resumed)) rest.push_back(ScheduleCsvLine(MakeScheduleRow(resumed.State)));
    EXPECT_EQ(resumed.Outcome, RunOutcome::PaidOut);
    EXPECT_EQ(rest, std::vector<std::string>(all.begin() + 7, all.end()));
}

TEST(AccountRun, TheCallersPaymentGoesBetweenTheHalves) {
    const ItemSet items = Account(1000, 500, 60);
    // The engine's own payments between the halves give the engine's run.
    AccountRun halves;
    StartAccountRun(halves, items);
    std::vector<std::string> lines;
    while (BeginCycle(halves)) {
        SetCyclePayment(halves, halves.State.PaymentPur, halves.State.PaymentAdv);
        EndCycle(halves);
        lines.push_back(ScheduleCsvLine(MakeScheduleRow(halves.State)));
        if (halves.Outcome != RunOutcome::Going) break;
    }
    EXPECT_EQ(halves.Outcome, RunOutcome::PaidOut);
    EXPECT_EQ(lines, EngineLines(items));

    // A payment of the caller's own comes off the balances, and the payout
    // rule closes a balance it leaves ten dollars or less of.
    AccountRun run;
    StartAccountRun(run, items);
    ASSERT_TRUE(BeginCycle(run));
    const double purchasesDue = run.State.Items.BalancePur;
    SetCyclePayment(run, purchasesDue - 5, 100);
    EXPECT_EQ(run.State.PaymentPur, purchasesDue);
    EXPECT_EQ(run.State.PaymentAdv, 100);
    EndCycle(run);
    EXPECT_EQ(run.State.Items.BalancePur, 0);
    EXPECT_EQ(run.State.PaymentsToDate, purchasesDue + 100);
    EXPECT_EQ(run.Outcome, RunOutcome::Going);

    // Without the reduction check a cycle that pays nothing goes on.
    ASSERT_TRUE(BeginCycle(run));
    SetCyclePayment(run, 0, 0);
    EndCycle(run, false);
    EXPECT_EQ(run.Outcome, RunOutcome::Going);
    ASSERT_TRUE(BeginCycle(run));
    SetCyclePayment(run, 0, 0);
    EndCycle(run);
    EXPECT_EQ(run.Outcome, RunOutcome::AccountError);
}

}  // namespace
