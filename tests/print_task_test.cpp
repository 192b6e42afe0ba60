// The Print Task as the user sees it: P at the editor's prompt, the menu and
// its dialogues in the lower panel, and the main screen it leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "console/console_kit.h"  // colour names
#include "console/state.h"
#include "platform/headless.h"
#include "screens/reports/print_task.h"
#include "tests/harness.h"

namespace {

using headless::Text;
using testing_support::FindSnapshot;
using testing_support::RunOperation;
using testing_support::RunProgram;
using testing_support::ToMainScreen;

// Rows 21 to 24 of the panel from column 4 on. The first string is 75 cells wide and the other
// three are compared over 74, trailing blanks included.
const std::string kMenuRows[4] = {
    " Do you wish to:                                                           ",
    " ~~~~~~~~~~~~~~    `N' Enter Name                                         ",
    "                   `R' ReActivate Last          <Esc> Quit Printer Option ",
    "                   `T' Toggle Report Format     <Enter>  Leave Print Task ",
};
// These go to rows 21, 22 and 24; row 23 stays blank, so the index does not give the row of the
// last string. The label in the second is 14 cells long, which puts the first underscore, and the
// cursor, at column 4 + 14 = 18.
const std::string kTitlePrompt[3] = {
    " Please enter a title/name for the printed report up to 30 characters.    ",
    " Title/Name : ______________________________.                             ",
    " Enter One Space to Print with no Title.            Empty <Enter> to Quit.",
};

// P at the editor's prompt, then the keys given.
headless::Script Print(std::string_view keys = "") {
    headless::Script s = ToMainScreen();
    s.Keys("P").Keys(keys);
    return s;
}

// Keys of a title entry that is confirmed: N, the title, Enter, Enter.
headless::Script& Title(headless::Script& s, std::string_view title) { return s.Keys("N").Keys(title).Enter().Enter(); }

std::string DoubleLine(int n) {
    // The line character takes several bytes in UTF-8, so it is appended as a string; a char fill
    // as used for the blanks would not do. The count n is in screen cells, not bytes.
    std::string line;
    for (int i = 0; i < n; ++i) line += "═";
    return line;
}

bool MenuShown() {
    // Row 21 is left out because it also carries the format flag, which changes with T.
    return Text(4, 20, 12) == "»Print Task«" && Text(4, 22, 74) == kMenuRows[1];
}

// The main screen's lower frame as DrawFileTitleLine leaves it.
bool LowerFrameRedrawn() {
    // Each row is 78 cells from column 2: border, 76 blanks, border. Any rest of a menu or
    // dialogue in these rows makes the result false.
    for (int row = 21; row <= 24; ++row)
        if (Text(2, row, 78) != "║" + std::string(76, ' ') + "║") return false;
    return true;
}

TEST(PrintTask, MenuInTheLowerPanel) {
    auto outcome = RunProgram(Print());
    ASSERT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(4, 20, 12), "»Print Task«");
    // Guards the literal itself: 75 cells from column 4 end at column 78, the cell checked below.
    // The text comparison stops after 60 cells, since 4 + 60 = 64 is where the format flag lies
    // over the row.
    ASSERT_EQ(kMenuRows[0].size(), 75u);
    EXPECT_EQ(Text(4, 21, 60), kMenuRows[0].substr(0, 60));
    EXPECT_EQ(Text(78, 21, 1), " ");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Text(4, 21 + i, 74), kMenuRows[i]);
    EXPECT_EQ(Text(64, 21, 14), "Verbose Active");
    EXPECT_EQ(headless::Fg(4, 21), LightGreen);
    EXPECT_EQ(headless::Bg(4, 21), Black);
    EXPECT_EQ(headless::Fg(4, 20), LightGreen);
    // The escape bar without its legend, and the item prompt.
    EXPECT_EQ(Text(2, 25, 78), "╚" + DoubleLine(76) + "╝");
    EXPECT_EQ(Text(52, 6, 1), "»");
    EXPECT_TRUE(headless::Blink(52, 6));
}

