// Printing under run control, through the whole program: the Print Task
// switches printing on, G runs in one of the modes, and the printer stream
// and the screens are read back. Reports are checked for their structure
// (page headers, blocks per page, form feeds, closing or abort part) and
// against each other, since two ways of running the same items must print
// the same report.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/console_kit.h"  // colour names
#include "console/state.h"
#include "model/format.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/file_test_support.h"
#include "tests/harness.h"

namespace {

using headless::Script;
using headless::Snapshot;
using headless::Text;
using testing_support::FindSnapshot;
using testing_support::Row;
using testing_support::RunProgram;
using testing_support::ToMainScreen;

constexpr const char* kTitle = "Spring";
constexpr const char* kDate = "03/10/1988";  // the headless clock's day
constexpr const char* kEndBar =
    " ~~         `T' Top: Entry Screen.                  `Q' Quit & Exit          ~~";
const std::string kSeparator(77, '~');
const std::string kAbortTail = "\r\nPrint Job Abort: Error in account performance.\r\n\f\r\n";

// The keys that give item n a value at the editor's prompt.
std::string Item(int n, std::string_view value) {
    std::string keys;
    if (n == 1)
        keys = "1\r";
    else if (n >= 10)
        keys = "1" + std::to_string(n - 10);
    else
        keys = std::to_string(n);
    return keys + std::string(value) + "\r";
}

// 200.00 of purchases, the start-up 20.00 a month at 19.8 %: eleven cycles,
// three pages of a verbose report.
const std::string kShortRun = Item(1, "200");
// 2000.00 at 40.00 a month: a terse table of more than one page.
const std::string kLongRun = Item(1, "2000") + Item(3, "40");
// 10 % payments against 40.00 of recurrent charges on 500.00: six cycles
// reduce the balance, the seventh fails the one-dollar check.
const std::string kFailingRun = Item(4, "10") + Item(11, "40");

// The main screen with the items typed and printing switched on by a
// confirmed title, in the format asked for.
Script Printing(const std::string& items, bool terse = false) {
    Script s = ToMainScreen();
    s.Keys(items).Keys("P");
    if (terse) s.Keys("T");
    s.Keys("N").Keys(kTitle).Enter().Enter();
    return s;
}

// G, any key in the print box, then the mode: "A", "P1" or "P2".
Script& Go(Script& s, std::string_view mode) { return s.Keys("G ").Keys(mode); }

// ---- Reading a printed report ----------------------------------------------

std::vector<std::string> Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = bytes.find("\r\n", from)) != std::string_view::npos; from = at + 2)
        lines.emplace_back(bytes.substr(from, at - from));
    if (from < bytes.size()) lines.emplace_back(bytes.substr(from));
    return lines;
}

int Count(std::string_view bytes, std::string_view what) {
    int n = 0;
    for (size_t at = bytes.find(what); at != std::string_view::npos; at = bytes.find(what, at + 1)) ++n;
    return n;
}

