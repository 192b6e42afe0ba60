#include "model/entry.h"

#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ConvertEntry(std::string_view input, double& value, int& errorPos) {
    std::string text(input);
    if (!text.empty() && text[0] == '.') {
        text = "0" + text;
        if (text.size() > kEntryLength) text.resize(kEntryLength);
    }
    size_t i = 0, n = text.size();
    auto fail = [&](size_t at) {
        // A number cut short at its end is wrong at the place after it;
        // the message has room for one digit.
        errorPos = static_cast<int>(at + 1 > 9 ? 9 : at + 1);
        return false;
    };
    while (i < n && text[i] == ' ') ++i;
    size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (i >= n || !IsDigit(text[i])) return fail(i);
    while (i < n && IsDigit(text[i])) ++i;
    if (i < n && text[i] == '.') {
        ++i;
        if (i >= n || !IsDigit(text[i])) return fail(i);
        while (i < n && IsDigit(text[i])) ++i;
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= n || !IsDigit(text[i])) return fail(i);
        while (i < n && IsDigit(text[i])) ++i;
    }
    if (i < n) return fail(i);
    value = std::strtod(text.c_str() + start, nullptr);
    if (value == 0) value = 0;  // "-0" is zero: the six-byte real has no negative zero
    return true;
}
