// The help section as the user sees it: H at the main prompt, then keys.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_kit.h"
#include "screens/help/help_text.h"
#include "tests/harness.h"

namespace {

using headless::Bg;
using headless::Fg;
using headless::Text;
using testing_support::RunProgram;
using testing_support::ToMainScreen;

// These are the second bytes of extended keys and go to Ext, which sends them after a 0. As plain
// keys the same numbers are letters: 73 is I, 81 is Q, 72 is H and 65 is A. The tests of ignored
// keys rely on that overlap.
constexpr uint8_t kPgUp = 73, kPgDn = 81, kF1 = 59, kUp = 72, kF7 = 65;

// H at the main prompt, then the keys given.
headless::Script Help(std::string_view keys = "") {
    headless::Script s = ToMainScreen();
    s.Keys("h").Keys(keys);
    return s;
}

// Runs the program afresh and leaves the screen as it stood when the script ran out of keys; the
// checks that follow read that last screen. Both expectations matter: a program that quit by
// itself, or left keys unread, would leave a screen that says nothing about the keys under test.
headless::Outcome RunHelp(const headless::Script& s, const headless::Options& o = {}) {
    headless::Outcome out = RunProgram(s, o);
    EXPECT_TRUE(out.scriptEnded);
    EXPECT_TRUE(headless::ScriptConsumed());
    return out;
}

// The menu panel starts at column 3, row 4; the page panel at column 32, row 4.
std::string MenuText(int col, int row, int len) { return Text(2 + col, 3 + row, len); }
std::string PageRow(int row) { return Text(32, 3 + row, 47); }
std::string PromptRow() { return PageRow(20); }
// At 45 characters it fills the 47-column row with one blank on each side. It thus runs from
// column 33 to 77, and the cursor waits on its last blank.
const std::string kPagerPrompt = "PG UP: previous.  ESC: quit.  PG DN: next. : ";
// Read from screen column 4, these 26 characters put the colon at column 19. The cursor waits at
// 21, the cell where the chosen letter is later echoed.
const std::string kPleaseSelect = " Please Select :          ";

// The page panel, rows 1 to 19, as the topic's page p reads.
void ExpectPageShown(HelpTopicId id, int page) {
    const HelpTopic& topic = HelpTopics[static_cast<size_t>(id)];
    for (int k = 0; k < 19; ++k) {
        // Rows past the topic's last line must be blank: with 7 lines per page, rows 8 to 19 would
        // otherwise show what a longer page left behind.
        std::string expected = k < topic.linesPerPage ? std::string(HelpLine(topic, page, k)) : std::string(47, ' ');
        EXPECT_EQ(PageRow(k + 1), expected) << "page " << page + 1 << ", panel row " << k + 1;
    }
}

// What one menu puts on the screen, and the keys that lead to it. The letters are not stored,
// since they follow from the position: entry 0 is A, entry 12 is M. Columns count from 1 within
// the panel.
struct MenuShape {
    const char* name;
    const char* path;  // keys from the Main Menu
    const char* title;
    int titleCol;
    std::vector<std::string> entries;
    const char* escLine;
};

// Built once, on first use. Reordering the entries of a menu changes the letters expected for
// them.
const std::vector<MenuShape>& Menus() {
    static const std::vector<MenuShape> menus = {
        {"Main", "", " Main Menu ", 10,
         {"... Items Section", "... Editor Options", "... Auxiliary Options", "... Editor Input Box",
          "... Mentionables Column"},
         "<Esc> End Help / Go Editor"},
        {"Items", "a", " Items Menu ", 9,
         {"... Balance Purchases", "... Balance Advances", "... Fixed Payments", "... Percentage Payments",
          "... Smallest PrCt Payment", "... APR for Purchaces", "... APR for Advances", "... Interest Target Goal",
          "... Interest as Absolute", "... Credit Card Insurance", "... Avg Recurrent Charge",
          "... Day Payment Due", "... Begin Calendar Date"},
         "<Esc> End Items / Go Main"},
        {"EditorOptions", "b", " Editor Options Menu ", 5,
         {"... `U' Undo Function", "... `Q' Queue Function", "... `G' Go calculations",
          "... DeSelect, empty <CR>", "... `I' Interrupt Menu"},
         "<Esc> End Ed-Opt / Go Main"},
        {"AuxiliaryOption", "c", " Auxiliary Option Menu ", 4,
         {"... `H' Help on Help", "... `F' File Manager", "... `P' Printed Reports"},
         "<Esc> End Aux-Opt/ Go Main"},
        {"File", "cb", " File  Menu ", 9,
         {"... Menu", "... General", "... Make", "... Delete", "... Edit", "... Load", "... Quit", "... <Enter>"},
         "<Esc> End Files / Go Aux."},
        {"Print", "cc", " Print Menu ", 9, {"... Menu", "... Name", "... ReActivate", "... Toggle", "... Quit"},
         "<Esc> End Print / Go Aux."},
        {"EditorInputBox", "d", " Editor Input Box ", 6, {"... `item'  box", "... `entry' box", "... `msgs'  box"},
         "<Esc> End Ed-Inp'/ Go Main"},
        {"Mentionables", "e", " Mentionables Column ", 5,
         {"... Report Contents", "... Program's audience", "... Program's intent", "... Letters to the author"},
         "<Esc> End Mention/ Go Main"},
    };
    return menus;
}

// Checks the screen that the last run left. It holds only while the menu waits for a letter, as
// the Esc line and the prompt line change while a topic is paged.
void ExpectMenuShown(const MenuShape& m) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(MenuText(m.titleCol, 1, static_cast<int>(std::string_view(m.title).size())), m.title);
    EXPECT_EQ(Fg(2 + m.titleCol, 4), Black);
    EXPECT_EQ(Bg(2 + m.titleCol, 4), LightGrey);
    // Entries start at panel row 3, so 17 steps cover rows 3 to 19. A menu of 5 entries fills rows
    // 3 to 7 and must leave 8 to 18 blank; row 19 belongs to the Esc line, checked below.
    for (size_t i = 0; i < 17; ++i) {
        int row = static_cast<int>(i) + 3;
        if (i < m.entries.size()) {
            std::string letter = std::string(" ") + static_cast<char>('A' + i) + " ";
            EXPECT_EQ(MenuText(1, row, 3), letter);
            EXPECT_EQ(Fg(3, 3 + row), Black);
            EXPECT_EQ(Bg(3, 3 + row), LightGrey);
            // Padding to the panel's edge makes leftovers of a longer text show up. An entry may
            // have at most 25 characters, which "... Smallest PrCt Payment" uses up; one more
            // would make the unsigned subtraction wrap.
            EXPECT_EQ(MenuText(4, row, 25), m.entries[i] + std::string(25 - m.entries[i].size(), ' '));
            EXPECT_EQ(Fg(6, 3 + row), LightGreen);
        } else if (row < 19) {
            EXPECT_EQ(MenuText(1, row, 28), std::string(28, ' ')) << "panel row " << row;
        }
    }
    EXPECT_EQ(MenuText(1, 19, 28), std::string(" ") + m.escLine + std::string(27 - std::string_view(m.escLine).size(), ' '));
    bool isMain = std::string_view(m.name) == "Main";
    // Only the Main Menu's Esc line is bright; the sub-menus show it in plain green.
    EXPECT_EQ(Fg(4, 22), isMain ? LightGreen : Green);
    EXPECT_EQ(MenuText(2, 20, 26), kPleaseSelect);
    EXPECT_EQ(Fg(4, 23), Black);
    EXPECT_EQ(Bg(4, 23), LightGrey);
    EXPECT_EQ(headless::CursorCol(), 21);
    EXPECT_EQ(headless::CursorRow(), 23);
}