bool IsNumber(std::string_view text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

struct PrintedPage {
    std::vector<std::string> lines;
    std::vector<int> cycles;  // of the verbose blocks or the terse rows, in order
    int separators = 0;
};

enum class Ending { Open, Closed, Aborted };

struct Report {
    bool opensWithEmptyLine = false;
    std::vector<PrintedPage> pages;
    Ending ending = Ending::Open;
    std::string lastLine;  // the closing target line, when closed
};

Report Read(std::string bytes, bool terse) {
    Report r;
    r.opensWithEmptyLine = bytes.rfind("\r\n", 0) == 0;
    if (r.opensWithEmptyLine) bytes.erase(0, 2);
    if (bytes.size() >= kAbortTail.size() &&
        bytes.compare(bytes.size() - kAbortTail.size(), kAbortTail.size(), kAbortTail) == 0) {
        r.ending = Ending::Aborted;
        bytes.resize(bytes.size() - kAbortTail.size());
    } else if (!bytes.empty() && bytes.back() == '\f') {
        r.ending = Ending::Closed;
        bytes.pop_back();
    }
    size_t from = 0;
    for (;;) {
        size_t at = bytes.find("\f\r\n", from);
        PrintedPage page;
        size_t length = at == std::string::npos ? std::string::npos : at - from;
        page.lines = Lines(std::string_view(bytes).substr(from, length));
        for (const auto& line : page.lines) {
            if (line == kSeparator) ++page.separators;
            if (!terse && line.rfind("Date: ", 0) == 0) {
                size_t n = line.find("Cycle Number: ");
                if (n != std::string::npos) page.cycles.push_back(std::stoi(line.substr(n + 14)));
            }
            if (terse && line.size() == 76 && IsNumber(std::string_view(line).substr(11, 5)))
                page.cycles.push_back(std::stoi(line.substr(11, 5)));
        }
        r.pages.push_back(page);
        if (at == std::string::npos) break;
        from = at + 3;
    }
    if (r.ending == Ending::Closed && !r.pages.back().lines.empty()) r.lastLine = r.pages.back().lines.back();
    return r;
}

std::string HeaderLine(int page) {
    return " VANTRELL Report: " + PadLeft(kTitle, 31) + PadLeft(kDate, 15) + PadLeft("Page : ", 9) +
           std::to_string(page);
}

// Pages numbered from 1, each with its three header lines (and the terse
// table heading), holding the cycles first..last, perPage entries a page.
void ExpectPages(const Report& r, int first, int last, int perPage, bool terse) {
    int cycle = first;
    ASSERT_FALSE(r.pages.empty());
    for (size_t p = 0; p < r.pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const auto& page = r.pages[p];
        ASSERT_GE(page.lines.size(), 3u);
        EXPECT_EQ(page.lines[0], HeaderLine(static_cast<int>(p) + 1));
        EXPECT_EQ(page.lines[1].rfind(" Beginning Balance: ", 0), 0u) << page.lines[1];
        EXPECT_EQ(page.lines[2], "");
        if (terse) {
            ASSERT_GE(page.lines.size(), 5u);
            EXPECT_EQ(page.lines[3], "     Date    Cycle   Balance     Interest    SubTotal    Payment       New");
        }
        std::vector<int> expected;
        if (!terse) {
            for (int i = 0; i < perPage && cycle <= last; ++i) expected.push_back(cycle++);
        } else {
            // Rows and the empty lines before January rows fill a page: an
            // empty line between the heading and the closing totals is one
            // of the page's entries.
            int entries = 0;
            for (size_t i = 5; i < page.lines.size(); ++i) {
                if (page.lines[i].rfind(" Total Payments", 0) == 0) {
                    --entries;  // the empty line before the totals
                    break;
                }
                ++entries;
            }
            if (p + 1 < r.pages.size()) {
                EXPECT_EQ(entries, perPage);
            }
            EXPECT_LE(entries, perPage);
            expected.clear();
            for (int i = 0; i < static_cast<int>(page.cycles.size()); ++i) expected.push_back(cycle++);
        }
        EXPECT_EQ(page.cycles, expected);
    }
    EXPECT_EQ(cycle, last + 1);
    if (!terse) {
        for (size_t p = 0; p + 1 < r.pages.size(); ++p)
            EXPECT_EQ(static_cast<int>(r.pages[p].cycles.size()), perPage) << "page " << p + 1;
    }
}

// The cycle count of the run on the report page (Payments To-Date-#).
int CyclesOnPage() {
    std::string count = Text(21, 20, 4);
    return IsNumber(count) ? std::stoi(count) : -1;
}

// The last snapshot whose text at (col, row) starts with `text`, or nullptr.
const Snapshot* LastSnapshot(int col, int row, const std::string& text) {
    const Snapshot* last = nullptr;
    for (const auto& s : headless::Snapshots())
        if (headless::SnapshotText(s, col, row, 81 - col).rfind(text, 0) == 0) last = &s;
    return last;
}

// The first snapshot after `from` (from the start when null) whose text at
// (col, row) starts with `text`, or nullptr. Screens are taken in order; the
// virtual clock can stand still between them.
const Snapshot* FindAfter(const Snapshot* from, int col, int row, const std::string& text) {
    const auto& all = headless::Snapshots();
    for (const auto& s : all)
        if ((from == nullptr || &s > from) && headless::SnapshotText(s, col, row, 81 - col).rfind(text, 0) == 0)
            return &s;
    return nullptr;
}

bool PageShownAfter(const Snapshot* from) { return FindAfter(from, 3, 5, "Overview Data:") != nullptr; }

// ---- Automatic Mode ---------------------------------------------------------

// The run of Automatic Mode and its report, for comparison with Page Mode.
struct AutomaticReport {
    int cycles;
    std::string bytes;
};

AutomaticReport RunAutomatic(const std::string& items, bool terse) {
    Script s = Printing(items, terse);
    RunProgram(Go(s, "A"));
    return {CyclesOnPage(), headless::PrinterBytes()};
}

TEST(PrintRun, AutomaticModePrintsOnlyTheFinalCycleAndPrintingEndsAtPayout) {
    for (bool terse : {false, true}) {
        SCOPED_TRACE(terse ? "terse" : "verbose");
        Script s = Printing(kShortRun, terse);
        auto outcome = RunProgram(Go(s, "A"));
        ASSERT_TRUE(outcome.scriptEnded);
        ASSERT_EQ(Row(24), kEndBar);
        const int cycles = CyclesOnPage();
        EXPECT_EQ(cycles, 11);
        const std::string bytes = headless::PrinterBytes();
        Report r = Read(bytes, terse);
        EXPECT_TRUE(r.opensWithEmptyLine);
        ASSERT_EQ(r.pages.size(), 1u);
        EXPECT_EQ(r.pages[0].lines[0], HeaderLine(1));
        EXPECT_EQ(r.pages[0].cycles, std::vector<int>{cycles});
        EXPECT_EQ(r.pages[0].separators, 0);
        EXPECT_EQ(r.ending, Ending::Closed);
        EXPECT_EQ(r.lastLine, PadLeft("No Target For Max Interest", 50));
        EXPECT_EQ(Count(bytes, "\f"), 1);
        if (terse) {
            auto& lines = r.pages[0].lines;
            ASSERT_GE(lines.size(), 4u);
            EXPECT_EQ(lines[lines.size() - 3], "");
            EXPECT_EQ(lines[lines.size() - 2].rfind(" Total Payments = ", 0), 0u);
        }
        // Printing switched itself off at payout.
        EXPECT_FALSE(St.PrintOn);

        // T: the main screen no longer names the title and the option is
        // no longer highlighted.
        s.Keys("T");
        outcome = RunProgram(s);
        ASSERT_TRUE(outcome.scriptEnded);
        EXPECT_EQ(Text(5, 25, 15), Repeat("═", 15));
        EXPECT_EQ(Text(52, 18, 27), " `P'...  Printed Reports   ");
        EXPECT_EQ(headless::Fg(53, 18), Green);
        // Whereas before the run it did.
        const Snapshot* before = FindSnapshot(5, 25, "< Print Title: Spring >");
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->cells[17 * plat::kCols + 52].attr & 0x0F, LightCyan);

        // A later run shows no print box (A goes straight to the Mode
        // Menu's choice) and prints nothing.
        s.Keys("GA");
        outcome = RunProgram(s);
        ASSERT_TRUE(outcome.scriptEnded);
        EXPECT_EQ(Row(24), kEndBar);
        EXPECT_EQ(Text(65, 1, 14), "Automatic Mode");
        EXPECT_EQ(headless::PrinterBytes(), bytes);
    }
}

