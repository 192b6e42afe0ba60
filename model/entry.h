// The number conversion of an item entry: what the editor and the command
// line's item options accept as a number.
#pragma once

#include <cstddef>
#include <string_view>

// The most characters an entry holds.
constexpr size_t kEntryLength = 9;

// True and the value, or false and the 1-based position (1-9) of the first
// character that does not fit.
bool ConvertEntry(std::string_view text, double& value, int& errorPos);
