/*
 * Turns typed disclosure inputs into exact integers and turns figures, refusals and endings back
 * into words. The number readers trim spaces, parse through one digit reader and then apply their
 * own limit; the compound readers split at separators, hand each piece to those readers and prefix
 * the inner reason with the piece's name. Values stay integers throughout, so no binary fraction
 * enters. The functions share no state and may be called in any order.
 */
#include "engine/disclosure_text.h"

std::string EchoedText(std::string_view text, size_t most) {
    std::string out;
    // The cast matters where char is signed: bytes of 128 and up would otherwise compare below 32
    // and turn into '?'.
    for (char c : text.substr(0, most)) out += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
    if (text.size() > most) out += "...";
    return out;
}

namespace {

std::string Echo(std::string_view text) { return EchoedText(text); }

// Strips spaces only; a tab stays and makes the digit reader refuse the text.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Digits with an optional point and at most `decimals` (at most six)
// decimals, as an integer of 10^-decimals; false for anything else. More
// than twelve digits before the point (leading zeros aside) read as 10^18,
// above every limit, so that nothing overflows.
bool ReadDecimal(std::string_view text, int decimals, int64_t& value) {
    constexpr int64_t kHuge = 1000000000000000000;
    size_t i = 0, whole = 0, significant = 0, fraction = 0;
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++whole) {
        // Leading zeros do not count toward the twelve digits, so 0000000000005 reads as 5.
        if (v == 0 && text[i] == '0') continue;
        // Digits past the twelfth are counted but not added, which keeps v below 10^12 and, after
        // six decimals, below 10^18.
        if (++significant <= 12) v = v * 10 + (text[i] - '0');
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fraction) {
            // Excess decimals are refused even when they are zeros: 1.000 fails where two are
            // allowed.
            if (static_cast<int>(fraction) >= decimals) return false;
            v = v * 10 + (text[i] - '0');
        }
    }
    // Any leftover character, a sign included, fails here, as does a lone point; "5." and ".5"
    // both pass.
    if (i != text.size() || whole + fraction == 0) return false;
    // Scales up for the decimals not typed: 17.5 with six decimals is 175 after one decimal, then
    // five more tens give 17500000.
    for (size_t k = fraction; static_cast<int>(k) < decimals; ++k) v *= 10;
    value = significant > 12 ? kHuge : v;
    return true;
}

}  // namespace

bool ReadAmount(std::string_view text, int64_t& cents, std::string& why) {
    text = Trimmed(text);
    if (!ReadDecimal(text, 2, cents)) {
        why = (text.empty() ? std::string("no amount") : Echo(text) + " is not an amount") +
              " (digits with at most two decimals, such as 1250.75)";
        return false;
    }
    // Also catches the 10^18 that stands for an overlong number.
    if (cents > kDisclosureAmountLimit) {
        why = Echo(text) + " is above " + CentsText(kDisclosureAmountLimit);
        return false;
    }
    return true;
}

bool ReadRate(std::string_view text, int64_t& rate, std::string& why) {
    text = Trimmed(text);
    if (!ReadDecimal(text, 6, rate)) {
        why = (text.empty() ? std::string("no rate") : Echo(text) + " is not a rate") +
              " (a percentage with at most six decimals, such as 17.99)";
        return false;
    }
    if (rate > kRateLimit) {
        why = Echo(text) + " is above 100";
        return false;
    }
    return true;
}

bool ReadPromoMonth(std::string_view text, int& month, std::string& why) {
    text = Trimmed(text);
    int64_t v = 0;
    // The range is checked on the 64-bit value, before the cast to int could cut it. The 1200 in
    // the message is plain text and must follow kDisclosureMonthLimit if that changes.
    if (!ReadDecimal(text, 0, v) || v < 1 || v > kDisclosureMonthLimit) {
        why = (text.empty() ? std::string("no month") : Echo(text) + " is not a month") + " (1 to 1200)";
        return false;
    }
    month = static_cast<int>(v);
    return true;
}

bool ReadMinimum(std::string_view text, MinimumFormula& formula, std::string& why) {
    std::string_view rest = Trimmed(text);
    // Filled locally and copied out only at the end, so a failed read leaves the caller's formula
    // as it was.
    MinimumFormula f;
    constexpr std::string_view kPlus = "interest+";
    if (rest.substr(0, kPlus.size()) == kPlus) {
        f.PlusInterest = true;
        rest.remove_prefix(kPlus.size());
    }
    // Splits at the first comma; a second one lands in the floor and is refused there as no
    // amount.
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
        why = "not a minimum formula (PCT,FLOOR or interest+PCT,FLOOR, such as 2,20)";
        return false;
    }
    std::string inner;
    if (!ReadRate(rest.substr(0, comma), f.Percent, inner)) {
        why = "the percentage: " + inner;
        return false;
    }
    if (!ReadAmount(rest.substr(comma + 1), f.FloorCents, inner)) {
        why = "the floor: " + inner;
        return false;
    }
    formula = f;
    return true;
}