// Looks a menu up by its name field, not its title. An unknown name fails the test but still
// yields the first menu, as the reference has to point at something.
const MenuShape& MenuNamed(std::string_view name) {
    for (const auto& m : Menus())
        if (name == m.name) return m;
    ADD_FAILURE() << name;
    return Menus()[0];
}

TEST(HelpSectionScreen, FramesAndTitleBarOverTheMainScreen) {
    RunHelp(Help());
    // The bar takes several bytes in UTF-8, so it is appended 28 times; the count-and-char
    // constructor used for blanks repeats a single byte. The lengths given to Text count screen
    // cells.
    const std::string dbl28 = [] { std::string s; for (int i = 0; i < 28; ++i) s += "═"; return s; }();
    const std::string dbl47 = [] { std::string s; for (int i = 0; i < 47; ++i) s += "═"; return s; }();
    EXPECT_EQ(Text(2, 3, 29), "╠" + dbl28);
    EXPECT_EQ(Text(31, 3, 49), "╤" + dbl47 + "╣");
    for (int row = 4; row <= 23; ++row) {
        EXPECT_EQ(Text(2, row, 1), "║") << row;
        EXPECT_EQ(Text(31, row, 1), "│") << row;
        EXPECT_EQ(Text(79, row, 1), "║") << row;
    }
    EXPECT_EQ(Text(2, 24, 29), "╚" + dbl28);
    EXPECT_EQ(Text(31, 24, 49), "╧" + dbl47 + "╝");
    for (int col : {2, 31, 79}) {
        EXPECT_EQ(Fg(col, 3), Green);
        EXPECT_EQ(Bg(col, 3), Black);
    }
    // The page panel is empty until a topic is chosen.
    for (int row = 1; row <= 20; ++row) EXPECT_EQ(PageRow(row), std::string(47, ' ')) << row;

    EXPECT_EQ(Text(27, 25, 24), " Vantrell Help Section. ");
    EXPECT_EQ(Fg(27, 25), White);
    EXPECT_EQ(Bg(27, 25), Blue);
    // Columns 26 and 51 lie right beside the 24-cell title, so its blue must end exactly there.
    for (int col : {1, 26, 51, 79}) EXPECT_EQ(Bg(col, 25), Cyan) << col;
    EXPECT_EQ(Text(1, 25, 26), std::string(26, ' '));

    // Rows 1-2, column 1 and column 80 keep the main screen.
    EXPECT_EQ(Text(2, 1, 1), "╔");
    EXPECT_EQ(Fg(2, 1), Red);
    for (int row = 3; row <= 24; ++row) EXPECT_EQ(Bg(1, row), Cyan) << row;
    EXPECT_EQ(Bg(80, 10), Cyan);

    ExpectMenuShown(MenuNamed("Main"));
}

