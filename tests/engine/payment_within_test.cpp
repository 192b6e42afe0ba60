// The smallest fixed payment that pays an account off within a number of
// cycles: found by the engine's own runs, to the cent.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/payoff.h"
#include "model/item_set.h"

namespace {

ItemSet Account(double purchases, double advances) {
    ItemSet set = StartItemSet("03/10/1988");
    set.Items[Item::BalancePur] = purchases;
    set.Items[Item::BalanceAdv] = advances;
    set.Items[Item::AprPur] = 22.9;
    set.Items[Item::AprAdv] = 26.9;
    return set;
}

// The run of `items` with a fixed payment of `cents`.
RunEnd RunAt(ItemSet items, long cents) {
    items.Items[Item::FixedPayment] = static_cast<double>(cents) / 100;
    items.Items[Item::PercentPayment] = items.Items[Item::SmallestPayment] = 0;
    return RunToEnd(items);
}

TEST(PaymentWithin, PaysOffInTimeAndOneCentLessDoesNot) {
    ItemSet percent = Account(2000, 0);
    percent.Items[Item::FixedPayment] = 0;
    percent.Items[Item::PercentPayment] = 3;
    percent.Items[Item::SmallestPayment] = 40;  // cleared by the fixed payment
    ItemSet charges = Account(900, 300);
    charges.Items[Item::InsurancePer100] = 0.75;
    charges.Items[Item::RecurrentCharge] = 20;
    charges.DueDay = AveragingDay;
    const struct {
        const char* what;
        ItemSet items;
        int32_t cycles;
    } kCases[] = {
        {"3200 in 24", Account(3200, 0), 24},
        {"both balances in 12", Account(1500, 700), 12},
        {"a percentage account", percent, 18},
        {"charges every cycle", charges, 30},
        {"in 2 cycles", Account(800, 0), 2},
        {"over long", Account(500, 0), 600},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const PaymentWithin found = SmallestPaymentWithin(c.items, c.cycles);
        ASSERT_TRUE(found.Found);
        const long cents = std::lround(found.Payment * 100);
        const RunEnd pays = RunAt(c.items, cents);
        EXPECT_TRUE(pays.PaidOut);
        EXPECT_LE(pays.State.CycleNumber, c.cycles);
        EXPECT_EQ(found.Run.State.CycleNumber, pays.State.CycleNumber);
        EXPECT_EQ(found.Run.State.GrandTotInterest, pays.State.GrandTotInterest);
        EXPECT_EQ(found.Run.State.PaymentsToDate, pays.State.PaymentsToDate);
        if (cents > 100) {
            const RunEnd less = RunAt(c.items, cents - 1);
            EXPECT_TRUE(!less.PaidOut || less.State.CycleNumber > c.cycles) << less.State.CycleNumber;
        }
    }
}

TEST(PaymentWithin, TheLeastAndTheImpossible) {
    // No interest and a long time: the least payment the editor takes.
    ItemSet free = Account(50, 0);
    free.Items[Item::AprPur] = 0;
    PaymentWithin least = SmallestPaymentWithin(free, 100);
    ASSERT_TRUE(least.Found);
    EXPECT_EQ(least.Payment, 1.00);
    // One cycle: even the whole balance leaves its interest.
    EXPECT_FALSE(SmallestPaymentWithin(Account(5000, 0), 1).Found);
    // Charges that outrun any payment.
    ItemSet growing = Account(100, 0);
    growing.Items[Item::RecurrentCharge] = 500;
    EXPECT_FALSE(SmallestPaymentWithin(growing, 24).Found);
    // No balance: the run is refused, as the caller reports it.
    PaymentWithin none = SmallestPaymentWithin(Account(0, 0), 12);
    EXPECT_FALSE(none.Found);
    EXPECT_EQ(none.Run.Outcome, RunOutcome::Refused);
    EXPECT_EQ(none.Run.RefusalCode, kZeroBalances);
}

TEST(PaymentWithin, RunWithinStopsAfterItsCycles) {
    ItemSet items = Account(3200, 0);
    items.Items[Item::FixedPayment] = 150;
    const RunEnd all = RunToEnd(items);
    ASSERT_TRUE(all.PaidOut);
    const RunEnd part = RunWithin(items, 5);
    EXPECT_EQ(part.State.CycleNumber, 5);
    EXPECT_EQ(part.Outcome, RunOutcome::Going);
    EXPECT_FALSE(part.PaidOut);
    const RunEnd enough = RunWithin(items, all.State.CycleNumber);
    EXPECT_TRUE(enough.PaidOut);
    EXPECT_EQ(enough.State.PaymentsToDate, all.State.PaymentsToDate);
}

}  // namespace
