#include "screens/run/run_modes.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "engine/account_run.h"
#include "engine/engine.h"
#include "engine/report_text.h"
#include "engine/schedule_history.h"
#include "model/format.h"
#include "platform/platform.h"
#include "screens/frame/error_displays.h"
#include "screens/frame/main_screen.h"
#include "screens/reports/printed_report.h"
#include "screens/reports/report_page.h"
#include "screens/reports/schedule_screen.h"
#include "screens/reports/chart_screen.h"

namespace {

// Each step of the Page Mode count waits this long, so that a page stays up
// for about a second and a half whatever the speed of the console.
constexpr int kCountStepMs = 10;
constexpr int kCountTo = 150;

// Automatic Mode's counter line changes every cycle but is seen only when
// the screen is presented, at most every 33 ms: it is written when a present
// is due (or the run ends), and the clock is asked every 256 cycles.
constexpr long kCyclesPerClockCheck = 256;

bool CounterDue(const EngineState& s) {
    return s.CycleNumber % kCyclesPerClockCheck == 0 && plat::PresentDue();
}

// A box of 33-column texts between double lines, from column `col`.
void DrawBox(int col, int top, const char* const* texts, int count) {
    const std::string line = Repeat(Cp(u8"═"), 33);
    PutAt(col, top, Cp(u8"╔") + line + Cp(u8"╗"));
    for (int i = 0; i < count; ++i) PutAt(col, top + 1 + i, Cp(u8"║") + texts[i] + Cp(u8"║"));
    PutAt(col, top + 1 + count, Cp(u8"╚") + line + Cp(u8"╝"));
}

// The print settings before a run; false when the user leaves with Esc.
bool PrintBox() {
    const char* const texts[] = {
        "      The Print Mode is Set      ",
        "         Print Title is:         ",
        "                                 ",
        St.TerseFormat ? "       Terse Format Active.      " : "      Verbose Format Active.     ",
        "  Please make the Printer ready  ",
        "  Any Key To Go   <Esc> to Quit  ",
    };
    SetColours(LightBlue, Black);
    DrawBox(4, 8, texts, 6);
    SetColours(LightGreen, Black);
    PutAt(21 - St.PrintTitle.length / 2, 11, St.PrintTitle.View());
    At(21, 14);
    uint8_t k = ReadPlainKey();
    if (k == plat::kEsc) {
        DrawItemsBox();
        ShowItemValues();
        return false;
    }
    return true;
}

void DrawModeMenu() {
    static const char* kTexts[] = {
        "                            ", "     `A' Automatic Mode     ", "   Display when  complete   ",
        "                            ", "       `P'  Page Mode       ", "     Display each month     ",
        "                            ", "  `Esc' Stay at Entry Menu  ", "                            ",
        "    Press any  key during   ", "    Page Mode will  pause   ", "    calculation  and call   ",
        "    the  Interrupt  Menu.   ",
    };
    const std::string line = Repeat(Cp(u8"═"), 28);
    SetColours(LightGreen, Black);
    PutAt(50, 4, u8"║");
    SetColours(White, Black);
    Put(" Mode Menu: Select Display. ");
    SetColours(LightGreen, Black);
    Put(u8"║");
    PutAt(50, 5, Cp(u8"╠") + line + Cp(u8"╣"));
    for (int i = 0; i < 13; ++i) PutAt(50, 6 + i, Cp(u8"║") + kTexts[i] + Cp(u8"║"));
    PutAt(50, 19, Cp(u8"╠") + line + Cp(u8"╣"));
}

// Screen and print, or print only; false when the user leaves with Esc.
bool PrintModeChoice() {
    static const char* kTexts[] = {
        "      The Print Mode is Set      ", "    and Page Mode is Selected    ",
        "                                 ", " Please Select: 1 Screen & Print ",
        "                2 Print Out Only ", "                                 ",
        " 1 or 2    Else    <Esc> to Quit ",
    };
    SetColours(LightCyan, Black);
    DrawBox(25, 8, kTexts, 7);
    At(58, 15);
    for (;;) {
        uint8_t k = ReadMenuKey();
        if (k == plat::kEsc) {
            DrawItemsBox();
            ShowItemValues();
            DrawEditorBoxes();
            return false;
        }
        if (k == '1' || k == '2') {
            St.PrintOnly = k == '2';
            return true;
        }
    }
}

void ClearRow(int row, int fromCol) {
    At(fromCol, row);
    plat::ClrEol();
}

// The pause after a page: the count with a key check at each step. Written
// in the colours the report page left set.
void PagePause() {
    PutAt(11, 24, "Delay to: 150 " + Cp(u8"≡") + PadLeft("Any Key for Interrupt Menu", 51));
    for (int n = 0; n <= kCountTo; ++n) {
        PutAt(27, 24, std::to_string(n) + ".");
        if (plat::KeyPressed()) return;
        plat::Delay(kCountStepMs);
    }
}

// Prints the cycle while printing is on; true when it went to the printer.
// A printer failure is reported in a box over the lower rows of the run
// screen; once it is closed the run goes on without printing, on a screen
// cleared of the box and with its page drawn again when one is shown.
bool PrintCycle(const EngineState& s, ReportPages& pages) {
    if (!St.PrintOn) return false;
    if (PrintReportEntry(s, pages)) return true;
    SetColours(Blue, Cyan);
    for (int row = 2; row <= plat::kRows; ++row) ClearRow(row, 1);
    if (St.PageShown) ShowReportFrame(s);
    return false;
}

}  // namespace

