// Printed reports, compared byte for byte with reports kept in tests/golden
// (written out by hand from the report layout) and line by line for the
// layout's alternatives.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/state.h"
#include "engine/engine.h"
#include "engine/report_text.h"
#include "platform/headless.h"
#include "screens/frame/error_displays.h"
#include "screens/reports/printed_report.h"
#include "tests/harness.h"

namespace {

using testing_support::RunOperation;

std::string Golden(const std::string& name) {
    // Binary mode keeps CR LF as it is on platforms that would turn it into LF when reading text.
    std::ifstream in(std::string(VANTRELL_SOURCE_DIR) + "/tests/golden/" + name, std::ios::binary);
    // The ASSERT macros of gtest return void and cannot stand in a function with a result. A file
    // that cannot be opened is therefore reported here and read as an empty string, which then
    // differs from the report too.
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Shows where two printer streams part, with the lines around it made visible.
void ExpectSameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return;
    // The first differing index, or the length of the shorter stream when that one is the
    // beginning of the other. It cannot pass either size, so the substr below stays in range.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    auto show = [&](const std::string& s) {
        // Starts 160 bytes before the difference and shows 240, so about 80 follow it: a
        // difference at byte 500 shows bytes 340 to 579.
        size_t from = at > 160 ? at - 160 : 0;
        std::string out;
        for (char c : s.substr(from, 240)) {
            if (c == '\r') out += "<CR>";
            else if (c == '\n') out += "<LF>\n";
            else if (c == '\f') out += "<FF>";
            else out += c;
        }
        return out;
    };
    ADD_FAILURE() << "printer streams differ at byte " << at << " (sizes " << actual.size() << ", "
                  << expected.size() << ")\n--- printed:\n" << show(actual) << "\n--- expected:\n" << show(expected);
}

// The printed lines, split at CR LF (a form feed stays with its line).
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(bytes.substr(from, at - from));
    // What follows the last CR LF is kept even if empty. A report that ends in a form feed has it
    // in the last element; a stream that ends in CR LF has an empty last element.
    lines.push_back(bytes.substr(from));
    return lines;
}

void StartPrinting(const char* title, bool terse) {
    // Call this before the first PrintReportEntry, which prints nothing while PrintOn is false.
    // The fixed date goes into the heading and keeps the output the same on whatever day the tests
    // run.
    St.PrintOn = true;
    St.TerseFormat = terse;
    St.PrintTitle = title;
    St.Defaults.DefaultDate = "03/10/1988";
}

// A purchase balance at a monthly rate repaid by a fixed payment, with no
// other charges; the cycles are worked out as the engine does and each one
// is printed.
struct FixedPaymentRun {
    // The apr is in percent per year; 12 becomes a monthly rate of 12 / 1200 = 0.01.
    double balance, apr, payment;
    int month, year;  // of the beginning date
    const char* day;  // the day written into every cycle date
    double targetGoal;
};

