// The printed report of a run: page headers, one verbose block or one terse
// table row per printed cycle, and the closing totals, target line and form
// feed after the cycle that pays the account out.
#include "reports/printed_report.h"

#include <string>
#include <string_view>

#include "core/format.h"
#include "core/state.h"
#include "engine/engine.h"
#include "files/io_error.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";

// The first printer failure of the entry being written; once set, the rest
// of the entry is dropped and printing is switched off when the entry ends.
int gPrinterError = 0;

// Callers need no check after each piece: once a write fails, later calls do nothing, so the code
// kept is that of the first failure.
void Out(const std::string& bytes) {
    if (gPrinterError != 0) return;
    gPrinterError = plat::PrinterWrite(bytes);
}

void Line(const std::string& text) { Out(text + std::string(kLineEnd)); }

std::string Money(double v) { return FormatReal(v, 10, 2); }

double NewBalance(const EngineState& s) { return s.Items.BalancePur + s.Items.BalanceAdv; }

// The report closes on the cycle that leaves nothing owing. Balances never
// go below zero, but a report must not end without its closing part if one did.
bool PaidOut(const EngineState& s) { return NewBalance(s) <= 0; }

// The settings the run began with, while s.Items holds the running values. Testing these for a
// balance keeps its lines in the report after that balance has been paid down to zero.
const double* WorkingItems() { return St.Set.Items; }

void PrintPageHeader(const EngineState& s) {
    const double* item = WorkingItems();
    Line(" VANTRELL Report: " + PadLeft(St.PrintTitle.View(), 31) + PadLeft(St.Defaults.DefaultDate.View(), 15) +
         PadLeft("Page : ", 9) + FormatInt(s.PageNumber));
    double periodic, annual;
    // With one APR at zero, the other one's rate is shown alone, and the sum below is simply that
    // APR. With both set, the header shows their plain mean, not weighted by balance: 12 and 18
    // give 15.00. The periodic rates are fractions, hence the factor 100.
    if (item[Item::AprPur] == 0) {
        periodic = s.Items.RateAdv * 100;
        annual = item[Item::AprPur] + item[Item::AprAdv];
    } else if (item[Item::AprAdv] == 0) {
        periodic = s.Items.RatePur * 100;
        annual = item[Item::AprPur] + item[Item::AprAdv];
    } else {
        periodic = (s.Items.RatePur + s.Items.RateAdv) / 2 * 100;
        annual = (item[Item::AprPur] + item[Item::AprAdv]) / 2;
    }
    Line(" Beginning Balance:  " + Money(item[Item::BalancePur] + item[Item::BalanceAdv]) + "     Interest @ " +
         FormatReal(periodic, 6, 4) +
         (s.MonthlyRates ? " monthly.   APR @ " : " daily.     APR @ ") + FormatReal(annual, 4, 2) + "%");
    Line("");
}

// "Percent -" or "Fixed  -" before a payment of lines 8 and 9.
std::string PaymentKind(const EngineState& s, double share) {
    if (s.Items.PercentPayment > 0) return FormatReal(share, 5, 2) + "% -";
    return "Fixed  -";
}

}  // namespace

// Writes no line end of its own; at the end of a report the form feed from PrintReportEntry
// follows directly.
void PrintTargetLine(EngineState& s) {
    if (s.GoalMode == 0)
        Out(PadLeft("No Target For Max Interest", 50));
    else if (!s.TargetExceeded)
        Out(PadLeft("Target Interest @ ", 32) + FormatReal(WorkingItems()[Item::TargetGoal], 3, 2) + " % of Beginning Balance = " +
            FormatReal(s.TargetInterest, 5, 2));
    else
        Out(PadLeft("Total Interest Paid is ", 27) + FormatReal(s.InterestPctOfBegin, 5, 2) +
            " % of Beginning Balance.   Goal was " + FormatReal(s.Items.TargetGoal, 3, 2) + " %");
}