// ---- Page Mode: screen and print, print only -------------------------------

TEST(PrintRun, PageModePrintsEveryCycleWithScreenPagesOrPrintOnly) {
    struct Case {
        const char* what;
        const std::string& items;
        bool terse;
        int perPage;
    } cases[] = {
        {"verbose", kShortRun, false, 4},
        {"terse over two pages", kLongRun, true, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AutomaticReport automatic = RunAutomatic(c.items, c.terse);

        Script printOnly = Printing(c.items, c.terse);
        auto outcome = RunProgram(Go(printOnly, "P2"));
        ASSERT_TRUE(outcome.scriptEnded);
        EXPECT_EQ(Row(24), kEndBar);
        EXPECT_EQ(Text(8, 12, 64), "Page Mode Automatic Printer Output Working. [Any Key to Cancel.]");
        EXPECT_FALSE(PageShownAfter(nullptr));
        EXPECT_FALSE(St.PrintOn);
        EXPECT_FALSE(St.PrintOnly);
        const std::string bytes = headless::PrinterBytes();

        Report r = Read(bytes, c.terse);
        EXPECT_TRUE(r.opensWithEmptyLine);
        EXPECT_EQ(r.ending, Ending::Closed);
        ExpectPages(r, 1, automatic.cycles, c.perPage, c.terse);
        int pages = static_cast<int>(r.pages.size());
        EXPECT_EQ(Count(bytes, "\f"), pages);  // one before each later page, one at the end
        if (c.terse) {
            EXPECT_GE(pages, 2);
        } else {
            EXPECT_EQ(pages, (automatic.cycles + 3) / 4);
            int separators = 0;
            for (const auto& p : r.pages) separators += p.separators;
            EXPECT_EQ(separators, automatic.cycles - 1);
        }
        EXPECT_EQ(r.lastLine + "\f", automatic.bytes.substr(automatic.bytes.rfind("\r\n") + 2));

        // The final entry is the one Automatic Mode printed, under page 1's
        // header there.
        const size_t entryAt = automatic.bytes.find(c.terse ? "\r\n     Date" : "\r\nDate: ") + 2;
        const std::string header = automatic.bytes.substr(0, entryAt);
        const std::string finalEntry = automatic.bytes.substr(header.size());
        if (c.terse) {
            // The terse final row follows the table heading in Automatic Mode.
            const std::string row = finalEntry.substr(finalEntry.find("\r\n", finalEntry.find("Grand")) + 2);
            EXPECT_EQ(bytes.substr(bytes.size() - row.size()), row);
        } else {
            EXPECT_EQ(bytes.substr(bytes.size() - finalEntry.size()), finalEntry);
        }

        // Screen and print: the same report, and the pages on screen.
        Script screen = Printing(c.items, c.terse);
        outcome = RunProgram(Go(screen, "P1"));
        ASSERT_TRUE(outcome.scriptEnded);
        EXPECT_EQ(Row(24), kEndBar);
        EXPECT_EQ(Text(3, 5, 14), "Overview Data:");
        EXPECT_EQ(CyclesOnPage(), automatic.cycles);
        EXPECT_EQ(headless::PrinterBytes(), bytes);
    }
}

TEST(PrintRun, KeyCancelsPrintOnlyOutputAndPrintingStaysOff) {
    Script s = Printing(kShortRun);
    // The key comes by the clock, so it is waiting when the driver looks
    // after the first entry.
    Go(s, "P2").Timed(0, 'x');
    auto outcome = RunProgram(s);
    ASSERT_TRUE(outcome.scriptEnded);
    EXPECT_FALSE(St.PrintOn);
    EXPECT_FALSE(St.PrintOnly);
    const std::string bytes = headless::PrinterBytes();
    Report r = Read(bytes, false);
    EXPECT_TRUE(r.opensWithEmptyLine);
    EXPECT_EQ(r.ending, Ending::Open);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(r.pages[0].lines[0], HeaderLine(1));
    EXPECT_EQ(r.pages[0].cycles, std::vector<int>{1});
    // No closing part: the block ends with its separator, and no target
    // line or form feed follows.
    EXPECT_EQ(r.pages[0].lines.back(), kSeparator);
    EXPECT_EQ(bytes.find('\f'), std::string::npos);
    EXPECT_EQ(bytes.find("Target"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    // Back at the main screen (no end bar was shown) with printing off.
    EXPECT_EQ(FindSnapshot(2, 24, kEndBar + 1), nullptr);
    EXPECT_EQ(Text(4, 4, 33), "1 > Balance Purchases ........: $");
    EXPECT_EQ(Text(5, 25, 15), Repeat("═", 15));
    EXPECT_EQ(headless::Fg(53, 18), Green);

    // A later Page Mode run offers no print-mode choice and prints nothing.
    s.Keys("GP");
    outcome = RunProgram(s);
    ASSERT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Row(24), kEndBar);
    EXPECT_EQ(Text(3, 5, 14), "Overview Data:");
    const Snapshot* menu = LastSnapshot(51, 4, " Mode Menu: Select Display. ");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(FindAfter(menu, 25, 12, "║ Please Select: 1 Screen & Print ║"), nullptr);
    EXPECT_EQ(headless::PrinterBytes(), bytes);
}

TEST(PrintRun, RestartOrANewRunAfterTopBeginsANewReportAtPageOne) {
    Script whole = Printing(kShortRun);
    RunProgram(Go(whole, "P1"));
    const std::string complete = headless::PrinterBytes();

    // A key during the third page's pause, then R: the run starts over and
    // goes to its end. Or T, and the next G runs from the start with
    // printing still on.
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "R" : "T, then G");
        Script s = Printing(kShortRun);
        Go(s, "P1").Timed(3500, 'x');
        if (restart)
            s.Keys("R");
        else
            Go(s.Keys("T"), "P1");
        auto outcome = RunProgram(s);
        ASSERT_TRUE(outcome.scriptEnded);
        EXPECT_TRUE(headless::ScriptConsumed());
        EXPECT_EQ(Row(24), kEndBar);
        const std::string bytes = headless::PrinterBytes();
        ASSERT_GT(bytes.size(), complete.size());
        // The new report is the whole report of an uninterrupted run.
        EXPECT_EQ(bytes.substr(bytes.size() - complete.size()), complete);
        // The first one stops after its third block, without its closing part.
        const std::string abandoned = bytes.substr(0, bytes.size() - complete.size());
        Report r = Read(abandoned, false);
        EXPECT_EQ(r.ending, Ending::Open);
        ASSERT_EQ(r.pages.size(), 1u);
        EXPECT_EQ(r.pages[0].lines[0], HeaderLine(1));
        EXPECT_EQ(r.pages[0].cycles, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(r.pages[0].lines.back(), kSeparator);
        EXPECT_EQ(abandoned.find('\f'), std::string::npos);
    }
}

TEST(PrintRun, SwitchToAutomaticModeAddsOnlyTheFinalCycleToTheReport) {
    Script s = Printing(kShortRun);
    Go(s, "P1").Timed(3500, 'x').Keys("A");
    auto outcome = RunProgram(s);
    ASSERT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Row(24), kEndBar);
    Report r = Read(headless::PrinterBytes(), false);
    EXPECT_EQ(r.ending, Ending::Closed);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(r.pages[0].cycles, (std::vector<int>{1, 2, 3, 11}));
    EXPECT_FALSE(St.PrintOn);
}

