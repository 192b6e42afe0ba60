// Short texts kept as a length byte and a fixed number of character bytes
// (code page 437), as they stand in the data file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <int N>
struct ShortString {
    uint8_t length = 0;
    // Bytes past the length are kept as they were, so that a record read from
    // a file is written back byte for byte.
    std::array<char, N> chars{};

    ShortString() = default;
    ShortString(std::string_view text) { Assign(text); }  // NOLINT: texts assign freely

    // A longer text keeps its first N characters.
    void Assign(std::string_view text) {
        length = static_cast<uint8_t>(text.size() < size_t(N) ? text.size() : size_t(N));
        for (int i = 0; i < length; ++i) chars[i] = text[i];
    }
    ShortString& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    std::string_view View() const { return std::string_view(chars.data(), length); }
    std::string Str() const { return std::string(View()); }
    bool Empty() const { return length == 0; }
    bool operator==(std::string_view text) const { return View() == text; }
    bool operator==(const ShortString& other) const { return View() == other.View(); }
};

using String10 = ShortString<10>;
using String30 = ShortString<30>;
using String31 = ShortString<31>;
