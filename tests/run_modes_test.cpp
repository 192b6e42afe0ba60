// The run modes on the headless console: the Mode Menu and its boxes,
// Automatic and Page Mode, the Interrupt Menu and the end-of-run bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "console/console_kit.h"
#include "console/items.h"
#include "console/state.h"
#include "engine/engine.h"
#include "model/format.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/frame/main_screen.h"
#include "screens/program/dispatch.h"
#include "screens/run/run_modes.h"
#include "tests/harness.h"

namespace {

using headless::Script;
using headless::Snapshot;
using headless::Text;
using testing_support::RunOperation;
using testing_support::Row;
using testing_support::RunProgram;
using testing_support::ToMainScreen;
using testing_support::Typed;

// In C++20 a u8 literal has elements of type char8_t, which std::string does not accept, so the
// bytes are copied over. The length is in bytes, not columns: a frame character such as `║` takes
// three.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

std::string At(const Snapshot& s, int col, int row, int length) { return headless::SnapshotText(s, col, row, length); }
// Column and row count from 1, the cells from 0 and row by row: column 11 of row 24 is cell 23 *
// kCols + 10. There is no range check here, so callers must pass a place on the screen.
uint8_t AttrAt(const Snapshot& s, int col, int row) { return s.cells[(row - 1) * plat::kCols + (col - 1)].attr; }

// G in the editor: the Mode Menu over the main screen with the start-up
// items (500.00 on purchases, a fixed 20.00, 19.8 % APR, due day 1), which
// `setup` may change.
headless::Outcome Go(const Script& script, const std::function<void()>& setup = {}) {
    return RunOperation(script, [&] {
        InitDefaults();
        LoadItemSet();
        // `setup` runs after the defaults are loaded, which would otherwise overwrite its changes,
        // and before the screen is drawn, so that the screen shows them.
        if (setup) setup();
        DrawMainScreen();
        GoFromEditor();
    });
}

// Draws the same screen as Go but stops before G, which gives the rows that a cancelled menu must
// bring back.
void MainScreenText(const std::function<void()>& setup = {}) {
    RunOperation(Script(), [&] {
        InitDefaults();
        LoadItemSet();
        if (setup) setup();
        DrawMainScreen();
    });
}

// Returns the first screen in the list that passes `test` at or after `fromMs`, or null. Tests
// pass the time of a known screen plus 1 to search strictly after it.
const Snapshot* Find(const std::function<bool(const Snapshot&)>& test, uint64_t fromMs = 0) {
    for (const auto& s : headless::Snapshots())
        if (s.timeMs >= fromMs && test(s)) return &s;
    return nullptr;
}

// The pause writes this text on row 24 and its count from column 27. The end bar and the Interrupt
// Menu use the same row, so a screen with either does not count as paused.
bool PauseShown(const Snapshot& s) { return At(s, 11, 24, 15) == Utf8(u8"Delay to: 150 ≡"); }

// Tests take this bar on row 24 as the sign that a run reached its end; a cancelled print run
// leaves the row blank instead.
constexpr const char* kEndBar =
    " ~~         `T' Top: Entry Screen.                  `Q' Quit & Exit          ~~";
constexpr const char* kEndHint =
    " ~~         `S' Schedule          `C' Chart         `E' Export CSV           ~~";

TEST(ModeMenu, IsDrawnOverTheEditorBoxes) {
    // The empty script runs out while the menu waits for its first key. So scriptEnded means that
    // the operation was still waiting; where the program did not exit, false means that it
    // returned by itself.
    auto outcome = Go(Script());
    EXPECT_TRUE(outcome.scriptEnded);
    const char8_t* rows[] = {
        u8"║ Mode Menu: Select Display. ║", u8"╠════════════════════════════╣",
        u8"║                            ║", u8"║     `A' Automatic Mode     ║",
        u8"║   Display when  complete   ║", u8"║                            ║",
        u8"║       `P'  Page Mode       ║", u8"║     Display each month     ║",
        u8"║                            ║", u8"║  `Esc' Stay at Entry Menu  ║",
        u8"║                            ║", u8"║    Press any  key during   ║",
        u8"║    Page Mode will  pause   ║", u8"║    calculation  and call   ║",
        u8"║    the  Interrupt  Menu.   ║", u8"╠════════════════════════════╣",
    };
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Text(50, 4 + i, 30), Utf8(rows[i])) << "row " << 4 + i;
    EXPECT_EQ(headless::Fg(50, 4), LightGreen);
    EXPECT_EQ(headless::Fg(51, 4), White);
    EXPECT_EQ(headless::Fg(50, 10), LightGreen);
    EXPECT_EQ(headless::Bg(60, 10), Black);
    EXPECT_EQ(headless::CursorCol(), 65);
    EXPECT_EQ(headless::CursorRow(), 14);
}