// ---- Account error ----------------------------------------------------------

TEST(PrintRun, AccountErrorDuringPrintOnlyOutputAbortsTheReportAndPrintingStaysOff) {
    Script s = Printing(kFailingRun);
    auto outcome = RunProgram(Go(s, "P2"));
    ASSERT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(27, 24, 26), "Press any key to Continue.");
    EXPECT_EQ(Text(26, 2, 32), " Account Error Reporting Display");
    EXPECT_FALSE(St.PrintOn);
    EXPECT_FALSE(St.PrintOnly);
    const std::string bytes = headless::PrinterBytes();
    Report r = Read(bytes, false);
    EXPECT_TRUE(r.opensWithEmptyLine);
    EXPECT_EQ(r.ending, Ending::Aborted);
    ExpectPages(r, 1, 6, 4, false);
    EXPECT_EQ(Count(bytes, "\f"), 2);  // the page break and the abort's
    EXPECT_EQ(r.pages.back().lines.back(), kSeparator);
    EXPECT_EQ(bytes.find("Target"), std::string::npos);

    // The key closes the display; the main screen shows printing off.
    s.Keys("x");
    outcome = RunProgram(s);
    ASSERT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(4, 4, 33), "1 > Balance Purchases ........: $");
    EXPECT_EQ(Text(5, 25, 15), Repeat("═", 15));
    EXPECT_EQ(headless::Fg(53, 18), Green);

    // A later Page Mode run offers no print-mode choice, shows its pages
    // and prints nothing, not even the abort line of its own account error.
    s.Keys("GP");
    outcome = RunProgram(s);
    ASSERT_TRUE(outcome.scriptEnded);
    const Snapshot* menu = LastSnapshot(51, 4, " Mode Menu: Select Display. ");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(PageShownAfter(menu));
    EXPECT_EQ(FindAfter(menu, 25, 12, "║ Please Select: 1 Screen & Print ║"), nullptr);
    EXPECT_EQ(Text(27, 24, 26), "Press any key to Continue.");
    EXPECT_EQ(headless::PrinterBytes(), bytes);
}

