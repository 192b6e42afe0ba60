// Statement rounding in the engine alone: every amount a cycle adds is whole
// cents, and so is every balance and total; the setting outlives the run's
// start, and a fixed payment split between the balances keeps its total.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/item_set.h"
#include "engine/engine.h"

namespace {

bool WholeCents(double v) { return std::fabs(v * 100 - std::round(v * 100)) < 1e-6; }

TEST(StatementRounding, EveryFigureOfEveryCycleIsWholeCents) {
    std::mt19937 random(21);
    auto pick = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int account = 0; account < 200; ++account) {
        ItemSet items = StartItemSet("03/10/1988");
        items.Items[Item::BalancePur] = pick(0, 9000);
        items.Items[Item::BalanceAdv] = account % 3 == 0 ? 0 : pick(0, 3000);
        items.Items[Item::AprPur] = pick(0, 30);
        items.Items[Item::AprAdv] = pick(0, 30);
        items.Items[Item::InsurancePer100] = account % 2 ? pick(0, 1) : 0;
        items.Items[Item::RecurrentCharge] = account % 5 == 0 ? pick(0, 20) : 0;
        if (account % 4 == 0) {
            items.Items[Item::FixedPayment] = 0;
            items.Items[Item::PercentPayment] = pick(4, 10);  // above every monthly rate
            items.Items[Item::SmallestPayment] = pick(0, 40);
        } else {
            items.Items[Item::FixedPayment] = pick(300, 900);
        }
        items.DueDay = account % 7 == 0 ? AveragingDay : static_cast<int16_t>(1 + account % 28);
        SCOPED_TRACE(account);

        EngineState s;
        s.StatementRounding = true;
        StepResult step = EngineStep(s, items, true);
        ASSERT_TRUE(s.StatementRounding);
        while (step.Outcome == StepOutcome::Cycle) {
            for (double v : {s.Items.BalancePur, s.Items.BalanceAdv, s.CycleStartTotal, s.CycleIntPur, s.CycleIntAdv,
                             s.InsuranceCharge, s.PaymentPur, s.PaymentAdv, s.PaymentsToDate, s.GrandTotInterest,
                             s.InsuranceToDate, s.RecurrentToDate, s.TotalCharges})
                ASSERT_TRUE(WholeCents(v)) << v << " in cycle " << s.CycleNumber;
            const bool split = items.Items[Item::FixedPayment] > 0 && s.CycleStartPur > 0 && s.CycleStartAdv > 0 &&
                               s.PaymentPur + 10 < s.Items.BalancePur + s.PaymentPur &&
                               s.PaymentAdv + 10 < s.Items.BalanceAdv + s.PaymentAdv;
            if (split) {
                ASSERT_NEAR(s.PaymentPur + s.PaymentAdv, std::round(items.Items[Item::FixedPayment] * 100) / 100, 1e-9)
                    << "cycle " << s.CycleNumber;
            }
            if (!BalanceOpen(s)) break;
            step = EngineStep(s, items, false);
        }
        // The run ends as the engine's own figures end it.
        EngineState plain;
        StepResult plainStep = EngineStep(plain, items, true);
        while (plainStep.Outcome == StepOutcome::Cycle && BalanceOpen(plain)) plainStep = EngineStep(plain, items, false);
        EXPECT_EQ(step.Outcome, plainStep.Outcome);
        EXPECT_EQ(BalanceOpen(s), BalanceOpen(plain));
    }
}

TEST(StatementRounding, AFallOfExactlyADollarPasses) {
    // No interest and a payment of 1.00: the balances fall by a dollar in
    // cents, 4767.98 to 4766.98, though in binary 4460.55 + 306.43 + 1 lies
    // a hair above 4461.49 + 306.49.
    ItemSet items = StartItemSet("03/10/1988");
    items.Items[Item::BalancePur] = 4461.49;
    items.Items[Item::BalanceAdv] = 306.49;
    items.Items[Item::AprPur] = 0;
    items.Items[Item::AprAdv] = 0;
    items.Items[Item::FixedPayment] = 1;
    EngineState s;
    s.StatementRounding = true;
    EXPECT_EQ(EngineStep(s, items, true).Outcome, StepOutcome::Cycle);
    EXPECT_EQ(s.Items.BalancePur, 4460.55);
    EXPECT_EQ(s.Items.BalanceAdv, 306.43);
}

}  // namespace
