// Number formats of screens and reports: a real with d decimals right-aligned
// in at least w columns (the field grows when the number needs more room), an
// integer right-aligned in w columns, a text right-aligned and never cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string FormatReal(double value, int width, int decimals);
std::string FormatInt(long long value, int width = 0);
std::string PadLeft(std::string_view text, int width);
std::string Repeat(std::string_view text, int times);
// Writes value with two decimals at out (at most 20 characters), rounded as
// printf's "%.2f" rounds (the exact binary value to the nearest cent, ties
// to even), and moves out past it; false, with nothing written, for values
// this short path does not take (no number, or 10^15 and more). For output
// written millions of times.
bool AppendTwoDecimals(double value, char*& out);
