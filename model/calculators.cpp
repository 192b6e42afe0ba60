/*
 * Checks typed numbers, runs one of a table of financial formulas on them and words the result.
 * CheckFinEntry turns text into a value, with IsCountField telling which fields are counts. The
 * values go, in the order of the calculator's field list, into an array counted from 1, which the
 * calculator's function passes to its formula. DescribeFinResult then takes the result with the
 * calculator's unit letter. The tables are constant and no state is kept between calls.
 */
#include "model/calculators.h"

#include <charconv>
#include <cmath>

#include "model/format.h"
#include "model/formulas.h"

namespace {

// A count is a 16-bit whole number of at least 1: every formula divides by
// the periods per year, and no period at all leaves nothing to compute.
constexpr double kCountLimit = 32768;
// The result and its unit have room for 31 characters in the box.
constexpr size_t kResultRoom = 31;

using F = FinField;

// The rows must stand in the order of FinField, since FieldInfo uses the enum value as the index.
// An option text may list two names with a comma, and fields may share a name, as "--per-year"
// does, because no calculator below takes two fields that share one.
constexpr FinFieldInfo kFieldInfo[] = {
    {" Principle          $ ", "   Principle ........ initial investment.", "--principal",
     "the principal, in dollars"},
    {" Final Value        $ ", "   Final Value ...... ending amount.", "--final-value",
     "the ending amount, in dollars"},
    {" APR                % ", "   APR .............. Annual Percentage Rate of interest.", "--apr",
     "the annual percentage rate in percent, 7.5 for 7.5%"},
    {" Compounded         # ", "   Compounded ....... number of times annually interest is added.", "--per-year",
     "times a year interest is added, a count"},
    {" Term in Months     # ", "   Term ............. length of time in months.", "--months",
     "the term in months, a count"},
    {" Payment            $ ", "   Payment .......... payment amount.", "--payment",
     "the regular payment, in dollars"},
    {" Total Payments     # ", "   Total Payments ... total number of payments.", "--payments,--months",
     "the number of payments, a count"},
    {" Annual Payments    # ", "   Annual Payments .. number of yearly payments.", "--per-year",
     "payments a year, a count"},
    {" Deposit            $ ", "   Deposit .......... deposit amount.", "--deposit",
     "the regular deposit, in dollars"},
    {" Total Deposits     # ", "   Total Deposits ... total number of deposits.", "--deposits",
     "the number of deposits, a count"},
    {" Annual Deposits    # ", "   Annual Deposits .. number of yearly deposits.", "--per-year",
     "deposits a year, a count"},
    {" Withdrawals        $ ", "   Withdrawals ...... withdrawal amount.", "--withdrawal",
     "the regular withdrawal, in dollars"},
    {" Total Withdrawals  # ", "   Total Withdrawals  total number of withdrawals.", "--withdrawals",
     "the number of withdrawals, a count"},
    {" Annual Withdrawals # ", "   Annual Withdrawals number of yearly withdrawals.", "--per-year",
     "withdrawals a year, a count"},
};

}  // namespace

// The index is not checked, so the field must be one that has a row. The reference stays valid for
// the whole run.
const FinFieldInfo& FieldInfo(FinField field) { return kFieldInfo[static_cast<int>(field)]; }

// The sign in the label decides, so it must stay at index 20: " Term in Months     # " has "#"
// there and is a count. A label padded to another width would change how its entries are checked.
bool IsCountField(FinField field) { return FieldInfo(field).label[20] == '#'; }