TEST(PrintTask, ToggleShowsEachNewFormatForOneAndAHalfSeconds) {
    auto outcome = RunProgram(Print("Tt"));
    ASSERT_TRUE(outcome.scriptEnded);
    EXPECT_FALSE(St.TerseFormat);
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Text(64, 21, 14), "Verbose Active");

    struct Step {
        const char* formatLine;
        const char* menuAfter;
    } steps[] = {
        {"`T' Terse    : summarize into a table format (paper saver)", "Terse  Active "},
        {"`V' Verbose  : detail each month just as Page on Screen.  ", "Verbose Active"},
    };
    uint64_t from = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.formatLine);
        const auto* shown = FindSnapshot(12, 22, step.formatLine, from);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(headless::SnapshotText(*shown, 4, 20, 12), "»RprtFormat«");
        EXPECT_EQ(headless::SnapshotText(*shown, 4, 21, 75), std::string(75, ' '));
        // Searching from the dialogue's own time matters in the second step: the menu showed
        // "Verbose Active" before the first T too, and that earlier picture would otherwise be
        // found.
        const auto* menu = FindSnapshot(64, 21, step.menuAfter, shown->timeMs);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(headless::SnapshotText(*menu, 4, 20, 12), "»Print Task«");
        // The pause has to last from 1500 to 1599 ms; the upper bound would catch a second pause
        // added to the first.
        EXPECT_GE(menu->timeMs - shown->timeMs, 1500u);
        EXPECT_LT(menu->timeMs - shown->timeMs, 1600u);
        from = menu->timeMs;
    }
}

TEST(PrintTask, EmptyTitleLeavesPrintingOffAndReturnsToTheMenu) {
    auto script = Print("N");
    script.Enter();
    auto outcome = RunProgram(script);
    ASSERT_TRUE(outcome.scriptEnded);
    EXPECT_FALSE(St.PrintOn);
    EXPECT_TRUE(St.PrintTitle.Empty());
    EXPECT_TRUE(MenuShown());
    // The title prompt was shown under its label.
    const auto* prompt = FindSnapshot(4, 22, kTitlePrompt[1]);
    // By the end the menu has covered the prompt again, so it is looked up among the snapshots,
    // not on the final screen.
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(headless::SnapshotText(*prompt, 4, 20, 12), "»Rprt Title«");
    EXPECT_EQ(headless::SnapshotText(*prompt, 4, 21, 74), kTitlePrompt[0]);
    EXPECT_EQ(headless::SnapshotText(*prompt, 4, 24, 74), kTitlePrompt[2]);
    EXPECT_EQ(prompt->cursorCol, 18);
    EXPECT_EQ(prompt->cursorRow, 22);
}

TEST(PrintTask, ConfirmedTitleSwitchesPrintingOnAndClosesTheTask) {
    const std::string typed = "Thirty-five characters of a title!!";  // 35
    ASSERT_EQ(typed.size(), 35u);
    // The field takes 30 characters and drops the rest: what stays is "Thirty-five characters of a
    // ti".
    const std::string kept = typed.substr(0, 30);
    auto script = Print("N");
    script.Keys(typed).Enter();
    auto atConfirm = RunProgram(script);
    ASSERT_TRUE(atConfirm.scriptEnded);
    EXPECT_EQ(Text(4, 22, 44), " File Title : " + kept);
    EXPECT_EQ(Text(4, 24, 74), " <Enter>  to Confirm.                                 `N' Not Quite Right.");
    EXPECT_EQ(Text(4, 20, 12), "»Rprt Title«");
    EXPECT_FALSE(St.PrintOn);

    // RunProgram leaves the script as it was, so the second run replays every earlier key from the
    // start and then adds this Enter.
    script.Enter();
    auto outcome = RunProgram(script);
    ASSERT_TRUE(outcome.scriptEnded);
    EXPECT_TRUE(St.PrintOn);
    EXPECT_EQ(St.PrintTitle.Str(), kept);
    EXPECT_EQ(St.LastKey, ' ');
    EXPECT_TRUE(LowerFrameRedrawn());
    // Row 25 names the title; the Printed Reports option is highlighted.
    EXPECT_EQ(Text(5, 25, 15 + 30 + 2), "< Print Title: " + kept + " >");
    // The label is 15 cells, so the title starts at 5 + 15 = 20 and its 30 characters end before
    // column 50. The three samples thus fall on the opening bracket, the title and the blank after
    // it.
    EXPECT_EQ(headless::Fg(5, 25), Red);
    EXPECT_EQ(headless::Fg(20, 25), LightBlue);
    EXPECT_EQ(headless::Fg(50, 25), Red);
    EXPECT_EQ(Text(52, 18, 27), " `P'...  Printed Reports   ");
    EXPECT_EQ(headless::Fg(53, 18), LightCyan);
}

