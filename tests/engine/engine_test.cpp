// The repayment engine on its own, with no console: cycles computed from an
// item set, and the outcomes a run driver shows (a refusal, an account error).
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "model/format.h"
#include "model/item_set.h"
#include "model/real48.h"

namespace {


constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

double Cents(double v) { return std::round(v * 100) / 100; }

// The engine alone, with no console: the fixture holds the item set a run
// starts from and the outcome of the last step.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        set = StartItemSet("03/10/1988");
        lastStep = {};
        startNext = false;
    }

    // The item set: items not named are 0.
    void Items(std::initializer_list<std::pair<int, double>> items, int dueDay = AveragingDay,
               const char* date = "03/10/1988") {
        for (int i = 1; i <= kItemCount; ++i) set.Items[i] = 0;
        for (const auto& [item, value] : items) set.Items[item] = value;
        set.DueDay = static_cast<int16_t>(dueDay);
        set.BeginDate = date;
    }

    // Runs the engine as the run driver does: a new run, then cycles while
    // the balance is open. Returns the number of steps taken.
    int Run(int maxSteps = 100000000) {
        startNext = true;
        int steps = 0;
        while (steps < maxSteps) {
            Step();
            ++steps;
            if (lastStep.Outcome != StepOutcome::Cycle || !BalanceOpen(s)) break;
        }
        return steps;
    }

    // One step: the first of a run after Run() or StartNextStep(), else the
    // next cycle of the run under way.
    void Step() {
        lastStep = EngineStep(s, set, startNext);
        startNext = false;
    }

    bool AccountError() const { return lastStep.Outcome == StepOutcome::AccountError; }
    bool Refused(int code) const { return lastStep.Outcome == StepOutcome::Refused && lastStep.RefusalCode == code; }
    // The run began (whatever its first cycle did).
    bool Started() const { return lastStep.Outcome != StepOutcome::Refused; }

    ItemSet set;
    EngineState s;
    StepResult lastStep;
    bool startNext = false;
};

TEST_F(EngineTest, AveragingFixedPaymentFirstCycleAndPayout) {
    Items({{1, 1000}, {3, 100}, {6, 18}});
    Run(1);
    EXPECT_EQ(s.CycleNumber, 1);
    EXPECT_DOUBLE_EQ(s.CycleIntPur, 15.0);
    EXPECT_DOUBLE_EQ(s.BalanceAfterInterest, 1015.0);
    EXPECT_NEAR(s.PmtBalanceRatio, 100.0 / 1015.0 * 100, 1e-12);
    EXPECT_EQ(FormatReal(s.PmtBalanceRatio, 6, 3), " 9.852");
    EXPECT_DOUBLE_EQ(s.Items.BalancePur, 915.0);
    EXPECT_DOUBLE_EQ(s.GrandTotInterest, 15.0);
    EXPECT_DOUBLE_EQ(s.AvgInterestPerPmt, 15.0);
    EXPECT_DOUBLE_EQ(s.StartPaymentPur, 100.0);
    EXPECT_EQ(s.Items.CycleDate.View(), "4/10/1988");
    EXPECT_TRUE(s.MonthlyRates);
    EXPECT_EQ(s.GoalMode, 0);

    Items({{1, 1000}, {3, 100}, {6, 18}});
    int steps = Run();
    EXPECT_EQ(steps, 11);
    EXPECT_FALSE(AccountError());
    EXPECT_EQ(s.CycleNumber, 11);
    EXPECT_EQ(Cents(s.CycleStartTotal), 90.27);
    EXPECT_EQ(Cents(s.CycleIntPur), 1.35);
    EXPECT_EQ(Cents(s.PaymentPur), 91.62);
    EXPECT_EQ(Cents(s.GrandTotInterest), 91.62);
    EXPECT_EQ(Cents(s.AvgInterestPerPmt), 8.33);
    EXPECT_EQ(Cents(s.PaymentsToDate), 1091.62);
    EXPECT_EQ(s.Items.BalancePur, 0.0);
    // The payment of the last cycle is the balance itself, unrounded.
    EXPECT_NE(s.PaymentPur, Cents(s.PaymentPur));
    EXPECT_EQ(s.Items.CycleDate.View(), "2/10/1989");
    // The item set is never written by a run.
    EXPECT_EQ(set.Items[1], 1000.0);
    EXPECT_EQ(set.BeginDate.View(), "03/10/1988");
}

