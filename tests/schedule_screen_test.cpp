// The run's schedule at the end-of-run bar, on the headless console: the
// hint on row 23, the schedule screen's pages against the CSV, the way back
// to the run as it was, and the CSV export (its name, its bytes, an atomic
// replace and failures).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console_kit.h"
#include "console/items.h"
#include "console/state.h"
#include "engine/account_run.h"
#include "engine/engine.h"
#include "engine/schedule.h"
#include "engine/schedule_history.h"
#include "platform/files_testing.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/files/data_file.h"
#include "screens/frame/main_screen.h"
#include "screens/program/dispatch.h"
#include "screens/reports/schedule_screen.h"
#include "screens/run/run_modes.h"
#include "tests/file_test_support.h"
#include "tests/harness.h"

namespace {

using file_tests::FolderNames;
using file_tests::InTempFolder;
using file_tests::ReadBytes;
using file_tests::WriteBytes;
using headless::Script;
using headless::Text;
using testing_support::RunOperation;

// Drives the program with scripted keys on the headless console, then checks the screen cells, the
// program state in St and the files on disk. Expected values come from running the engine directly
// on the same items, so the screen and the export are both held to the schedule module's own CSV
// rows. Go starts a run from a known state and stops where its keys run out or the run returns;
// ItemsOf resets the program to get the items for the expected CSV. The export tests work in a
// temporary folder, and a last test covers pasted keys in the editor and the date entry.
constexpr const char* kEndBar =
    " ~~         `T' Top: Entry Screen.                  `Q' Quit & Exit          ~~";
// Columns count from 1, so the keys' opening quotes stand at 13, 35 and 53 and the closing tildes
// at 78 and 79. The colour check and the export message's width rely on these places.
constexpr const char* kEndHint =
    " ~~         `S' Schedule          `C' Chart         `E' Export CSV           ~~";

// Strips trailing blanks only, so an expected string needs no padding to the full width and an
// empty row compares equal to "". Leading blanks stay and still fix the column.
std::string Row(int row) {
    std::string text = headless::RowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A fixed payment of 10 on the start-up 500.00 at 19.8 %: 107 daily
// cycles, so the schedule has seven pages.
void LongerRun() { St.Set.Items[Item::FixedPayment] = 10; }

// G, then the Mode Menu's keys and what follows, from the main screen with
// the start-up items as `setup` leaves them.
headless::Outcome Go(const Script& script, const std::function<void()>& setup = {},
                     const headless::Options& options = {}) {
    // The script's keys are read while GoFromEditor runs. The outcome's scriptEnded is true when
    // the program still wanted a key after the last one, and false when the run returned by
    // itself.
    return RunOperation(
        script,
        [&] {
            // The order matters: defaults and the first item set go in before `setup`, or they
            // would overwrite what it changes. The colour mode must be settled before the main
            // screen is drawn.
            InitDefaults();
            LoadItemSet();
            // An empty std::function throws when called, so the default argument has to be tested
            // first.
            if (setup) setup();
            if (options.display == plat::DisplayKind::Monochrome) St.ColourMode = false;
            DrawMainScreen();
            GoFromEditor();
        },
        options);
}

// The CSV the schedule module makes for these items, as lines.
std::vector<std::string> CsvLines(const ItemSet& items) {
    std::vector<std::string> lines;
    AccountRun run;
    // The callback runs once for each cycle, so line i of the result is cycle i + 1. Every line
    // keeps its own CR LF.
    RunAccount(run, items, [&](const EngineState& st) { lines.push_back(ScheduleCsvLine(MakeScheduleRow(st))); });
    return lines;
}

std::string CsvBytes(const ItemSet& items) {
    // Nothing is put between the parts: the header and the lines have to bring their own line
    // ends, and the result is compared byte for byte with the written file.
    std::string bytes = ScheduleCsvHeader();
    for (const auto& line : CsvLines(items)) bytes += line;
    return bytes;
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    // A blank separator means columns padded to a width, so a run of blanks counts as one and
    // leading blanks give no part. Other separators keep empty fields: "a,,b" by comma gives three
    // parts, the middle one empty.
    if (by == ' ') {
        while (in >> part) parts.push_back(part);
    } else {
        while (std::getline(in, part, by)) parts.push_back(part);
    }
    return parts;
}

// Text, then spaces to `width`.
std::string PadLeftOf(std::string text, size_t width) {
    // The resize also cuts a longer text down to `width`, so the result has exactly that many
    // characters.
    text.resize(width, ' ');
    return text;
}

// Text that is not a number reads as 0 and raises no error; the exact string comparisons in
// ExpectRowAgrees do not depend on it.
double Num(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// A table row of the screen against a CSV line: cycle, date, start balance,
// interest, insurance plus recurrent charge, payment, new balance, interest
// to date.
void ExpectRowAgrees(int screenRow, const std::string& csvLine) {
    // Expects the line end to be there: a line already stripped would lose its last two real
    // characters.
    std::string line = csvLine.substr(0, csvLine.size() - 2);  // CR LF
    auto f = Split(line, ',');
    auto s = Split(headless::RowText(screenRow), ' ');
    // The two size checks guard the indexes below, up to f[16] and s[7]. A failed ASSERT leaves
    // only this helper, so ExpectPage goes on to the next row.
    ASSERT_EQ(f.size(), 17u) << line;
    ASSERT_EQ(s.size(), 8u) << "row " << screenRow << ": " << headless::RowText(screenRow);
    EXPECT_EQ(s[0], f[0]) << "row " << screenRow;
    EXPECT_EQ(s[1], f[1]) << "row " << screenRow;
    // The CSV splits start balance, interest and payment into purchases and advances, and the
    // screen shows one figure for each, so pairs are added. New balance and interest to date are
    // single columns in both.
    const double expected[] = {Num(f[3]) + Num(f[4]), Num(f[5]) + Num(f[6]),  Num(f[7]) + Num(f[8]),
                               Num(f[9]) + Num(f[10]), Num(f[11]), Num(f[12])};
    // Each of two added CSV figures may be off by half a cent from rounding, and the screen's
    // figure by another half: 0.015 in all. The last 0.0001 allows for binary fractions.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(Num(s[static_cast<size_t>(2 + i)]), expected[i], 0.0151) << "row " << screenRow << " column " << i;
    // The cycle's own totals are the engine's sums, which the screen shows.
    EXPECT_EQ(s[2], f[14]) << "row " << screenRow;
    EXPECT_EQ(s[3], f[15]) << "row " << screenRow;
    // s[4], insurance plus recurrent charge, is passed over here because the CSV has no single
    // column for that sum; only the tolerance check above covers it.
    EXPECT_EQ(s[5], f[16]) << "row " << screenRow;
}

// The table shows cycles top .. top + 16 of the CSV (blank rows past the end).
void ExpectPage(const std::vector<std::string>& csv, int top) {
    SCOPED_TRACE("page from cycle " + std::to_string(top));
    for (int i = 0; i < kSchedulePageRows; ++i) {
        // `top` counts cycles from 1 and the vector from 0, so top 18 starts at csv[17].
        size_t index = static_cast<size_t>(top - 1 + i);
        if (index < csv.size())
            ExpectRowAgrees(6 + i, csv[index]);
        else
            EXPECT_EQ(Row(6 + i), "") << "row " << 6 + i;
    }
    // The last cycle is held to the end of the run: a run of one cycle must read "Cycles 1-1 of 1"
    // although the page has room for 17.
    int last = std::min(top + kSchedulePageRows - 1, static_cast<int>(csv.size()));
    std::string where = "Cycles " + std::to_string(top) + "-" + std::to_string(last) + " of " + std::to_string(csv.size());
    // The count is set flush right and ends in column 79. "Cycles 18-34 of 107" has 19 characters,
    // so it starts in column 61.
    EXPECT_EQ(Text(80 - static_cast<int>(where.size()), 23, static_cast<int>(where.size())), where);
}

// Gives the items as Go would have them after `setup`, but without a run. It replaces the script
// and resets the program, so it must not come between a Go and the checks of that run's screen.
// The items are returned by value and outlast the next reset.
ItemSet ItemsOf(const std::function<void()>& setup) {
    headless::Install(Script());
    ResetProgram();
    InitDefaults();
    LoadItemSet();
    if (setup) setup();
    return St.Set;
}

// ---- The hint on row 23 ------------------------------------------------------

TEST(EndOfRunBar, Row23NamesTheScheduleKeysInTheBarsColoursUntilTheBarIsLeft) {
    for (const char* mode : {"A", "P"}) {
        SCOPED_TRACE(mode);
        auto outcome = Go(Script().Keys(mode));
        EXPECT_TRUE(outcome.scriptEnded);
        EXPECT_EQ(Row(23), kEndHint);
        EXPECT_EQ(Row(24), kEndBar);
        // The sample takes both edge tildes and the opening quotes of the S and E keys.
        for (int col : {2, 13, 53, 79}) {
            EXPECT_EQ(headless::Fg(col, 23), Yellow) << col;
            EXPECT_EQ(headless::Bg(col, 23), Black) << col;
        }
    }
    // T leaves the bar: the hint goes with it, the run's page stays.
    auto outcome = Go(Script().Keys("At"));
    // T ends the run itself, so the operation returns before it asks for a key that the script
    // does not have.
    EXPECT_FALSE(outcome.scriptEnded);
    EXPECT_EQ(St.LastKey, 'T');
    EXPECT_EQ(Row(23), "");
    EXPECT_EQ(Text(3, 5, 14), "Overview Data:");
}

// ---- The schedule screen -----------------------------------------------------

TEST(ScheduleScreen, PagesMoveByRowPageAndToBothEndsAndAgreeWithTheCsv) {
    const std::vector<std::string> csv = CsvLines(ItemsOf(LongerRun));
    ASSERT_EQ(csv.size(), 107u);
    // The last page stays full: 107 - 17 + 1 = 91, so it shows cycles 91 to 107.
    const int lastTop = 107 - kSchedulePageRows + 1;
    // Each case gives the cycle expected in the first table row. PgDn moves 17 rows: five of them
    // give 1 + 5 * 17 = 86, and a sixth would give 103, past the last full page, so it stops at
    // 91. The unoffered keys must leave the page alone.
    const struct { const char* what; std::function<void(Script&)> keys; int top; } kCases[] = {
        {"first page", [](Script&) {}, 1},
        {"PgDn", [](Script& s) { s.Ext(plat::kScanPgDn); }, 18},
        {"PgDn twice, PgUp", [](Script& s) { s.Ext(plat::kScanPgDn).Ext(plat::kScanPgDn).Ext(plat::kScanPgUp); }, 18},
        {"Down twice, Up", [](Script& s) { s.Ext(plat::kScanDown).Ext(plat::kScanDown).Ext(plat::kScanUp); }, 2},
        {"End", [](Script& s) { s.Ext(plat::kScanEnd); }, lastTop},
        {"End, Down and PgDn stay", [](Script& s) { s.Ext(plat::kScanEnd).Ext(plat::kScanDown).Ext(plat::kScanPgDn); }, lastTop},
        {"End, Home", [](Script& s) { s.Ext(plat::kScanEnd).Ext(plat::kScanHome); }, 1},
        {"Up and PgUp at the top stay", [](Script& s) { s.Ext(plat::kScanUp).Ext(plat::kScanPgUp); }, 1},
        {"PgDn five times", [](Script& s) { for (int i = 0; i < 5; ++i) s.Ext(plat::kScanPgDn); }, 86},
        {"PgDn six times", [](Script& s) { for (int i = 0; i < 6; ++i) s.Ext(plat::kScanPgDn); }, lastTop},
        {"keys it does not offer", [](Script& s) { s.Keys("xq1").Ext(plat::kScanLeft).Ext(59); }, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A picks the display and s opens the schedule from the end-of-run bar; the case's own
        // keys follow.
        Script script = Script().Keys("As");
        c.keys(script);
        auto outcome = Go(script, LongerRun);
        ASSERT_TRUE(outcome.scriptEnded);
        // Proves that the keys were really read. Without it, the cases that expect the page to
        // stay could pass with keys left over.
        ASSERT_TRUE(headless::ScriptConsumed());
        EXPECT_EQ(Text(2, 1, 8), "Vantrell");
        EXPECT_EQ(Row(5), "  Cycle Date        Start Bal  Interest Ins+Chrgs   Payment   New Bal Int ToDate");
        ExpectPage(csv, c.top);
    }
}

TEST(ScheduleScreen, TheHeaderHoldsTheRunsSummary) {
    const struct { const char* what; std::function<void()> setup; const char* method; } kCases[] = {
        {"calendar cycles", LongerRun, "daily at APR/365.25 over calendar cycles"},
        {"averaging", [] { LongerRun(); St.Set.DueDay = AveragingDay; }, "monthly averages at APR/12"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ItemSet items = ItemsOf(c.setup);
        AccountRun last;
        // Only the state after the last cycle is wanted, so the callback does nothing; the summary
        // is made from what the run leaves in `last`.
        RunAccount(last, items, [](const EngineState&) {});
        ScheduleSummary m = MakeScheduleSummary(last.State);
        Go(Script().Keys("AS"), c.setup);
        EXPECT_EQ(Text(1, 2, 39), PadLeftOf(" Cycles: " + std::to_string(m.Cycles), 39));
        // The first 39 columns belong to the cycle count and its padding, checked just above, so
        // index 39 is column 40, where the date's label begins.
        EXPECT_EQ(Row(2).substr(39), "Last date: " + m.LastDate);
        EXPECT_NE(Row(3).find("Total interest: " + CsvMoney(m.TotalInterest)), std::string::npos) << Row(3);
        EXPECT_NE(Row(3).find("Total paid: " + CsvMoney(m.TotalPaid)), std::string::npos) << Row(3);
        EXPECT_EQ(Row(4), std::string(" Interest: ") + c.method);
    }
}

TEST(ScheduleScreen, IsDrawnInTheProgramsColoursAndInMonochromeAllGrey) {
    Go(Script().Keys("AS"), LongerRun);
    EXPECT_EQ(headless::Fg(2, 1), Blue);
    EXPECT_EQ(headless::Bg(2, 1), Cyan);
    EXPECT_EQ(headless::Fg(10, 2), Black);  // a value of the summary
    EXPECT_EQ(headless::Fg(3, 5), White);   // the column headings
    EXPECT_EQ(headless::Bg(3, 5), Blue);
    EXPECT_EQ(headless::Fg(7, 6), Black);
    EXPECT_EQ(headless::Bg(7, 6), Cyan);
    EXPECT_EQ(headless::Fg(2, 24), Yellow);
    EXPECT_EQ(headless::Bg(2, 24), Black);
    // Kept as a string because the monochrome run below draws over the same console.
    std::string colourText = headless::ScreenText();

    headless::Options mono;
    mono.display = plat::DisplayKind::Monochrome;
    Go(Script().Keys("AS"), LongerRun, mono);
    // Monochrome may change colours only, so the characters must match the colour run before each
    // cell's attribute is checked.
    EXPECT_EQ(headless::ScreenText(), colourText);
    for (int row = 1; row <= plat::kRows; ++row)
        for (int col = 1; col <= plat::kCols; ++col)
            ASSERT_EQ(plat::CellAt(col, row).attr, plat::Attr(LightGrey, Black)) << col << "," << row;
}

// Every cell, character and colour.
std::vector<plat::Cell> Cells() {
    const plat::Cell* b = plat::ScreenBuffer();
    // Copies the buffer, so the snapshot stays as it was when the next Go redraws the screen.
    return std::vector<plat::Cell>(b, b + plat::kRows * plat::kCols);
}

// Compares colours as well as characters, which ScreenText alone would not show. Both snapshots
// come from Cells, so they have the same length.
bool SameCells(const std::vector<plat::Cell>& a, const std::vector<plat::Cell>& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].ch != b[i].ch || a[i].attr != b[i].attr) return false;
    return a.size() == b.size();
}

TEST(ScheduleScreen, EscOrTGoesBackToTheEndOfTheRunAsItWas) {
    for (bool colour : {true, false}) {
        headless::Options options;
        if (!colour) options.display = plat::DisplayKind::Monochrome;
        for (const char* mode : {"A", "P"}) {
            Go(Script().Keys(mode), LongerRun, options);
            // The reference is taken from a run that stops at the bar and never opens the
            // schedule, once for each display and colour mode. The cursor's place is part of it.
            const std::vector<plat::Cell> atBar = Cells();
            const int cursorCol = headless::CursorCol(), cursorRow = headless::CursorRow();
            for (uint8_t back : {plat::kEsc, uint8_t('t'), uint8_t('T')}) {
                SCOPED_TRACE(std::string(mode) + " back with " + std::to_string(back) + (colour ? "" : " mono"));
                // PgDn and End move the page first, so the way back is tested after the screen has
                // been redrawn and not just after it was opened.
                Script script = Script().Keys(mode).Key('S').Ext(plat::kScanPgDn).Ext(plat::kScanEnd).Key(back);
                auto outcome = Go(script, LongerRun, options);
                EXPECT_TRUE(outcome.scriptEnded);
                EXPECT_TRUE(SameCells(Cells(), atBar)) << headless::ScreenText();
                EXPECT_EQ(headless::CursorCol(), cursorCol);
                EXPECT_EQ(headless::CursorRow(), cursorRow);
                // The bar still takes its keys: S again, then T ends the run.
                script.Key('s').Esc().Key('T');
                // The script has grown, and the whole run is played again from the start with it:
                // the earlier keys, then s, Esc and T.
                outcome = Go(script, LongerRun, options);
                EXPECT_FALSE(outcome.scriptEnded);
                EXPECT_TRUE(headless::ScriptConsumed());
                EXPECT_EQ(St.LastKey, 'T');
                // Leaving by T must also clear the run mode, or the program would still count as
                // inside a run.
                EXPECT_EQ(St.RunMode, ' ');
            }
        }
    }
}

TEST(ScheduleScreen, AOneCycleRunHasOneRow) {
    // 600 is more than the 500.00 balance with its first cycle's interest, so one payment clears
    // the account.
    auto payAll = [] { St.Set.Items[Item::FixedPayment] = 600; };
    const std::vector<std::string> csv = CsvLines(ItemsOf(payAll));
    ASSERT_EQ(csv.size(), 1u);
    // With a single row there is nowhere to move, so each key must leave cycle 1 on top, and
    // ExpectPage also wants the other 16 rows blank.
    for (auto key : {plat::kScanEnd, plat::kScanPgDn, plat::kScanDown}) {
        Go(Script().Keys("AS").Ext(key), payAll);
        ExpectPage(csv, 1);
    }
}

TEST(ScheduleHistory, PagesFromCheckpointsEqualTheRunFromItsStart) {
    // Checkpoints every 16 cycles on a run of 107: pages that start on, just
    // after and between them, and past the end.
    ItemSet items = ItemsOf(LongerRun);
    RunHistory h;
    h.Interval = 16;
    std::vector<ScheduleRow> all;
    AccountRun run;
    RunAccount(run, items, [&](const EngineState& st) {
        // Every cycle has to be noted as the run goes on. The full rows are collected beside it,
        // as the answer that the rows rebuilt from the history must equal.
        NoteCycle(h, st, items);
        all.push_back(MakeScheduleRow(st));
    });
    EXPECT_EQ(h.LastCycle, 107);
    // 107 cycles hold six whole intervals of 16, the last of them ending at cycle 96.
    EXPECT_EQ(h.Checkpoints.size(), 6u);
    for (int first : {1, 15, 16, 17, 33, 48, 49, 60, 96, 97, 100, 107, 108, -3}) {
        auto rows = ScheduleRows(h, first, 17);
        // Cycles before 1 are dropped and not moved up: from -3 the 17 asked for end at 13, which
        // leaves 13 rows. From 100 there are 8 left, and from 108 none.
        int from = std::max(first, 1);
        int expected = std::max(0, std::min(first + 16, 107) - from + 1);
        ASSERT_EQ(static_cast<int>(rows.size()), expected) << first;
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(ScheduleCsvLine(rows[i]), ScheduleCsvLine(all[static_cast<size_t>(from - 1) + i])) << first;
    }
    // The CSV handed out in small pieces is the module's CSV.
    ScheduleCsvWriter w;
    StartScheduleCsv(w, items);
    std::string bytes, piece;
    int pieces = 0;
    // The piece that comes with `false` may still hold bytes, so it is added before the loop ends.
    // Clearing `piece` first means that no bytes are added twice.
    for (bool more = true; more; ++pieces) {
        piece.clear();
        more = NextScheduleCsvPiece(w, piece, 300);
        bytes += piece;
    }
    // Shows that the text really came in parts; one call that returned everything would pass the
    // byte comparison as well.
    EXPECT_GT(pieces, 10);
    EXPECT_EQ(bytes, CsvBytes(items));
}

// ---- The export ----------------------------------------------------------------

class ScheduleExport : public InTempFolder {};

TEST_F(ScheduleExport, WritesTheScheduleModulesBytesToVantrellCsvFromTheBarAndTheScreen) {
    const std::string expected = CsvBytes(ItemsOf(LongerRun));
    auto outcome = Go(Script().Keys("Ae"), LongerRun);
    EXPECT_TRUE(outcome.scriptEnded);
    // The folder must hold this one name and nothing else, so a temporary file left behind by the
    // export fails the test.
    EXPECT_EQ(FolderNames(Dir()), std::vector<std::string>{"VANTRELL.CSV"});
    EXPECT_EQ(ReadBytes(Dir() / "VANTRELL.CSV"), expected);
    // The message takes the place of the C and E hints, while S stays. It fills columns 29 to 53,
    // and 24 blanks bring the tildes back to column 78.
    EXPECT_EQ(Row(23), " ~~         `S' Schedule    CSV written: VANTRELL.CSV" + std::string(24, ' ') + "~~");
    EXPECT_EQ(headless::Fg(30, 23), Yellow);
    EXPECT_EQ(Row(24), kEndBar);
    EXPECT_EQ(Text(3, 5, 14), "Overview Data:");

    // The first export has to go, or the check below could pass on the old file without a second
    // write.
    std::filesystem::remove(Dir() / "VANTRELL.CSV");
    const std::vector<std::string> csv = CsvLines(ItemsOf(LongerRun));
    outcome = Go(Script().Keys("AS").Ext(plat::kScanPgDn).Key('e'), LongerRun);
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(ReadBytes(Dir() / "VANTRELL.CSV"), expected);
    EXPECT_EQ(Text(2, 23, 30), "~~  CSV written: VANTRELL.CSV ");
    // Exporting from the second page writes the whole run and leaves that page, with its count, on
    // the screen.
    ExpectPage(csv, 18);
}

TEST_F(ScheduleExport, ARecordOfALoadedFileGoesBesideTheFileWithItsNumber) {
    std::filesystem::create_directory(Dir() / "data");
    std::string file;
    // Each record has its own balance and payment, so an export made from the wrong record gives
    // different bytes.
    for (int n = 1; n <= 10; ++n)
        file += EncodeAccountRecord(file_tests::MakeRecord("R" + std::to_string(n), {0, 100.0 * n, 0, 10.0 + n, 0, 0, 12},
                                                           15, "03/10/1988"));
    WriteBytes(Dir() / "data" / "ACCT.VTL", file);
    // The number in the name is the record's place in the file, from 1 and without leading zeros.
    // With ten records, the eleventh load brings in record 1 again.
    const struct { int queued; std::string name; } kCases[] = {
        {0, "VANTRELL.CSV"},  // loaded, but no record brought in yet
        {1, "data/ACCT-1.csv"},
        {3, "data/ACCT-3.csv"},
        {10, "data/ACCT-10.csv"},
        {11, "data/ACCT-1.csv"},  // the Queue comes round again
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name + " after " + std::to_string(c.queued));
        ItemSet items;
        auto setup = [&] {
            St.FileName = "data/ACCT.Vtl";
            LoadDataFile();
            for (int i = 0; i < c.queued; ++i) LoadItemSet();
            // A later dialogue may leave another name behind.
            St.FileName = "OTHER.Vtl";
            // `setup` runs inside Go, so the items are caught here, just before the run, and used
            // for the expected CSV after it.
            items = St.Set;
        };
        auto outcome = Go(Script().Keys("AE"), setup);
        EXPECT_TRUE(outcome.scriptEnded);
        ASSERT_TRUE(std::filesystem::exists(Dir() / c.name));
        EXPECT_EQ(ReadBytes(Dir() / c.name), CsvBytes(items));
        EXPECT_NE(Row(23).find("CSV written: " + c.name), std::string::npos) << Row(23);
        std::filesystem::remove(Dir() / c.name);
    }
    // Each case removed its own file, so whatever is still here besides the data was left by an
    // export under some other name.
    EXPECT_EQ(FolderNames(Dir()), std::vector<std::string>{"data"});
    EXPECT_EQ(FolderNames(Dir() / "data"), std::vector<std::string>{"ACCT.VTL"});
}

TEST_F(ScheduleExport, ARecordGoesBesideTheFileOnlyWhileTheItemsAreTheRecord) {
    std::filesystem::create_directory(Dir() / "data");
    std::string file;
    for (int n = 1; n <= 10; ++n)
        file += EncodeAccountRecord(file_tests::MakeRecord("R" + std::to_string(n), {0, 100.0 * n, 0, 10.0 + n, 0, 0, 19.99},
                                                           15, "03/10/1988"));
    WriteBytes(Dir() / "data" / "ACCT.VTL", file);
    // Record 2 has a balance of 200. Setting 250 and then 200 again must still count as the
    // record, so what decides is the values at export time and not whether anything was edited.
    const struct { const char* what; std::function<void()> edit; std::string name; } kCases[] = {
        {"as brought in", [] {}, "data/ACCT-2.csv"},
        {"a balance changed", [] { St.Set.Items[Item::BalancePur] = 250; }, "VANTRELL.CSV"},
        {"the due day changed", [] { St.Set.DueDay = 16; }, "VANTRELL.CSV"},
        {"the date changed", [] { St.Set.BeginDate = " 4/10/1988"; }, "VANTRELL.CSV"},
        {"changed and changed back", [] { St.Set.Items[Item::BalancePur] = 250; St.Set.Items[Item::BalancePur] = 200; },
         "data/ACCT-2.csv"},
        // 19.99 as typed is not the value six bytes hold, but it is stored as them.
        {"typed again as the record stores it", [] { St.Set.Items[Item::AprPur] = 19.99; }, "data/ACCT-2.csv"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto setup = [&] {
            St.FileName = "data/ACCT.Vtl";
            LoadDataFile();
            LoadItemSet();
            LoadItemSet();  // record 2
            // The edit comes after both loads, since another load would replace the items it
            // changed.
            c.edit();
        };
        Go(Script().Keys("AE"), setup);
        EXPECT_TRUE(std::filesystem::exists(Dir() / c.name));
        EXPECT_NE(Row(23).find("CSV written: " + c.name), std::string::npos) << Row(23);
        std::filesystem::remove(Dir() / c.name);
    }
    EXPECT_EQ(FolderNames(Dir() / "data"), std::vector<std::string>{"ACCT.VTL"});
}

TEST_F(ScheduleExport, TheLongestNameLeavesTheScreensCountWhole) {
    std::filesystem::create_directory(Dir() / "folder");
    const std::string stem = "folder/ABCDEFGHIJKLMNOPQRST";  // the 27 characters a name may have
    const std::vector<std::string> csv = CsvLines(ItemsOf(LongerRun));
    auto setup = [&] {
        LongerRun();
        // The state is set by hand in place of loading a file. The position is one past the record
        // in use, so 11 stands for record 10, and LongerRun has to come before StoreRecord so that
        // the stored record equals the items.
        St.FileLoaded = true;
        St.LoadedFileName = stem + ".Vtl";
        St.QueuePosition = 11;  // record 10, which holds the items
        StoreRecord(10);
    };
    Go(Script().Keys("ASE"), setup);
    EXPECT_TRUE(std::filesystem::exists(Dir() / (stem + "-10.csv")));
    // The name with "-10.csv" has 34 characters and fills columns 19 to 52. The count "Cycles 1-17
    // of 107" starts in column 62, so ExpectPage can still find it whole.
    EXPECT_EQ(Text(2, 23, 17), "~~  CSV written: ");
    ExpectPage(csv, 1);
    Go(Script().Keys("AE"), setup);
    // The name's field is 36 wide: 27 characters and the 7 of "-10.csv" leave two blanks before
    // the tildes.
    EXPECT_EQ(Row(23), " ~~         `S' Schedule    CSV written: " + stem + "-10.csv" + std::string(36 - stem.size() - 7, ' ') + "~~");
}

TEST_F(ScheduleExport, AnOlderFileIsReplacedWhole) {
    // Far longer than the new CSV, so writing over the old bytes without cutting the file would
    // leave a tail of x.
    WriteBytes(Dir() / "VANTRELL.CSV", std::string(200000, 'x'));
    Go(Script().Keys("AE"), LongerRun);
    EXPECT_EQ(ReadBytes(Dir() / "VANTRELL.CSV"), CsvBytes(ItemsOf(LongerRun)));
    EXPECT_EQ(FolderNames(Dir()), std::vector<std::string>{"VANTRELL.CSV"});
}

TEST_F(ScheduleExport, AFailedWriteShowsTheIoErrorAndLeavesTheFileAndTheScreenAsTheyWere) {
    const std::string old = "an older export\r\n";
    // The three cases fail at different steps: opening, writing after 500 bytes have gone through,
    // and the final rename. Each has its own system error and its own message.
    const struct { const char* what; plat::testing::FileStep step; int error; size_t after; const char* message; } kCases[] = {
        {"disk full part-way", plat::testing::FileStep::Write, plat::testing::kSysNoSpace, 500, "Disk Write Error."},
        {"read-only file system", plat::testing::FileStep::Open, plat::testing::kSysReadOnlyFs, 0, "Disk Write Protected."},
        {"rename refused", plat::testing::FileStep::Rename, plat::testing::kSysAccess, 0, "File Access Denied."},
    };
    for (const char* where : {"bar", "screen"}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + " at the " + where);
            WriteBytes(Dir() / "VANTRELL.CSV", old);
            const std::string open = where == std::string("bar") ? "A" : "AS";
            Go(Script().Keys(open), LongerRun);
            const std::vector<plat::Cell> before = Cells();
            // The fault is set inside Go, after the old file has been written and the reference
            // screen taken, so that it can only hit the export.
            auto setup = [&] {
                LongerRun();
                plat::testing::InjectFileFault(c.step, c.error, c.after);
            };
            auto outcome = Go(Script().Keys(open).Key('E'), setup);
            EXPECT_TRUE(outcome.scriptEnded);
            // The box waits for its key over the lower panel.
            EXPECT_EQ(Text(4, 20, 12), "\xC2\xBB" "Error Rprt\xC2\xAB");
            EXPECT_NE(Row(22).find(c.message), std::string::npos) << Row(22);
            // The old bytes must survive a failure at any of the three steps, and the folder check
            // after it shows that no half-written file stays.
            EXPECT_EQ(ReadBytes(Dir() / "VANTRELL.CSV"), old);
            EXPECT_EQ(FolderNames(Dir()), std::vector<std::string>{"VANTRELL.CSV"});
            // After its key, the screen is as it was and still takes keys.
            Go(Script().Keys(open).Key('E').Key(' '), setup);
            EXPECT_TRUE(SameCells(Cells(), before)) << headless::ScreenText();
            // A fault left in place could hit the next case's WriteBytes or its reference run.
            plat::testing::ClearFileFaults();
        }
    }
}

TEST_F(ScheduleExport, AReadOnlyFolderIsReportedAndNothingIsWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root (the injected cases stand in)";
    std::filesystem::create_directory(Dir() / "ro");
    WriteBytes(Dir() / "ro" / "ACCT.VTL", std::string(kDataFileBytes, '\0'));
    // Without write permission on the folder no new file can be made in it, though the data file
    // can still be read.
    std::filesystem::permissions(Dir() / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Go(Script().Keys("AE"), [] {
        St.FileLoaded = true;
        St.LoadedFileName = "ro/ACCT.Vtl";
        St.QueuePosition = 2;
        LongerRun();
        StoreRecord(1);  // the items are record 1
    });
    EXPECT_NE(Row(22).find("File Access Denied."), std::string::npos) << Row(22);
    EXPECT_FALSE(std::filesystem::exists(Dir() / "ro" / "ACCT-1.csv"));
    // Write permission has to come back, or the files inside could not be deleted afterwards.
    std::filesystem::permissions(Dir() / "ro", std::filesystem::perms::owner_all);
}

}  // namespace

namespace {

// ---- Pasted keys on the headless console ---------------------------------------

TEST(PastedKeys, SurviveTheFlushesOfTheEditorAndTheDateEntry) {
    using testing_support::RunProgram;
    using testing_support::ToMainScreen;
    // Item 1, its Enter and the value pasted at once at the prompt.
    auto outcome = RunProgram(ToMainScreen().Paste("1\r3200\r"));
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(St.Set.Items[Item::BalancePur], 3200);
    EXPECT_EQ(Text(37, 4, 10), "   3200.00");
    // The date entry flushes before every digit; control characters in a
    // paste are dropped.
    outcome = RunProgram(ToMainScreen().Keys("13").Paste("03\t10\x01" "1988"));
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(St.Set.BeginDate.Str(), " 3/10/1988");
    // A paste is cut after 256 characters: a G after 255 refused keys opens
    // the Mode Menu, after 256 it is cut off.
    for (size_t before : {size_t{255}, size_t{256}}) {
        // 255 blanks and the G make exactly 256 characters, so the G still arrives; with 256
        // blanks it is the 257th and is lost.
        outcome = RunProgram(ToMainScreen().Paste(std::string(before, ' ') + "G"));
        EXPECT_TRUE(outcome.scriptEnded);
        EXPECT_EQ(Text(51, 4, 27) == " Mode Menu: Select Display.", before == 255) << before;
    }
}

}  // namespace