TEST(ModeMenu, PrintBoxShowsTheSettings) {
    auto outcome = Go(Script(), [] {
        St.PrintOn = true;
        St.TerseFormat = true;
        St.PrintTitle = "Quarterly";
    });
    EXPECT_TRUE(outcome.scriptEnded);
    const char8_t* rows[] = {
        u8"╔═════════════════════════════════╗", u8"║      The Print Mode is Set      ║",
        u8"║         Print Title is:         ║", u8"║            Quarterly            ║",
        u8"║       Terse Format Active.      ║", u8"║  Please make the Printer ready  ║",
        u8"║  Any Key To Go   <Esc> to Quit  ║", u8"╚═════════════════════════════════╝",
    };
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(4, 8 + i, 35), Utf8(rows[i])) << "row " << 8 + i;
    EXPECT_EQ(headless::Fg(4, 8), LightBlue);
    EXPECT_EQ(headless::Fg(17, 11), LightGreen);  // the title, from column 21 - 9 div 2
    EXPECT_EQ(headless::CursorCol(), 21);
    EXPECT_EQ(headless::CursorRow(), 14);

    // The space passes the print box and opens the Mode Menu beside it. The box stays on the
    // screen, so its format line can still be read: without TerseFormat it says Verbose.
    Go(Script().Key(' '), [] { St.PrintOn = true; });
    EXPECT_EQ(Text(4, 12, 35), Utf8(u8"║      Verbose Format Active.     ║"));
    EXPECT_EQ(Text(51, 4, 28), " Mode Menu: Select Display. ");
}

TEST(ModeMenu, PrintModeChoiceBox) {
    auto outcome = Go(Script().Keys(" P"), [] { St.PrintOn = true; });
    EXPECT_TRUE(outcome.scriptEnded);
    const char8_t* rows[] = {
        u8"╔═════════════════════════════════╗", u8"║      The Print Mode is Set      ║",
        u8"║    and Page Mode is Selected    ║", u8"║                                 ║",
        u8"║ Please Select: 1 Screen & Print ║", u8"║                2 Print Out Only ║",
        u8"║                                 ║", u8"║ 1 or 2    Else    <Esc> to Quit ║",
        u8"╚═════════════════════════════════╝",
    };
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Text(25, 8 + i, 35), Utf8(rows[i])) << "row " << 8 + i;
    EXPECT_EQ(headless::Fg(25, 8), LightCyan);
    EXPECT_EQ(headless::CursorCol(), 58);
    EXPECT_EQ(headless::CursorRow(), 15);
}

TEST(ModeMenu, EscInEachBoxLeavesTheScreenAndItemsAsBefore) {
    // Each script has the keys that lead to one box, then Esc. The x and z in some of them must be
    // ignored, or the box would close too early and leave keys unread.
    struct Case {
        const char* name;
        bool printOn;
        Script keys;
    } cases[] = {
        {"Mode Menu", false, Script().Keys("xz").Esc()},
        {"print box", true, Script().Esc()},
        {"Mode Menu after the print box", true, Script().Key(' ').Esc()},
        {"print-mode choice", true, Script().Keys(" Px").Esc()},
    };
    for (const auto& c : cases) {
        auto setup = [&] { St.PrintOn = c.printOn; };
        MainScreenText(setup);
        std::string before[26];
        for (int row = 1; row <= plat::kRows; ++row) before[row] = headless::RowText(row);
        auto outcome = Go(c.keys, setup);
        EXPECT_FALSE(outcome.scriptEnded) << c.name;
        EXPECT_TRUE(headless::ScriptConsumed()) << c.name;
        // Row 20 is left out: the editor boxes' redraw blanks its column 49,
        // which the file-title line drew.
        for (int row = 1; row <= plat::kRows; ++row) {
            if (row == 20) continue;
            EXPECT_EQ(headless::RowText(row), before[row]) << c.name << ", row " << row;
        }
        // No run: the next G starts from scratch and nothing was computed.
        EXPECT_TRUE(St.StartNewRun) << c.name;
        EXPECT_EQ(St.RunMode, ' ') << c.name;
        EXPECT_EQ(St.Set.Items[1], 500.0) << c.name;
    }
}