void ShowRunCounter(const EngineState& s) {
    // Written once per cycle of a run that can last two million cycles, so
    // it is built in place rather than through strings and printf.
    char line[64];
    char* p = line;
    *p++ = '#';
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, s.CycleNumber).ptr;
    for (long pad = 4 - (end - digits); pad > 0; --pad) *p++ = ' ';
    for (char* q = digits; q < end; ++q) *p++ = *q;
    for (int i = 0; i < 3; ++i) *p++ = ' ';
    *p++ = '$';
    double balance = s.Items.BalancePur + s.Items.BalanceAdv;
    // The sign as printf writes it, even on a balance that rounds to 0.00.
    char number[kCentsRoom + 1];
    char* sign = number;
    if (std::signbit(balance)) *sign++ = '-';
    char* numberEnd = PutCents(sign, std::fabs(balance));
    At(30, 12);
    if (!numberEnd) {
        // A balance beyond every limit: the general format.
        plat::Write(std::string_view(line, static_cast<size_t>(p - line)));
        plat::Write(FormatReal(balance, 11, 2));
        return;
    }
    for (long pad = 11 - (numberEnd - number); pad > 0; --pad) *p++ = ' ';
    for (char* q = number; q < numberEnd; ++q) *p++ = *q;
    plat::Write(std::string_view(line, static_cast<size_t>(p - line)));
}

void ClearMenuLines() {
    plat::Sound(450);
    plat::Delay(2);
    plat::NoSound();
    ClearRow(23, 1);
    ClearRow(24, 1);
}

InterruptChoice InterruptMenu() {
    ClearMenuLines();
    SetColours(LightGreen, Black);
    PutAt(2, 23, "~~");
    SetColours(White + Flashing, Black);
    Put(" Interrupt ");
    SetColours(LightGreen, Black);
    Put("Menu:  C-Continue     A-Automatic Mode       R-Restart         ~~");
    PutAt(2, 24, "~~                  T-Top          P-Page      Mode       Q-Quit & Exit     ~~");
    SetColours(Blue, Cyan);
    FlushKeyboard();
    for (;;) {
        St.LastKey = ReadMenuKey();
        switch (St.LastKey) {
            case 'C':
            case 'P':
                ClearMenuLines();
                return InterruptChoice::Continue;
            case 'A':
                ClearMenuLines();
                St.RunMode = 'A';
                for (int row = 2; row <= 24; ++row) ClearRow(row, 1);
                PutAt(60, 1, "Automatic From Page");
                PutAt(14, 2, "You have now switched to Automatic Mode, Please Wait");
                PutAt(23, 24, "Express Calculations, Please Wait.");
                return InterruptChoice::Automatic;
            case 'R':
                St.StartNewRun = true;
                return InterruptChoice::Restart;
            case 'T':
                St.RunMode = ' ';
                return InterruptChoice::Top;
            case 'Q':
                St.RunMode = ' ';
                return InterruptChoice::Quit;
            default:
                break;
        }
    }
}

EndChoice EndOfRunBar(const EngineState& s, const RunHistory& history, bool printed) {
    St.RunMode = ' ';
    ClearRow(23, 1);
    ClearRow(24, 1);
    SetColours(Yellow, Black);
    PutAt(2, 24, "~~         `T' Top: Entry Screen.                  `Q' Quit & Exit          ~~");
    ShowScheduleHint("", printed ? plat::PrinterName() : "");
    FlushKeyboard();
    for (;;) {
        St.LastKey = ReadMenuKey();
        if (St.LastKey == 'T' || St.LastKey == 'Q') {
            // The hint belongs to the bar alone.
            SetColours(Yellow, Black);
            ClearRow(23, 1);
            return St.LastKey == 'Q' ? EndChoice::Quit : EndChoice::Top;
        }
        if (St.LastKey == 'S' || St.LastKey == 'C') {
            // The run's screen comes back as the bar left it.
            plat::ScreenImage runScreen;
            plat::SaveScreen(runScreen);
            if (St.LastKey == 'S')
                ScheduleScreen(s, history);
            else
                ChartScreen(s, history, false);
            plat::RestoreScreen(runScreen);
        } else if (St.LastKey == 'E') {
            std::string written = ExportScheduleCsv(history);
            if (!written.empty()) ShowScheduleHint(written);
        }
    }
}