// Worked by hand, cycle by cycle, from the rules of the cycle: the engine's
// values are compared with arithmetic written out here.
TEST_F(EngineTest, HandWorkedAveragingRunOfElevenCycles) {
    // 1000.00 at 18 % a year, 1.5 % a month, paying a fixed 100.00.
    struct Cycle {
        double start, interest, payment, end, grand, paid;
    } cycles[] = {
        {1000, 15, 100, 915, 15, 100},
        {915, 13.725, 100, 828.725, 28.725, 200},
        {828.725, 12.430875, 100, 741.155875, 41.155875, 300},
        {741.155875, 11.117338125, 100, 652.273213125, 52.273213125, 400},
    };
    Items({{1, 1000}, {3, 100}, {6, 18}});
    startNext = true;
    for (int n = 1; n <= 4; ++n) {
        Step();
        const Cycle& c = cycles[n - 1];
        EXPECT_EQ(s.CycleNumber, n);
        EXPECT_NEAR(s.CycleStartTotal, c.start, 1e-9) << n;
        EXPECT_NEAR(s.CycleIntPur, c.interest, 1e-9) << n;
        EXPECT_NEAR(s.BalanceAfterInterest, c.start + c.interest, 1e-9) << n;
        EXPECT_NEAR(s.PmtBalanceRatio, c.payment / (c.start + c.interest) * 100, 1e-9) << n;
        EXPECT_NEAR(s.Items.BalancePur, c.end, 1e-9) << n;
        EXPECT_NEAR(s.GrandTotInterest, c.grand, 1e-9) << n;
        EXPECT_NEAR(s.AvgInterestPerPmt, c.grand / n, 1e-9) << n;
        EXPECT_NEAR(s.PaymentsToDate, c.paid, 1e-9) << n;
    }
    // On by hand to cycle 10, whose balance is still more than 10 dollars
    // above the payment; cycle 11 pays out the rest.
    double balance = cycles[3].end, grand = cycles[3].grand;
    for (int n = 5; n <= 10; ++n) {
        double interest = balance * 0.015;
        balance = balance + interest - 100;
        grand += interest;
        Step();
        EXPECT_NEAR(s.Items.BalancePur, balance, 1e-9) << n;
    }
    EXPECT_NEAR(balance, 90.26865819081618, 1e-9);
    double last = balance * 1.015;
    Step();
    EXPECT_EQ(s.CycleNumber, 11);
    EXPECT_NEAR(s.CycleIntPur, balance * 0.015, 1e-12);
    EXPECT_NEAR(s.PaymentPur, last, 1e-9);
    EXPECT_NEAR(s.PaymentPur, 91.62268806367842, 1e-9);
    EXPECT_NEAR(s.GrandTotInterest, grand + balance * 0.015, 1e-9);
    EXPECT_NEAR(s.AvgInterestPerPmt, 8.329335278516218, 1e-9);
    EXPECT_NEAR(s.PaymentsToDate, 1000 + last, 1e-9);
    EXPECT_DOUBLE_EQ(s.PmtBalanceRatio, 100.0);
    EXPECT_EQ(s.Items.BalancePur, 0.0);
    EXPECT_FALSE(AccountError());
}

TEST_F(EngineTest, HandWorkedDailyCyclesFromTheTenthOfMarch) {
    // Due day 15: the first cycle runs April 16 to May 15 (30 days), the
    // second May 16 to June 15 (31 days), each day compounding at 18/36525.
    const double day = 18.0 / 36525;
    Items({{1, 1000}, {3, 100}, {6, 18}}, 15);
    startNext = true;
    double balance = 1000;
    struct Cycle {
        const char* date;
        int days;
        double interest;  // worked out separately to the last digit shown
    } cycles[] = {{"4/15/1988", 30, 14.890527984953303}, {"5/15/1988", 31, 14.08078677899686}};
    double grand = 0;
    for (const auto& c : cycles) {
        double interest = 0;
        for (int d = 0; d < c.days; ++d) {
            interest += balance * day;
            balance += balance * day;
        }
        grand += interest;
        Step();
        EXPECT_EQ(s.Items.CycleDate.View(), c.date);
        EXPECT_EQ(s.DaysInCycle, c.days) << c.date;
        EXPECT_NEAR(interest, c.interest, 1e-9) << c.date;
        EXPECT_NEAR(s.CycleIntPur, c.interest, 1e-9) << c.date;
        EXPECT_NEAR(s.BalanceAfterInterest, balance, 1e-9) << c.date;
        balance -= 100;
        EXPECT_NEAR(s.Items.BalancePur, balance, 1e-9) << c.date;
        EXPECT_NEAR(s.GrandTotInterest, grand, 1e-9) << c.date;
    }
    EXPECT_NEAR(s.AvgInterestPerPmt, 28.97131476395016 / 2, 1e-9);
}