TEST(ModeMenu, ExtendedKeysChooseNothing) {
    // Down (scan code 80, a "P") and F7 (65, an "A") are not menu letters.
    auto outcome = Go(Script().Ext(plat::kScanDown).Ext(65).Esc());
    EXPECT_FALSE(outcome.scriptEnded);
    // A run would have cleared StartNewRun and set RunMode to the chosen letter, so these two
    // values tell that neither key was taken as A or P.
    EXPECT_TRUE(St.StartNewRun);
    EXPECT_EQ(St.RunMode, ' ');
}

TEST(AutomaticMode, EndsWithTheFullPageAndTheEndBar) {
    for (bool colour : {true, false}) {
        headless::Options options;
        if (!colour) options.display = plat::DisplayKind::Monochrome;
        auto outcome = RunProgram(ToMainScreen().Keys("GA"), options);
        EXPECT_TRUE(outcome.scriptEnded);
        EXPECT_EQ(Text(2, 1, 21), Utf8(u8"Vantrell            ≡"));
        EXPECT_EQ(Text(65, 1, 14), "Automatic Mode");
        // The counter line is cleared from column 20, the page drawn.
        EXPECT_EQ(Text(20, 12, 61), std::string(61, ' '));
        EXPECT_EQ(Text(3, 5, 14), "Overview Data:");
        EXPECT_EQ(Text(50, 18, 29), "New Balance......=       0.00");
        // Row 23, which the bar clears, names the schedule's two keys.
        EXPECT_EQ(Row(23), kEndHint);
        EXPECT_EQ(Row(24), kEndBar);
        if (colour) {
            EXPECT_EQ(headless::Fg(2, 1), Blue);
            EXPECT_EQ(headless::Bg(2, 1), Cyan);
            EXPECT_EQ(headless::Fg(2, 24), Yellow);
            EXPECT_EQ(headless::Bg(2, 24), Black);
        } else {
            for (int row = 1; row <= plat::kRows; ++row)
                for (int col = 1; col <= plat::kCols; ++col)
                    ASSERT_EQ(plat::CellAt(col, row).attr, plat::Attr(LightGrey, Black)) << col << "," << row;
        }
        // Only the waits were presented: the menu and the end bar, no pause.
        EXPECT_EQ(Find(PauseShown), nullptr);
    }
}

// A screen presented while Automatic Mode computes shows the counter of the
// cycle just computed. 500.00 at 0 % paid by 1.00 a month takes 491 cycles
// and leaves 500 - n after cycle n; the pause before A lets the run's screen
// be presented while it computes (the console's clock stands still then).
TEST(AutomaticMode, APresentedCounterIsTheCycleJustComputed) {
    headless::Script s = Typed("60|31|g");
    s.Idle(100).Key('A');
    auto outcome = RunProgram(s);
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Row(24), kEndBar);
    int shown = 0;
    for (const auto& snap : headless::Snapshots()) {
        if (At(snap, 65, 1, 14) != "Automatic Mode" || At(snap, 30, 12, 1) != "#") continue;
        ++shown;
        int n = std::stoi(At(snap, 31, 12, 4));
        // For cycle 12 this is `#  12   $     488.00`: 1 + 4 + 3 + 1 + 11 = 20 characters from
        // column 30, which is why the cursor must stand in column 50.
        EXPECT_EQ(At(snap, 30, 12, 20), "#" + FormatInt(n, 4) + "   $" + FormatReal(500.0 - n, 11, 2));
        EXPECT_EQ(At(snap, 23, 24, 34), "Express Calculations, Please Wait.");
        EXPECT_EQ(snap.cursorCol, 50);
        EXPECT_EQ(snap.cursorRow, 12);
    }
    // The number of screens presented during the computation is left open, but without at least
    // one the checks in the loop would prove nothing.
    EXPECT_GE(shown, 1);
}

