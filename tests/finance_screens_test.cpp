/*
 * Plays scripted keys into the console program and checks the screen, cursor, colours and tones it
 * leaves behind. Mervane() supplies the keys that reach the finance menu; a test appends its own,
 * passes the script to RunProgram, then reads the headless screen through Text, Fg, Bg and the
 * small helpers below. The script keeps its keys after a run, so a test that adds to s and runs it
 * again replays the earlier keys from the start before the new ones. Positions are given as
 * column, then row. The last test also reads the global Fin, to show that values from one run do
 * not reach the next.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "console/console_kit.h"
#include "harness.h"
#include "screens/finance/finance_screens.h"

using namespace testing_support;
using headless::Text;

namespace {

// The main screen, then W: the "Mervane Functions" menu.
headless::Script Mervane() {
    // The script is returned by value, so a test can extend its own copy without touching
    // another's.
    auto s = ToMainScreen();
    s.Keys("W");
    return s;
}

// Each entry typed and ended with Enter.
headless::Script& Type(headless::Script& s, std::initializer_list<const char*> entries) {
    // Enter follows every entry, so do not pass a 22-character entry here: that one ends by
    // itself, and the extra Enter would reach the next field as an empty entry.
    for (const char* e : entries) s.Keys(e).Enter();
    return s;
}

// Input field k counts from 1 to 4: k = 3 is row 8, columns 27 to 48. The field is 22 cells wide
// and so reaches one column past the box, whose last column is 47.
std::string Field(int k) { return Text(27, 5 + k, 22); }
// Starts at column 17 and takes 31 cells, ending exactly at the box's last column, 47. Shorter
// results must be padded to 31 before comparing.
std::string ResultLine() { return Text(17, 16, 31); }
const std::string kBlankField(22, ' ');
// One row of the calculator box: 44 cells, columns 4 to 47.
const std::string kBlankBoxRow(44, ' ');

// Compares only. Callers that want the actual position in a failure message must stream it
// themselves.
bool CursorAt(int col, int row) { return headless::CursorCol() == col && headless::CursorRow() == row; }

// The main finance menu and its sub-menus share this prompt, so it proves only that a menu is
// waiting; pair it with a check of the title. The text starts at column 52 and \" Item: \" takes
// seven cells, which puts the cursor at 52 + 7 = 59. While a calculator reads its fields the same
// row shows the chosen letter instead.
void ExpectMenuPanelPrompt() {
    EXPECT_EQ(Text(52, 13, 26), " Item:      <Escape> Quits");
    EXPECT_TRUE(CursorAt(59, 13)) << headless::CursorCol() << "," << headless::CursorRow();
}

// Row 20 holds the \"greater than Zero\" notice and rows 21 to 24 the help lines while a
// calculator runs. Afterwards the notice must have given way to the red double line and the four
// rows below must be blank.
void ExpectLowerPanelClear() {
    std::string line;
    // The line character takes several bytes in UTF-8, so std::string(46, c) cannot build it; it
    // is appended once per screen cell instead.
    for (int i = 0; i < 46; ++i) line += "═";
    EXPECT_EQ(Text(4, 20, 46), line);
    EXPECT_EQ(headless::Fg(4, 20), Red);
    for (int row = 21; row <= 24; ++row) EXPECT_EQ(Text(4, row, 75), std::string(75, ' ')) << row;
}

TEST(FinanceScreens, MervaneMenuDrawnOverTheMainScreen) {
    auto out = RunProgram(Mervane());
    ASSERT_TRUE(out.scriptEnded);
    // The menu panel, light green on black.
    EXPECT_EQ(Text(57, 4, 17), "Mervane Functions");
    EXPECT_EQ(Text(51, 6, 28), "  A.. Investments           ");
    EXPECT_EQ(Text(51, 7, 11), "  B.. Loans");
    EXPECT_EQ(Text(51, 8, 15), "  C.. Annuities");
    EXPECT_EQ(Text(51, 9, 16), "  D.. Withdrawls");
    EXPECT_EQ(Text(51, 5, 28), std::string(28, ' '));
    EXPECT_EQ(headless::Fg(57, 4), LightGreen);
    // Column 78 is the last one of the panel, whose 28 cells start at 51, so this shows that the
    // black background reaches the edge.
    EXPECT_EQ(headless::Bg(78, 13), Black);
    ExpectMenuPanelPrompt();
    // The firm's banner, green on black.
    const char* banner[5] = {"     Mervane, Tolquisa,  ", "       Brennelgarthe,    ", "            and          ",
                             "          Company        ", "   [probably fictitious] "};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Text(52, 15 + i, 25), banner[i]) << i;
        EXPECT_EQ(headless::Fg(55, 15 + i), Green);
    }
    // The double lines beside the panel and the box.
    for (int row = 4; row <= 9; ++row) {
        EXPECT_EQ(Text(50, row, 1), "║") << row;
        EXPECT_EQ(Text(79, row, 1), "║") << row;
        EXPECT_EQ(headless::Fg(50, row), Green);
    }
    // On the main screen column 2 has a different character at row 7, as the test of Esc at this
    // menu checks, so this line must really be drawn by the menu.
    for (int row = 7; row <= 13; ++row) {
        EXPECT_EQ(Text(2, row, 1), "║") << row;
        EXPECT_EQ(headless::Fg(2, row), Green);
    }
    // The calculator box is an empty grey area; the main screen stays around it.
    for (int row = 4; row <= 19; ++row) {
        EXPECT_EQ(Text(4, row, 44), kBlankBoxRow) << row;
        EXPECT_EQ(headless::Bg(4, row), LightGrey);
        EXPECT_EQ(headless::Bg(47, row), LightGrey);
    }
    // Rows 4 and 14 lie just outside the stretch checked above.
    EXPECT_EQ(Text(2, 4, 1), "║");
    EXPECT_EQ(Text(2, 14, 1), "║");
    EXPECT_EQ(Text(17, 2, 8), "Vantrell");
    EXPECT_EQ(Text(51, 14, 3), "═══");
    ExpectLowerPanelClear();
    EXPECT_TRUE(headless::Tones().empty());
}

TEST(FinanceScreens, LowerCaseLettersOpenEverySubMenu) {
    struct Case {
        const char* key;
        int titleCol;
        const char* title;
        // An initializer_list only refers to its strings; they live as long as the local array
        // declared with them. Do not copy a Case out of the test.
        std::initializer_list<const char*> entries;
    } cases[] = {
        {"a", 59, "Investment.", {"  A.. Final Value", "  B.. Principle", "  C.. Interest Rate", "  D.. Term in Months"}},
        {"b", 62, "Loan.", {"  A.. Payment", "  B.. Principle", "  C.. Term in Months"}},
        {"c", 61, "Annuity", {"  A.. Final Value", "  B.. Regular Deposit", "  C.. Total Deposits"}},
        {"d", 58, "Withdrawals", {"  A.. Principle", "  B.. Max. Periodic", "  C.. Depletion Total"}},
    };
    for (const auto& c : cases) {
        auto s = Mervane();
        s.Keys(c.key);
        RunProgram(s);
        EXPECT_EQ(Text(c.titleCol, 4, static_cast<int>(std::string(c.title).size())), c.title) << c.key;
        // The cells left of the title must be blank because the previous title was longer and
        // began further left. \"Investment.\" starts at column 59 while \"Mervane Functions\"
        // started at 57, so without clearing, \"Me\" would remain in front of it.
        EXPECT_EQ(Text(51, 4, c.titleCol - 51), std::string(c.titleCol - 51, ' ')) << c.key;
        int row = 6;
        for (const char* e : c.entries) {
            std::string text(e);
            // An entry may have at most 28 characters: the subtraction is unsigned and would wrap
            // for a longer one. Counting bytes is right here since the entries are plain ASCII.
            EXPECT_EQ(Text(51, row, 28), text + std::string(28 - text.size(), ' ')) << c.key << row;
            ++row;
        }
        // The row after the last entry must be blank. For the sub-menus with three entries this is
        // row 9, where the first menu had its D entry, so a leftover line would show up here.
        EXPECT_EQ(Text(51, row, 28), std::string(28, ' ')) << c.key;
        ExpectMenuPanelPrompt();
        EXPECT_EQ(headless::Fg(c.titleCol, 4), LightGreen);
    }
}

TEST(FinanceScreens, EveryCalculatorShowsItsTitleLabelsAndHelpLines) {
    struct Case {
        const char* keys;
        const char* title;
        const char* labels[4];
        const char* help[4];
    } cases[] = {
        {"aa", "           Investment Final Value.",
         {" Principle          $ ", " APR                % ", " Compounded         # ", " Term in Months     # "},
         {"   Principle ........ initial investment.", "   APR .............. Annual Percentage Rate of interest.",
          "   Compounded ....... number of times annually interest is added.", "   Term ............. length of time in months."}},
        {"ab", "            Investment Principle.",
         {" Final Value        $ ", " APR                % ", " Compounded         # ", " Term in Months     # "},
         {"   Final Value ...... ending amount.", "   APR .............. Annual Percentage Rate of interest.",
          "   Compounded ....... number of times annually interest is added.", "   Term ............. length of time in months."}},
        {"ac", "          Investment Interest Rate.",
         {" Principle          $ ", " Final Value        $ ", " Compounded         # ", " Term in Months     # "},
         {"   Principle ........ initial investment.", "   Final Value ...... ending amount.",
          "   Compounded ....... number of times annually interest is added.", "   Term ............. length of time in months."}},
        {"ad", "                Investment Term.",
         {" Principle          $ ", " Final Value        $ ", " APR                % ", " Compounded         # "},
         {"   Principle ........ initial investment.", "   Final Value ...... ending amount.",
          "   APR .............. Annual Percentage Rate of interest.", "   Compounded ....... number of times annually interest is added."}},
        {"ba", "             Loan Regular Payment.",
         {" Principle          $ ", " APR                % ", " Total Payments     # ", " Annual Payments    # "},
         {"   Principle ........ initial investment.", "   APR .............. Annual Percentage Rate of interest.",
          "   Total Payments ... total number of payments.", "   Annual Payments .. number of yearly payments."}},
        {"bb", "                Loan  Principle.",
         {" Payment            $ ", " APR                % ", " Total Payments     # ", " Annual Payments    # "},
         {"   Payment .......... payment amount.", "   APR .............. Annual Percentage Rate of interest.",
          "   Total Payments ... total number of payments.", "   Annual Payments .. number of yearly payments."}},
        {"bc", "              Loan Term in Months.",
         {" Principle          $ ", " Payment            $ ", " APR                % ", " Annual Payments    # "},
         {"   Principle ........ initial investment.", "   Payment .......... payment amount.",
          "   APR .............. Annual Percentage Rate of interest.", "   Annual Payments .. number of yearly payments."}},
        {"ca", "              Annuity Final Value.",
         {" Deposit            $ ", " APR                % ", " Total Deposits     # ", " Annual Deposits    # "},
         {"   Deposit .......... deposit amount.", "   APR .............. Annual Percentage Rate of interest.",
          "   Total Deposits ... total number of deposits.", "   Annual Deposits .. number of yearly deposits."}},
        {"cb", "            Annuity Regular Deposit.",
         {" Final Value        $ ", " APR                % ", " Total Deposits     # ", " Annual Deposits    # "},
         {"   Final Value ...... ending amount.", "   APR .............. Annual Percentage Rate of interest.",
          "   Total Deposits ... total number of deposits.", "   Annual Deposits .. number of yearly deposits."}},
        {"cc", "             Annuity Total Deposits.",
         {" Deposit            $ ", " Final Value        $ ", " APR                % ", " Annual Deposits    # "},
         {"   Deposit .......... deposit amount.", "   Final Value ...... ending amount.",
          "   APR .............. Annual Percentage Rate of interest.", "   Annual Deposits .. number of yearly deposits."}},
        {"da", "        Principle for Withdrawals.",
         {" Withdrawals        $ ", " APR                % ", " Total Withdrawals  # ", " Annual Withdrawals # "},
         {"   Withdrawals ...... withdrawal amount.", "   APR .............. Annual Percentage Rate of interest.",
          "   Total Withdrawals  total number of withdrawals.", "   Annual Withdrawals number of yearly withdrawals."}},
        {"db", "     Maximum Value of Regular Withdrawals.",
         {" Principle          $ ", " APR                % ", " Total Withdrawals  # ", " Annual Withdrawals # "},
         {"   Principle ........ initial investment.", "   APR .............. Annual Percentage Rate of interest.",
          "   Total Withdrawals  total number of withdrawals.", "   Annual Withdrawals number of yearly withdrawals."}},
        {"dc", "   Total Number of Withdrawals to Depletion.",
         {" Principle          $ ", " Withdrawals        $ ", " APR                % ", " Annual Withdrawals # "},
         {"   Principle ........ initial investment.", "   Withdrawals ...... withdrawal amount.",
          "   APR .............. Annual Percentage Rate of interest.", "   Annual Withdrawals number of yearly withdrawals."}},
    };
    for (const auto& c : cases) {
        auto s = Mervane();
        s.Keys(c.keys);
        RunProgram(s);
        std::string title(c.title);
        // Titles carry their own leading blanks and are padded on the right to the box's 44 cells,
        // so both the centring and the clearing behind the title are compared.
        EXPECT_EQ(Text(4, 4, 44), title + std::string(44 - title.size(), ' ')) << c.keys;
        EXPECT_EQ(headless::Fg(10, 4), Blue);
        EXPECT_EQ(headless::Bg(10, 4), LightGrey);
        EXPECT_EQ(Text(4, 5, 44), kBlankBoxRow);
        for (int k = 1; k <= 4; ++k) {
            // A label fills columns 4 to 25, which leaves column 26 as a gap before the field at
            // 27.
            EXPECT_EQ(Text(4, 5 + k, 22), c.labels[k - 1]) << c.keys << k;
            EXPECT_EQ(headless::Fg(5, 5 + k), Blue);
            EXPECT_EQ(Field(k), kBlankField) << c.keys << k;
        }
        EXPECT_EQ(Text(4, 20, 39), " All values must be greater than Zero. ") << c.keys;
        for (int k = 1; k <= 4; ++k) {
            std::string help(c.help[k - 1]);
            // Padding to 75 cells catches the tail of a longer text left behind by an earlier help
            // line.
            EXPECT_EQ(Text(4, 20 + k, 75), help + std::string(75 - help.size(), ' ')) << c.keys << k;
            EXPECT_EQ(headless::Fg(4, 20 + k), Green);
            EXPECT_EQ(headless::Bg(4, 20 + k), Black);
        }
        // The chosen letter stands in the panel while the fields are read.
        std::string selected = std::string(" Item Selected > ") + static_cast<char>(c.keys[1] - 'a' + 'A') + ".       ";
        EXPECT_EQ(Text(52, 13, 26), selected) << c.keys;
        // Waiting at the start of the first field shows that two letters are enough to open a
        // calculator, with no Enter between or after them.
        EXPECT_TRUE(CursorAt(27, 6)) << c.keys;
    }
}

TEST(FinanceScreens, MenusIgnoreOtherKeysSilently) {
    auto s = Mervane();
    // F7 and F10 have the scan codes of A and D; Up that of H.
    s.Keys("e1 ").Enter().Ext(65).Ext(68).Ext(plat::kScanUp);
    RunProgram(s);
    EXPECT_EQ(Text(57, 4, 17), "Mervane Functions");
    ExpectMenuPanelPrompt();

    // D is a choice in the first menu but not in the Loan menu, which ends at C, so it must be
    // ignored here. Scan code 65 equals the character A and must not open Loan A.
    s.Keys("b").Keys("dz9").Ext(65).Key(plat::kBackspace);
    RunProgram(s);
    EXPECT_EQ(Text(62, 4, 5), "Loan.");
    ExpectMenuPanelPrompt();
    EXPECT_TRUE(headless::Tones().empty());
}

TEST(FinanceScreens, EscAfterTwoFieldsShowsNoResultAndReturnsToTheSubMenu) {
    auto s = Mervane();
    s.Keys("b");
    // A result first, so that Esc must not leave a new one.
    s.Keys("c");
    // A payment of 10 equals one month's interest on 1000 at 12%, so this calculator shows 0.00
    // Months before the next one starts.
    Type(s, {"1000", "10", "12", "12"});
    s.Keys("a");
    Type(s, {"1000", "12"});
    s.Esc();
    RunProgram(s);
    EXPECT_EQ(Text(62, 4, 5), "Loan.");
    EXPECT_EQ(Text(51, 8, 20), "  C.. Term in Months");
    ExpectMenuPanelPrompt();
    // The box of Loan A stays as it was left: two fields, the echo of the
    // Esc that left the third, and no result.
    EXPECT_EQ(Text(4, 4, 34), "             Loan Regular Payment.");
    EXPECT_EQ(Field(1), "1000" + std::string(18, ' '));
    EXPECT_EQ(Field(2), "12" + std::string(20, ' '));
    // The arrow is one cell on the screen but several bytes in the string, so the padding is
    // counted in cells: 1 + 21 = 22.
    EXPECT_EQ(Field(3), "←" + std::string(21, ' '));
    EXPECT_EQ(Field(4), kBlankField);
    // Blank for two reasons: the 0.00 Months of the earlier calculator was cleared, and the
    // abandoned one wrote nothing.
    EXPECT_EQ(Text(4, 16, 44), kBlankBoxRow);
    ExpectLowerPanelClear();

    // The next calculator reads every field afresh and computes.
    s.Keys("a");
    // All four fields are typed again, and the result must appear: the earlier Esc must not carry
    // over and cancel this calculation.
    Type(s, {"1000", "12", "12", "12"});
    RunProgram(s);
    EXPECT_EQ(ResultLine(), "   88.85  Dollars" + std::string(14, ' '));
}

TEST(FinanceScreens, EscInTheFirstFieldAndAtEachMenuLeavesOneLevel) {
    auto s = Mervane();
    // Esc in the first field, before a value exists, must return to the Withdrawals menu and not
    // to the menu above it.
    s.Keys("d").Keys("a").Esc();
    RunProgram(s);
    EXPECT_EQ(Text(58, 4, 11), "Withdrawals");
    ExpectMenuPanelPrompt();
    s.Esc();
    RunProgram(s);
    EXPECT_EQ(Text(57, 4, 17), "Mervane Functions");
    ExpectMenuPanelPrompt();
}

TEST(FinanceScreens, RefusedEntriesRestartTheField) {
    struct Case {
        const char* name;
        headless::Script entry;
    };
    // Enter is left out where the last key alone must cause the refusal. Adding it could hide a
    // missed one, since Enter on an empty field is itself refused and leaves the same blank field.
    auto keys = [](const char* k, bool enter) {
        headless::Script s;
        s.Keys(k);
        if (enter) s.Enter();
        return s;
    };
    Case cases[] = {
        {"1 then x", keys("1x", false)},
        {"0", keys("0", true)},
        {"0.0", keys("0.0", true)},
        {".5", keys(".5", true)},
        {"5.", keys("5.", true)},
        {"two points", keys("1.2.3", true)},
        {"empty", keys("", true)},
        {"space", keys("1 ", false)},
        {"backspace", headless::Script().Keys("12").Key(plat::kBackspace)},
        {"function key", headless::Script().Keys("3").Ext(plat::kScanF1)},
        // Alt-B has the scan code of the digit 0.
        {"extended key with a digit's scan code", headless::Script().Ext(48)},
        {"22nd character a point", keys("000000000000000000100.", false)},
    };
    for (const auto& c : cases) {
        auto s = Mervane();
        s.Keys("aa");
        // Appends the recorded keys of the case behind those that opened the calculator, leaving
        // the first field as the one under test.
        s.items.insert(s.items.end(), c.entry.items.begin(), c.entry.items.end());
        RunProgram(s);
        // The field is blank and read again.
        EXPECT_EQ(Field(1), kBlankField) << c.name;
        // The position tells a restarted field from an accepted one: the cursor stays on row 6,
        // where an accepted value would have moved it to row 7.
        EXPECT_TRUE(CursorAt(27, 6)) << c.name << " " << headless::CursorCol() << "," << headless::CursorRow();
        // A value typed now is read as if nothing had gone before.
        Type(s, {"7"});
        RunProgram(s);
        EXPECT_EQ(Field(1), "7" + std::string(21, ' ')) << c.name;
        EXPECT_TRUE(CursorAt(27, 7)) << c.name;
        EXPECT_TRUE(headless::Tones().empty()) << c.name;
    }
}

TEST(FinanceScreens, AcceptedEntriesMoveToTheNextField) {
    auto s = Mervane();
    s.Keys("aa");
    Type(s, {"0.5"});
    RunProgram(s);
    // Fractions below one are fine in a money field when written with a leading zero; the refused
    // case above was \".5\", and the count fields refuse 0.5 as well.
    EXPECT_EQ(Field(1), "0.5" + std::string(19, ' '));
    EXPECT_TRUE(CursorAt(27, 7));

    // The 22nd character ends the entry without Enter, all 22 kept.
    s = Mervane();
    // Sent with Keys and not Type, because the 22nd character already ends the entry. The value is
    // 1000, whose monthly interest at 12% is 10, so a payment of 10 gives 0.00 Months below. Had
    // the last digit been lost, the principal would be 100 and the term above zero.
    s.Keys("bc").Keys("0000000000000000001000");
    RunProgram(s);
    EXPECT_EQ(Field(1), "0000000000000000001000");
    EXPECT_TRUE(CursorAt(27, 7));
    Type(s, {"10", "12", "12"});
    RunProgram(s);
    EXPECT_EQ(ResultLine(), "    0.00  Months" + std::string(15, ' '));
}

TEST(FinanceScreens, CountFieldsTakeWholeNumbersFromOneTo32767) {
    auto s = Mervane();
    s.Keys("ba");
    Type(s, {"1000", "12"});
    // Total Payments: a whole part of 0 and a count beyond 16 bits are refused.
    Type(s, {"0.5"});
    RunProgram(s);
    EXPECT_EQ(Field(3), kBlankField);
    EXPECT_TRUE(CursorAt(27, 8));
    // One more than the largest signed 16-bit number; it must be refused and not wrap to a
    // negative count.
    Type(s, {"32768"});
    RunProgram(s);
    EXPECT_EQ(Field(3), kBlankField);
    EXPECT_TRUE(CursorAt(27, 8));
    // Too large for 32 bits as well, so a conversion to a wider integer before the range check
    // would not be enough to refuse it.
    Type(s, {"99999999999"});
    RunProgram(s);
    EXPECT_TRUE(CursorAt(27, 8));
    // 12.9 counts as 12.
    Type(s, {"12.9", "0.99"});
    // The third field took 12.9, while 0.99 was refused in the fourth because its whole part is 0.
    // That is why the cursor is still on row 9.
    RunProgram(s);
    EXPECT_EQ(Field(3), "12.9" + std::string(18, ' '));
    EXPECT_TRUE(CursorAt(27, 9));
    // Both counts are now 12.9 and give the same 88.85 as 12 and 12, so the fraction is dropped
    // and not rounded up to 13. The field itself keeps the text as typed.
    Type(s, {"12.9"});
    RunProgram(s);
    EXPECT_EQ(ResultLine(), "   88.85  Dollars" + std::string(14, ' '));

    // The largest count is taken.
    s = Mervane();
    s.Keys("ba");
    Type(s, {"1000", "12", "32767", "12"});
    RunProgram(s);
    // With so many payments almost nothing goes to the principal, so the payment comes down to the
    // monthly interest: 1% of 1000.
    EXPECT_EQ(ResultLine(), "   10.00  Dollars" + std::string(14, ' '));
}

TEST(FinanceScreens, LoanTermThatNeverRepaysShowsZeroMonths) {
    auto s = Mervane();
    s.Keys("bc");
    Type(s, {"1000", "10", "12", "12"});
    RunProgram(s);
    EXPECT_EQ(Text(17, 16, 8), "    0.00");
    EXPECT_EQ(Text(25, 16, 8), "  Months");
    EXPECT_EQ(Text(33, 16, 15), std::string(15, ' '));
    // The number takes columns 17 to 24 and the unit starts with two blanks at 25, so column 24 is
    // the last digit and column 30 lies within \"Months\". Both parts must have the box's colours.
    EXPECT_EQ(headless::Fg(24, 16), Blue);
    EXPECT_EQ(headless::Bg(24, 16), LightGrey);
    EXPECT_EQ(headless::Fg(30, 16), Blue);
    // Back at the Loan menu with the result standing and the help lines gone.
    EXPECT_EQ(Text(62, 4, 5), "Loan.");
    ExpectMenuPanelPrompt();
    ExpectLowerPanelClear();
}

TEST(FinanceScreens, ResultsOfEachUnit) {
    struct Case {
        const char* keys;
        std::initializer_list<const char*> fields;
        // Numbers are right-aligned in eight cells with two decimals, then two blanks and the
        // unit. \"10000.08\" fills the eight exactly. Only entries must be above zero; a rate may
        // come out negative, as when 1126.83 shrinks to 1000.
        const char* shown;
    } cases[] = {
        // The APR keeps its fraction.
        {"cc", {"100", "1268.25", "8.5", "12"}, "   12.19  Months"},
        {"aa", {"1000", "12", "12", "12"}, " 1126.83  Dollars"},
        {"aa", {"1000", "12", "12.9", "12.9"}, " 1126.83  Dollars"},
        {"ac", {"1000", "1126.83", "12", "12"}, "   12.00  Percent"},
        {"ac", {"1126.83", "1000", "12", "12"}, "  -11.88  Percent"},
        {"ad", {"5000", "6734.28", "6", "4"}, "   60.00  Months"},
        {"bb", {"318", "9", "36", "12"}, "10000.08  Dollars"},
        {"ca", {"100", "12", "12", "12"}, " 1268.25  Dollars"},
        {"cb", {"1268.25", "12", "12", "12"}, "  100.00  Dollars"},
        {"da", {"100", "12", "12", "12"}, " 1125.51  Dollars"},
        {"db", {"1125.51", "12", "12", "12"}, "  100.00  Dollars"},
        {"dc", {"1125.51", "100", "12", "12"}, "   12.00  Months"},
        {"dc", {"1125.51", "11", "12", "12"}, "    0.00  Months"},
    };
    for (const auto& c : cases) {
        auto s = Mervane();
        s.Keys(c.keys);
        Type(s, c.fields);
        RunProgram(s);
        std::string shown(c.shown);
        EXPECT_EQ(ResultLine(), shown + std::string(31 - shown.size(), ' ')) << c.keys;
    }
}

TEST(FinanceScreens, UnshowableResultsGetAShortText) {
    struct Case {
        const char* name;
        const char* keys;
        std::initializer_list<const char*> fields;
        // The widest result has 19 digits, a point, 2 decimals and 9 cells of unit: 31 in all, the
        // whole result line. One more digit would need 32 and gives \"Out of Range\". Its low
        // digits are those of the stored double, which moves in steps of 128 at this size.
        // \"Cannot Compute\" stands for results that are not finite.
        const char* shown;
    } cases[] = {
        // 19 digits and 2 decimals with the unit end at column 47, the box's edge.
        {"widest that fits", "aa", {"1000000000000000000", "12", "12", "12"}, "1126825030131969792.00  Dollars"},
        {"one digit too wide", "aa", {"10000000000000000000", "12", "12", "12"}, "Out of Range"},
        {"22 digits", "aa", {"1000000000000000000000", "12", "12", "12"}, "Out of Range"},
        // Growth beyond the range of a real.
        {"overflow", "aa", {"1000", "9999999999", "1", "32767"}, "Cannot Compute"},
        // An APR too small to change 1 + i: the logarithm of a period is 0.
        {"APR too small: term", "ad", {"1000", "2000", "0.0000000000000000001", "12"}, "Cannot Compute"},
        {"APR too small: deposits", "cc", {"100", "1000", "0.0000000000000000001", "12"}, "Cannot Compute"},
    };
    for (const auto& c : cases) {
        auto s = Mervane();
        s.Keys(c.keys);
        Type(s, c.fields);
        RunProgram(s);
        std::string shown(c.shown);
        EXPECT_EQ(ResultLine(), shown + std::string(31 - shown.size(), ' ')) << c.name;
        EXPECT_EQ(headless::Fg(17, 16), Blue) << c.name;
        // Nothing spills beyond the box.
        EXPECT_EQ(Text(48, 16, 1), " ") << c.name;
        // Column 48 belongs to the main screen around the box, so its background must survive as
        // well as its blank.
        EXPECT_EQ(headless::Bg(48, 16), LightGrey) << c.name;
    }
}

TEST(FinanceScreens, TheNextCalculatorClearsThePreviousResult) {
    auto s = Mervane();
    s.Keys("bc");
    Type(s, {"1000", "10", "12", "12"});
    s.Keys("a");
    RunProgram(s);
    // The result stood while the Loan menu waited...
    const auto* shown = FindSnapshot(17, 16, "    0.00  Months");
    // The final screen no longer holds the result, so a snapshot from during the run is needed.
    // The test must stop if none matches, as the pointer is used next.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(headless::SnapshotText(*shown, 62, 4, 5), "Loan.");
    // ...and is gone once Loan A draws its box.
    EXPECT_EQ(Text(4, 4, 34), "             Loan Regular Payment.");
    EXPECT_EQ(Text(4, 16, 44), kBlankBoxRow);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Field(k), kBlankField);

    // Going back to the "Mervane Functions" menu clears it too.
    s = Mervane();
    s.Keys("bc");
    Type(s, {"1000", "10", "12", "12"});
    // Esc at the Loan menu goes up one level, which must empty the whole box, title and fields
    // included.
    s.Esc();
    RunProgram(s);
    EXPECT_EQ(Text(57, 4, 17), "Mervane Functions");
    for (int row = 4; row <= 19; ++row) EXPECT_EQ(Text(4, row, 44), kBlankBoxRow) << row;
}

TEST(FinanceScreens, AFullFieldLeavesNoDigitWhenTheBoxIsCleared) {
    // Twenty-two digits fill the field to column 48, one past the box.
    auto s = Mervane();
    // The 22nd digit ends the first field without Enter. The first Esc therefore leaves the second
    // field and the next one leaves the Investment menu.
    s.Keys("aa1234567890123456789012");
    s.Esc();
    s.Esc();
    RunProgram(s);
    EXPECT_EQ(Text(57, 4, 17), "Mervane Functions");
    // Takes 45 cells and not the box's 44, to include column 48, where the last digit stood.
    EXPECT_EQ(Text(4, 6, 45), std::string(45, ' '));
    EXPECT_EQ(headless::Bg(48, 6), LightGrey);
}

TEST(FinanceScreens, EscAtTheMervaneMenuRedrawsTheMainScreen) {
    auto s = Mervane();
    s.Keys("bc");
    Type(s, {"1000", "10", "12", "12"});
    // The first Esc leaves the Loan menu, the second the finance menu.
    s.Esc().Esc();
    auto out = RunProgram(s);
    ASSERT_TRUE(out.scriptEnded);
    EXPECT_FALSE(out.exited);
    EXPECT_EQ(Text(50, 4, 30), "╠═»         Editor         «═╣");
    EXPECT_EQ(Text(51, 19, 28), "  `W'...  Mervane & Co.     ");
    EXPECT_EQ(Text(2, 7, 1), "╨");
    EXPECT_EQ(Text(4, 4, 45), "1 > Balance Purchases ........: $    500.00  ");
    EXPECT_EQ(Text(4, 16, 22), "10> Card Insurance ...");
    // Searched in one banner row only, since the main screen has the name itself in row 19.
    EXPECT_EQ(Text(52, 15, 25).find("Mervane"), std::string::npos);
    // The word occurs in the result and in a Loan menu entry, so finding it nowhere shows that
    // both are gone.
    EXPECT_EQ(headless::ScreenText().find("Months"), std::string::npos);
    // The editor waits at its prompt again, and W opens the menu afresh.
    EXPECT_TRUE(CursorAt(53, 6));
    s.Keys("w");
    RunProgram(s);
    EXPECT_EQ(Text(57, 4, 17), "Mervane Functions");
    for (int row = 4; row <= 19; ++row) EXPECT_EQ(Text(4, row, 44), kBlankBoxRow) << row;
}

TEST(FinanceScreens, FreshProgramStartsWithNoFinanceValues) {
    auto s = Mervane();
    s.Keys("ba");
    Type(s, {"1000", "12"});
    s.Esc();
    RunProgram(s);
    // Index 1 is the first field. Its value stays after Esc, while the escape flag is already
    // cleared once the sub-menu waits again.
    EXPECT_EQ(Fin.FinFields[1], 1000);
    EXPECT_FALSE(Fin.FinEscaped);
    // No keys and an operation that does nothing: starting a run is by itself enough to reset Fin,
    // so tests do not depend on their order.
    RunOperation(headless::Script(), [] {});
    EXPECT_EQ(Fin.FinFields[1], 0);
    EXPECT_EQ(Fin.FinResult, 0);
    EXPECT_FALSE(Fin.FinEscaped);
}

}  // namespace
