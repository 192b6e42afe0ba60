/*
 * Shows two kinds of calculation failure: a full-screen report for a run whose balance does not
 * fall, and a lower-panel box for arguments that were refused. The full-screen report first closes
 * any printout in progress, then draws its fixed text and, when given the run's state and items,
 * adds the cycle's figures and the smallest payment that would clear the debt. It then waits for a
 * key, which can open the chart and come back.
 */
#include "screens/frame/error_displays.h"

#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "engine/engine.h"
#include "engine/payoff.h"
#include "engine/report_text.h"
#include "model/format.h"
#include "model/io_error_text.h"
#include "model/item_limits.h"
#include "platform/platform.h"
#include "screens/frame/io_error.h"

namespace {

// A line of the display centred on its 80 columns, cut to columns 2-79.
void PutCentred(int row, std::string text) {
    if (text.size() > 78) text.resize(78);
    // A full 78 characters give 41 - 39 = column 2 and end in column 79; 20 characters give 41 -
    // 10 = column 31 and end in column 50.
    PutAt(41 - static_cast<int>(text.size() + 1) / 2, row, text);
}

std::string Money(double value) { return FormatReal(value, 1, 2); }

// Rows 22-23: what the failed cycle came to, in the command line's words,
// and the smallest payment that pays the account off, with its cycles.
void ShowPayoffFigures(const EngineState& s, const ItemSet& items) {
    std::string figures = "Cycle " + std::to_string(s.CycleNumber) + ": ";
    // A run that reached the cycle limit gets a line saying so; for an earlier stop the charges,
    // the payment and the balance movement of that cycle show why it failed.
    if (s.CycleNumber >= kMaxRunCycles) {
        figures += "still not paid off after " + std::to_string(kMaxRunCycles) + " cycles.";
    } else {
        const std::string tail = ", payment " + Money(CyclePayment(s)) + ", " + BalanceMoveText(s);
        const std::string full = figures + "interest and charges " + Money(CycleCharges(s)) + tail;
        // Large figures take the short words.
        figures = full.size() <= 78 ? full : figures + "charges " + Money(CycleCharges(s)) + tail;
    }
    // The search uses the items and not the failed state. If it finds nothing, the answer names
    // the upper limit instead: 100 for a percentage, or the entry limit for a fixed payment.
    const PayoffSuggestion p = SmallestPayoff(items);
    const std::string kind = p.Percentage ? "percentage payment" : "fixed payment";
    std::string answer;
    if (!p.Found)
        answer = "No " + kind + " up to " +
                 Money(p.Percentage ? 100 : EntryLimits(Item::FixedPayment, items).Upper) + " pays it off.";
    else
        answer = "The smallest " + kind + " that pays it off is " + Money(p.Value) + ", in " +
                 std::to_string(p.Cycles) + (p.Cycles == 1 ? " cycle." : " cycles.");
    SetColours(Black, Cyan);
    PutCentred(22, figures);
    PutCentred(23, answer);
}

}  // namespace

void AccountErrorDisplay(const EngineState* failed, const ItemSet* items, const std::function<void()>& showChart) {
    St.AccountError = true;
    if (St.PrintOn) {
        // The report ends here, with the abort line in place of its closing.
        int code = plat::PrinterWrite(kReportAbortText);
        // Flushed only if the write succeeded, so code keeps the first error. All this comes
        // before the screen is cleared, so whatever ReportIoError shows is not drawn over the
        // display.
        if (code == 0) code = plat::PrinterFlush();
        St.PrintOn = false;
        St.PrintOnly = false;
        ReportIoError(code);  // shows nothing for 0
    }
    SetColours(Yellow, Cyan);
    plat::ClrScr();
    SetColours(Red, Black);
    // With its two corners the line is 78 wide and fills columns 2 to 79.
    const std::string line = Repeat(Cp(u8"═"), 76);
    PutAt(2, 1, Cp(u8"╔") + line + Cp(u8"╗"));
    PutAt(2, 2, u8"║");
    SetColours(LightCyan, Black);
    Put(Cp(u8" Vantrell             ≡ Account Error Reporting Display ≡       Version 3.0 "));
    SetColours(Red, Black);
    Put(u8"║");
    PutAt(2, 3, Cp(u8"╚") + line + Cp(u8"╝"));
    SetColours(Black, Cyan);
    static const struct { int row, col; const char* text; } kLines[] = {
        {5, 9, "The balance(s) after payments are less than  one dollar smaller,"},
        {7, 17, "or are greater, than they were before the payments."},
        {10, 8, "This performance will not reduce the debt any further within the"},
        {11, 5, "next several billing cycles and may  increase under various conditions."},
        {14, 31, "Possible Causes : "},
        {16, 23, "1...Fixed Payments are too low."},
        {17, 23, "2...Recurrent Charges are too high."},
        {18, 23, "3...Percentage Payments too low."},
        {19, 23, "4...Interest Rate(s) incorrect."},
        {20, 23, "5...Error in entering Credit Insurance."},
        {21, 23, "6...General error in data entry."},
        {24, 27, "Press any key to Continue."},
    };
    for (const auto& l : kLines) PutAt(l.col, l.row, l.text);
    if (failed && items) ShowPayoffFigures(*failed, *items);
    for (;;) {
        At(39, 25);
        while (!plat::WaitForKey(1000)) {
        }
        // The key is only looked at, so one that ends the display is still waiting for whoever
        // reads next.
        const int key = plat::PeekKey();
        if (!showChart || (key != 'C' && key != 'c')) return;
        // C has to be taken from the queue, or the next pass would find it again and reopen the
        // chart.
        plat::ReadKey();
        plat::ScreenImage display;
        plat::SaveScreen(display);
        showChart();
        plat::RestoreScreen(display);
    }
}

void CalcArgumentError(int code) {
    if (code == 0) return;
    ErrorChirp();
    std::string message;
    if (code == 160)
        message = "Calculations entered into with Zero Balance(s).";
    else if (code == 161)
        message = "Non-Number(s), a number > 2400, or a number < 1  entered as argument.";
    else if (code == 162)  // a run from items the editor would refuse (a data file's record)
        message = "Calculations entered into with Item(s) out of Range.";
    else
        message = "I/O Error Unknown, Error # " + std::to_string(code % 1000);
    if (message.size() > 74) message.resize(74);
    EscapeBar(false);
    SetColours(LightGreen, Black);
    ClearPanelRows();
    ShowPanelLabel("VtlErrRprt");
    // The 47 characters of the zero-balance message start at 39 - 23 = column 16.
    PutAt(39 - static_cast<int>(message.size()) / 2, 22, message);
    PutRightAligned(24, "Any Key to Continue");
    ReadPlainKey();
    St.LastKey = ' ';
}