// ---- Printer failures --------------------------------------------------------

bool ErrorBoxShown(const Snapshot& s) {
    return headless::SnapshotText(s, 4, 20, 12) == "»Error Rprt«" &&
           headless::SnapshotText(s, 32, 22, 17) == "Disk Write Error." &&
           headless::SnapshotText(s, 4, 24, 74) == PadLeft("Any Key to Continue", 74);
}

const Snapshot* FindErrorBox() {
    for (const auto& s : headless::Snapshots())
        if (ErrorBoxShown(s)) return &s;
    return nullptr;
}

// The report page's lower rows as the page draws them: the label of row 20
// and the run's blue on cyan below it, with no remains of a box.
void ExpectWholeLowerRows() {
    EXPECT_EQ(Text(3, 20, 18), "Payments To-Date-#");
    EXPECT_EQ(Text(4, 21, 20), std::string(20, ' '));
    EXPECT_EQ(headless::Bg(10, 21), Cyan);
    EXPECT_EQ(headless::Bg(10, 22), Cyan);
    EXPECT_EQ(Row(25), "");
    EXPECT_EQ(headless::Bg(10, 25), Cyan);
}

TEST(PrintRun, PrinterFailureShowsTheErrorBoxSwitchesPrintingOffAndTheRunGoesOn) {
    struct Case {
        const char* mode;
        long failAt;
    } cases[] = {
        {"A", 200},     // inside the one entry of Automatic Mode
        {"P1", 1500},   // inside the third block
        {"P2", 1500},
        {"P1", 0},      // the first byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " failing at " + std::to_string(c.failAt));
        Script whole = Printing(kShortRun);
        RunProgram(Go(whole, c.mode));
        const std::string complete = headless::PrinterBytes();
        ASSERT_GT(complete.size(), static_cast<size_t>(c.failAt));

        headless::Options options;
        options.printerFailAtByte = c.failAt;
        Script s = Printing(kShortRun);
        Go(s, c.mode).Keys(" ");  // the key that closes the error box
        auto outcome = RunProgram(s, options);
        ASSERT_TRUE(outcome.scriptEnded);
        EXPECT_TRUE(headless::ScriptConsumed());
        EXPECT_NE(FindErrorBox(), nullptr);
        EXPECT_FALSE(St.PrintOn);
        EXPECT_FALSE(St.PrintOnly);
        EXPECT_EQ(headless::PrinterBytes(), complete.substr(0, static_cast<size_t>(c.failAt)));
        // The run went on to its end, and the screen is whole again.
        EXPECT_EQ(Row(24), kEndBar);
        EXPECT_EQ(CyclesOnPage(), 11);
        ExpectWholeLowerRows();
        EXPECT_NE(Text(8, 12, 25), "Page Mode Automatic Print");
        // Printing is off for the main screen too.
        s.Keys("T");
        RunProgram(s, options);
        EXPECT_EQ(Text(5, 25, 15), Repeat("═", 15));
    }
}