TEST(HelpSectionScreen, EveryMenuShowsItsTitleLettersEntriesAndEscLine) {
    for (const auto& m : Menus()) {
        RunHelp(Help(m.path));
        ExpectMenuShown(m);
    }
}

// Each letter, in lower and in upper case, shows the first page of its topic
// (or, at the Main Menu, its sub-menu).
TEST(HelpSectionScreen, EachLetterInEitherCaseShowsItsTopic) {
    // Each path is paired with first-page titles in letter order, so the position gives the key:
    // under "cb", index 2 is C, the FileMake topic.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"a",
         {" Help File: Balance of Purchases.      1 of 1. ", " Help File: Balance of Advances.       1 of 1. ",
          " Help File: Fixed Monthly Payments.    1 of 3. ", " Help File: Percentage Payments.       1 of 3. ",
          " Help File: Smallest Percent Payments. 1 of 1. ", " Help File: APR for Purchase/Advance.  1 of 2. ",
          " Help File: APR for Purchase/Advance.  1 of 2. ", " Help File: Target Interest Monitor.   1 of 1. ",
          " Help File: Maximum Interest Function  1 of 1. ", " Help File: Credit Insurance.          1 of 1. ",
          " Help File: Recurrent Charges.         1 of 1. ", " Help File: Payment Due Date.          1 of 2. ",
          " Help File: Calendar Date.             1 of 1. "}},
        {"b",
         {" Help File: `U' Undo Option.           1 of 1. ", " Help File: `Q' Queue Option.          1 of 1. ",
          " Help File: The `G' Go Option.         1 of 1. ", " Help File: The DeSelect Option.       1 of 1. ",
          " Help File: The Interrupt Menu.        1 of 1. "}},
        {"c",
         {" Comment File: Help.                   1 of 1. ", " Help File: File Manager Intro.        1 of 1. ",
          " Help File: Printed Reports Intro.     1 of 1. "}},
        {"cb",
         {" Help File: File Manager Menu.         1 of 1. ", " Help File: File Manager General.      1 of 3. ",
          " Help File: File Manager FileMake.     1 of 6. ", " Help File: File Manager Delete.       1 of 1. ",
          " Help File: File Manager Edit.         1 of 4. ", " Help File: File Manager Load.         1 of 1. ",
          " Help File: File Manager Quit.         1 of 1. ", " Help File: File Manager <Enter>.      1 of 1. "}},
        {"cc",
         {" Help File: Print Task Menu.           1 of 1. ", " Help File: Print Option Name.         1 of 1. ",
          " Help File: Print Option ReActivate.   1 of 1. ", " Help File: Print Option Toggle.       1 of 1. ",
          " Help File: Print Option Quit.         1 of 1. "}},
        {"d",
         {" Help File: The Item Box.              1 of 1. ", " Help File: The Entry Box.             1 of 1. ",
          " Help File: The Messages Box.          1 of 1. "}},
        {"e",
         {" Comment File: Report(s) Content.      1 of 1. ", " Comment File: Program Audience.       1 of 1. ",
          " Comment File: Program Intent.         1 of 1. ", " Comment File: Letters to the Author.  1 of 1. "}},
    };
    for (const auto& [path, titles] : cases)
        for (size_t i = 0; i < titles.size(); ++i)
            for (char base : {'a', 'A'}) {
                std::string keys = path + static_cast<char>(base + i);
                SCOPED_TRACE(keys);
                RunHelp(Help(keys));
                EXPECT_EQ(PageRow(1), titles[i]);
            }

    const char* subMenus[] = {"Items", "EditorOptions", "AuxiliaryOption", "EditorInputBox", "Mentionables"};
    for (int i = 0; i < 5; ++i)
        for (char base : {'a', 'A'}) {
            RunHelp(Help(std::string(1, static_cast<char>(base + i))));
            ExpectMenuShown(MenuNamed(subMenus[i]));
        }
}