void PrintRun(const FixedPaymentRun& run) {
    // The values go into the settings as well as the engine state because the report draws on
    // both: the heading takes the beginning balance and the APRs from the settings, the cycles
    // take their amounts from the engine.
    St.Set.Items[1] = run.balance;
    St.Set.Items[3] = run.payment;
    St.Set.Items[6] = run.apr;
    St.Set.Items[8] = run.targetGoal;
    EngineState s;
    ReportPages pages;
    s.Items.BalancePur = run.balance;
    s.Items.FixedPayment = run.payment;
    s.Items.RatePur = run.apr / 1200;
    s.Items.TargetGoal = run.targetGoal;
    s.MonthlyRates = true;
    s.BeginBalance = run.balance;
    s.GoalMode = run.targetGoal > 0 ? 1 : 0;
    s.CycleMonth = run.month;
    s.CycleYear = run.year;
    // The run ends only if the payment is larger than the first month's interest or covers the
    // balance at once. With a smaller payment the balance would not shrink and the loop would go
    // on.
    while (s.Items.BalancePur > 0) {
        ++s.CycleNumber;
        s.CycleStartTotal = s.CycleStartPur = s.Items.BalancePur;
        s.SharePur = 1;
        s.PaymentPur = run.payment;
        // Counted up before the date is made: a run from 12/1987 goes to 13, wraps to 1 and dates
        // its first cycle in 1988.
        if (++s.CycleMonth == 13) {
            s.CycleMonth = 1;
            ++s.CycleYear;
        }
        s.Items.CycleDate = std::to_string(s.CycleMonth) + "/" + run.day + "/" + std::to_string(s.CycleYear);
        s.CycleIntPur = s.Items.BalancePur * s.Items.RatePur;
        s.Items.BalancePur += s.CycleIntPur;
        s.BalanceAfterInterest = s.Items.BalancePur;
        // A rest of up to 10 above the payment is taken along: with 110, a balance of 120 is paid
        // whole. Payment and balance are then the same number, so the subtraction below gives
        // exactly 0 and the loop ends.
        if (s.PaymentPur + 10 >= s.Items.BalancePur) s.PaymentPur = s.Items.BalancePur;
        s.PmtBalanceRatio = s.PaymentPur / s.Items.BalancePur * 100;
        s.Items.BalancePur -= s.PaymentPur;
        s.IntTotPur += s.CycleIntPur;
        s.GrandTotInterest += s.CycleIntPur;
        s.AvgInterestPerPmt = s.GrandTotInterest / s.CycleNumber;
        s.PaymentsToDate += s.PaymentPur;
        s.TotalCharges = s.GrandTotInterest;
        if (run.targetGoal > 0) {
            s.TargetInterest = run.targetGoal / 100 * s.BeginBalance;
            s.TargetExceeded = s.TargetInterest < s.GrandTotInterest;
            if (s.TargetExceeded) s.InterestPctOfBegin = s.GrandTotInterest / s.BeginBalance * 100;
        }
        // The entry comes after the payment, so a new balance of 0 marks it as the last one, which
        // closes the report and switches PrintOn off.
        PrintReportEntry(s, pages);
    }
}

TEST(PrintedReport, VerboseReportOfTenCyclesHasPagesOfFourFourAndTwoBlocks) {
    RunOperation({}, [] {
        StartPrinting("Ten Cycles", false);
        // The first cycle goes from 1000 to 1010 and, with 110 paid, to 900. After nine cycles
        // about 63.15 is left; interest makes it 63.78, below 110 + 10, so the tenth payment
        // clears it.
        PrintRun({1000, 12, 110, 3, 1988, "10", 0});
        EXPECT_FALSE(St.PrintOn);
    });
    ExpectSameBytes(headless::PrinterBytes(), Golden("verbose_ten_cycles.prn"));
}

TEST(PrintedReport, TerseTableCountsTheEmptyLineBeforeEachJanuaryRow) {
    // The first cycle falls in January, so page 1 holds 48 rows and 4 empty
    // lines, and page 2 begins with the January row of the fifth year.
    RunOperation({}, [] {
        StartPrinting("Terse Table", true);
        // The goal is 20 percent of 1500, or 300, and the run costs about 468 in interest, so the
        // closing line is the one for an exceeded goal. The 56 rows split into 48 and 8.
        PrintRun({1500, 12, 35, 12, 1987, "10", 20});
        EXPECT_FALSE(St.PrintOn);
    });
    ExpectSameBytes(headless::PrinterBytes(), Golden("terse_two_pages.prn"));
}

