// An account that is never paid off: the failed cycle's figures, with the
// fall of the balance shown to the places that make it visibly short of a
// dollar, and the smallest payment that pays it off; on standard error and
// on rows 22-23 of the account error display, in the same words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "app/never_paid.h"
#include "console/console_kit.h"
#include "model/item_set.h"
#include "engine/payoff.h"
#include "tests/cli_support.h"
#include "tests/file_test_support.h"
#include "tests/harness.h"

namespace {

using cli_tests::Cli;
using cli_tests::Split;
using testing_support::Row;

std::string Trim(std::string s) {
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

// The state after a cycle that began at `start` and ended at `end`.
EngineState Moved(double start, double end) {
    EngineState s;
    s.CycleStartTotal = start;
    s.Items.BalancePur = end;
    return s;
}

TEST(NeverPaid, TheFallIsShownToThePlacesThatShowItUnderADollar) {
    const struct {
        double start, end;
        const char* text;
    } kCases[] = {
        {1000, 999.0008, "the balance fell by 0.9992"},
        {500, 499.24, "the balance fell by 0.76"},
        {500, 499.0004, "the balance fell by 0.9996"},
        {500, 499.000000000004, "the balance fell by 0.999999999"},
        {500, 503.2, "the balance rose by 3.20"},
        {500, 500, "the balance fell by 0.00"},
    };
    for (const auto& c : kCases) EXPECT_EQ(BalanceMoveText(Moved(c.start, c.end)), c.text) << c.text;
}

// 1000.00 at 12 % on monthly averages earns 10.00 a cycle; 10.9992 is
// shown as 11.00.
const std::vector<std::string> kShortOfADollar = {"--purchases", "1000", "--apr-purchases", "12",
                                                  "--due-day",   "A",    "--fixed-payment", "10.9992"};

TEST(NeverPaid, TheMessageShowsTheFallItself) {
    std::vector<std::string> args = {"schedule", "--summary"};
    args.insert(args.end(), kShortOfADollar.begin(), kShortOfADollar.end());
    cli_tests::Result r = Cli(args);
    EXPECT_EQ(r.status, kExitNeverPaid);
    EXPECT_EQ(Split(r.err, "\n").at(0),
              "cycle 1: interest and charges 10.00 against a payment of 11.00 \u2014 the balance fell by 0.9992, and it "
              "must fall by at least 1.00 a cycle");
}

class NeverPaidRecord : public file_tests::InTempFolder {};

// A record may hold both payment rules, which pays nothing: the suggestion
// is a fixed payment alone, as --fixed-payment makes it, however it
// compares with the record's own item 3.
TEST_F(NeverPaidRecord, BothPaymentRulesAreAnsweredWithAFixedPaymentAlone) {
    for (double fixed : {100.0, 5.0}) {
        SCOPED_TRACE(fixed);
        file_tests::WriteBytes("both.Vtl",
                               EncodeAccountRecord(file_tests::MakeRecord("Both", {0, 500, 0, fixed, 5, 0, 19.8, 0, 0, 0, 0, 0},
                                                                          1, "03/10/1988")) +
                                   std::string(9 * kRecordBytes, '\0'));
        cli_tests::Result r = Cli({"schedule", "--file", "both", "--record", "1", "--summary"});
        EXPECT_EQ(r.status, kExitNeverPaid);
        const size_t at = r.err.find("(--fixed-payment ");
        ASSERT_NE(at, std::string::npos) << r.err;
        const std::string suggested = r.err.substr(at + 17, r.err.find(')', at) - at - 17);
        EXPECT_EQ(suggested, "9.45") << r.err;
        // The record with that option pays off, and a cent less does not.
        EXPECT_EQ(Cli({"schedule", "--file", "both", "--record", "1", "--summary", "--fixed-payment", "9.45"}).status,
                  kExitDone);
        EXPECT_EQ(Cli({"schedule", "--file", "both", "--record", "1", "--summary", "--fixed-payment", "9.44"}).status,
                  kExitNeverPaid);
    }
}

// The items as the editor's keys: item number, value, Enter.
std::string Keys(const std::vector<std::string>& options) {
    static const std::vector<std::pair<std::string, std::string>> kKeys = {
        {"--purchases", "1|"}, {"--advances", "2"},       {"--fixed-payment", "3"},
        {"--apr-purchases", "6"}, {"--due-day", "12"},    {"--recurrent-charge", "11"},
        {"--percent-payment", "4"}, {"--smallest-payment", "5"}};
    std::string keys;
    for (size_t i = 0; i + 1 < options.size(); i += 2)
        for (const auto& k : kKeys)
            if (k.first == options[i]) keys += k.second + options[i + 1] + "|";
    return keys;
}

TEST(NeverPaidScreen, TheDisplayAddsTheFiguresAndThePaymentOnRowsTwentyTwoAndTwentyThree) {
    const std::vector<std::vector<std::string>> kAccounts = {
        kShortOfADollar,
        {"--purchases", "5000", "--apr-purchases", "24", "--percent-payment", "1", "--smallest-payment", "0"},
        // No payment pays off a charge that comes back every cycle.
        {"--percent-payment", "10", "--recurrent-charge", "40"},
        // Figures too large for the long words.
        {"--purchases", "999999.99", "--advances", "999999.99", "--apr-purchases", "99", "--fixed-payment", "1"},
    };
    for (const auto& account : kAccounts) {
        SCOPED_TRACE(Keys(account));
        std::vector<std::string> args = {"schedule", "--summary"};
        args.insert(args.end(), account.begin(), account.end());
        cli_tests::Result cli = Cli(args);
        ASSERT_EQ(cli.status, kExitNeverPaid);
        testing_support::RunProgram(testing_support::Typed(Keys(account) + "GA"));
        ASSERT_NE(Row(2).find("Account Error Reporting Display"), std::string::npos) << headless::ScreenText();
        EXPECT_EQ(Trim(Row(21)), "6...General error in data entry.");
        EXPECT_EQ(Trim(Row(24)), "Press any key to Continue.");
        const std::string figures = Trim(Row(22)), answer = Trim(Row(23));
        for (int row : {22, 23}) {
            EXPECT_EQ(headless::Text(1, row, 1), " ");
            EXPECT_EQ(headless::Text(80, row, 1), " ");
            EXPECT_EQ(headless::Fg(40, row), Black);
            EXPECT_EQ(headless::Bg(40, row), Cyan);
        }
        // The command line's figures and answer, in the screen's words.
        const std::string first = Split(cli.err, "\n").at(0);
        const size_t colon = first.find(": interest and charges "), against = first.find(" against a payment of "),
                     dash = first.find(" \u2014 "), must = first.find(", and it must");
        ASSERT_TRUE(colon != std::string::npos && against != std::string::npos && must != std::string::npos) << first;
        const std::string cycle = "C" + first.substr(1, colon - 1);
        const std::string charges = first.substr(colon + 23, against - colon - 23);
        const std::string tail = ", payment " + first.substr(against + 22, dash - against - 22) + ", " +
                                 first.substr(dash + 5, must - dash - 5);
        const std::string longWords = cycle + ": interest and charges " + charges + tail;
        EXPECT_EQ(figures, longWords.size() <= 78 ? longWords : cycle + ": charges " + charges + tail);
        const std::string second = Split(cli.err, "\n").at(1);
        const std::string kind = second.find("percentage") != std::string::npos ? "percentage" : "fixed";
        if (second.rfind("no ", 0) == 0) {
            const size_t upTo = second.find(" up to ") + 7;
            EXPECT_EQ(answer, "No " + kind + " payment up to " + second.substr(upTo, second.find(' ', upTo) - upTo) +
                                  " pays it off.");
            continue;
        }
        const size_t value = second.find("(--" + std::string(kind == "fixed" ? "fixed" : "percent") + "-payment ");
        ASSERT_NE(value, std::string::npos) << second;
        const size_t space = second.find(' ', value);
        EXPECT_EQ(answer, "The smallest " + kind + " payment that pays it off is " +
                              second.substr(space + 1, second.find(')', value) - space - 1) + ", in " +
                              second.substr(second.find("), in ") + 6) + ".");
    }
}

}  // namespace
