/*
 * Converts by splitting a number into a power of two and a fraction scaled by 2^39: 10 is stored
 * as exponent byte 132 and fraction 2^37, and reads back as 1.25 * 2^3.
 */
#include "model/real48.h"

#include <cmath>

double DecodeReal48(const Real48& r) {
    const auto& b = r.bytes;
    if (b[0] == 0) return 0.0;
    uint64_t fraction = uint64_t(b[1]) | uint64_t(b[2]) << 8 | uint64_t(b[3]) << 16 | uint64_t(b[4]) << 24 |
                        uint64_t(b[5] & 0x7F) << 32;
    double mantissa = 1.0 + std::ldexp(static_cast<double>(fraction), -39);
    double value = std::ldexp(mantissa, int(b[0]) - 129);
    return (b[5] & 0x80) ? -value : value;
}

Real48 EncodeReal48(double value) {
    Real48 r;
    if (value == 0.0 || std::isnan(value)) return r;
    bool negative = value < 0;
    double magnitude = std::fabs(value);
    int exponent = 0;
    uint64_t fraction = 0;
    if (std::isinf(magnitude)) {
        exponent = 255;
        fraction = (uint64_t(1) << 39) - 1;
    } else {
        int e = 0;
        double m = std::frexp(magnitude, &e);  // magnitude = m * 2^e, m in [0.5, 1)
        exponent = e + 128;
        fraction = static_cast<uint64_t>(std::nearbyint(std::ldexp(2.0 * m - 1.0, 39)));
        // Rounding can carry the fraction up to 2^39, one bit too many, so it becomes 0 under the
        // next exponent. This has to precede the range tests, as the carry can take the exponent
        // past 255 or from 0 up to 1.
        if (fraction == (uint64_t(1) << 39)) {
            fraction = 0;
            ++exponent;
        }
        if (exponent > 255) {
            exponent = 255;
            fraction = (uint64_t(1) << 39) - 1;
        }
        if (exponent < 1) return r;
    }
    r.bytes[0] = static_cast<uint8_t>(exponent);
    for (int i = 0; i < 5; ++i) r.bytes[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
    // The fraction is below 2^39, which leaves this top bit free for the sign.
    r.bytes[5] = static_cast<uint8_t>((r.bytes[5] & 0x7F) | (negative ? 0x80 : 0));
    return r;
}

double RoundToReal48(double value) { return DecodeReal48(EncodeReal48(value)); }
