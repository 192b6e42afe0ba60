// The title screen, the main screen after start-up, the sign-off.
#include <gtest/gtest.h>

#include "console/console_kit.h"
#include "console/items.h"
#include "screens/frame/main_screen.h"
#include "tests/harness.h"

namespace {

using headless::Fg;
using headless::Bg;
using headless::Blink;
using headless::RowText;
using headless::Text;
using testing_support::RunOperation;
using testing_support::RunProgram;
using testing_support::ToMainScreen;

// Compares whole screens, selected cells and their colours with what the program draws on the
// title screen, the main screen and the sign-off. Runs of the full program reach a screen through
// scripted keys, while tests of special forms fill St and call a drawing function directly. This
// table is the main screen as it first appears with the default items, no file and printing off.
// Later tests reuse single rows of it, so a change to one row here affects the redraw and sign-off
// tests too.
const char* const kMainScreen[25] = {
    " ╔════════════════════════════════════════════════════════════════════════════╗ ",
    " ║ Vantrell             ≡                              ≡          Version 3.0 ║ ",
    " ╠═══════════════════════════════════════════════╦════════════════════════════╣ ",
    " ║ 1 > Balance Purchases ........: $    500.00   ╠═»         Editor         «═╣ ",
    " ║ 2 > Balance Advances .........: $      0.00   ╟─item┬───entry───╥───msgs───╢ ",
    " ║                                               ║ »   │           ║          ║ ",
    " ╨ 3 > Fixed  Payments .......(A): $     20.00   ╠═════╧═══════════╩══════════╣ ",
    " i 4 > Percentage Payments ...(A): %      0.00   ║  °∙·  Editor Options  ·∙°  ║ ",
    " t 5 > Smallest Percent Payment .: $      0.00   ║                            ║ ",
    " e                                               ║ `U' UnDo  Last to Current  ║ ",
    " m 6 > A.P.R. for Purchases .....: %     19.80   ║ `Q' Queue Restore Defaults ║ ",
    " s 7 > A.P.R. for Advances ......: %      0.00   ║ `G' Go.      Edit Complete ║ ",
    " ╥ 8 > Interest Target Goal .....: %      0.00   ║  DeSelect =  Empty <Enter> ║ ",
    " ║ 9 > Interest as Absolute .....: $      0.00   ╠════════════════════════════╣ ",
    " ║                                               ║  °∙· Auxiliary Option ·∙°  ║ ",
    " ║ 10> Card Insurance ... ¢/$100 :        0.00¢  ║  `H'...  Help Commentary   ║ ",
    " ║ 11> Recurrent Charges as Avg..: $      0.00   ║  `F'...  File Manager      ║ ",
    " ║ 12> Day Payment Due (1-28 / A):           1   ║  `P'...  Printed Reports   ║ ",
    " ║ 13> Beginning Calendar Date ..:  03/10/1988   ║  `W'...  Mervane & Co.     ║ ",
    " ╠═» General «═══════════════════════════════════╩════════»12:00:00am«════════╣ ",
    " ║ Press `H' anytime for Help.  Items `3' & `4' are exclusive of each other.  ║ ",
    " ║ Select any number and it will appear @ the flashing cursor to confrim your ║ ",
    " ║ choice.   Another cursor will appear and then you may enter data or select ║ ",
    " ║ an Editor Option, if appropriate.      `Q' Queue  or  `G' Go  at any time. ║ ",
    " ╚══════════════════════════════════════════════════╕°∙· Escape to Quit ·∙°╒══╝ ",
};

// Screen rows count from 1 and the table from 0. A mismatch does not stop the loop, so one run
// reports all the rows that differ.
void ExpectScreen(const char* const expected[25]) {
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowText(row), expected[row - 1]) << "row " << row;
}

TEST(MainScreen, StartUpDrawsEveryRowAtItsColumns) {
    auto out = RunProgram(ToMainScreen());
    EXPECT_TRUE(out.scriptEnded);
    ExpectScreen(kMainScreen);
}

