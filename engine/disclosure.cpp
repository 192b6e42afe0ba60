#include "engine/disclosure.h"

#include <cmath>
#include <limits>

namespace {

// Interest of a month is balance x APR / (12 x 100 %).
constexpr int64_t kMonthDivisor = 12 * 100 * kRateUnit;
constexpr int64_t kPercentDivisor = 100 * kRateUnit;

// a x b / d rounded half away from zero, for a, b >= 0 and an even d > 0:
// in 64 bits when the product fits, else in 128.
inline int64_t RoundedQuotient(int64_t a, int64_t b, int64_t d) {
    int64_t product;
    if (!__builtin_mul_overflow(a, b, &product) && product <= std::numeric_limits<int64_t>::max() - d / 2)
        return (product + d / 2) / d;
    WideInt wide = static_cast<WideInt>(a) * b;
    return static_cast<int64_t>((wide + d / 2) / d);
}

// The APR of a balance in month m: the promotional one in months 1 to L - 1.
inline int64_t AprInMonth(const DisclosureBalance& b, int month) {
    return b.Promotional && month < b.PromoLastMonth ? b.PromoApr : b.Apr;
}

bool AmountInRange(int64_t cents) { return cents >= 0 && cents <= kDisclosureAmountLimit; }
bool RateInRange(int64_t rate) { return rate >= 0 && rate <= kRateLimit; }

}  // namespace

DisclosureRefusal CheckDisclosureInput(const DisclosureInput& in) {
    if (in.Count < 1) return DisclosureRefusal::NoBalances;
    if (in.Count > kDisclosureBalances) return DisclosureRefusal::TooManyBalances;
    int64_t total = 0;
    for (int i = 0; i < in.Count; ++i) {
        const DisclosureBalance& b = in.Balances[i];
        if (!AmountInRange(b.Cents)) return DisclosureRefusal::AmountOutOfRange;
        if (!RateInRange(b.Apr) || (b.Promotional && !RateInRange(b.PromoApr))) return DisclosureRefusal::RateOutOfRange;
        if (b.Promotional && (b.PromoLastMonth < 1 || b.PromoLastMonth > kDisclosureMonthLimit))
            return DisclosureRefusal::PromoMonthOutOfRange;
        total += b.Cents;
    }
    if (!RateInRange(in.Minimum.Percent) || !AmountInRange(in.Minimum.FloorCents))
        return DisclosureRefusal::MinimumOutOfRange;
    if (total == 0) return DisclosureRefusal::ZeroTotal;
    return DisclosureRefusal::None;
}

int64_t LevelPayment36(int64_t cents, WideInt numerator, WideInt denominator) {
    if (numerator == 0) return (cents * 2 + 36) / 72;  // cents / 36, half up
    // The power in long double through log1p and expm1, which keep their
    // precision for the small rates of a month: about 19 digits, so the
    // cents come out right unless the exact payment lies within a
    // hundred-millionth of a cent of a half cent.
    const long double r = static_cast<long double>(numerator) / static_cast<long double>(denominator);
    const long double grown = std::expm1l(36.0L * std::log1pl(r));  // (1 + r)^36 - 1
    const long double payment = static_cast<long double>(cents) * r * (1.0L + grown) / grown;
    return std::llroundl(payment);
}

Disclosure Disclose(const DisclosureInput& in, std::vector<DisclosureMonth>* months) {
    Disclosure d;
    const int n = in.Count;
    int64_t balance[kDisclosureBalances] = {};
    int64_t start = 0;
    for (int i = 0; i < n; ++i) start += balance[i] = in.Balances[i].Cents;

    // The 36-month payment: the balance-weighted average of the monthly
    // rates, a promotional rate counted for min(L, 36) of the 36 months.
    WideInt numerator = 0;
    for (int i = 0; i < n; ++i) {
        const DisclosureBalance& b = in.Balances[i];
        const int64_t promoMonths = b.Promotional ? (b.PromoLastMonth < 36 ? b.PromoLastMonth : 36) : 0;
        numerator += static_cast<WideInt>(b.Cents) * (promoMonths * b.PromoApr + (36 - promoMonths) * b.Apr);
    }
    d.Payment36Cents = LevelPayment36(start, numerator, static_cast<WideInt>(start) * 36 * kMonthDivisor);
    d.Total36Cents = 36 * d.Payment36Cents;
    d.Payment36Dollars = WholeDollars(d.Payment36Cents);
    d.Total36Dollars = WholeDollars(d.Total36Cents);

    d.End = DisclosureEnd::Over100Years;
    int64_t paid = 0;
    for (int month = 1; month <= kDisclosureMonthLimit; ++month) {
        int64_t rate[kDisclosureBalances], interest[kDisclosureBalances];
        int64_t total = 0, monthInterest = 0;
        for (int i = 0; i < n; ++i) {
            rate[i] = AprInMonth(in.Balances[i], month);
            interest[i] = RoundedQuotient(balance[i], rate[i], kMonthDivisor);
            total += balance[i];
            monthInterest += interest[i];
        }
        int64_t minimum = RoundedQuotient(total, in.Minimum.Percent, kPercentDivisor);
        if (in.Minimum.PlusInterest) minimum += monthInterest;
        if (minimum < in.Minimum.FloorCents) minimum = in.Minimum.FloorCents;
        if (month == 1 && minimum <= monthInterest) {
            d.End = minimum == monthInterest ? DisclosureEnd::NoAmortization : DisclosureEnd::NegativeAmortization;
            break;
        }
        int64_t owed = 0;
        for (int i = 0; i < n; ++i) owed += balance[i] += interest[i];
        if (owed > kDisclosureBalanceCeiling) {
            d.End = DisclosureEnd::BalanceCeiling;
            break;
        }
        DisclosureMonth row;
        row.Month = month;
        row.Interest = monthInterest;
        const bool last = minimum >= owed;
        if (last) {
            row.Payment = owed;
            for (int i = 0; i < n; ++i) balance[i] = 0;
        } else {
            row.Payment = minimum;
            // Lowest APR first; equal APRs in the order given.
            int order[kDisclosureBalances];
            for (int i = 0; i < n; ++i) {
                int j = i;
                for (; j > 0 && rate[order[j - 1]] > rate[i]; --j) order[j] = order[j - 1];
                order[j] = i;
            }
            int64_t left = minimum;
            for (int k = 0; k < n && left > 0; ++k) {
                int64_t& b = balance[order[k]];
                const int64_t part = left < b ? left : b;
                b -= part;
                left -= part;
            }
        }
        paid += row.Payment;
        if (months) {
            for (int i = 0; i < n; ++i) row.Balances[i] = balance[i];
            months->push_back(row);
        }
        if (last) {
            d.End = DisclosureEnd::PaidOff;
            d.Months = month;
            break;
        }
    }
    if (d.End != DisclosureEnd::PaidOff) return d;

    d.TotalCents = paid;
    d.TotalDollars = WholeDollars(paid);
    d.ShowsYears = d.Months >= 24;
    d.ShownTime = d.ShowsYears ? (d.Months + 6) / 12 : d.Months;
    d.SavingsDollars = d.TotalDollars - d.Total36Dollars;
    d.Shows36 = d.ShowsYears && d.ShownTime >= 3 && d.SavingsDollars > 0;
    return d;
}