// Two daily-rate cycles on both balances with percentage payments, insurance,
// recurrent charges and both goals; the second cycle pays everything off.
TEST(PrintedReport, VerboseBlockWithEveryOptionalLine) {
    RunOperation({}, [] {
        StartPrinting("Both Balances", false);
        // Index 0 is a filler, as the items count from 1. The engine fields below show the order:
        // 1 and 2 are the balances, 4 the percentage payment, 6 and 7 the APRs, 8 and 9 the goals,
        // 10 the insurance and 11 the recurrent charge.
        double items[12] = {0, 600, 400, 0, 50, 0, 18, 21, 5, 15, 0.6, 12.5};
        for (int i = 1; i <= 11; ++i) St.Set.Items[i] = items[i];
        St.Set.DueDay = 15;
        EngineState s;
        ReportPages pages;
        EngineItems& e = s.Items;
        e.PercentPayment = 50;
        // Percent per year to a daily rate: 100 times 365.25 days is 36525.
        e.RatePur = 18.0 / 36525;
        e.RateAdv = 21.0 / 36525;
        e.TargetGoal = 5;
        e.AbsoluteInterest = 15;
        e.InsurancePer100 = 0.6;
        e.RecurrentCharge = 12.5;
        s.MonthlyRates = false;
        s.GoalMode = 3;
        s.BeginBalance = 1000;
        s.TargetInterest = 50;

        // The figures of both cycles are set by hand, not worked out by code, so they have to
        // agree with one another when one is changed.
        s.CycleNumber = 1;
        e.CycleDate = "4/15/1988";
        s.CycleMonth = 4;
        s.DaysInCycle = 30;
        s.CycleStartPur = 600;
        s.CycleStartAdv = 400;
        s.CycleStartTotal = 1000;
        s.SharePur = 0.6;
        s.ShareAdv = 0.4;
        s.PaymentPur = 300;
        s.PaymentAdv = 200;
        s.CycleIntPur = 8.93;
        s.CycleIntAdv = 6.94;
        s.BalanceAfterInterest = 1015.87;
        s.InsuranceCharge = 6.10;
        // 500 paid out of 1015.87 + 6.10 + 12.50 = 1034.47 is 48.33 percent: the ratio counts
        // insurance and recurrent charge as well.
        s.PmtBalanceRatio = 48.33;
        // 600 + 8.93 interest + 6.10 insurance + 12.50 recurrent charge - 300 paid = 327.53.
        // Insurance and recurrent charge both fall on the purchase balance; the advance balance is
        // 400 + 6.94 - 200 = 206.94.
        e.BalancePur = 327.53;
        e.BalanceAdv = 206.94;
        s.IntTotPur = 8.93;
        s.IntTotAdv = 6.94;
        s.GrandTotInterest = 15.87;
        s.AvgInterestPerPmt = 15.87;
        s.InsuranceToDate = 6.10;
        s.RecurrentToDate = 12.50;
        s.TotalCharges = 34.47;
        s.PaymentsToDate = 500;
        PrintReportEntry(s, pages);

        // The same state is used again: fields not set here, such as the rates, the goals and
        // BeginBalance, carry over from the first cycle, and pages remembers that the report has
        // begun.
        s.CycleNumber = 2;
        e.CycleDate = "5/15/1988";
        s.CycleMonth = 5;
        s.DaysInCycle = 31;
        s.CycleStartPur = 327.53;
        s.CycleStartAdv = 206.94;
        s.CycleStartTotal = 534.47;
        s.SharePur = 327.53 / 534.47;
        s.ShareAdv = 206.94 / 534.47;
        s.CycleIntPur = 5.04;
        s.CycleIntAdv = 3.73;
        s.BalanceAfterInterest = 543.24;
        s.InsuranceCharge = 3.26;
        s.PaymentPur = 348.33;
        s.PaymentAdv = 210.67;
        s.PmtBalanceRatio = 100;
        // The payments equal each balance with its charges, 327.53 + 5.04 + 3.26 + 12.50 = 348.33
        // and 206.94 + 3.73 = 210.67, so nothing is left and this entry closes the report.
        e.BalancePur = 0;
        e.BalanceAdv = 0;
        s.IntTotPur = 13.97;
        s.IntTotAdv = 10.67;
        s.GrandTotInterest = 24.64;
        s.AvgInterestPerPmt = 12.32;
        s.InsuranceToDate = 9.36;
        s.RecurrentToDate = 25;
        s.TotalCharges = 59;
        s.PaymentsToDate = 1059;
        PrintReportEntry(s, pages);
    });
    ExpectSameBytes(headless::PrinterBytes(), Golden("verbose_both_balances.prn"));
}

