#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/format.h"
#include "model/formulas.h"

namespace {

// Results as the calculators show them: fixed point with two decimals.
std::string Shown(double v) { return FormatReal(v, 0, 2); }

TEST(FinanceFormulas, KnownResultsToTwoDecimals) {
    struct Case {
        const char* name;
        std::function<double()> formula;
        const char* shown;
    } cases[] = {
        {"InvestFinalValue 1000 12% 12x 12mo", [] { return InvestFinalValue(1000, 12, 12, 12); }, "1126.83"},
        {"InvestFinalValue 5000 6% 4x 60mo", [] { return InvestFinalValue(5000, 6, 4, 60); }, "6734.28"},
        {"InvestPrinciple", [] { return InvestPrinciple(1126.83, 12, 12, 12); }, "1000.00"},
        {"InvestRate", [] { return InvestRate(1000, 1126.83, 12, 12); }, "12.00"},
        {"InvestTerm", [] { return InvestTerm(1000, 1126.83, 12, 12); }, "12.00"},
        {"InvestTerm keeps its fraction", [] { return InvestTerm(1000, 1100, 12, 12); }, "9.58"},
        {"LoanPayment 10000 9% 36", [] { return LoanPayment(10000, 9, 36, 12); }, "318.00"},
        {"LoanPayment 1000 12% 12", [] { return LoanPayment(1000, 12, 12, 12); }, "88.85"},
        {"LoanPrinciple", [] { return LoanPrinciple(88.85, 12, 12, 12); }, "1000.01"},
        {"LoanTerm", [] { return LoanTerm(1000, 88.85, 12, 12); }, "12.00"},
        {"AnnuityFinalValue", [] { return AnnuityFinalValue(100, 12, 12, 12); }, "1268.25"},
        {"AnnuityDeposit", [] { return AnnuityDeposit(1268.25, 12, 12, 12); }, "100.00"},
        {"AnnuityDepositCount", [] { return AnnuityDepositCount(100, 1268.25, 12, 12); }, "12.00"},
        {"AnnuityDepositCount APR with fraction", [] { return AnnuityDepositCount(100, 1268.25, 8.5, 12); }, "12.19"},
        {"WithdrawPrinciple", [] { return WithdrawPrinciple(100, 12, 12, 12); }, "1125.51"},
        {"WithdrawMaximum", [] { return WithdrawMaximum(1125.51, 12, 12, 12); }, "100.00"},
        {"WithdrawCount", [] { return WithdrawCount(1125.51, 100, 12, 12); }, "12.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.formula()), c.shown) << c.name;
}

TEST(FinanceFormulas, PaymentsThatNeverRepayGiveZero) {
    struct Case {
        const char* name;
        double result;
    } cases[] = {
        // 1000 at 1% a month: the interest of one period is exactly 10.
        {"LoanTerm payment equals the interest", LoanTerm(1000, 10, 12, 12)},
        {"LoanTerm payment below the interest", LoanTerm(1000, 5, 12, 12)},
        {"WithdrawCount withdrawal equals the interest", WithdrawCount(1000, 10, 12, 12)},
        {"WithdrawCount withdrawal below the interest", WithdrawCount(1125.51, 11, 12, 12)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, 0.0) << c.name;
    // Just above the interest the count is finite and large.
    EXPECT_GT(LoanTerm(1000, 10.01, 12, 12), 600);
    EXPECT_GT(WithdrawCount(1000, 10.01, 12, 12), 600);
}

TEST(FinanceFormulas, NoPeriodsLeaveTheSumAsItIs) {
    // A term of 0 months returns the principal unchanged.
    EXPECT_EQ(InvestFinalValue(1234.56, 12, 12, 0), 1234.56);
    EXPECT_EQ(InvestPrinciple(1234.56, 12, 12, 0), 1234.56);
    // With no deposits or withdrawals the growth factor stays 1.
    EXPECT_EQ(AnnuityFinalValue(100, 12, 0, 12), 0.0);
    EXPECT_EQ(WithdrawPrinciple(100, 12, 0, 12), 0.0);
    EXPECT_EQ(AnnuityFinalValue(100, 12, -3, 12), 0.0);
}

TEST(FinanceFormulas, UnguardedArgumentsGiveNoFiniteResult) {
    // The calculators must keep these away from the screen: a count of 0
    // divides by zero, and an APR too small to change 1 + i makes the
    // logarithm of one period 0.
    EXPECT_FALSE(std::isfinite(LoanPayment(1000, 12, 0, 12)));
    EXPECT_FALSE(std::isfinite(AnnuityDeposit(1000, 12, 0, 12)));
    EXPECT_FALSE(std::isfinite(WithdrawMaximum(1000, 12, 0, 12)));
    EXPECT_FALSE(std::isfinite(InvestTerm(1000, 2000, 1e-20, 12)));
    EXPECT_FALSE(std::isfinite(AnnuityDepositCount(100, 1000, 1e-20, 12)));
    // Growth beyond the range of a real.
    EXPECT_FALSE(std::isfinite(InvestFinalValue(1000, 1e6, 1, 32767)));
}

TEST(FinanceFormulas, FormulasInvertEachOther) {
    // Each calculator of a group answers the question of the others.
    double fv = InvestFinalValue(2500, 7.25, 4, 30);
    EXPECT_NEAR(InvestPrinciple(fv, 7.25, 4, 30), 2500, 1e-8);
    EXPECT_NEAR(InvestRate(2500, fv, 4, 30), 7.25, 1e-10);
    EXPECT_NEAR(InvestTerm(2500, fv, 7.25, 4), 30, 1e-10);

    double pay = LoanPayment(15000, 6.5, 48, 12);
    EXPECT_NEAR(LoanPrinciple(pay, 6.5, 48, 12), 15000, 1e-8);
    EXPECT_NEAR(LoanTerm(15000, pay, 6.5, 12), 48, 1e-9);

    double saved = AnnuityFinalValue(75, 4.5, 26, 26);
    EXPECT_NEAR(AnnuityDeposit(saved, 4.5, 26, 26), 75, 1e-10);
    EXPECT_NEAR(AnnuityDepositCount(75, saved, 4.5, 26), 26, 1e-9);

    double principal = WithdrawPrinciple(500, 5, 120, 12);
    EXPECT_NEAR(WithdrawMaximum(principal, 5, 120, 12), 500, 1e-9);
    EXPECT_NEAR(WithdrawCount(principal, 500, 5, 12), 120, 1e-9);
}

}  // namespace
