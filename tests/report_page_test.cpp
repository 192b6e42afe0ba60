// The screen report page of a cycle, as the run driver shows it.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "console/console_kit.h"
#include "console/items.h"
#include "console/state.h"
#include "engine/engine.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/reports/report_page.h"
#include "tests/harness.h"

namespace {

using headless::Script;
using headless::Text;
using testing_support::RunOperation;
using testing_support::Row;

// Clears the items from 1 to kItemCount before setting the listed ones, so an item a test leaves
// out is 0. The begin date is fixed because the expected ending dates follow from it: one cycle
// with the default due day ends on 4/10/1988.
void Items(std::initializer_list<std::pair<int, double>> items, int dueDay = AveragingDay) {
    for (int i = 1; i <= kItemCount; ++i) St.Set.Items[i] = 0;
    for (const auto& [item, value] : items) St.Set.Items[item] = value;
    St.Set.DueDay = static_cast<int16_t>(dueDay);
    St.Set.BeginDate = "03/10/1988";
}

// Runs `cycles` cycles from the item set on a screen cleared as the run
// banner clears it, showing each as Page Mode does: the frame first, then
// the values. `setup` sets the items.
EngineState ShowCycles(int cycles, const std::function<void()>& setup) {
    EngineState s;
    RunOperation(Script(), [&] {
        setup();
        St.StartNewRun = true;
        St.RunMode = 'P';
        SetColours(Blue, Cyan);
        plat::ClrScr();
        for (int i = 0; i < cycles; ++i) {
            // The first step gets true and resets the flag in St at the same time, so the later
            // steps carry on the run held in `s` instead of starting another.
            EngineStep(s, St.Set, std::exchange(St.StartNewRun, false));
            // PageShown picks the drawing call. A test with one cycle sees only what
            // ShowReportFrame draws, which includes the first values.
            if (St.PageShown)
                ShowReportValues(s);
            else
                ShowReportFrame(s);
        }
    });
    return s;
}

void ExpectRows(int first, std::initializer_list<const char*> rows) {
    int row = first;
    for (const char* expected : rows) {
        EXPECT_EQ(Row(row), expected) << "row " << row;
        ++row;
    }
}

// The figures follow by hand: 18 % a year is 1.5 % a cycle, so 1000.00 bears 15.00 and the sum is
// 1015.00. The payment of 100.00 leaves 915.00, and 100 / 1015 gives the ratio 9.85 %. With the
// averaging due day the Days/Cycle line stays blank, as does row 9 without advances.
TEST(ReportPage, PurchasesOnlyWithAFixedPaymentAndAveraging) {
    ShowCycles(1, [] { Items({{1, 1000}, {3, 100}, {6, 18}}); });
    ExpectRows(2, {
        " Ending:  4/10/1988     Beginning Balance:    1000.00        Term =    1000.00",
        "",
        "",
        "  Overview Data:                                 Calculation Data:",
        "  Payment to Balance Ratio  >       9.85%        Balance Purchase +    1000.00",
        "  Grand Tot Interest------- >      15.00",
        "  Int Tot Pur  @ 18.00% APR >      15.00         Pur Int @1.5000% +      15.00",
        "",
        "  Avg Interest Charge / Pmt >      15.00         Sum..............=    1015.00",
        "",
        "",
        "",
        "",
        "",
        "  Starting Purchase Payment >     100.00         Pmt Pur  Fixed ..-     100.00",
        "",
        "  Total Charges on Account- >      15.00         New Balance......=     915.00",
        "",
        "  Payments To-Date-#   1 -- >     100.00         No Target For Max Interest",
        "",
        "",
    });
    EXPECT_TRUE(St.PageShown);
    // Header texts and values black on cyan, labels blue on cyan.
    struct Cell {
        int col, row, fg;
    } cells[] = {{2, 2, Black}, {9, 2, Black}, {69, 2, Black}, {3, 6, Blue},  {35, 6, Black},
                 {3, 8, Blue},  {18, 8, Black}, {23, 8, Blue},  {59, 8, Black}, {65, 8, Blue},
                 {50, 16, Blue}, {59, 16, Black}, {69, 18, Black}, {3, 20, Blue}, {21, 20, Black},
                 {50, 20, Black}};
    for (const auto& c : cells) {
        EXPECT_EQ(headless::Fg(c.col, c.row), c.fg) << c.col << "," << c.row;
        EXPECT_EQ(headless::Bg(c.col, c.row), Cyan) << c.col << "," << c.row;
    }
}

// The second cycle adds up as 580.02 + 365.96 + 8.93 + 5.63 = 960.54. Insurance at 0.6 % of that
// is 5.76; the 25.00 charge and payments of 58.00 and 36.60 then give 896.70. The to-date charges
// cover both cycles: 29.45 + 11.85 + 50.00 = 91.30. The goal is 1 % of 1000.00, so 29.45 of
// interest exceeds it by 19.45.
TEST(ReportPage, BothBalancesDailyRatesChargesTargetAndRecordTitle) {
    ShowCycles(2, [] {
        Items({{1, 600}, {2, 400}, {4, 10}, {6, 18}, {8, 1}, {10, 0.6}, {11, 25}}, 15);
        St.FileLoaded = true;
        St.Set.RecordTitle = "Rec # 3";
    });
    ExpectRows(2, {
        " Ending:  5/15/1988     Beginning Balance:    1000.00        Term =     945.98",
        " Days/Cycle:     31               Ref: Rec # 3",
        "",
        "  Overview Data:                                 Calculation Data:",
        "  Payment to Balance Ratio  >       9.54%        Balance Purchase +     580.02",
        "  Grand Tot Interest------- >      29.45         Balance Advance  +     365.96",
        "  Int Tot Pur  @ 18.00% APR >      17.86         Pur Int @0.0493% +       8.93",
        "  Int Tot Adv  @ 18.00% APR >      11.59         Adv Int @0.0493% +       5.63",
        "  Avg Interest Charge / Pmt >      14.72         Sum..............=     960.54",
        "",
        "  Credit Insurance  To-Date >      11.85         Credit Insurance +       5.76",
        "",
        "  Recurrent Charges To-Date >      50.00         Recurrent Chrgs. +      25.00",
        "",
        "  Starting Purchase Payment >      60.00         Pmt Pur  0.613%..-      58.00",
        "  Starting Advance  Payment >      40.00         Pmt Adv  0.387%..-      36.60",
        "  Total Charges on Account- >      91.30         New Balance......=     896.70",
        "",
        "  Payments To-Date-#   2 -- >     194.60         Pmts Exceed Goal $      19.45",
        "",
        "    Total Interest Paid is   2.94% of Beginning Balance.   Goal was   1.00%",
    });
    EXPECT_EQ(headless::Fg(50, 20), Red);
    EXPECT_EQ(headless::Fg(5, 22), Red);
    EXPECT_EQ(headless::Bg(5, 22), Cyan);
}

TEST(ReportPage, AdvancesOnlyLeaveThePurchaseLinesEmpty) {
    ShowCycles(1, [] { Items({{2, 1000}, {3, 100}, {7, 24}}); });
    // Rows 8 and 16 hold the purchase interest and payment when there is a purchase balance. All
    // 80 columns are compared, so a leftover label would show; the advance lines keep their own
    // rows and do not move up.
    for (int row : {8, 16}) EXPECT_EQ(Text(1, row, 80), std::string(80, ' ')) << row;
    EXPECT_EQ(Row(6), "  Payment to Balance Ratio  >       9.80%");
    EXPECT_EQ(Row(7), "  Grand Tot Interest------- >      20.00         Balance Advance  +    1000.00");
    EXPECT_EQ(Row(9), "  Int Tot Adv  @ 24.00% APR >      20.00         Adv Int @2.0000% +      20.00");
    EXPECT_EQ(Row(17), "  Starting Advance  Payment > " "    100.00         Pmt Adv  Fixed ..-     100.00");
}

TEST(ReportPage, PaymentMarksShowTheShareOrTheMinimum) {
    // 2 % of each balance: 12.00 on purchases, 8.00 raised to 10 on advances.
    ShowCycles(1, [] { Items({{1, 600}, {2, 400}, {4, 2}}); });
    // 600 of the 1000 owed is the share 0.600 in the first mark. The advances would have 0.400,
    // but a payment raised to the minimum shows `@ Min` in its place.
    EXPECT_EQ(Text(50, 16, 29), "Pmt Pur  0.600%..-      12.00");
    EXPECT_EQ(Text(50, 17, 29), "Pmt Adv  @ Min ..-      10.00");
}

TEST(ReportPage, TargetLineCases) {
    // Item 8 is the goal in per cent of the beginning balance, item 9 the absolute interest. One
    // cycle bears 15.00, below the goals of 500.00 and 50.00, so no case gets the exceeded line.
    // With both set, the goal takes row 20 and the absolute figure still appears on row 4.
    struct Case {
        const char* name;
        double target, absolute;
        const char* line;
        int fg;
    } cases[] = {
        {"no goal", 0, 0, "No Target For Max Interest", Black},
        {"absolute only", 0, 5000, "Reliant on Absolute Interest.", Red},
        {"goal not yet reached", 50, 0, "Int @ 50.0% of B.Bal = 500.00", Red},
        {"goal and absolute", 5, 5000, "Int @ 5.0% of B.Bal = 50.00", Red},
    };
    for (const auto& c : cases) {
        ShowCycles(1, [&] { Items({{1, 1000}, {3, 100}, {6, 18}, {8, c.target}, {9, c.absolute}}); });
        // Index 49 of the string is column 50. substr throws when the row is shorter than that, so
        // a missing target line fails the test as well.
        EXPECT_EQ(Row(20).substr(49), c.line) << c.name;
        EXPECT_EQ(headless::Fg(50, 20), c.fg) << c.name;
        EXPECT_EQ(Row(22), "") << c.name;
        EXPECT_EQ(Row(4), c.absolute > 0 ? "                        Absolute Interest:    5000.00" : "") << c.name;
    }
}

TEST(ReportPage, ALongTargetLineStaysOnItsRow) {
    // A goal of 100 % of a balance near a million: the line is 33 characters
    // long, too long for columns 50-78, and must not wrap onto row 21.
    EngineState s;
    bool exceeded = false;
    std::string before;
    RunOperation(Script(), [&] {
        // 100 % a year puts about 83333 of interest on the first cycle, and 85000 hardly reduces
        // the balance, so the interest paid passes the goal after about a dozen cycles, well
        // inside the loop's 200.
        Items({{1, 999999.99}, {3, 85000}, {6, 100}, {8, 100}});
        St.StartNewRun = true;
        St.RunMode = 'P';
        SetColours(Blue, Cyan);
        plat::ClrScr();
        for (int i = 0; i < 200 && !exceeded; ++i) {
            EngineStep(s, St.Set, std::exchange(St.StartNewRun, false));
            if (St.PageShown)
                ShowReportValues(s);
            else
                ShowReportFrame(s);
            if (i == 0) before = Row(20);
            exceeded = s.TargetExceeded;
        }
    });
    // Index 41 is column 42, so the four blanks put the text in columns 46 to 78: it grows to the
    // left and keeps its right edge.
    EXPECT_EQ(before.substr(41), "    Int @ 100.0% of B.Bal = 999999.99");
    EXPECT_EQ(Row(21), "");
    // The loop stops at the cycle that passes the goal, so the screen holds that cycle's page. The
    // check below starts at column 42 to prove that the long line's start in columns 46 to 49 was
    // blanked.
    ASSERT_TRUE(exceeded);
    // Once the goal is passed the shorter line stands at column 50 again.
    EXPECT_EQ(Text(42, 20, 27), "        Pmts Exceed Goal $ ");
}

TEST(ReportPage, RecordReferenceOnlyWithAFileLoaded) {
    ShowCycles(1, [] { Items({{1, 1000}, {3, 100}}); });
    EXPECT_EQ(Row(3), "");
    ShowCycles(1, [] {
        Items({{1, 1000}, {3, 100}});
        St.FileLoaded = true;
        St.Set.RecordTitle = "ABCDEFGHIJ";
    });
    // "Ref: " and ten characters, centred on column 41.
    EXPECT_EQ(Text(34, 3, 16), "Ref: ABCDEFGHIJ ");
    EXPECT_EQ(Text(33, 3, 1), " ");
}

TEST(ReportPage, MonochromeIsLightGreyOnBlackAtTheSamePlaces) {
    ShowCycles(2, [] {
        Items({{1, 600}, {2, 400}, {4, 10}, {6, 18}, {8, 1}, {10, 0.6}, {11, 25}}, 15);
        // ColourMode is off before ShowCycles sets its colours and clears the screen, so the blank
        // cells must be grey on black too, not just the text.
        St.ColourMode = false;
    });
    EXPECT_EQ(Row(20), "  Payments To-Date-#   2 -- >     194.60         Pmts Exceed Goal $      19.45");
    for (int row = 1; row <= plat::kRows; ++row)
        for (int col = 1; col <= plat::kCols; ++col)
            ASSERT_EQ(plat::CellAt(col, row).attr, plat::Attr(LightGrey, Black)) << col << "," << row;
}

TEST(ReportPage, WideValuesRunOnToTheRight) {
    EngineState s;
    RunOperation(Script(), [&] {
        Items({{1, 1000}, {3, 100}});
        St.StartNewRun = true;
        EngineStep(s, St.Set, std::exchange(St.StartNewRun, false));
        ShowReportFrame(s);
        // The frame is drawn with ordinary values before the state is overwritten. Seven digits in
        // the four-column cycle field cover the `--` of the label but not its `>`, and an amount
        // of 11 characters in the ten-column field ends in column 79 instead of 78.
        s.CycleNumber = 1234567;
        s.BalanceAfterInterest = 12345678.9;
        ShowReportValues(s);
    });
    EXPECT_EQ(Text(3, 20, 38), "Payments To-Date-#1234567 > " "    100.00");
    EXPECT_EQ(Text(50, 10, 30), "Sum..............= 12345678.90");
}

}  // namespace