class PrintRunFromFile : public file_tests::InTempFolder {};

TEST_F(PrintRunFromFile, ControlBytesOfADataFilesDateReachThePrinterAsSpaces) {
    // With Averaging, characters 4 and 5 of the record's date are the day
    // of every cycle date; here an Esc and a form feed.
    std::string bytes = file_tests::TenRecordFile();
    bytes.replace(0, 89, EncodeAccountRecord(file_tests::MakeRecord("Ctrl", {0, 200, 0, 20, 0, 0, 19.8}, 65,
                                                                     "03/\x1b\x0c/1988")));
    file_tests::WriteBytes("CTRL.VTL", bytes);
    for (const char* mode : {"A", "P2"}) {
        SCOPED_TRACE(mode);
        Script s = ToMainScreen();
        s.Keys("FLC").Keys("CTRL").Enter().Enter().Enter().Keys("Q");
        s.Keys("PN").Keys(kTitle).Enter().Enter();
        RunProgram(Go(s, mode));
        const std::string printed = headless::PrinterBytes();
        ASSERT_NE(printed.find("Date: "), std::string::npos) << printed;
        EXPECT_NE(printed.find("/  /1989"), std::string::npos);
        for (size_t i = 0; i < printed.size(); ++i) {
            auto b = static_cast<unsigned char>(printed[i]);
            ASSERT_TRUE((b >= 32 && b != 127) || b == '\n' || b == '\f' || (b == '\r' && printed[i + 1] == '\n'))
                << "byte " << int(b) << " at " << i;
        }
        // The layout itself is whole: a form feed between pages and at the end.
        EXPECT_EQ(printed.back(), '\f');
    }
}

