// The 6-byte real of the account items and data files: an exponent byte
// biased by 129 (0 means zero), a 39-bit fraction with an implied leading 1,
// least significant byte first, and the sign in the top bit of the last byte.
#pragma once

#include <array>
#include <cstdint>

struct Real48 {
    std::array<uint8_t, 6> bytes{};
    bool operator==(const Real48&) const = default;
};

// The exact value of the six bytes.
double DecodeReal48(const Real48& r);
// The nearest six-byte value (ties to even); magnitudes beyond the range are
// held at the largest value, those below the smallest become zero.
Real48 EncodeReal48(double value);
// The value as it will read back once stored.
double RoundToReal48(double value);