TEST_F(EngineTest, HandWorkedPercentageCycleWithBothBalancesAndCharges) {
    // 600.00 on purchases, 400.00 on advances, 10 % payments, 18 % a year
    // on both by the day (due day 15), insurance 0.60 per 100 dollars and a
    // recurrent charge of 25.00.
    Items({{1, 600}, {2, 400}, {4, 10}, {6, 18}, {10, 0.6}, {11, 25}}, 15);
    Run(1);
    const double growth = std::pow(1 + 18.0 / 36525, 30);  // 30 days in April
    const double pur = 600 * growth, adv = 400 * growth;
    const double insurance = (pur + adv) / 100 * 0.6;
    EXPECT_DOUBLE_EQ(s.SharePur, 0.6);
    EXPECT_DOUBLE_EQ(s.ShareAdv, 0.4);
    EXPECT_DOUBLE_EQ(s.StartPaymentPur, 60.0);  // 10 % of 1000 x 0.6
    EXPECT_DOUBLE_EQ(s.StartPaymentAdv, 40.0);
    EXPECT_FALSE(s.AtMinimumPur);
    EXPECT_FALSE(s.AtMinimumAdv);
    EXPECT_NEAR(s.CycleIntPur, 8.934316790971984, 1e-9);
    EXPECT_NEAR(s.CycleIntAdv, 5.9562111939813205, 1e-9);
    EXPECT_NEAR(s.BalanceAfterInterest, 1014.8905279849536, 1e-9);
    EXPECT_NEAR(s.InsuranceCharge, insurance, 1e-9);
    EXPECT_NEAR(s.InsuranceCharge, 6.089343167909722, 1e-9);
    // Insurance and the recurrent charge go to purchases, then the payments.
    EXPECT_NEAR(s.Items.BalancePur, pur + insurance + 25 - 60, 1e-9);
    EXPECT_NEAR(s.Items.BalancePur, 580.023659958882, 1e-9);
    EXPECT_NEAR(s.Items.BalanceAdv, 365.9562111939813, 1e-9);
    EXPECT_NEAR(s.PmtBalanceRatio, 100 / (pur + adv + insurance + 25) * 100, 1e-9);
    EXPECT_NEAR(s.PmtBalanceRatio, 9.560413422658076, 1e-9);
    EXPECT_NEAR(s.TotalCharges, 45.97987115286303, 1e-9);
}

TEST_F(EngineTest, HandWorkedCeilingPaysTheThirdCycleInFull) {
    // 20 dollars of absolute interest: 15.00 in cycle 1, 28.725 after cycle
    // 2, so cycle 3 pays 828.725 + 12.430875.
    Items({{1, 1000}, {3, 100}, {6, 18}, {9, 20}});
    int steps = Run();
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(s.CycleStartTotal, 828.725, 1e-9);
    EXPECT_NEAR(s.CycleIntPur, 12.430875, 1e-9);
    EXPECT_NEAR(s.PaymentPur, 841.155875, 1e-9);
    EXPECT_NEAR(s.PaymentsToDate, 1041.155875, 1e-9);
    EXPECT_NEAR(s.GrandTotInterest, 41.155875, 1e-9);
    EXPECT_EQ(s.Items.BalancePur, 0.0);
}

TEST_F(EngineTest, DailyRatesWalkTheCalendarToTheDueDay) {
    Items({{1, 1000}, {3, 100}, {6, 18}}, 15);
    Run(1);
    EXPECT_FALSE(s.MonthlyRates);
    EXPECT_EQ(s.Items.CycleDate.View(), "4/15/1988");
    EXPECT_EQ(s.CycleMonth, 4);
    EXPECT_EQ(s.CycleYear, 1988);
    EXPECT_EQ(s.DaysInCycle, 30);
    double rate = 18.0 / 36525;
    double balance = 1000, interest = 0;
    for (int d = 0; d < 30; ++d) {
        interest += balance * rate;
        balance += balance * rate;
    }
    EXPECT_DOUBLE_EQ(s.CycleIntPur, interest);
    EXPECT_NEAR(s.CycleIntPur, 14.8905, 5e-5);
    EXPECT_DOUBLE_EQ(s.DayIntPur, (balance / (1 + rate)) * rate);

    // The ninth and tenth cycles cross the year.
    for (int i = 2; i <= 10; ++i) {
        Step();
        if (i == 9) {
            EXPECT_EQ(s.Items.CycleDate.View(), "12/15/1988");
            EXPECT_EQ(s.DaysInCycle, 31);
        }
    }
    EXPECT_EQ(s.Items.CycleDate.View(), "1/15/1989");
    EXPECT_EQ(s.CycleYear, 1989);
    EXPECT_EQ(s.DaysInCycle, 31);
    EXPECT_EQ(s.CycleNumber, 10);
}