TEST(AutomaticMode, CounterLineShowsTheCycleAndTheBalance) {
    // Values where rounding or width is delicate: halves of a cent, amounts just under the next
    // digit, negatives, fractions that print as zero and amounts wider than the 11-column field.
    std::vector<double> balances = {0,         0.005,     0.015,     0.125,    0.375,      1.005,
                                    2.675,     10.5,      915,       90.2749,  999999.99,  1999999.98,
                                    0.994999,  123456789.125, 1e14 + 0.5, 99999999999999.99,
                                    -0.001,    -5.255,    1e-300,    4e-3,     1e15,       1e20};
    // The fixed seed gives the same values on each run, so a failure can be repeated. The first
    // loop adds amounts with many decimals, the second whole cents from 0.00 to 1999999.99.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> anyBalance(0, 2e6);
    for (int i = 0; i < 2000; ++i) balances.push_back(anyBalance(random));
    for (int i = 0; i < 2000; ++i) balances.push_back(static_cast<double>(random() % 200000000) / 100);
    RunOperation(Script(), [&] {
        int n = 0;
        for (double b : balances) {
            EngineState s;
            // This gives 2000000 for the first balance, 2, 3 and 4 for the next three, then
            // 2000000 again. The large number is wider than the four-column field and pushes the
            // rest of the line to the right.
            s.CycleNumber = (n++ % 4 == 0) ? 2000000 : n;
            s.Items.BalancePur = b;
            ShowRunCounter(s);
            std::string expected = "#" + FormatInt(s.CycleNumber, 4) + "   $" + FormatReal(b, 11, 2);
            // The length comes from the expected text, so a line widened by a long cycle number or
            // balance is compared to its last digit.
            ASSERT_EQ(Text(30, 12, static_cast<int>(expected.size())), expected) << b;
        }
    });
}

// 100.00 at 19.8 % with 20.00 a month: five cycles, few enough that the
// console keeps every screen of the run.
void FiveCycles() { St.Set.Items[1] = 100; }

TEST(PageMode, ShowsEachCycleWithThePauseThenTheEndBar) {
    auto outcome = Go(Script().Key('P'), FiveCycles);
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(69, 1, 9), "Page Mode");
    EXPECT_EQ(Row(24), kEndBar);
    int cycles = std::stoi(Text(21, 20, 4));
    EXPECT_EQ(cycles, 5);
    // Every cycle was shown, each with a pause of 151 steps of 10 ms except
    // the last, which goes straight to the end bar.
    std::set<std::string> pages;
    // A page is presented many times while its pause counts, so the cycle numbers go into a set,
    // which keeps one of each.
    for (const auto& s : headless::Snapshots())
        if (At(s, 3, 20, 18) == "Payments To-Date-#") pages.insert(At(s, 21, 20, 4));
    EXPECT_EQ(static_cast<int>(pages.size()), cycles);
    // The count starts at 0 in column 27. This finds the first step of the first pause, and the
    // search for `150.` below its last; 150 steps of 10 ms lie between them, hence 1500.
    const Snapshot* first = Find([](const Snapshot& s) { return PauseShown(s) && At(s, 27, 24, 3) == "0. "; });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(At(*first, 21, 20, 4), "   1");
    EXPECT_EQ(At(*first, 11, 24, 66),
              Utf8(u8"Delay to: 150 ≡") + " 0." + std::string(22, ' ') + "Any Key for Interrupt Menu");
    EXPECT_EQ(AttrAt(*first, 11, 24), plat::Attr(Black, Cyan));
    const Snapshot* full = Find([](const Snapshot& s) { return At(s, 27, 24, 4) == "150."; });
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(At(*full, 21, 20, 4), "   1");
    EXPECT_GE(full->timeMs - first->timeMs, 1500u);
    // A full pause is 151 * 10 = 1510 ms. Five cycles have four pauses, 6040 ms, and 6040 / 1510 =
    // 4; the whole-number division allows a little extra time but not a missing or a fifth pause.
    EXPECT_EQ(headless::ClockMs() / 1510, static_cast<uint64_t>(cycles - 1));
}

