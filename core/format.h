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