void PrintVerboseBlock(EngineState& s) {
    const double* item = WorkingItems();
    const EngineItems& e = s.Items;
    // Stands in for an absent left column so the right one stays aligned: a 28-character label, an
    // amount of width 10 and 4 blanks make 42.
    const std::string gap(42, ' ');
    Line("Date: " + PadLeft(e.CycleDate.View(), 11) + "             Days in Cycle: " +
         (s.MonthlyRates ? std::string("Avg") : FormatInt(s.DaysInCycle, 3)) + ". " + PadLeft("Cycle Number: ", 23) +
         FormatInt(s.CycleNumber));
    std::string text = "Payment to Balance Ratio  > " + Money(s.PmtBalanceRatio);
    if (item[Item::BalancePur] > 0)
        text += "    Int Tot Pur @" + FormatReal(e.RatePur * 100, 1, 4) + "%   > " + Money(s.IntTotPur);
    Line(text);
    text = "Avg Interest Charge / Pmt > " + Money(s.AvgInterestPerPmt);
    if (item[Item::BalanceAdv] > 0)
        text += "    Int Tot Adv @" + FormatReal(e.RateAdv * 100, 1, 4) + "%   > " + Money(s.IntTotAdv);
    Line(text);
    text = "Total Charges on Account- > " + Money(s.TotalCharges);
    if (e.AbsoluteInterest > 0) text += "    Absolute Interest Set  $ " + Money(e.AbsoluteInterest);
    Line(text);
    if (s.InsuranceToDate > 0) Line("Credit Insurance To-Date- > " + Money(s.InsuranceToDate));
    if (item[Item::RecurrentCharge] > 0)
        text = "Recurrent Charges To-Date > " + Money(s.RecurrentToDate) + "    Payments To-Date: ";
    else
        text = gap + "Payments To-Date: ";
    // The cycle number doubles as the count of payments made so far.
    Line(text + FormatInt(s.CycleNumber, 4) + " > " + Money(s.PaymentsToDate));
    Line(std::string(27, ' ') + "<--- Current Data --->");
    if (item[Item::BalancePur] > 0)
        Line("Balance Purchase......... + " + Money(s.CycleStartPur) + "    Purchase Payment " +
             PaymentKind(s, s.SharePur) + Money(s.PaymentPur));
    if (item[Item::BalanceAdv] > 0)
        Line("Balance Advance.......... + " + Money(s.CycleStartAdv) + "    Advance Payment  " +
             PaymentKind(s, s.ShareAdv) + Money(s.PaymentAdv));
    // Insurance shares a line with purchase interest, and recurrent charges share one with advance
    // interest. When the left half is missing because that balance began at zero, the right half
    // still gets a line of its own.
    if (item[Item::BalancePur] > 0) {
        text = "Int Purchase @ " + FormatReal(e.RatePur * 100, 4, 3) + "% ... + " + Money(s.CycleIntPur);
        if (item[Item::InsurancePer100] > 0) text += "    Credit Insurance....... +" + Money(s.InsuranceCharge);
        Line(text);
    } else if (item[Item::InsurancePer100] > 0) {
        Line(gap + "Credit Insurance....... +" + Money(s.InsuranceCharge));
    }
    if (item[Item::BalanceAdv] > 0) {
        text = "Int Advance  @ " + FormatReal(e.RateAdv * 100, 4, 3) + "% ... + " + Money(s.CycleIntAdv);
        if (item[Item::RecurrentCharge] > 0) text += "    Recurrent Chrgs........ +" + Money(e.RecurrentCharge);
        Line(text);
    } else if (item[Item::RecurrentCharge] > 0) {
        Line(gap + "Recurrent Chrgs........ +" + Money(e.RecurrentCharge));
    }
    Line("Sub Total................ $ " + Money(s.BalanceAfterInterest) + "    New Balance............ $" +
         Money(NewBalance(s)));
    if (PaidOut(s))
        PrintTargetLine(s);
    else
        Line(std::string(77, '~'));
}

