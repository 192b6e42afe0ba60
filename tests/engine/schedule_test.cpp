// The schedule's rows, summary and CSV form, from runs of the engine alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/account_run.h"
#include "engine/schedule.h"
#include "model/item_set.h"

namespace {

// Clears the starting set's items, which count from 1, so that only the purchases, their rate and
// the fixed payment shape the run. With the default due day the cycles use monthly averages; a
// real day gives daily interest.
ItemSet Account(double purchases, double fixed, double apr, int dueDay = AveragingDay) {
    ItemSet set = StartItemSet("03/10/1988");
    for (int i = 1; i <= kItemCount; ++i) set.Items[i] = 0;
    set.Items[Item::BalancePur] = purchases;
    set.Items[Item::FixedPayment] = fixed;
    set.Items[Item::AprPur] = apr;
    set.DueDay = static_cast<int16_t>(dueDay);
    return set;
}

TEST(Schedule, RowsFollowTheCyclesAndTheSummaryTheirTotals) {
    AccountRun run;
    // A reference, not a copy: after RunAccount it shows the state of the last cycle, which the
    // summary reads.
    const EngineState& s = run.State;
    std::vector<ScheduleRow> rows;
    RunOutcome end = RunAccount(run, Account(1000, 100, 18), [&](const EngineState& t) { rows.push_back(MakeScheduleRow(t)); });
    EXPECT_EQ(end, RunOutcome::PaidOut);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].Cycle, 1);
    EXPECT_EQ(rows[0].Date, "1988-04-10");
    EXPECT_EQ(rows[0].Days, 0);
    EXPECT_DOUBLE_EQ(rows[0].StartPur, 1000);
    // 1000 * 18 % / 12 = 15.00, and 1000 + 15 - 100 leaves 915.00.
    EXPECT_DOUBLE_EQ(rows[0].InterestPur, 15);
    EXPECT_DOUBLE_EQ(rows[0].PaymentPur, 100);
    EXPECT_DOUBLE_EQ(rows[0].NewBalance, 915);
    EXPECT_EQ(rows[10].Date, "1989-02-10");
    EXPECT_EQ(rows[10].NewBalance, 0.0);
    // Monthly averages count no days, so the third field is empty instead of 0.
    EXPECT_EQ(ScheduleCsvLine(rows[0]), "1,1988-04-10,,1000.00,0.00,15.00,0.00,0.00,0.00,100.00,0.00,915.00,15.00,100.00,1000.00,15.00,100.00\r\n");
    EXPECT_EQ(ScheduleCsvLine(rows[10]).substr(0, 14), "11,1989-02-10,");

    ScheduleSummary m = MakeScheduleSummary(s);
    EXPECT_EQ(m.Cycles, 11);
    EXPECT_EQ(m.LastDate, "1989-02-10");
    EXPECT_EQ(CsvMoney(m.TotalInterest), "91.62");
    // Ten payments of 100 and a last one of 91.62; less the 1000 borrowed, that is the interest
    // above.
    EXPECT_EQ(CsvMoney(m.TotalPaid), "1091.62");
    EXPECT_TRUE(m.PaidOut);
    EXPECT_EQ(InterestMethodText(m.MonthlyRates), "monthly averages at APR/12");
}

TEST(Schedule, DailyCyclesCountTheirDaysAndAnAccountErrorEndsWithItsCycle) {
    AccountRun run;
    const EngineState& s = run.State;
    std::vector<ScheduleRow> rows;
    RunAccount(run, Account(1000, 100, 18, 15), [&](const EngineState& t) { rows.push_back(MakeScheduleRow(t)); });
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].Date, "1988-04-15");
    EXPECT_EQ(rows[0].Days, 30);
    EXPECT_FALSE(MakeScheduleSummary(s).MonthlyRates);

    // The callbacks append to the same vector, so it is emptied before each run.
    rows.clear();
    AccountRun t;
    // A payment of 1 against 15.00 of interest lets the balance grow. The failing cycle is still
    // handed to the callback, hence one row.
    RunOutcome end = RunAccount(t, Account(1000, 1, 18), [&](const EngineState& u) { rows.push_back(MakeScheduleRow(u)); });
    EXPECT_EQ(end, RunOutcome::AccountError);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(MakeScheduleSummary(t.State).PaidOut);

    rows.clear();
    AccountRun z;
    // With nothing owed the run is refused before its first cycle, and the callback is never
    // called.
    end = RunAccount(z, Account(0, 100, 18), [&](const EngineState& u) { rows.push_back(MakeScheduleRow(u)); });
    EXPECT_EQ(end, RunOutcome::Refused);
    EXPECT_EQ(z.RefusalCode, kZeroBalances);
    EXPECT_TRUE(rows.empty());
}

TEST(Schedule, DatesAndFieldsAsCsvWants) {
    // Blanks in the day become zeros and years may pass four digits. A day that is not a number
    // leaves the text as it was, and control bytes turn into question marks. The last literal is
    // split because two question marks and a slash together form a trigraph.
    struct Case {
        const char* engine;
        const char* iso;
    } cases[] = {{"4/10/1988", "1988-04-10"}, {"12/ 5/1988", "1988-12-05"}, {"1/15/10000", "10000-01-15"},
                 {"1/15/0000", "0000-01-15"}, {"2/te/1988", "2/te/1988"},    {"3/\x1b\x7f/1988", "3/?" "?/1988"}};
    for (const auto& c : cases) EXPECT_EQ(IsoCycleDate(c.engine), c.iso) << c.engine;
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("plain"), "plain");
    // Rounds to minus zero, which is written without its sign.
    EXPECT_EQ(CsvMoney(-0.001), "0.00");
    EXPECT_EQ(CsvMoney(1234567.891), "1234567.89");
}

}  // namespace

// Rows write their money without printf; the bytes must be printf's, ties
// and the far ends of the range included.
TEST(Schedule, MoneyIsWrittenAsPrintfWritesItWithTwoDecimals) {
    // 400 characters hold even 1e300 with its 301 digits and two decimals.
    auto printfMoney = [](double v) {
        char text[400];
        std::snprintf(text, sizeof text, "%.2f", v);
        std::string s = text;
        return s == "-0.00" ? std::string("0.00") : s;
    };
    // 0.125 and 0.375 are exact ties in binary, while 2.675 is stored just below its tie and gives
    // 2.67.
    std::vector<double> values = {0,     -0.0,   0.005,  0.015,    0.125,  0.375,   2.675,   1.005,   -2.5e-3,
                                  1e-300, 5e-324, 999999.995, 99999999999999.99, 999999999999999.9, 1e15,
                                  -1e15, 1e300, INFINITY, -INFINITY, NAN};
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        // Drawing the exponent evenly gives small and large amounts the same share, up to just
        // past 1e15.
        double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-4, 15.2)(random));
        values.push_back((random() & 1) ? -magnitude : magnitude);
        // Exact binary halves of a cent, where the rounding rule shows.
        values.push_back(static_cast<double>(random() % 100000000) / 8);
    }
    for (double v : values) {
        ASSERT_EQ(CsvMoney(v), printfMoney(v)) << v;
        ScheduleRow row;
        row.NewBalance = v;
        std::string line = ScheduleCsvLine(row);
        // The five zero fields up to the line end tie the match to the NewBalance column; without
        // them a zero amount would match elsewhere in the row.
        ASSERT_NE(line.find("," + printfMoney(v) + ",0.00,0.00,0.00,0.00,0.00\r\n"), std::string::npos) << v;
    }
}