TEST(PrintTask, OneSpaceTitleIsConfirmedAsNoTitle) {
    // One space and an empty line are different answers: the space is stored as the title and
    // switches printing on, while the empty line quits the entry.
    auto script = Print("N ");
    script.Enter();
    auto atConfirm = RunProgram(script);
    ASSERT_TRUE(atConfirm.scriptEnded);
    EXPECT_EQ(Text(4, 22, 57), " File Title : One Space to Print a Report With No Title. ");
    script.Enter();
    RunProgram(script);
    EXPECT_TRUE(St.PrintOn);
    EXPECT_EQ(St.PrintTitle.Str(), " ");
    EXPECT_EQ(Text(5, 25, 27), "< Print Title: None Named >");
}

TEST(PrintTask, NotQuiteRightAsksAgainAndKeepsTheEarlierTitleAsLast) {
    auto script = ToMainScreen();
    script.Keys("P");
    Title(script, "First");
    // "Second" is typed but refused with n, so it must leave no trace: the last title expected
    // further down is "First".
    script.Keys("PNSecond").Enter().Keys("n");
    auto again = RunProgram(script);
    ASSERT_TRUE(again.scriptEnded);
    EXPECT_EQ(Text(4, 20, 12), "»Rprt Title«");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Text(4, 21 + i, 74), kTitlePrompt[i]);
    EXPECT_EQ(Text(4, 23, 74), std::string(74, ' '));
    EXPECT_EQ(Text(4, 24, 74), kTitlePrompt[2]);

    script.Keys("Third").Enter().Enter();
    RunProgram(script);
    EXPECT_TRUE(St.PrintOn);
    EXPECT_EQ(St.PrintTitle.Str(), "Third");
    EXPECT_EQ(St.LastPrintTitle.Str(), "First");
}

TEST(PrintTask, ReactivateBeforeAnyTitleSaysNotALast) {
    auto outcome = RunProgram(Print("R"));
    ASSERT_TRUE(outcome.scriptEnded);
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(St.PrintOn);
    const auto* msg = FindSnapshot(69, 6, "Not A Last");
    ASSERT_NE(msg, nullptr);
    bool tone = false;
    for (const auto& t : headless::Tones()) tone = tone || t.hz == 450;
    EXPECT_TRUE(tone);
}

// Quitting a title entry with an empty line leaves the title before it as
// the last one, and R brings it back.
TEST(PrintTask, ReactivateAfterAQuitTitleEntryBringsBackTheTitleBeforeIt) {
    auto script = ToMainScreen();
    script.Keys("P");
    Title(script, "Alpha");
    script.Keys("PN").Enter().Keys("R");
    RunProgram(script);
    EXPECT_EQ(FindSnapshot(69, 6, "Not A Last"), nullptr);
    EXPECT_EQ(Text(4, 20, 12), "»ReAc Title«");
    EXPECT_EQ(Text(4, 22, 20), "File Name : <Alpha> ");
    script.Enter();
    RunProgram(script);
    EXPECT_TRUE(St.PrintOn);
    EXPECT_EQ(St.PrintTitle.Str(), "Alpha");
}