// One paid-out cycle of a verbose report on the given items, for the
// alternatives of single lines. Balances of the engine copy are zero.
std::vector<std::string> OneFinalBlock(const double (&items)[12], bool monthly, double rateP, double rateA) {
    std::vector<std::string> lines;
    RunOperation({}, [&] {
        StartPrinting("Block", false);
        for (int i = 1; i <= 11; ++i) St.Set.Items[i] = items[i];
        EngineState s;
        ReportPages pages;
        s.Items.RatePur = rateP;
        s.Items.RateAdv = rateA;
        s.Items.AbsoluteInterest = items[9];
        s.Items.RecurrentCharge = items[11];
        s.Items.CycleDate = "4/15/1988";
        s.MonthlyRates = monthly;
        s.CycleNumber = 1;
        s.DaysInCycle = 30;
        s.CycleStartPur = items[1];
        s.CycleStartAdv = items[2];
        s.PaymentPur = items[1];
        s.PaymentAdv = items[2];
        // Set even when items has no insurance, so a test that expects no insurance line shows
        // that the item decides, not the amount.
        s.InsuranceCharge = 1.25;
        s.InsuranceToDate = items[10] > 0 ? 1.25 : 0;
        s.RecurrentToDate = items[11];
        PrintReportEntry(s, pages);
    });
    lines = Lines(headless::PrinterBytes());
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

TEST(PrintedReport, AlternativeLinesPutTheirAmountInTheSameColumns) {
    struct Case {
        const char* what;
        double items[12];
        std::vector<std::string> present;
        std::vector<std::string> absent;  // starts of lines that must not be printed
    } cases[] = {
        {"advances only, with insurance",
         {0, 0, 200, 0, 0, 0, 18, 0, 0, 0, 0.5, 0},
         {std::string(42, ' ') + "Credit Insurance....... +      1.25",
          "Int Advance  @ 1.500% ... +       0.00",
          "Balance Advance.......... +     200.00    Advance Payment  Fixed  -    200.00"},
         {"Balance Purchase", "Int Purchase", std::string(42, ' ') + "Recurrent"}},
        {"purchases only, with recurrent charges",
         {0, 300, 0, 0, 0, 0, 18, 0, 0, 0, 0, 7.5},
         {std::string(42, ' ') + "Recurrent Chrgs........ +      7.50",
          "Recurrent Charges To-Date >       7.50    Payments To-Date:    1 >       0.00",
          "Int Purchase @ 1.500% ... +       0.00"},
         {"Balance Advance", "Int Advance", "Credit Insurance To-Date"}},
        {"no insurance and no recurrent charges on purchases only",
         {0, 300, 0, 0, 0, 0, 18, 0, 0, 0, 0, 0},
         {std::string(42, ' ') + "Payments To-Date:    1 >       0.00", "Int Purchase @ 1.500% ... +       0.00"},
         {std::string(42, ' ') + "Credit", std::string(42, ' ') + "Recurrent", "Int Advance"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = OneFinalBlock(c.items, true, 0.015, 0.015);
        for (const auto& want : c.present) {
            EXPECT_TRUE(HasLine(lines, want)) << want;
            // A left-hand entry alone is 38 characters long; a longer line has a right-hand
            // amount, which must end in column 77 whatever its label.
            if (want.size() > 38) {  // a line with a right-hand amount
                EXPECT_EQ(want.size(), 77u) << want;
            }
        }
        // The rfind from position 0 can match only at the start of a line, so this forbids lines
        // that begin with the text, not those that hold it further on.
        for (const auto& start : c.absent)
            for (const auto& l : lines) EXPECT_NE(l.rfind(start, 0), 0u) << l;
    }
}

TEST(PrintedReport, DateLineShowsDaysWithDailyRatesAndAvgWithAveraging) {
    const double items[12] = {0, 300, 0, 100, 0, 0, 18, 0, 0, 0, 0, 0};
    auto daily = OneFinalBlock(items, false, 18.0 / 36525, 0);
    EXPECT_TRUE(HasLine(daily, "Date:   4/15/1988             Days in Cycle:  30.          Cycle Number: 1"));
    // DaysInCycle is 30 in both calls; with monthly rates the block prints "Avg." in its place.
    auto averaging = OneFinalBlock(items, true, 0.015, 0);
    EXPECT_TRUE(HasLine(averaging, "Date:   4/15/1988             Days in Cycle: Avg.          Cycle Number: 1"));
}

TEST(PrintedReport, HeaderRatesFollowTheAprsThatAreSet) {
    struct Case {
        // With both APRs set the heading shows their plain average, (18 + 24) / 2 = 21, and 21 /
        // 12 = 1.75 monthly. An APR of 0 is left out of the average: 0 and 21 give 21, not 10.5.
        double apr6, apr7;
        bool monthly;
        double ratePur, rateAdv;  // the engine's periodic rates
        const char* line2;
    } cases[] = {
        // Item 7 at 0: the advance balance takes the purchase rate, the header shows item 6 alone.
        {19.8, 0, true, 19.8 / 1200, 19.8 / 1200,
         " Beginning Balance:     1500.00     Interest @ 1.6500 monthly.   APR @ 19.80%"},
        {19.8, 0, false, 19.8 / 36525, 19.8 / 36525,
         " Beginning Balance:     1500.00     Interest @ 0.0542 daily.     APR @ 19.80%"},
        {0, 21, true, 0, 21.0 / 1200, " Beginning Balance:     1500.00     Interest @ 1.7500 monthly.   APR @ 21.00%"},
        {18, 24, true, 18.0 / 1200, 24.0 / 1200,
         " Beginning Balance:     1500.00     Interest @ 1.7500 monthly.   APR @ 21.00%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line2);
        // The balances are unequal on purpose of the check: weighted by 1000 and 500, the last
        // case would show 20 percent, not 21.
        const double items[12] = {0, 1000, 500, 100, 0, 0, c.apr6, c.apr7, 0, 0, 0, 0};
        auto lines = OneFinalBlock(items, c.monthly, c.ratePur, c.rateAdv);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2], c.line2);
    }
}

TEST(PrintedReport, TitleOfOneSpacePrintsThirtyOneSpaces) {
    RunOperation({}, [] {
        StartPrinting(" ", false);
        St.Set.Items[1] = 100;
        EngineState s;
        ReportPages pages;
        // Not 0, so this entry leaves the report open; the heading is all that is looked at.
        s.Items.BalancePur = 50;
        PrintReportEntry(s, pages);
    });
    auto lines = Lines(headless::PrinterBytes());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], " VANTRELL Report: " + std::string(31, ' ') + "     03/10/1988  Page : 1");
}