TEST_F(EngineTest, CycleDaysFollowTheMonthExceptFebruaryWithDueDay28) {
    static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        for (int due = 1; due <= 28; ++due) {
            EngineState t;
            t.MonthlyRates = false;
            t.CycleMonth = month;
            t.Items.EngineDueDay = static_cast<int16_t>(due);
            t.Items.BalancePur = 100;
            t.Items.RatePur = 0.001;
            AccrueInterest(t);
            int expected = (month == 2 && due == 28) ? 29 : kDays[month];
            ASSERT_EQ(t.DaysInCycle, expected) << "month " << month << " due " << due;
            EXPECT_NEAR(t.CycleIntPur, 100 * (std::pow(1.001, expected) - 1), 1e-9);
        }
    }
}

TEST_F(EngineTest, PayoutWithinTenDollars) {
    struct Case {
        double balance, payment, paid;
    } cases[] = {{105, 100, 105}, {110, 100, 110}, {110.01, 100, 100}};
    for (const auto& c : cases) {
        Items({{1, c.balance}, {3, c.payment}});
        Run(1);
        EXPECT_DOUBLE_EQ(s.PaymentPur, c.paid) << c.balance;
        EXPECT_DOUBLE_EQ(s.Items.BalancePur, c.balance - c.paid) << c.balance;
    }
}

TEST_F(EngineTest, PercentagePaymentsAndTheirMinimums) {
    struct Case {
        const char* name;
        double pur, adv, percent, smallest;
        double payPur, payAdv;
        bool minPur, minAdv;
    } cases[] = {
        {"2 % of 300 pays the ten-dollar floor", 300, 0, 2, 0, 10, 0, true, false},
        {"2 % of 1000 is above every minimum", 1000, 0, 2, 0, 20, 0, false, false},
        {"a lone balance pays the whole smallest payment", 1000, 0, 2, 30, 30, 0, true, false},
        {"two balances pay half of 30 each", 500, 500, 2, 30, 15, 15, true, true},
        {"half of 16 is not above 10: ten each", 500, 500, 1, 16, 10, 10, true, true},
        {"exactly ten is no minimum", 500, 500, 2, 16, 10, 10, false, false},
        {"a lone advance balance", 0, 300, 2, 0, 0, 10, false, true},
        {"shares of a larger percentage", 3000, 1000, 10, 0, 300, 100, false, false},
    };
    for (const auto& c : cases) {
        Items({{1, c.pur}, {2, c.adv}, {4, c.percent}, {5, c.smallest}});
        Run(1);
        EXPECT_DOUBLE_EQ(s.PaymentPur, c.payPur) << c.name;
        EXPECT_DOUBLE_EQ(s.PaymentAdv, c.payAdv) << c.name;
        EXPECT_EQ(s.AtMinimumPur, c.minPur) << c.name;
        EXPECT_EQ(s.AtMinimumAdv, c.minAdv) << c.name;
    }
}

TEST_F(EngineTest, FixedPaymentIsSplitByTheBalancesShares) {
    Items({{1, 600}, {2, 400}, {3, 100}});
    Run(1);
    EXPECT_DOUBLE_EQ(s.SharePur, 0.6);
    EXPECT_DOUBLE_EQ(s.ShareAdv, 0.4);
    EXPECT_DOUBLE_EQ(s.PaymentPur, 60);
    EXPECT_DOUBLE_EQ(s.PaymentAdv, 40);
    EXPECT_DOUBLE_EQ(s.StartPaymentAdv, 40);
}

TEST_F(EngineTest, MissingAdvanceRateTakesThePurchaseRate) {
    Items({{2, 1000}, {3, 100}, {6, 18}});
    Run(1);
    EXPECT_DOUBLE_EQ(s.Items.RateAdv, 18.0 / 1200);
    EXPECT_DOUBLE_EQ(s.CycleIntAdv, 15.0);

    Items({{1, 500}, {2, 500}, {3, 100}, {6, 18}}, 15);
    Run(1);
    EXPECT_DOUBLE_EQ(s.Items.RateAdv, 18.0 / 36525);
    EXPECT_DOUBLE_EQ(s.CycleIntAdv, s.CycleIntPur);

    Items({{2, 1000}, {3, 100}});
    Run(1);
    EXPECT_EQ(s.CycleIntAdv, 0.0);
    EXPECT_EQ(s.GrandTotInterest, 0.0);
}