// Keys that are not among a menu's letters change nothing. F7 arrives as 0
// and 65, the code of A; the Up arrow as 0 and 72, the code of H.
TEST(HelpSectionScreen, KeysAMenuDoesNotOfferAreIgnored) {
    for (const auto& m : Menus()) {
        SCOPED_TRACE(m.name);
        RunHelp(Help(m.path));
        std::string before = headless::ScreenText();
        // The first letter after the menu's last one: F for the 5 entries of the Main Menu, N for
        // the 13 of the Items Menu. Adding 32 gives its lower case.
        char beyond = static_cast<char>('A' + m.entries.size());
        headless::Script s = Help(m.path);
        s.Key(static_cast<uint8_t>(beyond)).Key(static_cast<uint8_t>(beyond + 32)).Keys("1 ?").Enter();
        // A menu that took the second byte for a letter would open A on F7, and H on the Up arrow
        // where it has 8 entries or more.
        s.Ext(kF7).Ext(kUp).Ext(kF1).Key(0xE1);
        // RunHelp also demands that the script was used up, so the keys were read and dropped, not
        // left waiting.
        RunHelp(s);
        EXPECT_EQ(headless::ScreenText(), before);
        EXPECT_EQ(headless::CursorCol(), 21);
        EXPECT_EQ(headless::CursorRow(), 23);
    }
}

