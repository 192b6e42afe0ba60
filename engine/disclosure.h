// The minimum payment warning of a card statement: how long paying only the
// minimum takes and what it costs, and the payment that repays the balance
// in 36 months, by the method of the US rules for card statements (our
// reading of Regulation Z's Appendix M1 and its worked example M2).
//
// Money is whole cents and rates are exact decimals held as integers, so
// that every figure is rounded, half away from zero, on its exact value.
// Plain computation: no console, no files, no shared state.
#pragma once

#include <cstdint>
#include <vector>

// Products of cents and rates in 128 bits (a GCC and Clang extension).
__extension__ typedef __int128 WideInt;

constexpr int kDisclosureBalances = 5;
constexpr int kDisclosureMonthLimit = 1200;  // 100 years
// A rate in millionths of a percent: 17.5 % is 17 500 000.
constexpr int64_t kRateUnit = 1000000;
constexpr int64_t kRateLimit = 100 * kRateUnit;          // rates and percentages are 0 to 100 %
constexpr int64_t kDisclosureAmountLimit = 99999999999;  // one balance or the floor: 999 999 999.99
// A balance that grows past 10 000 000 000 000.00 is counted as never paid
// off, so that no product of the month's arithmetic can overflow.
constexpr int64_t kDisclosureBalanceCeiling = 1000000000000000;

struct DisclosureBalance {
    int64_t Cents = 0;
    int64_t Apr = 0;             // millionths of a percent
    bool Promotional = false;    // a promotional APR until month PromoLastMonth
    int64_t PromoApr = 0;
    int PromoLastMonth = 0;      // L, 1 to 1200
};

struct MinimumFormula {
    bool PlusInterest = false;   // the month's interest plus Percent of the balance
    int64_t Percent = 2 * kRateUnit;
    int64_t FloorCents = 2000;
};

struct DisclosureInput {
    DisclosureBalance Balances[kDisclosureBalances];
    int Count = 0;
    MinimumFormula Minimum;
};

enum class DisclosureEnd {
    PaidOff,
    NoAmortization,        // the first minimum equals the first month's interest
    NegativeAmortization,  // the first minimum is less than the first month's interest
    Over100Years,          // a balance is left after month 1200
    BalanceCeiling,        // a balance grew past kDisclosureBalanceCeiling
};

// One month of paying only the minimum; the balances after the payment.
struct DisclosureMonth {
    int Month = 0;
    int64_t Payment = 0;
    int64_t Interest = 0;
    int64_t Balances[kDisclosureBalances] = {};
};

struct Disclosure {
    DisclosureEnd End = DisclosureEnd::PaidOff;
    int Months = 0;             // paid off in this month (PaidOff only)
    int64_t TotalCents = 0;     // everything paid (PaidOff only)
    int64_t Payment36Cents = 0; // the level payment that repays the balance in 36 months
    int64_t Total36Cents = 0;   // 36 times it
    // What the box shows: the time in months under 2 years, else in years
    // (rounded, half a year up); the money in whole dollars.
    bool ShowsYears = false;
    int ShownTime = 0;
    int64_t TotalDollars = 0, Payment36Dollars = 0, Total36Dollars = 0;
    int64_t SavingsDollars = 0;  // TotalDollars less Total36Dollars
    bool Shows36 = false;        // the 36-month row and the savings are in the box
};

// The reasons an input cannot be disclosed, in the order Check tests them.
enum class DisclosureRefusal { None, NoBalances, TooManyBalances, ZeroTotal, AmountOutOfRange, RateOutOfRange,
                               PromoMonthOutOfRange, MinimumOutOfRange };
DisclosureRefusal CheckDisclosureInput(const DisclosureInput& in);

// The warning of an input that CheckDisclosureInput accepts. With `months`
// the month-by-month rows of paying only the minimum are appended to it.
Disclosure Disclose(const DisclosureInput& in, std::vector<DisclosureMonth>* months = nullptr);

// The level payment, in cents rounded half away from zero, that repays
// `cents` in 36 months at the periodic rate numerator / denominator.
int64_t LevelPayment36(int64_t cents, WideInt numerator, WideInt denominator);

// Whole dollars of an amount in cents, half away from zero.
inline int64_t WholeDollars(int64_t cents) { return cents >= 0 ? (cents + 50) / 100 : -((-cents + 50) / 100); }