TEST(PageMode, FirstCyclePayingAllGoesStraightToTheEndBar) {
    // One month of interest on 15.00 is about 0.25, so the fixed 20.00 covers the balance in the
    // first cycle. That is also the last one and has no pause, so the clock stays at 0.
    auto outcome = Go(Script().Key('P'), [] { St.Set.Items[1] = 15; });
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(21, 20, 4), "   1");
    EXPECT_EQ(Text(50, 18, 29), "New Balance......=       0.00");
    EXPECT_EQ(Row(24), kEndBar);
    EXPECT_EQ(Find(PauseShown), nullptr);
    EXPECT_EQ(headless::ClockMs(), 0u);
}

// A key 500 ms into the first pause opens the Interrupt Menu. The key is
// T, so a menu that took it instead of discarding it would end the run.
Script Interrupted(std::string_view choice, uint64_t atMs = 500) {
    Script s;
    // P starts the run, T comes after `atMs`, and the menu reads `choice`. As a full pause lasts
    // 1510 ms, 500 falls into the first page and 3500 into the third, which starts at 3020.
    s.Key('P').Timed(static_cast<int>(atMs), 'T').Keys(choice);
    return s;
}

TEST(InterruptMenu, IsShownWhenAKeyStopsTheCount) {
    auto outcome = Go(Interrupted(""));
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(1, 23, 80),
              " ~~ Interrupt Menu:  C-Continue     A-Automatic Mode       R-Restart         ~~ ");
    EXPECT_EQ(Text(1, 24, 80),
              " ~~                  T-Top          P-Page      Mode       Q-Quit & Exit     ~~ ");
    EXPECT_EQ(headless::Fg(2, 23), LightGreen);
    EXPECT_EQ(headless::Fg(4, 23), White);
    EXPECT_TRUE(headless::Blink(4, 23));
    EXPECT_FALSE(headless::Blink(16, 23));
    EXPECT_EQ(headless::Fg(2, 24), LightGreen);
    // The count stopped where the key came.
    const Snapshot* last = nullptr;
    // The menu covers the pause text on row 24, so the final screen cannot tell the count. The
    // last screen still showing the pause does: 500 ms in steps of 10 ms give 50.
    for (const auto& s : headless::Snapshots())
        if (PauseShown(s)) last = &s;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(At(*last, 27, 24, 3), "50.");
    // The menu's tick of 450 Hz for 2 ms.
    ASSERT_FALSE(headless::Tones().empty());
    EXPECT_EQ(headless::Tones().back().hz, 450);
    EXPECT_EQ(headless::Tones().back().durationMs, 2u);
}

TEST(InterruptMenu, ContinueAndPageGoOnInPageMode) {
    // The z is ignored, and C and P have the same effect here in either case. No key follows, so
    // the other pauses run out and the script ends at the bar.
    for (const char* keys : {"zC", "c", "P", "p"}) {
        auto outcome = Go(Interrupted(keys), FiveCycles);
        EXPECT_TRUE(outcome.scriptEnded) << keys;
        EXPECT_EQ(Row(24), kEndBar) << keys;
        // Pages went on after the menu, each with its pause.
        const Snapshot* second = Find([](const Snapshot& s) { return PauseShown(s) && At(s, 21, 20, 4) == "   2"; });
        EXPECT_NE(second, nullptr) << keys;
        EXPECT_EQ(Text(69, 1, 9), "Page Mode");
    }
}