TEST_F(EngineTest, NoPaymentRuleEndsTheFirstCycleInTheAccountError) {
    struct Case {
        const char* name;
        double fixed, percent;
    } cases[] = {{"both set", 100, 5}, {"both zero", 0, 0}};
    for (const auto& c : cases) {
        SetUp();
        Items({{1, 1000}, {3, c.fixed}, {4, c.percent}, {6, 18}});
        Run();
        EXPECT_TRUE(AccountError()) << c.name;
        EXPECT_EQ(s.CycleNumber, 1) << c.name;
        EXPECT_EQ(s.PaymentPur, 0.0) << c.name;
        // The cycle's values stay as computed.
        EXPECT_DOUBLE_EQ(s.Items.BalancePur, 1015.0) << c.name;
    }
}

TEST_F(EngineTest, AbsoluteCeilingPaysAllInTheNextCycle) {
    Items({{1, 1000}, {3, 100}, {6, 18}, {9, 20}});
    int steps = Run();
    // Cycle 2 passes 20 dollars of interest (15 + 13.725); cycle 3 pays all.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(s.GoalMode, 2);
    EXPECT_FALSE(AccountError());
    EXPECT_EQ(s.Items.BalancePur, 0.0);
    EXPECT_DOUBLE_EQ(s.PaymentPur, s.BalanceAfterInterest);
    EXPECT_DOUBLE_EQ(s.PmtBalanceRatio, 100.0);
}

TEST_F(EngineTest, TargetGoalOnlyReports) {
    Items({{1, 1000}, {3, 100}, {6, 18}, {8, 1}});
    int steps = Run();
    EXPECT_EQ(steps, 11);
    EXPECT_EQ(s.GoalMode, 1);
    EXPECT_EQ(Cents(s.PaymentsToDate), 1091.62);
    EXPECT_TRUE(s.TargetExceeded);
    EXPECT_DOUBLE_EQ(s.TargetInterest, 10.0);
    EXPECT_DOUBLE_EQ(s.GoalExcess, s.GrandTotInterest - 10.0);
    EXPECT_DOUBLE_EQ(s.InterestPctOfBegin, s.GrandTotInterest / 1000 * 100);

    // Before the goal is passed the monitor says so.
    Items({{1, 1000}, {3, 100}, {6, 18}, {8, 50}, {9, 5000}});
    Run(1);
    EXPECT_EQ(s.GoalMode, 3);
    EXPECT_FALSE(s.TargetExceeded);
    EXPECT_DOUBLE_EQ(s.TargetInterest, 500.0);
}

TEST_F(EngineTest, BalanceUnderOneDollarIsPaidButFailsTheReductionCheck) {
    Items({{1, 0.5}, {3, 1}});
    int steps = Run();
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(AccountError());
    EXPECT_EQ(s.Items.BalancePur, 0.0);
    EXPECT_DOUBLE_EQ(s.PaymentsToDate, 0.5);

    // Exactly one dollar less passes.
    SetUp();
    Items({{1, 100}, {3, 1}});
    Run(1);
    EXPECT_FALSE(AccountError());
    EXPECT_EQ(s.Items.BalancePur, 99.0);
}

TEST_F(EngineTest, NoDateBeginsAtMonthOneOfYearZero) {
    Items({{1, 1000}, {3, 100}}, 1, "< NoDate >");
    Run(2);
    EXPECT_EQ(s.Items.CycleDate.View(), "2/1/0000");
    Items({{1, 1000}, {3, 100}}, 1, "< NoDate >");
    Run(1);
    EXPECT_EQ(s.Items.CycleDate.View(), "1/1/0000");
    EXPECT_EQ(s.DaysInCycle, 31);
    Items({{1, 1000}, {3, 100}}, AveragingDay, "< NoDate >");
    Run(1);
    EXPECT_EQ(s.Items.CycleDate.View(), "1/oD/0000");
    // A date stored by the date entry keeps its space-led day with Averaging.
    Items({{1, 1000}, {3, 100}}, AveragingDay, " 1/ 5/  20");
    Run(1);
    EXPECT_EQ(s.Items.CycleDate.View(), "2/ 5/0020");
}

