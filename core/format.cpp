#include "core/format.h"

#include <cmath>
#include <cstdio>

std::string FormatReal(double value, int width, int decimals) {
    char buf[400];
    // A negative zero is zero: it shows as 0.00, not -0.00.
    if (value == 0) value = 0;
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
    return buf;
}

std::string FormatInt(long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*lld", width, value);
    return buf;
}

std::string PadLeft(std::string_view text, int width) {
    std::string out;
    if (static_cast<int>(text.size()) < width) out.assign(static_cast<size_t>(width) - text.size(), ' ');
    out += text;
    return out;
}

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}