// Text from outside the layout (a typed title, a data file's date) reaches
// the printer with each control byte as a space: only the layout writes
// line ends and form feeds, so the report is the one printed from spaces.
TEST(PrintedReport, ControlBytesInTitlesAndDatesArePrintedAsSpaces) {
    for (bool terse : {false, true}) {
        SCOPED_TRACE(terse ? "terse" : "verbose");
        std::string dirty, clean;
        RunOperation({}, [&] {
            // The literal is cut after \x1b because the hex escape would swallow the c as a
            // further digit. With each control byte turned into a space, its ten characters become
            // the title of the second run.
            StartPrinting("A\x1b" "c\rB\n\x0c\x7f" "Z\x07", terse);
            St.Defaults.DefaultDate = "03/1\x1b/1988";
            PrintRun({1000, 12, 110, 3, 1988, "\x1b\r", 0});
        });
        dirty = headless::PrinterBytes();
        RunOperation({}, [&] {
            StartPrinting("A c B   Z ", terse);
            St.Defaults.DefaultDate = "03/1 /1988";
            PrintRun({1000, 12, 110, 3, 1988, "  ", 0});
        });
        clean = headless::PrinterBytes();
        ExpectSameBytes(dirty, clean);
        for (size_t i = 0; i < dirty.size(); ++i) {
            auto b = static_cast<unsigned char>(dirty[i]);
            // Equal streams could still both hold a stray control byte, hence this second check. A
            // CR passes only in front of LF; at the last byte, dirty[i + 1] is the string's
            // terminating zero, so the read is defined.
            ASSERT_TRUE((b >= 32 && b != 127) || b == '\n' || b == '\f' || (b == '\r' && dirty[i + 1] == '\n'))
                << "byte " << int(b) << " at " << i;
        }
    }
}