TEST_F(EngineTest, ChargesLandOnThePurchaseBalance) {
    // Only advances open: a recurrent charge above ten dollars opens a
    // purchase balance; ten dollars or less is paid off in the same cycle.
    Items({{2, 1000}, {3, 100}, {11, 20}});
    Run(1);
    EXPECT_DOUBLE_EQ(s.Items.BalancePur, 20.0);
    EXPECT_DOUBLE_EQ(s.RecurrentToDate, 20.0);
    EXPECT_DOUBLE_EQ(s.Items.BalanceAdv, 900.0);
    Step();
    EXPECT_DOUBLE_EQ(s.PaymentPur, 100 * (20.0 / 920));

    Items({{2, 1000}, {3, 100}, {11, 8}});
    Run(1);
    EXPECT_DOUBLE_EQ(s.PaymentPur, 8.0);
    EXPECT_EQ(s.Items.BalancePur, 0.0);
    EXPECT_DOUBLE_EQ(s.PaymentsToDate, 108.0);

    // Insurance is figured on both balances after interest.
    Items({{1, 500}, {2, 500}, {3, 100}, {6, 12}, {10, 0.6}});
    Run(1);
    EXPECT_DOUBLE_EQ(s.InsuranceCharge, 1010.0 / 100 * 0.6);
    EXPECT_DOUBLE_EQ(s.CycleStartPur, 500.0);
    EXPECT_DOUBLE_EQ(s.Items.BalancePur, 505 + 6.06 - 50);
    EXPECT_DOUBLE_EQ(s.TotalCharges, 10 + 6.06);

    Items({{2, 1000}, {3, 100}, {10, 0.6}});
    Run(1);
    EXPECT_DOUBLE_EQ(s.PaymentPur, 6.0);
    EXPECT_DOUBLE_EQ(s.InsuranceToDate, 6.0);
}

TEST_F(EngineTest, ZeroBalancesAreRefusedWithoutACycle) {
    Items({{3, 100}, {6, 18}});
    int steps = Run();
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(Refused(kZeroBalances));
    EXPECT_FALSE(AccountError());
    EXPECT_EQ(s.CycleNumber, 0);
}

TEST_F(EngineTest, RestartBeginsAgainFromTheItemSet) {
    Items({{1, 1000}, {3, 100}, {6, 18}});
    Run(5);
    EXPECT_EQ(s.CycleNumber, 5);
    Run(1);
    EXPECT_EQ(s.CycleNumber, 1);
    EXPECT_DOUBLE_EQ(s.PaymentsToDate, 100.0);
    EXPECT_DOUBLE_EQ(s.GrandTotInterest, 15.0);
}

TEST_F(EngineTest, LongRunsAreCountedOnPast32767Cycles) {
    Items({{1, 40000}, {3, 1}});
    int steps = Run();
    EXPECT_FALSE(AccountError());
    EXPECT_EQ(s.CycleNumber, steps);
    EXPECT_EQ(s.CycleNumber, 39990);  // the last 11 dollars go at once
    EXPECT_DOUBLE_EQ(s.PaymentsToDate, 40000.0);
}

TEST_F(EngineTest, TheLongestRunFromAcceptedItemsIsPaidOut) {
    // Both balances at the editor's largest value, the smallest fixed
    // payment, daily rates: the longest run the editor allows.
    Items({{1, 999999.99}, {2, 999999.99}, {3, 1}}, 15);
    int steps = Run();
    EXPECT_FALSE(AccountError());
    EXPECT_TRUE(Started());
    EXPECT_EQ(s.Items.BalancePur + s.Items.BalanceAdv, 0.0);
    EXPECT_EQ(s.CycleNumber, steps);
    // Half a dollar off each balance a cycle until each is within ten.
    EXPECT_EQ(steps, 1999980);
    EXPECT_LE(steps, kMaxRunCycles);
    // A hundred and sixty-six thousand years on.
    EXPECT_GT(s.CycleYear, 9999);
    EXPECT_EQ(s.Items.CycleDate.View(), std::to_string(s.CycleMonth) + "/15/" + std::to_string(s.CycleYear));
}

