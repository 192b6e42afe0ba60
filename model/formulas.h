// The thirteen time-value-of-money formulas of the Mervane calculators.
//
// Pure functions: money in dollars, the APR in percent per year (12 means
// twelve per cent), counts as 16-bit whole numbers. Each computes in the
// order of operations its calculator has always used, in double precision.
// Only LoanTerm and WithdrawCount guard anything (a payment or withdrawal
// that never repays gives 0); the callers keep every input above zero.
#pragma once

#include <cstdint>

// Investments: a single sum compounded m times a year for t months.
double InvestFinalValue(double principal, double apr, int16_t compoundings, int16_t months);
double InvestPrinciple(double finalValue, double apr, int16_t compoundings, int16_t months);
double InvestRate(double principal, double finalValue, int16_t compoundings, int16_t months);
double InvestTerm(double principal, double finalValue, double apr, int16_t compoundings);

// Loans: level payments.
double LoanPayment(double principal, double apr, int16_t payments, int16_t perYear);
double LoanPrinciple(double payment, double apr, int16_t payments, int16_t perYear);
double LoanTerm(double principal, double payment, double apr, int16_t perYear);

// Annuities: regular deposits.
double AnnuityFinalValue(double deposit, double apr, int16_t deposits, int16_t perYear);
double AnnuityDeposit(double finalValue, double apr, int16_t deposits, int16_t perYear);
double AnnuityDepositCount(double deposit, double finalValue, double apr, int16_t perYear);

// Withdrawals: regular withdrawals from a principal.
double WithdrawPrinciple(double withdrawal, double apr, int16_t withdrawals, int16_t perYear);
double WithdrawMaximum(double principal, double apr, int16_t withdrawals, int16_t perYear);
double WithdrawCount(double principal, double withdrawal, double apr, int16_t perYear);