TEST(PrintedReport, TerseHeadingNamesThePercentageOrFixed) {
    struct Case {
        double percent;
        const char* heading;
    } cases[] = {
        {5, "                      Grand     (Combined)                 5.00%      Balance"},
        {12.5, "                      Grand     (Combined)                12.50%      Balance"},
        {0, "                      Grand     (Combined)                Fixed      Balance"},
    };
    for (const auto& c : cases) {
        RunOperation({}, [&] {
            StartPrinting("T", true);
            St.Set.Items[1] = 100;
            EngineState s;
            ReportPages pages;
            s.Items.PercentPayment = c.percent;
            s.Items.BalancePur = 50;
            PrintReportEntry(s, pages);
        });
        auto lines = Lines(headless::PrinterBytes());
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[4], "     Date    Cycle   Balance     Interest    SubTotal    Payment       New");
        EXPECT_EQ(lines[5], c.heading);
    }
}

TEST(PrintedReport, TargetLineClosesTheReportBeforeTheFormFeed) {
    struct Case {
        const char* what;
        uint8_t goalMode;
        double goal, targetInterest;
        bool exceeded;
        double pctOfBegin;
        const char* line;
    } cases[] = {
        {"no goal", 0, 0, 0, false, 0, "                        No Target For Max Interest"},
        {"target not reached", 1, 5, 50, false, 0,
         "              Target Interest @ 5.00 % of Beginning Balance = 50.00"},
        {"absolute interest only", 2, 0, 0, false, 0,
         "              Target Interest @ 0.00 % of Beginning Balance =  0.00"},
        {"target exceeded", 3, 2.5, 25, true, 3.12,
         "    Total Interest Paid is  3.12 % of Beginning Balance.   Goal was 2.50 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool terse : {false, true}) {
            RunOperation({}, [&] {
                StartPrinting("Goal", terse);
                St.Set.Items[1] = 1000;
                St.Set.Items[8] = c.goal;
                EngineState s;
                ReportPages pages;
                s.Items.TargetGoal = c.goal;
                s.GoalMode = c.goalMode;
                s.TargetInterest = c.targetInterest;
                s.TargetExceeded = c.exceeded;
                s.InterestPctOfBegin = c.pctOfBegin;
                // 1000 repaid plus 31.20 interest, which is the 3.12 percent of the exceeded case.
                // The state is set as if the run were over: the balances stay at 0, so this single
                // entry closes the report.
                s.PaymentsToDate = 1031.2;
                s.GrandTotInterest = 31.2;
                PrintReportEntry(s, pages);
            });
            auto lines = Lines(headless::PrinterBytes());
            EXPECT_EQ(lines.back(), std::string(c.line) + "\f");
            if (terse) {
                ASSERT_GE(lines.size(), 3u);
                EXPECT_EQ(lines[lines.size() - 3], "");
                EXPECT_EQ(lines[lines.size() - 2],
                          " Total Payments =    1031.20                     Total Interest =      31.20");
            } else {
                EXPECT_EQ(lines[lines.size() - 2].rfind("Sub Total", 0), 0u);
            }
        }
    }
}

// An entry of the given run; the new balance decides whether it is the last.
void Entry(EngineState& s, ReportPages& pages, int cycle, double newBalance) {
    s.CycleNumber = cycle;
    s.Items.BalancePur = newBalance;
    PrintReportEntry(s, pages);
}

