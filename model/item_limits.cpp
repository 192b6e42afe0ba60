#include "model/item_limits.h"

#include <cmath>
#include <cstdio>

#include "model/format.h"
#include "model/real48.h"

ItemRange EntryLimits(int item, const ItemSet& set) {
    const double* it = set.Items;
    const double p = it[Item::BalancePur], a = it[Item::BalanceAdv];
    ItemRange r;
    switch (item) {
        case 1: case 2: case 11: r.Upper = kBalanceLimit; break;
        case 3:
            r.Lower = 1;
            if (a == 0 && p != 0) {
                r.Upper = RoundToCentHalfUp(p);
                r.UpperDependsOn = "the purchase balance";
            } else if (p == 0 && a != 0) {
                r.Upper = RoundToCentHalfUp(a);
                r.UpperDependsOn = "the advance balance";
            } else if (p > 0 && a > 0) {
                r.Upper = RoundToCentHalfUp(p + a);
                r.UpperDependsOn = "the two balances together";
            } else {
                r.Upper = 2 * kBalanceLimit;  // no balance to bound it: the largest possible one
            }
            break;
        case 4: r.Lower = 1; r.Upper = 100; break;
        case 5:
            r.Upper = RoundToCentHalfUp((p + a) * it[Item::PercentPayment] / 100);
            r.UpperDependsOn = "the first cycle's percentage payment";
            break;
        case 6: case 7: case 8: r.Upper = 100; break;
        case 9: r.Upper = kAbsoluteInterestLimit; break;
        case 10: r.Upper = 10; break;
        case 12: r.Lower = 1; r.Upper = 28; break;
        default: break;
    }
    return r;
}

int MonthLength(int month) {
    switch (month) {
        case 2: return 28;  // no leap years: 29 February is refused
        case 4: case 6: case 9: case 11: return 30;
        default: return 31;
    }
}

std::string BeginDateText(int month, int day, int year) {
    char text[32];
    std::snprintf(text, sizeof text, "%2d/%2d/%4d", month, day, year);
    return text;
}

int32_t DateFieldValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    size_t digits = text.size() - i;
    // Nine digits hold any year a run can reach; more is no date.
    if (digits == 0 || digits > 9) return 0;
    int32_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

namespace {

// A value within fixed limits. A limit read back from a data file may lie a
// hair above the typed value, so the six-byte form of the limit is accepted too.
bool Within(double value, double lower, double upper) {
    return std::isfinite(value) && value >= lower && (value <= upper || value <= RoundToReal48(upper));
}

}  // namespace

int StoredItemOutOfRange(const ItemSet& set) {
    const double* it = set.Items;
    for (int item = 1; item <= kItemCount; ++item) {
        double v = it[item];
        if (!std::isfinite(v) || v < 0) return item;
        bool dependent = item >= Item::FixedPayment && item <= Item::SmallestPayment;
        if (!dependent && !Within(v, 0, EntryLimits(item, set).Upper)) return item;
    }
    int16_t due = set.DueDay;
    if (!((due >= 1 && due <= 28) || due == AveragingDay)) return 12;
    // The month before the first "/", the year in the last four characters.
    std::string_view date = set.BeginDate.View();
    size_t slash = date.find('/');
    int32_t month = DateFieldValue(slash == std::string_view::npos ? date : date.substr(0, slash));
    int32_t year = DateFieldValue(date.size() > 4 ? date.substr(date.size() - 4) : date);
    if (!(month >= 0 && month <= 12 && year >= 0)) return 13;
    return 0;
}
