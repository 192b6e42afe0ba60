// Cases of the Mervane calculators that the calculator screens and
// `vantrell calc` must agree on: the same four entries give the same result,
// and an entry one refuses the other refuses too.
#pragma once

#include <string>

namespace calc_cases {

struct ResultCase {
    const char* calculator;  // the command line's name
    const char* keys;        // the screen's letters: sub-menu, then calculator
    const char* fields[4];   // as typed, in the order of the box's fields
    const char* result;      // with two decimals, or "Cannot Compute" / "Out of Range"
    char unit;               // D dollars, P percent, M months
};

inline const ResultCase kResults[] = {
    {"investment-final-value", "aa", {"1000", "12", "12", "12"}, "1126.83", 'D'},
    // A count uses its whole part.
    {"investment-final-value", "aa", {"1000", "12", "12.9", "12.9"}, "1126.83", 'D'},
    {"investment-final-value", "aa", {"1000000000000000000", "12", "12", "12"}, "1126825030131969792.00", 'D'},
    {"investment-final-value", "aa", {"10000000000000000000", "12", "12", "12"}, "Out of Range", 'D'},
    {"investment-final-value", "aa", {"1000", "9999999999", "1", "32767"}, "Cannot Compute", 'D'},
    {"investment-principal", "ab", {"1126.83", "12", "12", "12"}, "1000.00", 'D'},
    {"investment-rate", "ac", {"1000", "1126.83", "12", "12"}, "12.00", 'P'},
    {"investment-rate", "ac", {"1126.83", "1000", "12", "12"}, "-11.88", 'P'},
    {"investment-term", "ad", {"5000", "6734.28", "6", "4"}, "60.00", 'M'},
    {"investment-term", "ad", {"1000", "2000", "0.0000000000000000001", "12"}, "Cannot Compute", 'M'},
    {"loan-payment", "ba", {"10000", "7", "36", "12"}, "308.77", 'D'},
    {"loan-payment", "ba", {"1000", "12", "32767", "12"}, "10.00", 'D'},
    {"loan-principal", "bb", {"318", "9", "36", "12"}, "10000.08", 'D'},
    {"loan-term", "bc", {"1000", "88.85", "12", "12"}, "12.00", 'M'},
    // A payment that never repays: the formula gives 0.
    {"loan-term", "bc", {"1000", "10", "12", "12"}, "0.00", 'M'},
    {"annuity-final-value", "ca", {"100", "12", "12", "12"}, "1268.25", 'D'},
    {"annuity-final-value", "ca", {"250", "6", "20", "4"}, "5780.92", 'D'},
    {"annuity-deposit", "cb", {"1268.25", "12", "12", "12"}, "100.00", 'D'},
    {"annuity-deposits", "cc", {"100", "1268.25", "8.5", "12"}, "12.19", 'M'},
    {"annuity-deposits", "cc", {"100", "1000", "0.0000000000000000001", "12"}, "Cannot Compute", 'M'},
    {"withdrawal-principal", "da", {"100", "12", "12", "12"}, "1125.51", 'D'},
    {"withdrawal-maximum", "db", {"1125.51", "12", "12", "12"}, "100.00", 'D'},
    {"withdrawal-maximum", "db", {"50000", "9", "120", "12"}, "633.38", 'D'},
    {"withdrawal-count", "dc", {"1125.51", "100", "12", "12"}, "12.00", 'M'},
    {"withdrawal-count", "dc", {"1125.51", "11", "12", "12"}, "0.00", 'M'},
};

// An entry the field refuses as a whole: typed on the screen and ended with
// Enter it leaves the field blank and waiting; given to calc it is refused.
struct RefusalCase {
    const char* calculator;
    const char* keys;
    const char* fields[4];  // acceptable entries for the other fields
    int refused;            // the field, 1-4, that gets `entry`
    const char* entry;
    const char* option;     // the option calc names
    const char* rule;       // a part of calc's message that names the rule
};

inline const RefusalCase kRefusals[] = {
    {"loan-payment", "ba", {"1000", "12", "12", "12"}, 1, "0", "--principal", "greater than zero"},
    {"loan-payment", "ba", {"1000", "12", "12", "12"}, 2, "0.0", "--apr", "greater than zero"},
    {"investment-final-value", "aa", {"1000", "12", "12", "12"}, 1, ".5", "--principal", "digits"},
    {"investment-final-value", "aa", {"1000", "12", "12", "12"}, 2, "5.", "--apr", "digits"},
    {"annuity-deposit", "cb", {"1268.25", "12", "12", "12"}, 1, "1.2.3", "--final-value", "digits"},
    {"withdrawal-count", "dc", {"1125.51", "100", "12", "12"}, 2, "", "--withdrawal", "digits"},
    // Counts: the whole part from 1 to 32767.
    {"loan-payment", "ba", {"1000", "12", "12", "12"}, 3, "0.5", "--payments", "at least 1"},
    {"loan-payment", "ba", {"1000", "12", "12", "12"}, 4, "32768", "--per-year", "at most 32767"},
    {"investment-final-value", "aa", {"1000", "12", "12", "12"}, 4, "99999999999", "--months", "at most 32767"},
    {"investment-term", "ad", {"5000", "6734.28", "6", "4"}, 4, "0.99", "--per-year", "at least 1"},
    {"annuity-deposits", "cc", {"100", "1268.25", "8.5", "12"}, 4, "0.0", "--per-year", "greater than zero"},
    {"withdrawal-principal", "da", {"100", "12", "12", "12"}, 3, "40000", "--withdrawals", "at most 32767"},
};

inline std::string UnitOnScreen(char unit) {
    return unit == 'D' ? "  Dollars" : unit == 'P' ? "  Percent" : "  Months";
}

inline std::string UnitOnCommandLine(char unit) {
    return unit == 'D' ? "dollars" : unit == 'P' ? "percent" : "months";
}

inline bool IsNumber(const ResultCase& c) {
    return std::string(c.result) != "Cannot Compute" && std::string(c.result) != "Out of Range";
}

}  // namespace calc_cases