TEST(InterruptMenu, AutomaticFinishesTheRunWithTheTotalsSoFar) {
    // The uninterrupted automatic run is the reference. Row 1 is left out because its banner names
    // the mode and differs; rows 2 to 22 must match, which needs the switch to keep the totals of
    // the first three cycles.
    Go(Script().Key('A'));
    std::string automatic[25];
    for (int row = 2; row <= 22; ++row) automatic[row] = Row(row);

    auto outcome = Go(Interrupted("A", 3500));
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(60, 1, 19), "Automatic From Page");
    for (int row = 2; row <= 22; ++row) EXPECT_EQ(Row(row), automatic[row]) << "row " << row;
    EXPECT_EQ(Row(24), kEndBar);
    // No pause after the switch (the third page's was the last).
    const Snapshot* menu = Find([](const Snapshot& s) { return At(s, 5, 23, 9) == "Interrupt"; });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(At(*menu, 21, 20, 4), "   3");
    EXPECT_EQ(Find(PauseShown, menu->timeMs + 1), nullptr);
}

TEST(InterruptMenu, AutomaticSwitchShowsItsNotice) {
    // The notice as the switch leaves it, before the next cycle runs.
    RunOperation(Script().Keys("xA"), [] {
        St.RunMode = 'P';
        SetColours(Blue, Cyan);
        plat::ClrScr();
        // Stands in for a page. Row 10 must be empty afterwards, so the menu itself has to clear
        // the screen when it switches.
        PutAt(2, 10, "a page of the run");
        InterruptMenu();
    });
    EXPECT_EQ(St.RunMode, 'A');
    EXPECT_EQ(St.LastKey, 'A');
    EXPECT_EQ(Text(60, 1, 19), "Automatic From Page");
    EXPECT_EQ(Row(2), "             You have now switched to Automatic Mode, Please Wait");
    EXPECT_EQ(Row(10), "");
    EXPECT_EQ(Row(23), "");
    EXPECT_EQ(Row(24), "                      Express Calculations, Please Wait.");
    EXPECT_EQ(headless::Fg(23, 24), Blue);
    EXPECT_EQ(headless::Bg(23, 24), Cyan);
}

// The menu hands its choice back, with the run's flags set as the run loop
// reads them; the sign-off is the caller's to open, not the menu's.
TEST(InterruptMenu, ReturnsTheChoiceAndLeavesTheSignOffToItsCaller) {
    // `runMode` and `newRun` are the values expected afterwards, starting from P and false.
    // Restart keeps the mode and raises StartNewRun; Top and Quit blank the mode and leave
    // StartNewRun alone.
    const struct { const char* keys; InterruptChoice choice; char runMode; bool newRun; } kCases[] = {
        {"xc", InterruptChoice::Continue, 'P', false}, {"P", InterruptChoice::Continue, 'P', false},
        {"a", InterruptChoice::Automatic, 'A', false}, {"R", InterruptChoice::Restart, 'P', true},
        {"t", InterruptChoice::Top, ' ', false},       {"Q", InterruptChoice::Quit, ' ', false},
    };
    for (const auto& c : kCases) {
        InterruptChoice got = InterruptChoice::Continue;
        auto outcome = RunOperation(Script().Keys(c.keys), [&] {
            St.RunMode = 'P';
            St.StartNewRun = false;
            got = InterruptMenu();
        });
        EXPECT_EQ(got, c.choice) << c.keys;
        EXPECT_EQ(St.RunMode, c.runMode) << c.keys;
        EXPECT_EQ(St.StartNewRun, c.newRun) << c.keys;
        EXPECT_FALSE(outcome.scriptEnded) << c.keys;
        EXPECT_NE(Text(30, 1, 22), "...Sign-Off Display...") << c.keys;
    }
}

TEST(InterruptMenu, RestartBeginsAgainAtCycleOne) {
    Script script = Interrupted("R", 3500);
    // After R the run waits in a new first pause. x interrupts that one too and T leaves, so the
    // operation returns by itself.
    script.Timed(500, 'x').Keys("T");
    auto outcome = Go(script);
    EXPECT_FALSE(outcome.scriptEnded);
    EXPECT_EQ(St.RunMode, ' ');
    const Snapshot* menu = Find([](const Snapshot& s) { return At(s, 5, 23, 9) == "Interrupt"; });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(At(*menu, 21, 20, 4), "   3");
    // After R: a cleared screen with a new banner and the first cycle again.
    const Snapshot* restarted =
        Find([](const Snapshot& s) { return PauseShown(s) && At(s, 21, 20, 4) == "   1"; }, menu->timeMs + 1);
    ASSERT_NE(restarted, nullptr);
    EXPECT_EQ(At(*restarted, 69, 1, 9), "Page Mode");
    EXPECT_EQ(At(*restarted, 1, 23, 80), std::string(80, ' '));
    // Compares the payments to date on the restarted first page with those of the original first
    // page. Totals kept from the earlier cycles would make the new figure larger.
    EXPECT_EQ(At(*restarted, 31, 20, 10), At(*Find(PauseShown), 31, 20, 10));
}