// Splits at the first '@', then at the first comma after it. 500@17,0@6 gives 50000 cents, an APR
// of 17000000, a promotional APR of 0 and last month 6. The caller's balance is written only when
// every part has been read.
bool ReadBalance(std::string_view text, DisclosureBalance& balance, std::string& why) {
    DisclosureBalance b;
    const size_t at = text.find('@');
    if (at == std::string_view::npos) {
        why = "not a balance (AMOUNT@APR or AMOUNT@APR,PROMO_APR@L, such as 500@17,0@6)";
        return false;
    }
    std::string_view rate = text.substr(at + 1), promo;
    const size_t comma = rate.find(',');
    if (comma != std::string_view::npos) {
        promo = rate.substr(comma + 1);
        rate = rate.substr(0, comma);
    }
    std::string inner;
    if (!ReadAmount(text.substr(0, at), b.Cents, inner)) {
        why = "the amount: " + inner;
        return false;
    }
    if (!ReadRate(rate, b.Apr, inner)) {
        why = "the APR: " + inner;
        return false;
    }
    // Tests the comma, not whether promo is empty, so "500@17," is refused for its missing term
    // instead of passing as a plain balance.
    if (comma != std::string_view::npos) {
        const size_t promoAt = promo.find('@');
        if (promoAt == std::string_view::npos) {
            why = "the promotional term " + Echo(promo) + " is not PROMO_APR@L (such as 0@6)";
            return false;
        }
        b.Promotional = true;
        if (!ReadRate(promo.substr(0, promoAt), b.PromoApr, inner)) {
            why = "the promotional APR: " + inner;
            return false;
        }
        if (!ReadPromoMonth(promo.substr(promoAt + 1), b.PromoLastMonth, inner)) {
            why = "the promotional last month: " + inner;
            return false;
        }
    }
    balance = b;
    return true;
}

std::string CentsText(int64_t cents) {
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic gives the right magnitude even for the lowest int64_t, which
    // has no positive counterpart.
    const uint64_t v = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    std::string fraction = std::to_string(v % 100);
    // Keeps two places: 5 cents gives 0.05, not 0.5.
    if (fraction.size() < 2) fraction.insert(0, 1, '0');
    return (negative ? "-" : "") + std::to_string(v / 100) + "." + fraction;
}

// Expects a rate of zero or more, as ReadRate yields.
std::string RateText(int64_t rate) {
    std::string text = std::to_string(rate / kRateUnit);
    int64_t fraction = rate % kRateUnit;
    if (fraction == 0) return text;
    std::string digits = std::to_string(fraction);
    // Restores the zeros to_string drops: 50000 becomes 050000, then 0.05 once the trailing zeros
    // go. The zero fraction has already returned, so that trimming stops at a nonzero digit.
    digits.insert(0, 6 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

std::string DollarsText(int64_t dollars) {
    std::string digits = std::to_string(dollars < 0 ? -dollars : dollars);
    // Works from the right so that earlier insertions do not shift later positions: 1234567
    // becomes 1234,567, then 1,234,567. Stopping at 0 avoids a leading comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), 1, ',');
    return (dollars < 0 ? "-$" : "$") + digits;
}

std::string MinimumText(const MinimumFormula& formula) {
    // The floor keeps its two decimals, so 1 percent plus interest with a floor of 2500 cents
    // gives interest+1,25.00, which ReadMinimum accepts.
    return (formula.PlusInterest ? "interest+" : "") + RateText(formula.Percent) + "," + CentsText(formula.FloorCents);
}

std::string RefusalText(DisclosureRefusal refusal) {
    // Without a default label, compilers can warn when a new enumerator has no words here.
    switch (refusal) {
        case DisclosureRefusal::None: return "";
        case DisclosureRefusal::NoBalances: return "no balance is given";
        case DisclosureRefusal::TooManyBalances: return "at most five balances";
        case DisclosureRefusal::ZeroTotal: return "the balances total 0.00: there is nothing to repay";
        case DisclosureRefusal::AmountOutOfRange: return "an amount is outside 0 to 999999999.99";
        case DisclosureRefusal::RateOutOfRange: return "a rate is outside 0 to 100";
        case DisclosureRefusal::PromoMonthOutOfRange: return "a promotional last month is outside 1 to 1200";
        case DisclosureRefusal::MinimumOutOfRange: return "the minimum formula is out of range";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::string NeverPaidText(DisclosureEnd end) {
    switch (end) {
        // Empty because a debt that is paid off has no never-paid wording.
        case DisclosureEnd::PaidOff: return "";
        case DisclosureEnd::NoAmortization: return "no amortization";
        case DisclosureEnd::NegativeAmortization: return "negative amortization";
        case DisclosureEnd::Over100Years: return "over 100 years";
        case DisclosureEnd::BalanceCeiling: return "balance over 10 trillion";
    }
    return "";
}
