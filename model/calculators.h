// The thirteen Mervane calculators as data: their fields, the rule every
// field entry must meet, the formula and how its result reads. The calculator
// screens and `vantrell calc` both take them from here, so the two accept,
// refuse and compute alike. Pure: no screen, no keyboard, no global state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The fields a calculator asks for.
enum class FinField {
    Principle, FinalValue, Apr, Compounded, TermInMonths, Payment, TotalPayments, AnnualPayments,
    Deposit, TotalDeposits, AnnualDeposits, Withdrawals, TotalWithdrawals, AnnualWithdrawals,
};

struct FinFieldInfo {
    const char* label;   // 22 characters, the unit sign in the 21st: $ money, % a rate, # a count
    const char* help;    // the help line under the box
    const char* option;  // the command-line option, and its other name if any ("--payments,--months")
    const char* meaning; // a short text for the command line's help
};

const FinFieldInfo& FieldInfo(FinField field);
bool IsCountField(FinField field);

// Room for one entry: the 22nd character typed ends it.
constexpr int kFinEntryLength = 22;

enum class EntryVerdict { Accepted, NotANumber, NotAboveZero, TooLong, CountBelowOne, CountTooLarge };

// One or more digits, optionally a point and one or more digits, of at most
// 22 characters and above zero; a count's whole part from 1 to 32767.
EntryVerdict CheckFinEntry(std::string_view entry, bool count, double& value);
// The rule a refused entry broke, as a user reads it.
const char* EntryRule(EntryVerdict verdict);

// The whole part of a count field, as the formulas take it.
int16_t WholeCount(double value);

struct Calculator {
    const char* name;   // the command line's name, such as "loan-payment"
    const char* title;  // the box's title
    FinField fields[4];
    double (*formula)(const double* fields);  // fields[1..4]
    char unit;          // D dollars, P percent, M months
    const char* summary;  // what it computes, for the command line's help
};

// Investment A-D, Loan A-C, Annuity A-C, Withdrawals A-C.
constexpr int kCalculatorCount = 13;
extern const Calculator kCalculators[kCalculatorCount];

enum class FinResultKind { Number, CannotCompute, OutOfRange };

struct FinResultText {
    FinResultKind kind;
    std::string number;  // with two decimals, no padding; empty unless a number
    std::string shown;   // what the box shows at its result position
};

// The result as the box shows it: right-aligned in 8 with 2 decimals and the
// unit, "Cannot Compute" when it is not a number, "Out of Range" when it does
// not fit the box.
FinResultText DescribeFinResult(double result, char unit);
// "dollars", "percent" or "months".
const char* UnitWord(char unit);