TEST(PrintedReport, PayoutEndsTheReportAndSwitchesPrintingOff) {
    RunOperation({}, [] {
        StartPrinting("Once", false);
        St.PrintOnly = true;
        St.Set.Items[1] = 300;
        EngineState s;
        ReportPages pages;
        Entry(s, pages, 1, 200);
        EXPECT_TRUE(St.PrintOn);
        EXPECT_TRUE(pages.Started);
        Entry(s, pages, 2, 0);
        EXPECT_FALSE(St.PrintOn);
        EXPECT_FALSE(St.PrintOnly);
        EXPECT_FALSE(pages.Started);
        // A copy to compare with: the entry further down finds PrintOn false and must not add a
        // byte.
        std::string closed = headless::PrinterBytes();
        EXPECT_EQ(closed.back(), '\f');
        // A later run prints nothing until printing is switched on again.
        EngineState next;
        ReportPages nextPages;
        Entry(next, nextPages, 1, 0);
        EXPECT_EQ(headless::PrinterBytes(), closed);
    });
}

TEST(PrintedReport, NewRunBeginsANewReportAtPageOne) {
    RunOperation({}, [] {
        StartPrinting("Restart", false);
        St.Set.Items[1] = 3000;
        EngineState s;
        ReportPages pages;
        // Verbose pages hold four blocks, so the fifth entry opens page 2.
        for (int cycle = 1; cycle <= 5; ++cycle) Entry(s, pages, cycle, 3000 - 100 * cycle);
        EXPECT_EQ(pages.PageNumber, 2);
        // Marks where the restarted report begins in the one continuous stream.
        size_t before = headless::PrinterBytes().size();
        // R in the Interrupt Menu: the run driver begins a new report for the new run.
        pages.Started = false;
        Entry(s, pages, 1, 2900);
        std::string restart = headless::PrinterBytes().substr(before);
        auto lines = Lines(restart);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "");  // the old report is left without its closing
        EXPECT_EQ(lines[1].substr(lines[1].size() - 8), "Page : 1");
        EXPECT_EQ(restart.find('\f'), std::string::npos);
        EXPECT_EQ(pages.PageLineCount, 1);
        EXPECT_TRUE(St.PrintOn);
    });
}

TEST(PrintedReport, PrinterFailureSwitchesPrintingOffAndTheRunGoesOn) {
    headless::Options options;
    options.printerFailAtByte = 300;
    headless::Script keys;
    keys.Key(' ');  // closes the error box
    auto outcome = RunOperation(
        keys,
        [] {
            StartPrinting("Fails", false);
            St.PrintOnly = true;
            St.Set.Items[1] = 3000;
            EngineState s;
            ReportPages pages;
            Entry(s, pages, 1, 2900);
            EXPECT_FALSE(St.PrintOn);
            EXPECT_FALSE(St.PrintOnly);
            Entry(s, pages, 2, 2800);
            Entry(s, pages, 3, 0);
        },
        options);
    // One key is enough for three entries: with PrintOn off the later two do not reach the
    // printer, so no second error box asks for a key.
    EXPECT_FALSE(outcome.scriptEnded);
    EXPECT_EQ(headless::PrinterBytes().size(), 300u);
}

TEST(PrintedReport, AccountErrorEndsTheReportWithTheAbortLine) {
    headless::Script keys;
    keys.Key(' ');
    RunOperation(keys, [] {
        StartPrinting("Aborted", false);
        St.PrintOnly = true;
        St.Set.Items[1] = 3000;
        EngineState s;
        ReportPages pages;
        // The balance stays above 0, so the report is still open when the error comes.
        Entry(s, pages, 1, 2999.5);
        AccountErrorDisplay();
        EXPECT_FALSE(St.PrintOn);
        EXPECT_FALSE(St.PrintOnly);
    });
    std::string bytes = headless::PrinterBytes();
    // The abort text has a CR LF after its form feed, unlike a paid-out report, which ends on the
    // form feed itself.
    const std::string tail = std::string(77, '~') + "\r\n\r\nPrint Job Abort: Error in account performance.\r\n\f\r\n";
    // Without this check a short stream would make the subtraction below wrap around, and substr
    // would throw.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

}  // namespace