TEST(MainScreen, StartUpColours) {
    // One run serves all the cases below, since they only read cells of the screen it leaves
    // behind.
    RunProgram(ToMainScreen());
    struct Case {
        int col, row, fg, bg;
        bool blink;
        const char* what;
    } cases[] = {
        {2, 1, Red, Black, false, "top frame"},
        {1, 1, Blue, Cyan, false, "cleared screen outside the frame"},
        {4, 2, LightGreen, Black, false, "start-up banner"},
        {2, 4, Green, Black, false, "items box side"},
        {4, 4, Black, LightGrey, false, "item label"},
        {37, 4, Blue, LightGrey, false, "item value"},
        {52, 4, Green, Black, false, "editor frame"},
        {52, 6, Red, Cyan, true, "item prompt"},
        {61, 11, Green, Black, false, "Restore Defaults without a file"},
        {53, 17, Green, Black, false, "File Manager without a file"},
        {53, 18, Green, Black, false, "Printed Reports with printing off"},
        {5, 20, LightGreen, Black, false, "General label"},
        {4, 21, LightGreen, Black, false, "General text"},
        {60, 20, LightGreen, Black, false, "clock"},
        {2, 25, Red, Black, false, "escape bar"},
    };
    // Foreground, background and blinking are checked separately, so a failure names the part that
    // is wrong.
    for (const auto& c : cases) {
        EXPECT_EQ(Fg(c.col, c.row), c.fg) << c.what;
        EXPECT_EQ(Bg(c.col, c.row), c.bg) << c.what;
        EXPECT_EQ(Blink(c.col, c.row), c.blink) << c.what;
    }
}

// Only the header and the items box are drawn, without the step that writes the values, so the
// filler words in the value column are still there to be read.
TEST(MainScreen, PleaseWaitStandsWhereTheValuesGoUntilTheyAreWritten) {
    RunOperation({}, [] {
        InitDefaults();
        LoadItemSet();
        DrawHeader();
        DrawItemsBox();
    });
    EXPECT_EQ(Text(37, 8, 10), "    PLEASE");
    EXPECT_EQ(Text(37, 9, 10), "     WAIT ");
    EXPECT_EQ(Text(37, 11, 10), "      AS  ");
    EXPECT_EQ(Text(37, 12, 10), "    SCREEN");
    EXPECT_EQ(Text(37, 13, 10), "    BUILDS");
}

TEST(MainScreen, RedrawAfterTheFirstReturnHasNoGeneralTextAndTheLaterBanner) {
    // Esc, then Esc at the sign-off: the editor returns and the main loop redraws.
    headless::Script s = ToMainScreen();
    // The first Esc opens the sign-off and the second leaves it, which makes the editor return and
    // the main loop draw the screen again.
    s.Esc().Esc();
    RunProgram(s);
    EXPECT_EQ(RowText(2), " ║              Vantrell    v.3.0                                             ║ ");
    // The four text rows must be blank between the side frames, 76 columns from column 3. The
    // General label in the frame above them has to be gone as well.
    for (int row = 21; row <= 24; ++row) EXPECT_EQ(Text(3, row, 76), std::string(76, ' ')) << row;
    EXPECT_EQ(Text(4, 20, 12), "════════════");
    // The items themselves are drawn as at the start, so rows of the start-up table still apply.
    EXPECT_EQ(RowText(4), kMainScreen[3]);
    EXPECT_EQ(RowText(19), kMainScreen[18]);
}