TEST(PrintRun, PrinterFailureAtTheAbortLineShowsTheErrorBoxBeforeTheAccountErrorDisplay) {
    Script whole = Printing(kFailingRun);
    RunProgram(Go(whole, "P2"));
    const std::string complete = headless::PrinterBytes();
    ASSERT_EQ(complete.substr(complete.size() - kAbortTail.size()), kAbortTail);

    struct Case {
        const char* what;
        long failAt;
    } cases[] = {
        {"in the abort line", static_cast<long>(complete.size() - 20)},
        {"in the report before it", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        headless::Options options;
        options.printerFailAtByte = c.failAt;
        Script s = Printing(kFailingRun);
        Go(s, "P2").Keys(" ");
        auto outcome = RunProgram(s, options);
        ASSERT_TRUE(outcome.scriptEnded);
        EXPECT_TRUE(headless::ScriptConsumed());
        const Snapshot* box = FindErrorBox();
        ASSERT_NE(box, nullptr);
        EXPECT_NE(FindAfter(box, 26, 2, " Account Error Reporting Display"), nullptr);
        // The display waits for its own key.
        EXPECT_EQ(Text(27, 24, 26), "Press any key to Continue.");
        EXPECT_FALSE(St.PrintOn);
        EXPECT_FALSE(St.PrintOnly);
        EXPECT_EQ(headless::PrinterBytes(), complete.substr(0, static_cast<size_t>(c.failAt)));
    }
}

// ---- Where the report went ----------------------------------------------------

// Row 23 of the end bar after a run printed to its end: the schedule's keys
// and the printer file, as the export names its CSV.
std::string PrintedHint(const std::string& name) {
    const std::string text = "`S' Schedule   `E' Export CSV   Printed to: " + name;
    return " ~~         " + text + std::string(65 - text.size(), ' ') + "~~";
}

TEST(PrintRun, TheEndBarNamesThePrinterFileTheReportWentTo) {
    for (const char* mode : {"A", "P1", "P2"}) {
        SCOPED_TRACE(mode);
        Script s = Printing(kShortRun);
        ASSERT_TRUE(RunProgram(Go(s, mode)).scriptEnded);
        ASSERT_EQ(Row(24), kEndBar);
        EXPECT_EQ(Row(23), PrintedHint("VANTRELL.PRN"));
        EXPECT_EQ(headless::Fg(50, 23), Yellow);
    }
    // A name given with --printer, its end kept when it is long.
    plat::SetPrinterName("/var/spool/vantrell/2027/card.prn");
    Script s = Printing(kShortRun);
    RunProgram(Go(s, "A"));
    plat::SetPrinterName("VANTRELL.PRN");
    EXPECT_EQ(Row(23), PrintedHint("...rell/2027/card.prn"));

    // A report cut short by a printer failure went nowhere whole: the
    // schedule's keys alone.
    headless::Options failing;
    failing.printerFailAtByte = 200;
    Script failed = Printing(kShortRun);
    Go(failed, "A").Keys(" ");
    RunProgram(failed, failing);
    EXPECT_EQ(Row(24), kEndBar);
    EXPECT_EQ(Row(23), " ~~         `S' Schedule          `C' Chart         `E' Export CSV           ~~");
}

}  // namespace