TEST_F(EngineTest, YearsPastNineThousandNineHundredNinetyNineAreWrittenInFull) {
    EngineState t;
    t.DayText = "15";
    t.Items.CycleDate = "11/15/9999";
    const char* expected[] = {"12/15/9999", "1/15/10000", "2/15/10000"};
    for (const char* e : expected) {
        AdvanceCycleDate(t);
        EXPECT_EQ(t.Items.CycleDate.View(), e);
    }
    EXPECT_EQ(t.CycleYear, 10000);
    for (int i = 0; i < 10; ++i) AdvanceCycleDate(t);
    EXPECT_EQ(t.Items.CycleDate.View(), "12/15/10000");
    AdvanceCycleDate(t);
    EXPECT_EQ(t.Items.CycleDate.View(), "1/15/10001");

    Items({{1, 1000}, {3, 100}}, 15, "12/20/9999");
    Run(1);
    EXPECT_EQ(s.Items.CycleDate.View(), "1/15/10000");
    EXPECT_EQ(s.DaysInCycle, 31);
}

TEST_F(EngineTest, ABeginningDateGivesItsYearByItsLastFourCharacters) {
    // Only a date the run wrote itself past 9999 is read whole; a beginning
    // date from a data file with a longer year field is read by its last
    // four characters like any other.
    struct Case {
        const char* date;
        const char* first;
    } cases[] = {{"1/10/12345", "2/15/2345"}, {"12/1/19880", "1/15/9881"}, {"1/1/ 1988", "2/15/1988"},
                 {" 1/ 5/  20", "2/15/0020"}, {"4/1/123", "5/15/0000"}};
    for (const auto& c : cases) {
        Items({{1, 1000}, {3, 100}}, 15, c.date);
        Run(1);
        EXPECT_TRUE(Started()) << c.date;
        EXPECT_EQ(s.Items.CycleDate.View(), c.first) << c.date;
    }
}

TEST_F(EngineTest, DateFieldsReadAsNumbersOrZero) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"05", 5}, {" 5", 5}, {"1988", 1988}, {"  20", 20}, {"te >", 0}, {"", 0},
                 {"1a", 0},  {"5 ", 0}, {"-3", -3},     {"1234567890", 0}};
    for (const auto& c : cases) EXPECT_EQ(DateFieldValue(c.text), c.value) << '"' << c.text << '"';
}

// Items a data file can hold but the editor refuses: the run is refused
// with the calculation-argument box before any cycle is computed.
TEST_F(EngineTest, ItemsTheEditorRefusesAreRefusedBeforeTheRun) {
    struct Case {
        const char* name;
        int item;  // 12 the due day, 13 the date, else items 1-11
        double value;
        const char* date;
    } cases[] = {
        {"due day 0", 12, 0, nullptr},
        {"due day 29", 12, 29, nullptr},
        {"due day 64", 12, 64, nullptr},
        {"due day 66", 12, 66, nullptr},
        {"due day 255", 12, 255, nullptr},
        {"purchases above the limit", 1, 1000000, nullptr},
        {"advances far above the limit", 2, 1e30, nullptr},
        {"negative purchases", 1, -5, nullptr},
        {"purchases no number", 1, kNaN, nullptr},
        {"advances infinite", 2, kInf, nullptr},
        {"fixed payment negative", 3, -1, nullptr},
        {"fixed payment no number", 3, kNaN, nullptr},
        {"smallest payment negative", 5, -10, nullptr},
        {"APR above 100", 6, 100.5, nullptr},
        {"advance APR negative", 7, -1, nullptr},
        {"target above 100", 8, 101, nullptr},
        {"absolute above its limit", 9, 1e7, nullptr},
        {"insurance above 10", 10, 10.01, nullptr},
        {"recurrent far above its limit", 11, 1e12, nullptr},
        {"recurrent infinite", 11, -kInf, nullptr},
        {"month 13", 13, 0, "13/10/1988"},
        {"month 123", 13, 0, "123/1/1988"},
        {"negative month", 13, 0, "-1/10/1988"},
        {"negative year", 13, 0, "03/10/-988"},
    };
    for (const auto& c : cases) {
        SetUp();
        Items({{1, 1000}, {3, 100}, {6, 18}}, 15);
        if (c.item == 12)
            set.DueDay = static_cast<int16_t>(c.value);
        else if (c.item == 13)
            set.BeginDate = c.date;
        else
            set.Items[c.item] = c.value;
        if (c.item == 1) set.Items[2] = 1000;  // so that the zero guard does not answer first
        int steps = Run();
        EXPECT_EQ(steps, 1) << c.name;
        EXPECT_TRUE(Refused(kItemsOutOfRange)) << c.name;
        EXPECT_FALSE(AccountError()) << c.name;
        EXPECT_EQ(s.CycleNumber, 0) << c.name;
    }
}