// Relies on PrintReportEntry having already counted this row in PageLineCount, so a count of 1
// means the first row under a new page header, where the column heads go.
void PrintTerseLine(EngineState& s) {
    if (s.PageLineCount == 1) {
        Line("     Date    Cycle   Balance     Interest    SubTotal    Payment       New");
        Line("                      Grand     (Combined)              " +
             (s.Items.PercentPayment > 0 ? FormatReal(s.Items.PercentPayment, 7, 2) + "%" : PadLeft("Fixed", 7)) +
             PadLeft("Balance", 13));
    }
    if (s.CycleMonth == 1) {  // each year of the table is set off by an empty line
        Line("");
        // The empty line uses up one of the page's rows. This must come after the test for column
        // heads, since a first row would otherwise count as 2 and lose them. On row 52 the count
        // becomes 53, which still makes the next entry start a new page.
        ++s.PageLineCount;
    }
    Line(PadLeft(s.Items.CycleDate.View(), 11) + FormatInt(s.CycleNumber, 5) + FormatReal(s.CycleStartTotal, 12, 2) +
         FormatReal(s.CycleIntPur + s.CycleIntAdv, 12, 2) + FormatReal(s.BalanceAfterInterest, 12, 2) +
         FormatReal(s.PaymentPur + s.PaymentAdv, 12, 2) + FormatReal(NewBalance(s), 12, 2));
    if (PaidOut(s)) {
        Line("");
        Line(" Total Payments = " + Money(s.PaymentsToDate) + PadLeft(" Total Interest = ", 38) +
             Money(s.GrandTotInterest));
        PrintTargetLine(s);
    }
}

// Adds one cycle to the report, with the page position kept in s between calls. Returns false only
// when the printer failed during this entry; with printing off it does nothing and returns true.
bool PrintReportEntry(EngineState& s) {
    // Printing can have been switched off during the run by a printer failure.
    if (!St.PrintOn) return true;
    gPrinterError = 0;
    if (!s.ReportStarted) {
        s.ReportStarted = true;
        s.PageNumber = 1;
        s.PageLineCount = 0;
        Line("");
        // The limit counts entries, not printed lines: 52 table rows, or 4 verbose blocks of many
        // lines each.
        s.LinesPerPage = St.TerseFormat ? 52 : 4;
    }
    // In verbose format entries 1 to 4 fill page 1; the fifth finds the count at 4, sets it back
    // to 1 and opens page 2. The form feed is sent only when another entry needs the page, and
    // before its header.
    if (s.PageLineCount < s.LinesPerPage) {
        ++s.PageLineCount;
    } else {
        s.PageLineCount = 1;
        ++s.PageNumber;
        Out(std::string(kFormFeed) + std::string(kLineEnd));
    }
    if (s.PageLineCount == 1) PrintPageHeader(s);
    if (St.TerseFormat)
        PrintTerseLine(s);
    else
        PrintVerboseBlock(s);
    // Clearing ReportStarted lets a later report begin again at page 1. Switching PrintOn off
    // makes further calls return at once, until a title is confirmed again.
    if (PaidOut(s)) {
        Out(std::string(kFormFeed));
        s.ReportStarted = false;
        St.PrintOn = false;
        St.PrintOnly = false;
    }
    // Flushing even a short entry brings a fault to light with the cycle that caused it. It is
    // skipped after a failed write so that the first error code is kept.
    if (gPrinterError == 0) gPrinterError = plat::PrinterFlush();
    if (gPrinterError != 0) {
        // The run goes on without its report.
        St.PrintOn = false;
        St.PrintOnly = false;
        // The error is cleared before it is reported, because a code left set would make Out
        // silently drop whatever is printed next outside this function, such as a target line.
        int code = gPrinterError;
        gPrinterError = 0;
        ReportIoError(code);
        return false;
    }
    return true;
}
