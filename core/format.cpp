/*
 * Turns numbers into text for screens and reports. FormatReal and FormatInt go through snprintf,
 * while AppendTwoDecimals works out whole cents in integer arithmetic from the bits of the double.
 */
#include "core/format.h"

#include <bit>
#include <charconv>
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
    // Text already as wide as the field skips this, which also keeps the unsigned subtraction from
    // wrapping.
    if (static_cast<int>(text.size()) < width) out.assign(static_cast<size_t>(width) - text.size(), ' ');
    out += text;
    return out;
}

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

bool AppendTwoDecimals(double value, char*& out) {
    double magnitude = std::fabs(value);
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused too.
    if (!(magnitude < 1e15)) return false;
    uint64_t bits = std::bit_cast<uint64_t>(magnitude);
    int exponent = static_cast<int>(bits >> 52);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    // Normal numbers have an implied leading 1 that is not stored; zero and subnormals have none.
    if (exponent != 0) mantissa |= uint64_t{1} << 52;
    // magnitude = mantissa / 2^shift, with shift above 0 below 2^53.
    int shift = exponent == 0 ? 1074 : 1075 - exponent;
    uint64_t cents;
    if (shift <= 0) {
        cents = (mantissa << -shift) * 100;
    } else if (shift >= 63) {
        cents = 0;  // below 2^-10: under half a cent
    } else {
        uint64_t scaled = mantissa * 100;  // below 2^60
        cents = scaled >> shift;
        uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
        uint64_t half = uint64_t{1} << (shift - 1);
        // 0.125 gives 12 cents and a rest of exactly half; 12 is even, so it stays 0.12, while
        // 0.375 goes from 37 up to 0.38.
        if (rest > half || (rest == half && (cents & 1))) ++cents;
    }
    // The sign comes from the input and not from the cents, so -0.001 is written as -0.00, as
    // printf does.
    if (std::signbit(value)) *out++ = '-';
    out = std::to_chars(out, out + 20, cents / 100).ptr;
    *out++ = '.';
    *out++ = static_cast<char>('0' + cents % 100 / 10);
    *out++ = static_cast<char>('0' + cents % 10);
    return true;
}