TEST(HelpSectionScreen, EscLeavesExactlyOneLevel) {
    struct Case {
        const char* keys;
        const char* menuShown;  // nullptr: back on the main screen
    };
    // In "ac \x1b", c opens a topic of three pages, the space turns to its second page and Esc
    // ends the pager, which leaves the Items Menu; each further Esc goes up one menu. A hex escape
    // takes in every hex digit after it, so a digit or a letter from a to f cannot follow \x1b
    // within one literal.
    const Case cases[] = {
        {"a\x1b", "Main"},         {"b\x1b", "Main"},         {"c\x1b", "Main"},
        {"d\x1b", "Main"},         {"e\x1b", "Main"},         {"cb\x1b", "AuxiliaryOption"},
        {"cc\x1b", "AuxiliaryOption"}, {"cb\x1b\x1b", "Main"}, {"cc\x1b\x1b", "Main"},
        {"aa\x1b", "Main"},        {"cba\x1b", "AuxiliaryOption"},
        // Esc at the pager leaves the topic only.
        {"ac \x1b", "Items"},      {"cbc \x1b", "File"},      {"ac \x1b\x1b", "Main"},
        {"\x1b", nullptr},         {"cb\x1b\x1b\x1b", nullptr}, {"ac \x1b\x1b\x1b", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.keys)));
        RunHelp(Help(c.keys));
        if (c.menuShown) {
            ExpectMenuShown(MenuNamed(c.menuShown));
            EXPECT_EQ(Text(27, 25, 24), " Vantrell Help Section. ");
        } else {
            // The editor returned and the main loop redrew the main screen.
            EXPECT_EQ(Text(53, 4, 24), "         Editor         ");
            EXPECT_EQ(Text(4, 4, 20), "1 > Balance Purchase");
            EXPECT_EQ(Text(57, 25, 16), " Escape to Quit ");
        }
    }
}

TEST(HelpSectionScreen, FAndGOfTheItemsMenuShowTheSameTopic) {
    RunHelp(Help("af"));
    ExpectPageShown(TopicAprForPurchaseAdvance, 0);
    std::string viaF = headless::ScreenText();
    RunHelp(Help("ag"));
    ExpectPageShown(TopicAprForPurchaseAdvance, 0);
    std::string viaG = headless::ScreenText();
    // Only the echoed letter differs.
    EXPECT_EQ(Text(21, 23, 1), "G");
    // The echo text has 18 characters, so its letter is at offset 17. With F replaced by G, the
    // first screen must equal the second exactly.
    std::string fAsG = viaF;
    size_t at = fAsG.find(" Item Selected : F");
    ASSERT_NE(at, std::string::npos);
    fAsG[at + 17] = 'G';
    EXPECT_EQ(fAsG, viaG);
    // The topic has two pages: the space shows the second, the first PgDn leaves the topic, and
    // the other PgDn reaches the Items Menu, which ignores it.
    RunHelp(Help("af ").Ext(kPgDn).Ext(kPgDn));
    ExpectPageShown(TopicAprForPurchaseAdvance, 1);
}

TEST(HelpSectionScreen, FileManagerAndPrintedReportsShowTheirIntroThenTheirMenu) {
    RunHelp(Help("cb"));
    ExpectPageShown(TopicFileManagerIntro, 0);
    ExpectMenuShown(MenuNamed("File"));

    RunHelp(Help("cc"));
    ExpectPageShown(TopicPrintedReportsIntro, 0);
    ExpectMenuShown(MenuNamed("Print"));

    // Esc brings back the Auxiliary Option Menu; the page last shown stays.
    RunHelp(Help("cb\x1b"));
    ExpectMenuShown(MenuNamed("AuxiliaryOption"));
    ExpectPageShown(TopicFileManagerIntro, 0);

    // The space turns to page 2 of 3. The first Esc ends the pager and the second leaves the File
    // Menu; neither clears the page panel, so the pager's prompt stays as well.
    RunHelp(Help("cbb ").Esc().Esc());
    ExpectMenuShown(MenuNamed("AuxiliaryOption"));
    ExpectPageShown(TopicFileManagerGeneral, 1);
    EXPECT_EQ(PromptRow(), " " + kPagerPrompt + " ");

    RunHelp(Help("ccd\x1b"));
    ExpectMenuShown(MenuNamed("AuxiliaryOption"));
    ExpectPageShown(TopicPrintOptionToggle, 0);
}

