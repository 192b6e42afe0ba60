// A money value typed at the limit a refusal shows is taken: the limits of
// the fixed and smallest payments, which come from other items, are rounded
// half-up to the cent, on the command line and in the item editor alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "model/format.h"
#include "model/item_limits.h"
#include "tests/cli_support.h"
#include "tests/harness.h"
#include "screens/frame/main_screen.h"

namespace {

using cli_tests::Cli;
using testing_support::Posted;
using testing_support::RunProgram;
using testing_support::Typed;

// The balances' sum falls a hair below 76340.85 in binary; 1001.10 x 5 %
// is 50.055, a hair below the half cent.
const struct LimitCase {
    const char* what;
    std::vector<std::string> account;  // options, as the editor's keys below
    const char* editorKeys;
    int item;
    const char* atLimit;
    const char* overLimit;
    const char* refusal;
} kCases[] = {
    {"the two balances together",
     {"--purchases", "13252.26", "--advances", "63088.59"},
     "1|13252.26|263088.59|",
     3,
     "76340.85",
     "76340.86",
     "at most 76340.85, the two balances together"},
    {"the first cycle's percentage payment",
     {"--purchases", "1001.1", "--percent-payment", "5"},
     "1|1001.1|45|",
     5,
     "50.06",
     "50.07",
     "at most 50.06, the first cycle's percentage payment"},
};

// On the command line the smallest payment goes up to the balances
// together, not to the first cycle's percentage payment as in the editor.
const LimitCase kCommandLineCases[] = {
    kCases[0],
    {"the smallest payment, up to the balances together",
     {"--purchases", "13252.26", "--advances", "63088.59", "--percent-payment", "5"},
     "",
     5,
     "76340.85",
     "76340.86",
     "at most 76340.85, the balances together"},
};

TEST(MoneyLimits, TheValueARefusalShowsIsTakenOnTheCommandLine) {
    for (const auto& c : kCommandLineCases) {
        SCOPED_TRACE(c.what);
        const std::string option = c.item == 3 ? "--fixed-payment" : "--smallest-payment";
        std::vector<std::string> args = {"schedule", "--summary"};
        args.insert(args.end(), c.account.begin(), c.account.end());
        std::vector<std::string> at = args, over = args;
        at.insert(at.end(), {option, c.atLimit});
        over.insert(over.end(), {option, c.overLimit});
        cli_tests::Result taken = Cli(at);
        EXPECT_EQ(taken.status, kExitDone) << taken.err;
        cli_tests::Result refused = Cli(over);
        EXPECT_EQ(refused.status, kExitUsage);
        EXPECT_EQ(refused.err, "vantrell: " + option + " " + c.overLimit + ": " + c.refusal + "\n");
    }
}

TEST(MoneyLimits, TheValueTheScreenWouldShowIsTakenByTheEditor) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string key = std::to_string(c.item);
        RunProgram(Typed(std::string(c.editorKeys) + key + c.atLimit + "|"));
        EXPECT_FALSE(Posted("Too  Large"));
        EXPECT_EQ(headless::Text(37, ItemRow[c.item], 10), PadLeft(c.atLimit, 10));
        RunProgram(Typed(std::string(c.editorKeys) + key + c.overLimit + "|"));
        EXPECT_TRUE(Posted("Too  Large"));
    }
}

TEST(MoneyLimits, HalfACentRoundsUpAsItsDecimalDoes) {
    const struct {
        double value, cents;
    } kRounding[] = {{76340.84999999999, 76340.85}, {50.055, 50.06}, {0.285, 0.29}, {2.675, 2.68},
                     {1.004, 1.00},                 {-0.125, -0.13}, {0, 0},       {999999.994999, 999999.99}};
    for (const auto& r : kRounding) EXPECT_EQ(RoundToCentHalfUp(r.value), r.cents) << r.value;
    // A limit from other items is that rounding; a fixed one is as it was.
    ItemSet set = StartItemSet("03/10/1988");
    set.Items[Item::BalancePur] = 13252.26;
    set.Items[Item::BalanceAdv] = 63088.59;
    EXPECT_EQ(EntryLimits(Item::FixedPayment, set).Upper, 76340.85);
    EXPECT_EQ(EntryLimits(Item::BalancePur, set).Upper, kBalanceLimit);
}

}  // namespace
