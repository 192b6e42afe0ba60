/*
 * Turns numbers into text along two paths that round alike: FormatReal goes through snprintf,
 * while PutCents rounds with integer arithmetic on the bits of the double. AppendCents runs
 * PutCents into a local buffer and leaves the string untouched when the value is refused. The text
 * helpers only add characters and never cut.
 */
#include "model/format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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

char* PutCents(char* at, double value) {
    double magnitude = std::fabs(value);
    // Negating the comparison also refuses NaN, which compares false with everything.
    if (!(magnitude < 1e15)) return nullptr;
    uint64_t bits = std::bit_cast<uint64_t>(magnitude);
    int exponent = static_cast<int>(bits >> 52);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    if (exponent != 0) mantissa |= uint64_t{1} << 52;
    // magnitude = mantissa / 2^shift; below 10^15 the shift is above 0.
    int shift = exponent == 0 ? 1074 : 1075 - exponent;
    uint64_t cents = 0;
    if (shift < 63) {
        uint64_t scaled = mantissa * 100;  // below 2^60
        cents = scaled >> shift;
        uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
        uint64_t half = uint64_t{1} << (shift - 1);
        // A tie goes to the even cent: 0.125 scales to 12.5 cents and gives 0.12, while 0.375
        // scales to 37.5 and gives 0.38.
        if (rest > half || (rest == half && (cents & 1))) ++cents;
    }  // else below 2^-10: under half a cent
    char* p = at;
    // The sign waits for the rounded cents, so -0.004 is written as 0.00.
    if (std::signbit(value) && cents > 0) *p++ = '-';
    p = std::to_chars(p, p + 20, cents / 100).ptr;
    *p++ = '.';
    *p++ = static_cast<char>('0' + cents % 100 / 10);
    *p++ = static_cast<char>('0' + cents % 10);
    return p;
}

bool AppendCents(std::string& out, double value) {
    char text[kCentsRoom];
    char* end = PutCents(text, value);
    if (!end) return false;
    out.append(text, static_cast<size_t>(end - text));
    return true;
}
