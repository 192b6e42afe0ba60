// Number formats of screens and reports: a real with d decimals right-aligned
// in at least w columns (the field grows when the number needs more room), an
// integer right-aligned in w columns, a text right-aligned and never cut.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

std::string FormatReal(double value, int width, int decimals);
std::string FormatInt(long long value, int width = 0);
std::string PadLeft(std::string_view text, int width);
std::string Repeat(std::string_view text, int times);

// Appends |value| with two decimals (and a "-" before a negative value that
// is not 0.00), rounded exactly as FormatReal rounds: the binary value to
// the nearest cent, ties to even. For the rows of long schedules, which
// printf would slow down; false, appending nothing, for values this path
// does not take (no number, or 10^15 and more).
bool AppendCents(std::string& out, double value);
// The same written at `at` (room for kCentsRoom characters); returns the end,
// or nullptr for a value it does not take.
constexpr int kCentsRoom = 32;
char* PutCents(char* at, double value);

// Money to the cent as a statement rounds it: half a cent rounds up (away
// from zero). A figure is read as the decimal it stands for, so that a sum
// or product a hair below the half or the cent because of binary (13252.26 +
// 63088.59, 28.5 x 0.01) rounds as its decimal does; the hair is a millionth
// of a cent, far below any amount the program works with.
inline double RoundToCentHalfUp(double value) {
    if (!std::isfinite(value)) return value;
    const double cents = std::floor(std::fabs(value) * 100 + (0.5 + 1e-6));
    return std::copysign(cents / 100, value);
}