namespace {

// The end-of-run bar, and what its choice means for the run's screens.
RunExit EndRun(const EngineState& s, const RunHistory& history, bool printed) {
    return EndOfRunBar(s, history, printed) == EndChoice::Quit ? RunExit::Quit : RunExit::MainScreen;
}

}  // namespace

RunExit RunDriver(AccountRun& run, RunHistory& history, ReportPages& pages) {
    const EngineState& s = run.State;
    for (;;) {
        if (St.StartNewRun) {
            StartAccountRun(run, St.Set);
            pages.Started = false;  // a new run begins a new report
            St.StartNewRun = false;
        }
        const bool computed = NextCycle(run);
        if (!computed) {
            if (run.Outcome == RunOutcome::Refused) CalcArgumentError(run.RefusalCode);
            St.RunMode = ' ';
            return RunExit::MainScreen;
        }
        if (run.Outcome == RunOutcome::AccountError) {
            NoteFailedCycle(history, s, run.Items);
            AccountErrorDisplay(&s, &run.Items, [&] { ChartScreen(s, history, true); });
            St.AccountError = false;
            St.RunMode = ' ';
            return RunExit::MainScreen;
        }
        NoteCycle(history, s, run.Items);
        const bool open = run.Outcome == RunOutcome::Going;
        if (St.RunMode == 'A') {
            if (s.CycleNumber == 1) PutAt(23, 24, "Express Calculations, Please Wait.");
            if (!open || CounterDue(s)) {
                ShowRunCounter(s);
                plat::PresentThrottled();
            }
            if (open) continue;
            ClearRow(12, 20);
            ShowReportFrame(s);
            const bool printed = PrintCycle(s, pages);
            return EndRun(s, history, printed);
        }
        if (St.RunMode == 'P' && !St.PrintOnly) {
            if (St.PageShown)
                ShowReportValues(s);
            else
                ShowReportFrame(s);
            const bool printed = PrintCycle(s, pages);
            if (!open) return EndRun(s, history, printed);
            PagePause();
            if (!plat::KeyPressed()) continue;
            switch (InterruptMenu()) {
                case InterruptChoice::Continue:
                case InterruptChoice::Automatic:  // the same run goes on, in Automatic Mode
                    continue;
                case InterruptChoice::Quit: return RunExit::Quit;
                case InterruptChoice::Restart:  // RunLoop begins the run again
                case InterruptChoice::Top: return RunExit::MainScreen;
            }
            continue;
        }
        if (St.RunMode == 'P') {
            SetColours(White, Cyan);
            PutAt(8, 12, "Page Mode Automatic Printer Output Working. [Any Key to Cancel.]");
            SetColours(Blue, Cyan);
            // A printer failure ends print-only output: the run goes on
            // with its pages on screen.
            const bool printed = PrintCycle(s, pages);
            if (plat::KeyPressed()) {
                // The key is left for the editor, which empties the buffer.
                St.PrintOn = false;
                St.PrintOnly = false;
                St.RunMode = ' ';
                return RunExit::MainScreen;
            }
            if (open) continue;
            return EndRun(s, history, printed);
        }
        return RunExit::MainScreen;
    }
}

RunExit RunLoop() {
    // One run, whichever mode shows it: a switch to Automatic Mode carries
    // the same run on.
    AccountRun run;
    RunHistory history;
    ReportPages pages;
    while (St.RunMode == 'A' || St.RunMode == 'P') {
        if (St.StartNewRun) {
            SetColours(Blue, Cyan);
            plat::ClrScr();
            St.PageShown = false;
            PutAt(2, 1, "Vantrell" + PadLeft(Cp(u8"≡"), 13));
            if (St.RunMode == 'A')
                PutAt(65, 1, "Automatic Mode");
            else
                PutAt(69, 1, "Page Mode");
        }
        if (RunDriver(run, history, pages) == RunExit::Quit) return RunExit::Quit;
    }
    return RunExit::MainScreen;
}

RunExit ModeMenu() {
    if (St.PrintOn && !PrintBox()) return RunExit::Prompt;
    DrawModeMenu();
    At(65, 14);
    for (;;) {
        uint8_t k = ReadMenuKey();
        if (k == plat::kEsc) {
            if (St.PrintOn) {
                DrawItemsBox();
                ShowItemValues();
            }
            DrawEditorBoxes();
            return RunExit::Prompt;
        }
        if (k == 'A') {
            St.RunMode = 'A';
            return RunLoop();
        }
        if (k == 'P') {
            // Print only is a choice of this run's print-mode box; without
            // printer output no earlier choice may keep the pages off screen.
            if (!St.PrintOn) St.PrintOnly = false;
            if (St.PrintOn && !PrintModeChoice()) return RunExit::Prompt;
            St.RunMode = 'P';
            return RunLoop();
        }
    }
}