TEST(InterruptMenu, TopAbandonsTheRun) {
    auto outcome = Go(Interrupted("T"));
    EXPECT_FALSE(outcome.scriptEnded);
    EXPECT_TRUE(headless::ScriptConsumed());
    EXPECT_EQ(St.RunMode, ' ');
    EXPECT_FALSE(St.StartNewRun);

    // In the whole program the main screen returns.
    Script script = ToMainScreen();
    script.Keys("GP").Timed(500, 'x').Keys("T");
    outcome = RunProgram(script);
    // Here scriptEnded is true although the run is gone: the editor is back and waits for a key.
    // Called through Go above, the same choice simply returns.
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(4, 4, 33), "1 > Balance Purchases ........: $");
    EXPECT_EQ(Text(37, 4, 10), "    500.00");
    EXPECT_EQ(Text(51, 8, 28), Utf8(u8"  °∙·  Editor Options  ·∙°  "));
}

TEST(InterruptMenu, QuitSignsOffUnlessEscIsPressed) {
    // Q opens the sign-off, where x confirms and ends the program with code 0. Esc there goes back
    // to the caller: no exit, with the run given up and Esc left in LastKey.
    auto outcome = Go(Interrupted("Qx"));
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitCode, 0);

    Script script = Interrupted("Q");
    script.Esc();
    outcome = Go(script);
    EXPECT_FALSE(outcome.exited);
    EXPECT_FALSE(outcome.scriptEnded);
    EXPECT_EQ(St.RunMode, ' ');
    EXPECT_EQ(St.LastKey, plat::kEsc);
}

TEST(EndOfRunBar, TakesOnlyTOrQInEitherCase) {
    Script script;
    // The bar must pass over PgDn, x, z, 1 and Esc. If one of them ended it, keys would be left
    // over and ScriptConsumed would fail. The t is stored in upper case, as LastKey shows.
    script.Keys("A").Ext(plat::kScanPgDn).Keys("xz1").Key(plat::kEsc).Keys("t");
    auto outcome = Go(script);
    EXPECT_FALSE(outcome.exited);
    EXPECT_FALSE(outcome.scriptEnded);
    EXPECT_TRUE(headless::ScriptConsumed());
    EXPECT_EQ(St.LastKey, 'T');
    EXPECT_EQ(St.RunMode, ' ');

    outcome = Go(Script().Keys("Aqx"));
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitCode, 0);

    outcome = Go(Script().Keys("AQ").Esc());
    EXPECT_FALSE(outcome.exited);
    EXPECT_FALSE(outcome.scriptEnded);
}

TEST(RunModes, ZeroBalancesShowTheRefusalOverTheBanner) {
    Script script = ToMainScreen();
    // Item 1 is set to 0, which leaves nothing owed, then G and A start the run. The refusal comes
    // up after the banner is drawn and waits for a key.
    script.Keys("1").Enter().Keys("0").Enter().Keys("GA");
    auto outcome = RunProgram(script);
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(2, 1, 8), "Vantrell");
    EXPECT_EQ(Text(65, 1, 14), "Automatic Mode");
    EXPECT_EQ(Text(4, 20, 12), Utf8(u8"»VtlErrRprt«"));
    EXPECT_EQ(Row(22), "               Calculations entered into with Zero Balance(s).");
    EXPECT_EQ(Text(4, 24, 74), PadLeft("Any Key to Continue", 74));
    EXPECT_EQ(Text(3, 5, 14), "              ");  // no page

    // The script is replayed from the start with one more key, which closes the refusal; the
    // editor then shows the 0.00 that was entered.
    script.Keys("x");
    outcome = RunProgram(script);
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_TRUE(headless::ScriptConsumed());
    EXPECT_EQ(Text(4, 4, 33), "1 > Balance Purchases ........: $");
    EXPECT_EQ(Text(37, 4, 10), "      0.00");
}

