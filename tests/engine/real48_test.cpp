/*
 * Checks the six-byte real format in both directions: doubles are encoded, the stored bytes
 * compared or decoded again, and the result held against the start. Fixed byte patterns pin the
 * layout, a threaded sweep covers cent amounts, and pseudo-random bytes test the way back from
 * storage. The cases share no state.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "model/real48.h"

namespace {

Real48 Bytes(std::array<uint8_t, 6> b) { return Real48{b}; }

// 20 is 1.25 * 2^4: the exponent byte is 129 + 4 = 0x85, and the fraction .25 stands in the last
// byte as 0x20, below the sign bit.
TEST(Real48, KnownValuesEncodeAndDecodeExactly) {
    struct Case {
        double value;
        std::array<uint8_t, 6> bytes;
    } cases[] = {
        {1, {0x81, 0, 0, 0, 0, 0}},
        {20, {0x85, 0, 0, 0, 0, 0x20}},
        {19.8, {0x85, 0x66, 0x66, 0x66, 0x66, 0x1E}},
        {100, {0x87, 0, 0, 0, 0, 0x48}},
        {500, {0x89, 0, 0, 0, 0, 0x7A}},
        {999999.99, {0x94, 0x0A, 0xD7, 0xFF, 0x23, 0x74}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeReal48(c.value), Bytes(c.bytes)) << c.value;
        EXPECT_NEAR(DecodeReal48(Bytes(c.bytes)), c.value, std::fabs(c.value) * 1e-11) << c.value;
    }
    EXPECT_EQ(DecodeReal48(Bytes({0x85, 0, 0, 0, 0, 0x20})), 20.0);
}

TEST(Real48, ZeroExponentReadsZeroWhateverTheOtherBytes) {
    EXPECT_EQ(DecodeReal48(Bytes({0, 0xFF, 0x12, 0x34, 0x56, 0xFF})), 0.0);
    EXPECT_EQ(EncodeReal48(0.0), Bytes({0, 0, 0, 0, 0, 0}));
}

TEST(Real48, NegativeValuesCarryTheSignBit) {
    Real48 r = EncodeReal48(-20);
    EXPECT_EQ(r, Bytes({0x85, 0, 0, 0, 0, 0xA0}));
    EXPECT_EQ(DecodeReal48(r), -20.0);
    EXPECT_NEAR(DecodeReal48(EncodeReal48(-999999.99)), -999999.99, 1e-5);
}

TEST(Real48, EveryCentValueSurvivesTheRoundTrip) {
    // 0.00 to 9 999 999.99: each stored value reads back as the same cents.
    // The sanitizer build checks every 7th cent to keep its run short.
#if defined(__SANITIZE_ADDRESS__)
    constexpr long kStride = 7;
#else
    constexpr long kStride = 1;
#endif
    constexpr long kLast = 999999999L;
    constexpr int kThreads = 4;
    std::atomic<long> firstBad{-1};
    std::vector<std::thread> threads;
    // Thread t takes every fourth value from its own offset, so the ranges never overlap: at
    // stride 1, thread 1 checks 1, 5, 9.
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (long cents = t * kStride; cents <= kLast; cents += kThreads * kStride) {
                double back = DecodeReal48(EncodeReal48(cents / 100.0));
                if (std::llround(back * 100) != cents) {
                    firstBad = cents;
                    return;
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(firstBad.load(), -1);
    // A stride of 7 steps over kLast (remainder 5), so the top value is checked by itself.
    EXPECT_EQ(std::llround(DecodeReal48(EncodeReal48(9999999.99)) * 100), kLast);
}

TEST(Real48, RangeEndsSaturateOrVanish) {
    Real48 big = EncodeReal48(1e300);
    EXPECT_EQ(big.bytes[0], 0xFF);
    EXPECT_GT(DecodeReal48(big), 1.6e38);
    EXPECT_EQ(DecodeReal48(EncodeReal48(1e-300)), 0.0);
    // The largest and smallest six-byte values decode finitely.
    EXPECT_TRUE(std::isfinite(DecodeReal48(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}))));
    // Exponent byte 1 is the smallest nonzero one; only 0 means zero.
    EXPECT_GT(DecodeReal48(Bytes({0x01, 0, 0, 0, 0, 0})), 0.0);
}

TEST(Real48, DecodedValuesReEncodeToTheSameBytes) {
    uint32_t seed = 12345;
    for (int i = 0; i < 100000; ++i) {
        Real48 r;
        for (auto& b : r.bytes) {
            seed = seed * 1103515245u + 12345u;
            b = static_cast<uint8_t>(seed >> 16);
        }
        // These all decode to 0.0, which encodes as six zero bytes, so the other bytes cannot come
        // back.
        if (r.bytes[0] == 0) continue;
        ASSERT_EQ(EncodeReal48(DecodeReal48(r)), r);
    }
}

}  // namespace