// Tests run from form to size, and the first that fails names the verdict; value is written only
// on Accepted. A count keeps its fraction here: "12.9" gives 12.9, and WholeCount makes it 12 when
// the formula is called.
EntryVerdict CheckFinEntry(std::string_view entry, bool count, double& value) {
    if (entry.size() > static_cast<size_t>(kFinEntryLength)) return EntryVerdict::TooLong;
    size_t i = 0;
    while (i < entry.size() && entry[i] >= '0' && entry[i] <= '9') ++i;
    // A digit must come first, which refuses an empty entry, ".5", "-5" and "$10".
    if (i == 0) return EntryVerdict::NotANumber;
    if (i < entry.size()) {
        if (entry[i] != '.') return EntryVerdict::NotANumber;
        // Steps over the point and remembers where the fraction starts, so that "7." is caught
        // below by an empty fraction and "1.2.3" by text left over.
        size_t fraction = ++i;
        while (i < entry.size() && entry[i] >= '0' && entry[i] <= '9') ++i;
        if (i == fraction || i != entry.size()) return EntryVerdict::NotANumber;
    }
    double v = 0;
    // from_chars takes a range, so the view needs no terminator, and it ignores the locale. Alone
    // it would also accept "1e5", "-5" and "inf"; the scan above keeps those out.
    auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), v);
    if (ec != std::errc() || end != entry.data() + entry.size()) return EntryVerdict::NotANumber;
    // Reached by entries such as "0" and "0.00", which are well formed.
    if (!(v > 0)) return EntryVerdict::NotAboveZero;
    // The whole part is what counts: "0.5" is above zero but would become no periods at all.
    if (count && !(std::trunc(v) >= 1)) return EntryVerdict::CountBelowOne;
    // "32767.9" passes, as its whole part is 32767; "32768" does not.
    if (count && !(std::trunc(v) < kCountLimit)) return EntryVerdict::CountTooLarge;
    value = v;
    return EntryVerdict::Accepted;
}

// The limits 22 and 32767 are written out in these texts, so a change to kFinEntryLength or
// kCountLimit needs a change here too.
const char* EntryRule(EntryVerdict verdict) {
    switch (verdict) {
        case EntryVerdict::Accepted: return "accepted";
        case EntryVerdict::NotANumber: return "digits, with a point and more digits if any (such as 1200 or 7.5)";
        case EntryVerdict::NotAboveZero: return "must be greater than zero";
        case EntryVerdict::TooLong: return "at most 22 characters, the width of the field";
        case EntryVerdict::CountBelowOne: return "a count of at least 1 (its fraction is dropped)";
        case EntryVerdict::CountTooLarge: return "a count of at most 32767";
    }
    // Reached only by a value that is none of the verdicts above.
    return "";
}

// Drops the fraction toward zero and holds the result within 16 bits, since converting a double
// outside the range is undefined. Counts that CheckFinEntry accepted are never clamped.
int16_t WholeCount(double v) {
    double whole = std::trunc(v);
    // Written as a negated test so that NaN, which fails every comparison, ends here as 32767 and
    // does not reach the cast.
    if (!(whole < kCountLimit)) return 32767;
    if (!(whole > -kCountLimit)) return -32767;
    return static_cast<int16_t>(whole);
}