TEST(MainScreen, FileLoadedAndPrintOnForms) {
    RunOperation({}, [] {
        InitDefaults();
        St.FileLoaded = true;
        // An empty record title is displayed as Queue, and the print title of a single blank
        // further down as None Named.
        St.Set.RecordTitle = "";
        St.FileNameShown = "BUDGET.VTL";
        St.PrintOn = true;
        St.PrintTitle = " ";
        St.Set.DueDay = AveragingDay;
        DrawMainScreen();
    });
    EXPECT_EQ(Text(52, 3, 22), "<Record Title: Queue>═");
    EXPECT_EQ(Fg(67, 3), LightBlue);
    // With a file loaded the Queue pages through records, so its menu line changes its words as
    // well as its colour.
    EXPECT_EQ(Text(61, 11, 18), "    Page Records  ");
    EXPECT_EQ(Fg(65, 11), LightCyan);
    EXPECT_EQ(Fg(53, 17), LightCyan);
    EXPECT_EQ(Fg(53, 18), LightCyan);
    EXPECT_EQ(Text(20, 20, 20), "< File: BUDGET.VTL >");
    EXPECT_EQ(Fg(28, 20), LightBlue);
    EXPECT_EQ(Text(5, 25, 27), "< Print Title: None Named >");
    EXPECT_EQ(Text(37, 18, 10), "Averaging ");
}

// The column is ten characters wide. -999999.99 just fills it, while 12345678.90 would need eleven
// and becomes asterisks. Negative zero and 0.004 both have to appear as a plain 0.00, without a
// sign.
TEST(MainScreen, ValueColumnForms) {
    struct Case {
        double value;
        const char* shown;
    } cases[] = {
        {500, "    500.00"}, {-0.0, "      0.00"}, {0.004, "      0.00"}, {-999999.99, "-999999.99"},
        {9999999.99, "9999999.99"}, {12345678.9, "**********"},
    };
    for (const auto& c : cases) {
        double v = c.value;
        RunOperation({}, [&] {
            InitDefaults();
            St.Set.Items[1] = v;
            // Writes the value column alone; the rest of the screen is not needed for this check.
            ShowItemValues();
        });
        EXPECT_EQ(Text(37, 4, 10), c.shown) << c.value;
        EXPECT_EQ(Fg(37, 4), Blue) << c.value;
        EXPECT_EQ(Bg(37, 4), LightGrey) << c.value;
    }
}

TEST(MainScreen, MonochromeIsLightGreyOnBlackWithoutFlashing) {
    headless::Options o;
    o.display = plat::DisplayKind::Monochrome;
    RunProgram(ToMainScreen(), o);
    // The text must match the colour screen exactly; only the attributes may differ.
    ExpectScreen(kMainScreen);
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            // Blinking is part of the attribute, so equality with the plain one rules it out too.
            // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
            ASSERT_EQ(plat::CellAt(col, row).attr, plat::Attr(LightGrey, Black)) << col << "," << row;
        }
}

TEST(TitleScreen, ColourTerminalAsksNothing) {
    // With no keys in the script, the run ends while the title is still waiting for one.
    headless::Script s;
    RunProgram(s);
    EXPECT_EQ(Text(1, 1, 8), "Vantrell");
    EXPECT_EQ(Text(68, 1, 11), "Version 3.0");
    EXPECT_EQ(Text(30, 5, 21), "Welcome  to  Vantrell");
    EXPECT_EQ(Text(22, 24, 38), "* Press Any Key to Begin the Program *");
    EXPECT_EQ(Fg(30, 5), LightCyan);
    EXPECT_EQ(Fg(22, 24), LightBlue);
    EXPECT_EQ(Fg(1, 1), Green);
    EXPECT_TRUE(St.ColourMode);
}

TEST(TitleScreen, EightColourTerminalAsksAndIgnoresOtherKeys) {
    headless::Options o;
    o.display = plat::DisplayKind::Ask;
    // The empty script stops the program at the colour question, so its text can be read before
    // anything answers it.
    headless::Script s;
    RunProgram(s, o);
    EXPECT_EQ(Text(34, 2, 13), "Vantrell v3.0");
    EXPECT_EQ(Text(9, 12, 64), "Do You Want 80 Column Color:  Y/y/N/n.      (Color Recommended).");

    struct Case {
        // In xq1y the first three keys must be passed over and the y must decide. The welcome text
        // then proves that the title followed the answer.
        const char* keys;
        bool colour;
    } cases[] = {{"xq1y", true}, {"Y", true}, {"zn", false}, {"N", false}};
    for (const auto& c : cases) {
        headless::Script k;
        k.Keys(c.keys);
        RunProgram(k, o);
        EXPECT_EQ(St.ColourMode, c.colour) << c.keys;
        EXPECT_EQ(Text(30, 5, 21), "Welcome  to  Vantrell") << c.keys;
    }
}

