// The date entry of item 13, the payment assist of items 3 and 4, and the
// two error displays of a calculation.
#include <gtest/gtest.h>

#include <cmath>

#include "console/console_kit.h"
#include "console/items.h"
#include "screens/editor/item_editor.h"
#include "screens/frame/error_displays.h"
#include "screens/frame/main_screen.h"
#include "tests/harness.h"

namespace {

using headless::Fg;
using headless::Text;
using testing_support::FindSnapshot;
using testing_support::Posted;
using testing_support::RunOperation;
using testing_support::RunProgram;
using testing_support::ToMainScreen;
using testing_support::Typed;

// The keys stop right after item 13 is chosen, so the checks read the screen while the program
// still waits for the first digit. Text takes a column, a row and a width, columns and rows
// counted from 1.
TEST(UsersDate, PanelAndFormat) {
    RunProgram(Typed("13"));
    EXPECT_EQ(Text(4, 20, 11), "»UsersDate«");
    EXPECT_EQ(Text(4, 22, 74), "Please enter a date by the format shown in the \"msgs\" box.                ");
    EXPECT_EQ(Text(4, 23, 74), "       January as 01..., the 5th as ...05..., the year 20 as ...0020 .    ");
    EXPECT_EQ(Text(69, 6, 10), "MM/DD/YYYY");
    EXPECT_EQ(Fg(69, 6), LightGrey);
    EXPECT_EQ(Text(52, 6, 4), " 13 ");
}

// Each case types eight digits as month, day and year after item 13. An accepted date is stored
// with month and day padded by blanks to two places and the year to four, so 01050020 becomes " 1/
// 5/  20".
TEST(UsersDate, DatesAndTheirMessages) {
    struct Case {
        const char* digits;
        std::vector<const char*> msgs;
        const char* stored;  // "" when the date stays as it was
    } cases[] = {
        {"02291988", {"Too  Large", "Day is Bad"}, ""},
        {"02281988", {}, " 2/28/1988"},
        {"13011988", {"Too  Large", "Month  Bad"}, ""},
        {"00101988", {"Too  Small", "Month  Bad"}, ""},
        {"04311988", {"Too  Large", "Day is Bad"}, ""},
        {"12311999", {}, "12/31/1999"},
        {"01050020", {}, " 1/ 5/  20"},
        {"11300000", {}, "11/30/   0"},
    };
    for (const auto& c : cases) {
        RunProgram(Typed(std::string("13") + c.digits));
        for (const char* m : c.msgs) EXPECT_TRUE(Posted(m)) << c.digits << " " << m;
        // 03/10/1988 is the date the program starts with. A refused entry must leave it both in
        // the settings and on the item's line, so one expected text serves both checks below.
        std::string expect = *c.stored ? c.stored : "03/10/1988";
        EXPECT_EQ(St.Set.BeginDate.Str(), expect) << c.digits;
        EXPECT_EQ(Text(37, 19, 10), expect) << c.digits;
        // After an accepted date the place of the panel's title shows the plain frame line again.
        // Refused dates are not checked for this.
        if (*c.stored) {
            EXPECT_EQ(Text(4, 20, 11), "═══════════") << "panel cleared after " << c.digits;
        }
    }
}

// Three digits have been typed after the item number. The slash comes in by itself once the month
// is complete, so 0, 2, 1 read as "02/1 ".
TEST(UsersDate, TypedDateStandsInTheEntryBox) {
    RunProgram(Typed("13021"));
    EXPECT_EQ(Text(58, 6, 5), "02/1 ");
}

// The x drops the two digits already typed and the entry begins again. The format hint beside the
// box has to stay.
TEST(UsersDate, ALetterRestartsWithAnEmptyEntry) {
    RunProgram(Typed("1301x"));
    EXPECT_TRUE(Posted("Re-Started"));
    EXPECT_EQ(Text(58, 6, 10), "          ");
    EXPECT_EQ(Text(69, 6, 10), "MM/DD/YYYY");
    // Esc on the main screen is no way out either.
    headless::Script s = Typed("130");
    s.Esc();
    RunProgram(s);
    EXPECT_TRUE(Posted("Re-Started"));
}

// In the key strings | is Enter. Item 1 needs one after its number, since 13 also begins with 1,
// while 6 is taken at once: 612| puts 12 into item 6. At 1 % a month, 1000 over 12 months costs
// 1000 * 0.01 / (1 - 1.01^-12) = 88.8488. The item keeps the full figure and the screen rounds it
// to 88.85.
TEST(PaymentAssist, FixedPaymentOverTwelveMonths) {
    RunProgram(Typed("1|1000|612|3a|12|"));
    EXPECT_NEAR(St.Set.Items[3], 88.8488, 1e-4);
    EXPECT_EQ(Text(37, 7, 10), "     88.85");
    // A fixed payment excludes the percentage method, so both of that method's items must be zero.
    EXPECT_EQ(St.Set.Items[4], 0);
    EXPECT_EQ(St.Set.Items[5], 0);
    EXPECT_EQ(Text(8, 7, 29), "Fixed Payments ........(A): $");
    EXPECT_EQ(Fg(8, 7), Black);
}

// The same 88.8488 is now expressed as a percentage of the balance of 1000, 8.8849, and shown as
// 8.88. Item 5 gets 71.08, which equals four fifths of the payment, and the fixed payment is set
// to zero. The capital A works like the small one.
TEST(PaymentAssist, PercentageOverTwelveMonths) {
    RunProgram(Typed("1|1000|612|4A|12|"));
    EXPECT_NEAR(St.Set.Items[4], 8.8849, 1e-4);
    EXPECT_NEAR(St.Set.Items[5], 71.08, 1e-2);
    EXPECT_EQ(St.Set.Items[3], 0);
    EXPECT_EQ(Text(37, 8, 10), "      8.88");
    EXPECT_EQ(Text(37, 9, 10), "     71.08");
}

// The script ends at the question for the months, so the prompt is still standing over the item's
// label. The light green tells it from the label, which is black.
TEST(PaymentAssist, PromptCoversTheLabel) {
    RunProgram(Typed("3a|"));
    EXPECT_EQ(Text(8, 7, 39), "Pmt Calc: How many months :            ");
    EXPECT_EQ(Fg(8, 7), LightGreen);
    RunProgram(Typed("4a|"));
    EXPECT_EQ(Text(8, 8, 27), "Est PrCt: How many months :");
}

TEST(PaymentAssist, TwoRatesAverage) {
    // 1000 at the mean of 18 and 24, 21 %, over 12 months.
    RunProgram(Typed("1|1000|618|724|3a|12|"));
    // A yearly percentage divided by 1200 is the monthly rate as a fraction, here 0.0175. The
    // payment formula then gives about 93.11.
    double r = 21.0 / 1200;
    double expected = 1000 * r / (1 - 1 / std::pow(1 + r, 12));
    EXPECT_NEAR(St.Set.Items[3], expected, 1e-9);
}

// Counts from 1 to 2400 are accepted. A number just outside that range is wiped and asked for
// again, without an error panel and without touching the payment of 20 that the program starts
// with.
TEST(PaymentAssist, MonthCounts) {
    RunProgram(Typed("3a|2400|"));
    EXPECT_GT(St.Set.Items[3], 0);
    EXPECT_EQ(Text(8, 7, 29), "Fixed Payments ........(A): $");

    RunProgram(Typed("3a|2401|"));
    EXPECT_EQ(Text(40, 7, 4), "    ");  // erased, asked again
    EXPECT_EQ(St.Set.Items[3], 20);
    RunProgram(Typed("3a|0|"));
    EXPECT_EQ(Text(40, 7, 4), "    ");
    // Two refusals in a row still leave the prompt usable. The third line has leading blanks and
    // trailing words and is read as 12.
    RunProgram(Typed("3a|0|2401|  12 and more|"));
    // No balance or rate was typed, so the figure comes from the starting values, 500 at 19.8 %.
    EXPECT_NEAR(St.Set.Items[3], 500 * (19.8 / 1200) / (1 - 1 / std::pow(1 + 19.8 / 1200, 12)), 1e-9);
    RunProgram(Typed("3a||||12|"));  // empty lines do not end the reading
    EXPECT_NE(St.Set.Items[3], 20);
}

// Text that is no number ends the assist with the error panel, unlike 2401 or 0, which are asked
// for again. 99999 also goes to the panel, although it is a number.
TEST(PaymentAssist, NonNumberGivesTheArgumentErrorAndChangesNothing) {
    RunProgram(Typed("3a|abc|"));
    EXPECT_EQ(Text(4, 20, 12), "»VtlErrRprt«");
    EXPECT_EQ(Text(5, 22, 69), "Non-Number(s), a number > 2400, or a number < 1  entered as argument.");
    EXPECT_EQ(St.Set.Items[3], 20);
    RunProgram(Typed("3a|abc| "));  // the key closes the box; the label is restored
    EXPECT_EQ(Text(8, 7, 29), "Fixed Payments ........(A): $");
    EXPECT_EQ(St.Set.Items[3], 20);
    EXPECT_EQ(St.Set.Items[4], 0);
    RunProgram(Typed("3a|99999|"));  // more than a count can hold
    EXPECT_EQ(Text(4, 20, 12), "»VtlErrRprt«");
}

TEST(PaymentAssist, ItemsBeyondTheEditorsLimitsAreNotWorkedFrom) {
    // Values only a data file can hold: the assist refuses them and changes nothing.
    struct Case {
        int item;
        double value;
        const char* msg;
    } cases[] = {{6, -1200, "Too  Small"}, {7, 250, "Too  Large"}, {1, 5e12, "Too  Large"}, {2, -3, "Too  Small"}};
    for (const auto& c : cases) {
        headless::Script s;
        s.Keys("3a").Enter().Keys("12").Enter();
        int item = c.item;
        double value = c.value;
        // The bad value goes in after InitDefaults, which would otherwise overwrite it, and before
        // the screen is drawn and the editor reads the keys.
        RunOperation(s, [&] {
            InitDefaults();
            St.Set.Items[item] = value;
            DrawMainScreen();
            ItemEditor(EditorRole::MainScreen);
        });
        EXPECT_TRUE(Posted(c.msg)) << c.item;
        EXPECT_EQ(St.Set.Items[3], 20) << c.item;
        EXPECT_EQ(St.Set.Items[4], 0) << c.item;
    }
}

// The prompt and a long answer reach past the end of the item's own text, so the checks include
// the cells behind the amount.
TEST(PaymentAssist, ALongCountLeavesNothingBehindOnTheItemLine) {
    RunProgram(Typed("4a|12345678| "));  // refused as too large a count, box closed
    EXPECT_EQ(Text(4, 8, 45), "4 > Percentage Payments ...(A): %      0.00  ");
    // A blank cell can still carry the prompt's colour, which the text check above can't show.
    EXPECT_EQ(headless::Bg(47, 8), LightGrey);
    // The field takes seven characters: the count read here is 12.
    RunProgram(Typed("3a|  00012345|"));
    double r = 19.8 / 1200;
    EXPECT_NEAR(St.Set.Items[3], 500 * r / (1 - 1 / std::pow(1 + r, 12)), 1e-9);
    EXPECT_EQ(Text(47, 7, 2), "  ");
}

// Both refusals come before any question for the months: the scripts hold no count. In the second,
// 60| sets item 6 to a rate of 0.
TEST(PaymentAssist, ZeroBalanceAndZeroInterest) {
    RunProgram(Typed("1|0|3a|"));
    EXPECT_TRUE(Posted("Balance= 0"));
    RunProgram(Typed("60|3a|"));
    EXPECT_TRUE(Posted("Interest=0"));
    EXPECT_EQ(St.Set.Items[3], 20);
}

TEST(ErrorDisplays, AccountErrorDisplayRows) {
    RunOperation({}, [] { AccountErrorDisplay(); });
    EXPECT_TRUE(St.AccountError);
    struct Row {
        int col, row;
        const char* text;
    } rows[] = {
        {2, 1, "╔══"},
        {2, 2, "║ Vantrell             ≡ Account Error Reporting Display ≡       Version 3.0 ║"},
        {2, 3, "╚══"},
        {9, 5, "The balance(s) after payments are less than  one dollar smaller,"},
        {17, 7, "or are greater, than they were before the payments."},
        {8, 10, "This performance will not reduce the debt any further within the"},
        {5, 11, "next several billing cycles and may  increase under various conditions."},
        {31, 14, "Possible Causes : "},
        {23, 16, "1...Fixed Payments are too low."},
        {23, 17, "2...Recurrent Charges are too high."},
        {23, 18, "3...Percentage Payments too low."},
        {23, 19, "4...Interest Rate(s) incorrect."},
        {23, 20, "5...Error in entering Credit Insurance."},
        {23, 21, "6...General error in data entry."},
        {27, 24, "Press any key to Continue."},
    };
    for (const auto& r : rows) {
        // The comparison cuts by bytes, not columns: a frame character takes several bytes in
        // UTF-8, and the expected text is measured the same way.
        std::string got = Text(r.col, r.row, 80);
        EXPECT_EQ(got.substr(0, std::string(r.text).size()), r.text) << r.row;
    }
    EXPECT_EQ(Text(79, 1, 1), "╗");
    EXPECT_EQ(Fg(4, 2), LightCyan);
    EXPECT_EQ(Fg(9, 5), Black);
    EXPECT_EQ(headless::Bg(9, 5), Cyan);
    EXPECT_EQ(Fg(1, 25), Yellow);  // the screen was cleared yellow on cyan
    EXPECT_EQ(headless::CursorCol(), 39);
    EXPECT_EQ(headless::CursorRow(), 25);
    EXPECT_TRUE(headless::PrinterBytes().empty());
}

// The abort note ends with a form feed, so the broken report leaves the printer. Both print flags
// must be off afterwards.
TEST(ErrorDisplays, AccountErrorAbortsAPrintedReport) {
    RunOperation({}, [] {
        St.PrintOn = true;
        St.PrintOnly = true;
        AccountErrorDisplay();
    });
    EXPECT_EQ(headless::PrinterBytes(), "\r\nPrint Job Abort: Error in account performance.\r\n\f\r\n");
    EXPECT_FALSE(St.PrintOn);
    EXPECT_FALSE(St.PrintOnly);
}

TEST(ErrorDisplays, TheKeyThatClosesTheAccountErrorIsNoCommand) {
    headless::Script s;
    s.Key('q');
    RunOperation(s, [] {
        InitDefaults();
        // 77 differs from the starting 500, so a reset caused by the q would show.
        St.Set.Items[1] = 77;
        AccountErrorDisplay();
        DrawMainScreen();
        ItemEditor(EditorRole::MainScreen);
    });
    EXPECT_EQ(St.Set.Items[1], 77);  // a Queue would have restored 500
    EXPECT_EQ(Text(52, 6, 1), "»");
}

// Codes 160 and 161 have their own texts, and another code such as 12 is shown by its number. Each
// text is centred: 47 characters from column 16 and 69 from column 5 both have their middle at
// 39.5.
TEST(ErrorDisplays, CalcArgumentErrorCodes) {
    struct Case {
        int code;
        const char* text;
        int col;
    } cases[] = {
        {160, "Calculations entered into with Zero Balance(s).", 16},
        {161, "Non-Number(s), a number > 2400, or a number < 1  entered as argument.", 5},
        {12, "I/O Error Unknown, Error # 12", 25},
    };
    for (const auto& c : cases) {
        int code = c.code;
        headless::Script s;
        s.Key('x');
        RunOperation(s, [&] { CalcArgumentError(code); });
        EXPECT_EQ(Text(c.col, 22, static_cast<int>(std::string(c.text).size())), c.text) << c.code;
        EXPECT_EQ(Text(4, 20, 12), "»VtlErrRprt«");
        EXPECT_EQ(Text(4, 24, 74), std::string(55, ' ') + "Any Key to Continue");
        EXPECT_EQ(headless::RowText(25), " ╚════════════════════════════════════════════════════════════════════════════╝ ");
        // The x that closed the panel is replaced by a blank, so it can't be taken for a command
        // later.
        EXPECT_EQ(St.LastKey, ' ');
        EXPECT_EQ(headless::Tones().front().hz, 120);
        EXPECT_TRUE(headless::ScriptConsumed());
    }
    // Code 0 means no error: no tone sounds and no panel is drawn.
    RunOperation({}, [] { CalcArgumentError(0); });
    EXPECT_TRUE(headless::Tones().empty());
    EXPECT_EQ(Text(4, 20, 12), "            ");
}

}  // namespace