TEST(RunModes, ItemsOutOfRangeAreRefusedWithTheirBoxAndNoPage) {
    // A due day only a data file can hold.
    auto outcome = Go(Script().Key('A'), [] { St.Set.DueDay = 40; });
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(4, 20, 12), Utf8(u8"»VtlErrRprt«"));
    EXPECT_NE(Row(22).find("Calculations entered into with Item(s) out of Range."), std::string::npos);
    EXPECT_EQ(Text(3, 5, 14), "              ");  // no page
}

TEST(RunModes, AccountErrorEndsThePageModeRunAndItsKeyIsNoCommand) {
    // A fixed payment of 1 against 8 dollars of interest.
    Script script = ToMainScreen();
    script.Keys("3").Keys("1").Enter().Keys("GP");
    auto outcome = RunProgram(script);
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(27, 24, 26), "Press any key to Continue.");
    EXPECT_EQ(Find(PauseShown), nullptr);

    // G closes the message. In the editor G would open the Mode Menu, so the test shows that the
    // message uses the key up and does not pass it on.
    script.Keys("G");
    outcome = RunProgram(script);
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_TRUE(headless::ScriptConsumed());
    EXPECT_EQ(Text(4, 4, 33), "1 > Balance Purchases ........: $");
    EXPECT_NE(Text(51, 4, 27), " Mode Menu: Select Display.");
    EXPECT_FALSE(St.AccountError);
    EXPECT_EQ(St.RunMode, ' ');
}

TEST(RunModes, PrintOnlyDrawsNoPagesAndAKeyCancels) {
    // The space leaves the print box, P selects Page Mode and 2 picks print only. The notice then
    // replaces the pages, so the area of `Overview Data:` stays blank.
    auto outcome = Go(Script().Keys(" P2"), [] { St.PrintOn = true; });
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(8, 12, 64), "Page Mode Automatic Printer Output Working. [Any Key to Cancel.]");
    EXPECT_EQ(headless::Fg(8, 12), White);
    EXPECT_EQ(headless::Bg(8, 12), Cyan);
    EXPECT_EQ(Row(24), kEndBar);
    EXPECT_EQ(Text(3, 5, 14), "              ");
    // The payout entry ends the report and switches printing off.
    EXPECT_FALSE(St.PrintOnly);
    EXPECT_FALSE(St.PrintOn);

    // With time 0 the key is there as soon as the run looks for one. It cancels the run and also
    // switches PrintOn and PrintOnly off, so neither carries over to a later run.
    outcome = Go(Script().Keys(" P2").Timed(0, 'x'), [] { St.PrintOn = true; });
    EXPECT_FALSE(outcome.scriptEnded);
    EXPECT_FALSE(St.PrintOn);
    EXPECT_FALSE(St.PrintOnly);
    EXPECT_EQ(St.RunMode, ' ');
    EXPECT_FALSE(St.StartNewRun);
    EXPECT_EQ(Row(24), "");  // no end bar: the run ended where it stood

    // "1 Screen & Print" shows the pages.
    outcome = Go(Script().Keys(" P1"), [] { St.PrintOn = true; });
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(3, 5, 14), "Overview Data:");
    EXPECT_FALSE(St.PrintOnly);
}

TEST(RunModes, PrintOnlyIsNoLongerInForceWithoutPrinterOutput) {
    // PrintOnly is set without PrintOn, as a leftover from an earlier choice would be. It must not
    // suppress the pages or the pauses then, because with no printer output the run would show
    // nothing.
    auto outcome = Go(Script().Key('P'), [] {
        St.PrintOn = false;
        St.PrintOnly = true;
    });
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(3, 5, 14), "Overview Data:");
    EXPECT_NE(Find(PauseShown), nullptr);
}

}  // namespace