TEST(PrintTask, ReactivateTogglesTheLastTwoTitles) {
    auto script = ToMainScreen();
    script.Keys("P");
    Title(script, "Alpha");
    script.Keys("P");
    Title(script, "Beta");
    // With Beta current and Alpha last, R offers Alpha. Each T then swaps the two, so t shows Beta
    // and the T after it Alpha again, which is the title Enter accepts.
    script.Keys("PR");
    RunProgram(script);
    EXPECT_EQ(Text(4, 20, 12), "»ReAc Title«");
    EXPECT_EQ(Text(4, 22, 20), "File Name : <Alpha> ");
    EXPECT_EQ(Text(4, 23, 74), std::string(74, ' '));
    EXPECT_EQ(Text(4, 24, 73), "`T' Toggle Other Name.                             <Enter> Accept Change.");

    script.Keys("t");
    RunProgram(script);
    EXPECT_EQ(Text(4, 22, 19), "File Name : <Beta> ");
    // Confirming Beta had switched printing on; while this dialogue is open it is off, and
    // accepting a title switches it on again.
    EXPECT_FALSE(St.PrintOn);

    script.Keys("T").Enter();
    RunProgram(script);
    EXPECT_TRUE(St.PrintOn);
    EXPECT_EQ(St.PrintTitle.Str(), "Alpha");
    EXPECT_TRUE(LowerFrameRedrawn());
    EXPECT_EQ(Text(5, 25, 22), "< Print Title: Alpha >");
}

TEST(PrintTask, AcceptingAnEmptyReactivatedTitleSwitchesPrintingOff) {
    auto script = ToMainScreen();
    script.Keys("P");
    Title(script, "Alpha");
    // One title has been entered so far, so the last one is still empty, and R trades Alpha for
    // it. Alpha is then kept as the last title, from where the second R fetches it.
    script.Keys("PR");
    RunProgram(script);
    EXPECT_EQ(Text(4, 22, 74), "File Name : No Name Exists Here, to confirm will De-Select Printer Option.");
    script.Enter();
    RunProgram(script);
    EXPECT_FALSE(St.PrintOn);
    EXPECT_TRUE(St.PrintTitle.Empty());
    EXPECT_EQ(Text(5, 25, 15), DoubleLine(15));  // no print title on the bottom border
    EXPECT_EQ(headless::Fg(53, 18), Green);
    // The next R brings the title back for another report.
    script.Keys("PR").Enter();
    RunProgram(script);
    EXPECT_TRUE(St.PrintOn);
    EXPECT_EQ(St.PrintTitle.Str(), "Alpha");
}

TEST(PrintTask, EscKeepsTitleAndFormatAndSwitchesPrintingOff) {
    headless::Script keys;
    keys.Keys("T").Esc();
    // Runs PrintTask by itself, without the main program, so that flags and title can be set
    // beforehand to values that the leaving key must change or keep.
    RunOperation(keys, [] {
        St.PrintOn = true;
        St.PrintOnly = true;
        St.PrintTitle = "Kept";
        PrintTask();
    });
    EXPECT_FALSE(St.PrintOn);
    EXPECT_FALSE(St.PrintOnly);
    // The T before Esc still counts: Esc clears the print flags, not the format.
    EXPECT_TRUE(St.TerseFormat);
    EXPECT_EQ(St.PrintTitle.Str(), "Kept");
    EXPECT_EQ(St.LastKey, ' ');
    EXPECT_TRUE(LowerFrameRedrawn());
}

TEST(PrintTask, EnterLeavesAsItIsAndOtherKeysAreIgnored) {
    headless::Script keys;
    // Ins arrives as 0 and scan code 82, the code of R: it must not reactivate.
    keys.Keys("xq5").Ext(plat::kScanIns).Ext(plat::kScanF1 + 19).Enter();
    auto outcome = RunOperation(keys, [] {
        St.PrintOn = true;
        St.PrintTitle = "Kept";
        PrintTask();
    });
    // PrintTask returned on Enter before the script could run out, which shows that none of the
    // earlier keys had opened a dialogue to take that Enter.
    EXPECT_FALSE(outcome.scriptEnded);
    EXPECT_TRUE(St.PrintOn);
    EXPECT_FALSE(St.TerseFormat);
    EXPECT_EQ(St.PrintTitle.Str(), "Kept");
    EXPECT_EQ(FindSnapshot(69, 6, "Not A Last"), nullptr);
    EXPECT_TRUE(headless::Tones().empty());
}

}  // namespace
