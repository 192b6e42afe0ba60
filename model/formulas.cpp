/*
 * Solves compound-interest equations for whichever quantity is unknown. The investment and loan
 * functions work with logarithms and exponentials, while annuities and withdrawals with a known
 * count multiply the growth up period by period. Several results divide by the rate or by growth
 * minus one, so a zero APR has no answer there and the inputs must be above zero.
 */
#include "model/formulas.h"

#include <cmath>

namespace {

// ln(1 + A / 100 / m), the logarithm of one period's growth.
double PeriodLog(double apr, int16_t perYear) { return std::log(apr / 100 / perYear + 1); }

// (1 + i) to the power n by repeated multiplication, the rate formed afresh
// for each period; no period at all leaves it at 1.
double GrowthFactor(double apr, int16_t perYear, int16_t periods) {
    double factor = 1.0;
    for (int k = 1; k <= periods; ++k) {
        double rate = apr / 100 / perYear;
        factor = (rate + 1) * factor;
    }
    return factor;
}

// The investment exponent: compounding periods in t months, times ln(1 + i).
double InvestExponent(double apr, int16_t compoundings, int16_t months) {
    double l = PeriodLog(apr, compoundings);
    // Dividing by 12.0 keeps part years: 18 months compounded quarterly are 1.5 * 4 = 6 periods,
    // where whole-number division would give 4.
    double x = (months / 12.0) * compoundings;
    return x * l;
}

// 1 - (1 + i) to the power -n, the count negated before it becomes a real.
double LoanDiscount(double apr, int16_t payments, int16_t perYear) {
    // With 12 monthly payments at 12 percent, exp(-12 * ln 1.01) is about 0.8874, which leaves a
    // discount of about 0.1126.
    double l = PeriodLog(apr, perYear);
    int negated = -payments;
    double e = std::exp(negated * l);
    return 1 - e;
}

}  // namespace

double InvestFinalValue(double principal, double apr, int16_t compoundings, int16_t months) {
    return principal * std::exp(InvestExponent(apr, compoundings, months));
}

double InvestPrinciple(double finalValue, double apr, int16_t compoundings, int16_t months) {
    return finalValue / std::exp(InvestExponent(apr, compoundings, months));
}

// Spreads the logarithm of the total growth over the compounding periods, then turns one period's
// growth back into a yearly rate. From 100 to 200 in 12 months with one compounding, y is ln 2,
// exp(y) - 1 is 1 and the result is 100 percent.
double InvestRate(double principal, double finalValue, int16_t compoundings, int16_t months) {
    double y = std::log(finalValue / principal) / compoundings;
    y = y / months;
    y = y * 12;
    double result = compoundings * (std::exp(y) - 1);
    return result * 100;
}

// Counts periods, then years, then months: 100 growing to 121 at 10 percent compounded yearly
// takes 2 periods, so 24 months.
double InvestTerm(double principal, double finalValue, double apr, int16_t compoundings) {
    double l = PeriodLog(apr, compoundings);
    double result = std::log(finalValue / principal) / l;
    result = result / compoundings;
    return result * 12;
}

// One period's interest on the full principal divided by the discount: 1000 at 12 percent over 12
// monthly payments is 10 / 0.1126, about 88.85.
double LoanPayment(double principal, double apr, int16_t payments, int16_t perYear) {
    double d = LoanDiscount(apr, payments, perYear);
    double result = principal * apr;
    result = result / 100;
    result = result / perYear;
    return result / d;
}

double LoanPrinciple(double payment, double apr, int16_t payments, int16_t perYear) {
    double d = LoanDiscount(apr, payments, perYear);
    double result = perYear * payment;
    result = result * 100;
    result = result / apr;
    return result * d;
}

// Here k is the share of the payment that the first period's interest takes up. The result keeps
// its fraction: 1000 at 12 percent, repaid at 20 a month, gives k = 0.5 and about 69.7 payments.
double LoanTerm(double principal, double payment, double apr, int16_t perYear) {
    double k = principal * apr;
    k = k / 100;
    k = k / payment;
    k = k / perYear;
    // A payment that does not exceed one period's interest never repays.
    if (!(k < 1)) return 0;
    return -std::log(1 - k) / PeriodLog(apr, perYear);
}

// The last deposit earns no interest: two monthly deposits of 100 at 12 percent give 0.0201 * 100
// / 0.01 = 201.
double AnnuityFinalValue(double deposit, double apr, int16_t deposits, int16_t perYear) {
    double g = GrowthFactor(apr, perYear, deposits);
    double result = (g - 1) * deposit;
    result = result * perYear;
    result = result * 100;
    return result / apr;
}

double AnnuityDeposit(double finalValue, double apr, int16_t deposits, int16_t perYear) {
    double g = GrowthFactor(apr, perYear, deposits);
    double result = finalValue * apr;
    result = result / 100;
    result = result / perYear;
    return result / (g - 1);
}

// Inverts AnnuityFinalValue: for 201 from deposits of 100 at one percent a period, ln 1.0201 / ln
// 1.01 gives 2.
double AnnuityDepositCount(double deposit, double finalValue, double apr, int16_t perYear) {
    double i = apr / 100 / perYear;
    return std::log(finalValue * i / deposit + 1) / std::log(1 + i);
}

double WithdrawPrinciple(double withdrawal, double apr, int16_t withdrawals, int16_t perYear) {
    double g = GrowthFactor(apr, perYear, withdrawals);
    double s = 1 - (1 / g);
    double result = perYear * withdrawal;
    result = result * s;
    result = result * 100;
    return result / apr;
}

double WithdrawMaximum(double principal, double apr, int16_t withdrawals, int16_t perYear) {
    double g = GrowthFactor(apr, perYear, withdrawals);
    // 1 / (g - 1) + 1 equals 1 / (1 - 1 / g), the inverse of the factor s in WithdrawPrinciple, so
    // the two functions undo each other.
    double v = 1 / (g - 1);
    v = v + 1;
    double result = principal * apr;
    result = result / 100;
    result = result / perYear;
    return result * v;
}

double WithdrawCount(double principal, double withdrawal, double apr, int16_t perYear) {
    // The part of a withdrawal left after the first period's interest, the counterpart of 1 - k in
    // LoanTerm.
    double q = 1 - (principal * apr / 100 / perYear / withdrawal);
    // A withdrawal that does not exceed one period's interest never depletes.
    if (!(q > 0)) return 0;
    return -std::log(q) / PeriodLog(apr, perYear);
}