// A monochrome display settles the colour mode by itself, so the title appears without a key
// having been pressed.
TEST(TitleScreen, MonochromeAsksNothingAndDrawsGrey) {
    headless::Options o;
    o.display = plat::DisplayKind::Monochrome;
    RunProgram({}, o);
    EXPECT_FALSE(St.ColourMode);
    EXPECT_EQ(Fg(30, 5), LightGrey);
    EXPECT_EQ(Text(30, 5, 21), "Welcome  to  Vantrell");
}

TEST(TitleScreen, TheKeyThatLeavesItIsNotACommand) {
    // "u" passes the title; were it taken as a command "Which One?" would sound and show.
    headless::Script s;
    s.Keys("u");
    RunProgram(s);
    EXPECT_TRUE(headless::Tones().empty());
    EXPECT_EQ(Text(69, 6, 10), "          ");
    // An extended key leaves it whole: neither of its two codes reaches the prompt.
    headless::Script f;
    f.Ext(59);
    RunProgram(f);
    EXPECT_TRUE(headless::Tones().empty());
    // The final screen alone would miss a message that had been shown and erased again, so the
    // snapshots are searched as well.
    EXPECT_EQ(testing_support::FindSnapshot(69, 6, "Not Choice"), nullptr);
}

TEST(SignOff, EscShowsItAndEscReturnsToAFreshMainScreen) {
    headless::Script s = ToMainScreen();
    // Changing item 2 to 100 gives the return from the sign-off something to preserve.
    s.Keys("2").Keys("100").Enter().Esc();
    RunProgram(s);
    EXPECT_EQ(Text(30, 1, 22), "...Sign-Off Display...");
    EXPECT_EQ(Text(33, 3, 16), "Thanks for using");
    EXPECT_EQ(Text(36, 5, 9), "Vantrell.");
    EXPECT_EQ(Text(28, 12, 25), "v.2.0: 4/87   v.3.0: 3/88");
    EXPECT_EQ(Text(16, 25, 49), "...Any key to make exit  Or  `Esc' escape exit...");
    EXPECT_EQ(Fg(30, 1), Red);
    EXPECT_EQ(Fg(33, 3), LightCyan);
    EXPECT_EQ(Fg(28, 12), Green);

    // The script is extended, not replaced: the second run repeats all the earlier keys and then
    // presses Esc at the sign-off.
    s.Esc();
    auto out = RunProgram(s);
    EXPECT_FALSE(out.exited);
    EXPECT_EQ(Text(37, 5, 10), "    100.00");  // the items are as they were
    EXPECT_EQ(RowText(4), kMainScreen[3]);
}

TEST(SignOff, AnyOtherKeyEndsTheProgramWithStatusZero) {
    // An ordinary key, an extended key given as its two codes 0 and 59, and Enter. Esc is the only
    // key tested that goes back instead.
    for (auto keys : {std::vector<int>{'x'}, std::vector<int>{0, 59}, std::vector<int>{13}}) {
        headless::Script s = ToMainScreen();
        s.Esc();
        for (int k : keys) s.Key(static_cast<uint8_t>(k));
        auto out = RunProgram(s);
        EXPECT_TRUE(out.exited);
        EXPECT_EQ(out.exitCode, 0);
        // The sign-off must not be left on the terminal; its top row, which held the heading, has
        // to be blank.
        EXPECT_EQ(RowText(1), std::string(80, ' '));
    }
}

}  // namespace