// f[1] to f[4] are the four listed fields in order and f[0] is not read, so reordering a list
// means renumbering its function. Fields marked "#" go through WholeCount; amounts and rates stay
// doubles. The letter after each function is the result's unit: D, P or M.
const Calculator kCalculators[kCalculatorCount] = {
    {"investment-final-value", "           Investment Final Value.", {F::Principle, F::Apr, F::Compounded, F::TermInMonths},
     [](const double* f) { return InvestFinalValue(f[1], f[2], WholeCount(f[3]), WholeCount(f[4])); }, 'D',
     "what a single sum invested now grows to"},
    {"investment-principal", "            Investment Principle.", {F::FinalValue, F::Apr, F::Compounded, F::TermInMonths},
     [](const double* f) { return InvestPrinciple(f[1], f[2], WholeCount(f[3]), WholeCount(f[4])); }, 'D',
     "the sum to invest now to reach a final value"},
    {"investment-rate", "          Investment Interest Rate.", {F::Principle, F::FinalValue, F::Compounded, F::TermInMonths},
     [](const double* f) { return InvestRate(f[1], f[2], WholeCount(f[3]), WholeCount(f[4])); }, 'P',
     "the APR that makes a principal grow to a final value"},
    {"investment-term", "                Investment Term.", {F::Principle, F::FinalValue, F::Apr, F::Compounded},
     [](const double* f) { return InvestTerm(f[1], f[2], f[3], WholeCount(f[4])); }, 'M',
     "the months a principal takes to grow to a final value"},
    {"loan-payment", "             Loan Regular Payment.", {F::Principle, F::Apr, F::TotalPayments, F::AnnualPayments},
     [](const double* f) { return LoanPayment(f[1], f[2], WholeCount(f[3]), WholeCount(f[4])); }, 'D',
     "the regular payment that repays a loan"},
    {"loan-principal", "                Loan  Principle.", {F::Payment, F::Apr, F::TotalPayments, F::AnnualPayments},
     [](const double* f) { return LoanPrinciple(f[1], f[2], WholeCount(f[3]), WholeCount(f[4])); }, 'D',
     "the loan that a regular payment repays"},
    {"loan-term", "              Loan Term in Months.", {F::Principle, F::Payment, F::Apr, F::AnnualPayments},
     [](const double* f) { return LoanTerm(f[1], f[2], f[3], WholeCount(f[4])); }, 'M',
     "the months a regular payment takes to repay a loan"},
    {"annuity-final-value", "              Annuity Final Value.", {F::Deposit, F::Apr, F::TotalDeposits, F::AnnualDeposits},
     [](const double* f) { return AnnuityFinalValue(f[1], f[2], WholeCount(f[3]), WholeCount(f[4])); }, 'D',
     "what regular deposits grow to"},
    {"annuity-deposit", "            Annuity Regular Deposit.", {F::FinalValue, F::Apr, F::TotalDeposits, F::AnnualDeposits},
     [](const double* f) { return AnnuityDeposit(f[1], f[2], WholeCount(f[3]), WholeCount(f[4])); }, 'D',
     "the regular deposit that grows to a final value"},
    {"annuity-deposits", "             Annuity Total Deposits.", {F::Deposit, F::FinalValue, F::Apr, F::AnnualDeposits},
     [](const double* f) { return AnnuityDepositCount(f[1], f[2], f[3], WholeCount(f[4])); }, 'M',
     "the number of regular deposits that grow to a final value"},
    {"withdrawal-principal", "        Principle for Withdrawals.",
     {F::Withdrawals, F::Apr, F::TotalWithdrawals, F::AnnualWithdrawals},
     [](const double* f) { return WithdrawPrinciple(f[1], f[2], WholeCount(f[3]), WholeCount(f[4])); }, 'D',
     "the principal that pays a number of regular withdrawals"},
    {"withdrawal-maximum", "     Maximum Value of Regular Withdrawals.",
     {F::Principle, F::Apr, F::TotalWithdrawals, F::AnnualWithdrawals},
     [](const double* f) { return WithdrawMaximum(f[1], f[2], WholeCount(f[3]), WholeCount(f[4])); }, 'D',
     "the largest regular withdrawal a principal pays a number of times"},
    {"withdrawal-count", "   Total Number of Withdrawals to Depletion.",
     {F::Principle, F::Withdrawals, F::Apr, F::AnnualWithdrawals},
     [](const double* f) { return WithdrawCount(f[1], f[2], f[3], WholeCount(f[4])); }, 'M',
     "the number of regular withdrawals that deplete a principal"},
};

// Any letter but D and P reads as months, the same rule as in DescribeFinResult.
const char* UnitWord(char unit) { return unit == 'D' ? "dollars" : unit == 'P' ? "percent" : "months"; }

// The number text is filled only for the kind Number, so a caller must look at the kind before
// using it.
FinResultText DescribeFinResult(double result, char unit) {
    // Infinity and NaN are caught before any formatting.
    if (!std::isfinite(result)) return {FinResultKind::CannotCompute, "", "Cannot Compute"};
    const char* unitText = unit == 'D' ? "  Dollars" : unit == 'P' ? "  Percent" : "  Months";
    std::string shown = FormatReal(result, 8, 2) + unitText;
    // The unit takes part of the room: "  Dollars" is 9 characters, which leaves 22 for the
    // number, while "  Months" is 8 and leaves 23.
    if (shown.size() > kResultRoom) return {FinResultKind::OutOfRange, "", "Out of Range"};
    return {FinResultKind::Number, FormatReal(result, 0, 2), shown};
}