TEST(HelpSectionScreen, FirstPageWaitsForAnyKeyEscIncluded) {
    RunHelp(Help("ac"));
    ExpectPageShown(TopicFixedMonthlyPayments, 0);
    // The 26 blanks put the prompt's first letter at column 58, where its colour is read.
    EXPECT_EQ(PromptRow(), std::string(26, ' ') + "Any key Continues..." + " ");
    EXPECT_EQ(Fg(58, 23), LightGreen);

    struct AnyKey {
        const char* name;
        headless::Script script;
    };
    // Esc and PgUp get another meaning once the pager prompt is up, where they quit and go back.
    // On the first page they lead on to the second, just as x does.
    std::vector<AnyKey> keys = {{"Esc", Help("ac").Esc()},     {"x", Help("acx")},
                                {"Enter", Help("ac").Enter()}, {"F1", Help("ac").Ext(kF1)},
                                {"PgUp", Help("ac").Ext(kPgUp)}, {"q", Help("acq")}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        RunHelp(k.script);
        ExpectPageShown(TopicFixedMonthlyPayments, 1);
        EXPECT_EQ(PromptRow(), " " + kPagerPrompt + " ");
        EXPECT_EQ(headless::CursorCol(), 77);
        EXPECT_EQ(headless::CursorRow(), 23);
    }
}

TEST(HelpSectionScreen, PgUpAndPgDnWalkThePages) {
    RunHelp(Help("ac ").Ext(kPgDn));
    ExpectPageShown(TopicFixedMonthlyPayments, 2);
    EXPECT_EQ(PromptRow(), " " + kPagerPrompt + " ");

    RunHelp(Help("ac ").Ext(kPgDn).Ext(kPgUp));
    ExpectPageShown(TopicFixedMonthlyPayments, 1);

    // Back on the first page, the prompt is "Any key Continues..." again.
    RunHelp(Help("ac ").Ext(kPgUp));
    ExpectPageShown(TopicFixedMonthlyPayments, 0);
    EXPECT_EQ(PromptRow(), std::string(26, ' ') + "Any key Continues..." + " ");

    // All six pages of the longest topic.
    headless::Script s = Help("cbc ");
    // The space has already left the first page, so the checks start at index 1. Each pass runs
    // the program anew with one PgDn more than the last: none for the second page, four for the
    // sixth.
    for (int page = 1; page < 6; ++page) {
        RunHelp(s);
        ExpectPageShown(TopicFileManagerFileMake, page);
        s.Ext(kPgDn);
    }
}

TEST(HelpSectionScreen, PagerIgnoresEveryOtherKey) {
    // Page 2 of 3 is used because a step taken by mistake would show in either direction.
    RunHelp(Help("ad "));
    std::string before = headless::ScreenText();
    headless::Script s = Help("ad ");
    s.Keys("IQiq").Key(' ').Enter().Keys("aD9");
    s.Ext(kF1).Ext(kUp).Ext(71).Ext(79).Ext(133);
    RunHelp(s);
    EXPECT_EQ(headless::ScreenText(), before);
    ExpectPageShown(TopicPercentagePayments, 1);
    EXPECT_EQ(headless::CursorCol(), 77);
    EXPECT_EQ(headless::CursorRow(), 23);
}

TEST(HelpSectionScreen, PgDnOnTheLastPageLeavesTheTopicWithThePageShown) {
    // The second PgDn comes on page 3 of 3 and ends the topic. The pager prompt stays on the
    // screen although the menu now reads the keys.
    RunHelp(Help("ac ").Ext(kPgDn).Ext(kPgDn));
    ExpectPageShown(TopicFixedMonthlyPayments, 2);
    EXPECT_EQ(PromptRow(), " " + kPagerPrompt + " ");
    ExpectMenuShown(MenuNamed("Items"));

    // The menu takes the next letter.
    RunHelp(Help("ac ").Ext(kPgDn).Ext(kPgDn).Keys("b"));
    ExpectPageShown(TopicBalanceOfAdvances, 0);
    EXPECT_EQ(PromptRow(), std::string(47, ' '));

    RunHelp(Help("al ").Ext(kPgDn));
    ExpectPageShown(TopicPaymentDueDate, 1);
    ExpectMenuShown(MenuNamed("Items"));
}