TEST_F(EngineTest, ItemsAtTheEditorsLimitsRun) {
    // The limits themselves, as typed and as read back from a data file, and
    // values the payment assist can set beyond item 4's typed limit.
    struct Case {
        const char* name;
        int item;
        double value;
    } cases[] = {
        {"purchases at the limit", 1, 999999.99},
        {"purchases read back", 1, RoundToReal48(999999.99)},
        {"APR 100", 6, 100},
        {"absolute read back", 9, RoundToReal48(9999999.99)},
        {"insurance 10", 10, 10},
        {"due day 1", 12, 1},
        {"due day 28", 12, 28},
        {"Averaging", 12, AveragingDay},
    };
    for (const auto& c : cases) {
        SetUp();
        Items({{1, 1000}, {3, 1000}, {6, 18}}, 15);
        if (c.item == 12)
            set.DueDay = static_cast<int16_t>(c.value);
        else
            set.Items[c.item] = c.value;
        Run(1);
        EXPECT_EQ(s.CycleNumber, 1) << c.name;
        EXPECT_TRUE(Started()) << c.name;
    }
    SetUp();
    Items({{1, 1000}, {4, 108.33}, {5, 866.64}, {6, 100}});
    Run(1);
    EXPECT_EQ(s.CycleNumber, 1);
    EXPECT_TRUE(Started());
    EXPECT_EQ(s.Items.BalancePur, 0.0);
}

// The engine is safe with any copy of the items it carries, not only those
// it started from: a run always ends and never reads past its tables.
TEST_F(EngineTest, ACorruptedRunEndsInsteadOfRunningOn) {
    struct Case {
        const char* name;
        void (*corrupt)(EngineState&);
        bool accountError;  // else the out-of-range refusal
    } cases[] = {
        {"balance so large a dollar vanishes", [](EngineState& t) { t.Items.BalancePur = 1e300; }, true},
        {"balance infinite", [](EngineState& t) { t.Items.BalanceAdv = kInf; }, true},
        {"balance no number", [](EngineState& t) { t.Items.BalancePur = kNaN; }, true},
        {"rate no number", [](EngineState& t) { t.Items.RatePur = kNaN; }, true},
        {"rate beyond all bounds", [](EngineState& t) { t.Items.RatePur = 1e306; }, true},
        {"due day with no day in any month", [](EngineState& t) { t.Items.EngineDueDay = 99; }, false},
        {"negative due day", [](EngineState& t) { t.Items.EngineDueDay = -3; }, false},
        {"Averaging day with daily rates", [](EngineState& t) { t.Items.EngineDueDay = AveragingDay; }, false},
        {"month beyond December", [](EngineState& t) { t.Items.CycleDate = "77/15/1988"; }, false},
    };
    for (const auto& c : cases) {
        SetUp();
        Items({{1, 1000}, {3, 100}, {6, 18}}, 15);
        Run(1);
        ASSERT_EQ(s.CycleNumber, 1) << c.name;
        c.corrupt(s);
        Step();
        if (c.accountError) {
            EXPECT_TRUE(AccountError()) << c.name;
        } else {
            EXPECT_FALSE(AccountError()) << c.name;
            EXPECT_TRUE(Refused(kItemsOutOfRange)) << c.name;
        }
    }
}

TEST_F(EngineTest, ARunThatWouldOutlastTheLongestAcceptedOneIsStopped) {
    // 1e16 dollars with a payment of 100: each cycle lowers the balance, but
    // it would take a hundred trillion cycles.
    Items({{1, 1000}, {3, 100}});
    Run(1);
    s.Items.BalancePur = 1e16;
    s.CycleNumber = kMaxRunCycles - 2;
    for (int i = 0; i < 5 && !AccountError(); ++i) Step();
    EXPECT_TRUE(AccountError());
    EXPECT_EQ(s.CycleNumber, kMaxRunCycles);
}

TEST_F(EngineTest, AWalkThatCannotEndIsNotBegun) {
    EngineState t;
    t.MonthlyRates = false;
    t.CycleMonth = 3;
    t.Items.EngineDueDay = 40;
    t.Items.BalancePur = 100;
    t.Items.RatePur = 0.01;
    AccrueInterest(t);
    EXPECT_EQ(t.DaysInCycle, 0);
    EXPECT_EQ(t.Items.BalancePur, 100.0);
    t.Items.EngineDueDay = 10;
    t.CycleMonth = 0;
    AccrueInterest(t);
    EXPECT_EQ(t.DaysInCycle, 0);
}

}  // namespace
