/*
 * Two separate checks of text form, neither keeping any state. For a number, one "$" or "%" comes
 * off first, then commas are tested for grouping, and the result is written only once the text has
 * passed. A date is split at its separators, and each piece is judged by its length and digits
 * alone.
 */
#include "model/pasted_input.h"

namespace {

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A whole part grouped by commas: 1-3 digits, then groups of exactly three.
bool GroupedInThrees(std::string_view whole) {
    size_t comma = whole.find(',');
    // Without a comma, find gives npos, which is above 3, so such a text is refused here. "3,200"
    // passes with its comma at 1; "3200,500" fails with it at 4.
    if (comma == 0 || comma > 3 || !AllDigits(whole.substr(0, comma))) return false;
    while (comma != std::string_view::npos) {
        size_t next = whole.find(',', comma + 1);
        std::string_view group = whole.substr(comma + 1, next == std::string_view::npos ? next : next - comma - 1);
        if (group.size() != 3 || !AllDigits(group)) return false;
        comma = next;
    }
    return true;
}

// A field of a date: `least` to `most` digits.
bool DateField(std::string_view text, size_t least, size_t most, long& value) {
    if (text.size() < least || text.size() > most || !AllDigits(text)) return false;
    // The callers allow at most four digits, so the sum cannot overflow.
    value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return true;
}

}  // namespace

std::string PastedForms(PastedKind kind, bool thousands) {
    switch (kind) {
        case PastedKind::Money: return thousands ? "such as 3200, 3,200.50 or $3,200.50" : "such as 3200.50 or $3200.50";
        case PastedKind::Percent: return "such as 22.9 or 22.9%";
        case PastedKind::Plain: break;
    }
    return thousands ? "such as 7.5 or 1,200" : "such as 7.5";
}

bool PlainNumberText(std::string_view text, PastedKind kind, bool thousands, std::string& plain, std::string& why) {
    auto refuse = [&] {
        why = "not a number (" + PastedForms(kind, thousands) + ")";
        return false;
    };
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '$') {
        if (kind != PastedKind::Money) return refuse();
        rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.back() == '%') {
        if (kind != PastedKind::Percent) return refuse();
        rest.remove_suffix(1);
    }
    // Once a sign has come off, what is left must be neither empty nor carry another: "$" and
    // "$$5" are refused here. Where nothing came off the test is skipped, so "-$5" is passed on as
    // it is.
    if (rest.size() != text.size() && (rest.empty() || rest.find_first_of("$%") != std::string_view::npos))
        return refuse();
    if (rest.find(',') == std::string_view::npos) {
        plain = rest;
        return true;
    }
    if (!thousands) return refuse();
    size_t from = !rest.empty() && (rest.front() == '+' || rest.front() == '-') ? 1 : 0;
    size_t end = rest.find_first_not_of("0123456789,", from);
    // For "-1,234.5", from is 1 and end is 6, so whole is "1,234", tail is ".5" and plain becomes
    // "-1234.5".
    std::string_view whole = rest.substr(from, end == std::string_view::npos ? end : end - from);
    std::string_view tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (!GroupedInThrees(whole) || tail.find(',') != std::string_view::npos) return refuse();
    plain.assign(rest.substr(0, from));
    for (char c : whole)
        if (c != ',') plain += c;
    plain += tail;
    return true;
}

bool PastedDateFields(std::string_view text, long& month, long& day, long& year) {
    size_t a = text.find('/');
    if (a != std::string_view::npos) {
        size_t b = text.find('/', a + 1);
        // The fields are filled from left to right, so month and day may already be set when a
        // later piece fails; they count only when the result is true. Calendar ranges are not
        // tested: "13/45/2027" gives 13, 45 and 2027.
        return b != std::string_view::npos && DateField(text.substr(0, a), 1, 2, month) &&
               DateField(text.substr(a + 1, b - a - 1), 1, 2, day) && DateField(text.substr(b + 1), 4, 4, year);
    }
    a = text.find('-');
    if (a == std::string_view::npos) return false;
    size_t b = text.find('-', a + 1);
    return b != std::string_view::npos && DateField(text.substr(0, a), 4, 4, year) &&
           DateField(text.substr(a + 1, b - a - 1), 1, 2, month) && DateField(text.substr(b + 1), 1, 2, day);
}