// The Items, File, Print and Mentionables menus echo the choice on the
// prompt line while its topic is shown. Only a topic of several pages waits
// with the echo up; after a topic of one page the prompt comes straight back.
TEST(HelpSectionScreen, ItemSelectedLineWhileATopicIsPaged) {
    // The last character picks a topic of several pages, so the run stops with it still open. The
    // echo is in upper case whichever case was typed.
    for (const char* keys : {"ac", "cbb", "cbC", "cbe"}) {
        SCOPED_TRACE(keys);
        RunHelp(Help(keys));
        std::string letter(1, static_cast<char>(std::toupper(static_cast<unsigned char>(keys[std::string_view(keys).size() - 1]))));
        EXPECT_EQ(MenuText(1, 19, 28), std::string(28, ' '));
        // The letter follows 18 characters that start at column 3, so it lands on column 21, where
        // the menu's cursor waited.
        EXPECT_EQ(MenuText(1, 20, 28), "  Item Selected : " + letter + std::string(9, ' '));
        EXPECT_EQ(Fg(4, 23), White);
        EXPECT_EQ(Bg(4, 23), Black);
    }
    for (const char* keys : {"cca", "ccE", "eb", "ed", "aa", "bc", "da"}) {
        SCOPED_TRACE(keys);
        RunHelp(Help(keys));
        EXPECT_EQ(MenuText(2, 20, 26), kPleaseSelect);
    }
}

TEST(HelpSectionScreen, APageFillsThePanelFromItsFirstRow) {
    // This topic has 19 lines, as many as the panel holds above the prompt row, so its last line
    // must reach row 19.
    RunHelp(Help("eb"));
    ExpectPageShown(TopicProgramAudience, 0);
    EXPECT_NE(PageRow(19), std::string(47, ' '));
    EXPECT_EQ(PromptRow(), std::string(47, ' '));
    EXPECT_EQ(Fg(33, 4), LightGreen);
    EXPECT_EQ(Bg(33, 4), Black);

    // A shorter topic after a longer one: the panel is cleared first.
    RunHelp(Help("ebc"));
    // The 19 lines of B give way to the 7 of C, and the check wants rows 8 to 19 blank.
    ExpectPageShown(TopicProgramIntent, 0);
}

TEST(HelpSectionScreen, MonochromeIsLightGreyOnBlack) {
    headless::Options mono;
    mono.display = plat::DisplayKind::Monochrome;
    RunHelp(Help("ac"), mono);
    EXPECT_EQ(Text(27, 25, 24), " Vantrell Help Section. ");
    for (int col = 1; col <= 79; ++col) {
        EXPECT_EQ(Fg(col, 25), LightGrey) << col;
        EXPECT_EQ(Bg(col, 25), Black) << col;
    }
    // These are 22 rows of 78 columns, 1716 cells. The assertions stop at the first wrong one, so
    // a wrong colour does not flood the output.
    for (int row = 3; row <= 24; ++row)
        for (int col = 2; col <= 79; ++col) {
            ASSERT_EQ(Fg(col, row), LightGrey) << col << "," << row;
            ASSERT_EQ(Bg(col, row), Black) << col << "," << row;
            ASSERT_FALSE(headless::Blink(col, row)) << col << "," << row;
        }
    // The menu's own prompt needs a second run, as the echo replaces it while a topic is paged.
    RunHelp(Help(""), mono);
    EXPECT_EQ(MenuText(2, 20, 26), kPleaseSelect);
    // This cell belongs to the letter A of the first entry. On a colour display it is black on
    // light grey; here it must not be reversed.
    EXPECT_EQ(Fg(3, 6), LightGrey);
    EXPECT_EQ(Bg(3, 6), Black);
    EXPECT_EQ(Fg(4, 23), LightGrey);
    EXPECT_EQ(Bg(4, 23), Black);
}

}  // namespace
