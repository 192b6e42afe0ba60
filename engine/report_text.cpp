// The printed report of a run: page headers, one verbose block or one terse
// table row per printed cycle, and the closing totals, target line and form
// feed after the cycle that pays the account out.
#include "engine/report_text.h"

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "model/format.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";

// The stand-in for a control byte in a text: titles and dates come from the
// user and from data files, and an Esc, CR, LF or FF among them would drive
// the printer (or a terminal showing the spool file) or break the page.
constexpr char kControlStandIn = ' ';

// Text of an entry: only the layout itself writes line ends and form feeds.
void Text(std::string& out, std::string_view text) {
    for (char c : text) {
        // The cast comes first because char may be signed: a byte of 128 or more would then
        // compare below 32 and be lost as a space. As it is, only 0 to 31 and 127 are replaced.
        auto b = static_cast<unsigned char>(c);
        out += b < 32 || b == 127 ? kControlStandIn : c;
    }
}

void Line(std::string& out, std::string_view text) {
    Text(out, text);
    out += kLineEnd;
}

std::string Money(double v) { return FormatReal(v, 10, 2); }

double NewBalance(const EngineState& s) { return s.Items.BalancePur + s.Items.BalanceAdv; }

// The report closes on the cycle that leaves nothing owing. Balances never
// go below zero, but a report must not end without its closing part if one did.
bool PaidOut(const EngineState& s) { return NewBalance(s) <= 0; }

// The beginning balance and APRs come from the starting items, so they repeat on each page; the
// periodic rates are fractions in the engine state, times 100 for percent.
void PrintPageHeader(const EngineState& s, const ReportPages& pages, const ReportSettings& rs, std::string& out) {
    const double* item = rs.Items->Items;
    Line(out, " VANTRELL Report: " + PadLeft(rs.Title, 31) + PadLeft(rs.Date, 15) +
         PadLeft("Page : ", 9) + FormatInt(pages.PageNumber));
    double periodic, annual;
    // With one APR at zero the other stands alone, since averaging in the zero would halve it: 18
    // and 0 print as 18. With both set the plain mean is printed, not weighted by balance, so 18
    // and 12 print as 15.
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
    Line(out, " Beginning Balance:  " + Money(item[Item::BalancePur] + item[Item::BalanceAdv]) + "     Interest @ " +
         FormatReal(periodic, 6, 4) +
         (s.MonthlyRates ? " monthly.   APR @ " : " daily.     APR @ ") + FormatReal(annual, 4, 2) + "%");
    Line(out, "");
}

// "Percent -" or "Fixed  -" before a payment of lines 8 and 9.
std::string PaymentKind(const EngineState& s, double share) {
    if (s.Items.PercentPayment > 0) return FormatReal(share, 5, 2) + "% -";
    return "Fixed  -";
}

// Written with Text, so no line end follows: the form feed that AppendReportEntry adds comes
// straight after it. Both callers reach it only when PaidOut holds.
void PrintTargetLine(const EngineState& s, const ReportSettings& rs, std::string& out) {
    if (s.GoalMode == 0)
        Text(out, PadLeft("No Target For Max Interest", 50));
    else if (!s.TargetExceeded)
        Text(out, PadLeft("Target Interest @ ", 32) + FormatReal(rs.Items->Items[Item::TargetGoal], 3, 2) +
                      " % of Beginning Balance = " + FormatReal(s.TargetInterest, 5, 2));
    else
        Text(out, PadLeft("Total Interest Paid is ", 27) + FormatReal(s.InterestPctOfBegin, 5, 2) +
                      " % of Beginning Balance.   Goal was " + FormatReal(s.Items.TargetGoal, 3, 2) + " %");
}

// Which balance lines appear depends on the starting items, not on what is owed now, so a balance
// paid off midway keeps its lines until the report ends.
void PrintVerboseBlock(const EngineState& s, const ReportSettings& rs, std::string& out) {
    const double* item = rs.Items->Items;
    const EngineItems& e = s.Items;
    // Fills the left column where it has nothing to print, so the right column stays aligned: a
    // 28-character label, a 10-character amount and 4 spaces make 42.
    const std::string gap(42, ' ');
    Line(out, "Date: " + PadLeft(e.CycleDate.View(), 11) + "             Days in Cycle: " +
         (s.MonthlyRates ? std::string("Avg") : FormatInt(s.DaysInCycle, 3)) + ". " + PadLeft("Cycle Number: ", 23) +
         FormatInt(s.CycleNumber));
    std::string text = "Payment to Balance Ratio  > " + Money(s.PmtBalanceRatio);
    if (item[Item::BalancePur] > 0)
        text += "    Int Tot Pur @" + FormatReal(e.RatePur * 100, 1, 4) + "%   > " + Money(s.IntTotPur);
    Line(out, text);
    text = "Avg Interest Charge / Pmt > " + Money(s.AvgInterestPerPmt);
    if (item[Item::BalanceAdv] > 0)
        text += "    Int Tot Adv @" + FormatReal(e.RateAdv * 100, 1, 4) + "%   > " + Money(s.IntTotAdv);
    Line(out, text);
    text = "Total Charges on Account- > " + Money(s.TotalCharges);
    if (e.AbsoluteInterest > 0) text += "    Absolute Interest Set  $ " + Money(e.AbsoluteInterest);
    Line(out, text);
    if (s.InsuranceToDate > 0) Line(out, "Credit Insurance To-Date- > " + Money(s.InsuranceToDate));
    if (item[Item::RecurrentCharge] > 0)
        text = "Recurrent Charges To-Date > " + Money(s.RecurrentToDate) + "    Payments To-Date: ";
    else
        text = gap + "Payments To-Date: ";
    Line(out, text + FormatInt(s.CycleNumber, 4) + " > " + Money(s.PaymentsToDate));
    Line(out, std::string(27, ' ') + "<--- Current Data --->");
    if (item[Item::BalancePur] > 0)
        Line(out, "Balance Purchase......... + " + Money(s.CycleStartPur) + "    Purchase Payment " +
             PaymentKind(s, s.SharePur) + Money(s.PaymentPur));
    if (item[Item::BalanceAdv] > 0)
        Line(out, "Balance Advance.......... + " + Money(s.CycleStartAdv) + "    Advance Payment  " +
             PaymentKind(s, s.ShareAdv) + Money(s.PaymentAdv));
    // Insurance shares the line of the purchase interest. With no starting purchase balance there
    // is no such line, so it gets its own, behind the gap; recurrent charges pair with the advance
    // interest in the same way below.
    if (item[Item::BalancePur] > 0) {
        text = "Int Purchase @ " + FormatReal(e.RatePur * 100, 4, 3) + "% ... + " + Money(s.CycleIntPur);
        if (item[Item::InsurancePer100] > 0) text += "    Credit Insurance....... +" + Money(s.InsuranceCharge);
        Line(out, text);
    } else if (item[Item::InsurancePer100] > 0) {
        Line(out, gap + "Credit Insurance....... +" + Money(s.InsuranceCharge));
    }
    if (item[Item::BalanceAdv] > 0) {
        text = "Int Advance  @ " + FormatReal(e.RateAdv * 100, 4, 3) + "% ... + " + Money(s.CycleIntAdv);
        if (item[Item::RecurrentCharge] > 0) text += "    Recurrent Chrgs........ +" + Money(e.RecurrentCharge);
        Line(out, text);
    } else if (item[Item::RecurrentCharge] > 0) {
        Line(out, gap + "Recurrent Chrgs........ +" + Money(e.RecurrentCharge));
    }
    Line(out, "Sub Total................ $ " + Money(s.BalanceAfterInterest) + "    New Balance............ $" +
         Money(NewBalance(s)));
    if (PaidOut(s))
        PrintTargetLine(s, rs, out);
    else
        Line(out, std::string(77, '~'));
}

void PrintTerseLine(const EngineState& s, ReportPages& pages, const ReportSettings& rs, std::string& out) {
    // The column heads belong to the first row of a page, so this test must come before the year's
    // empty line raises the count.
    if (pages.PageLineCount == 1) {
        Line(out, "     Date    Cycle   Balance     Interest    SubTotal    Payment       New");
        Line(out, "                      Grand     (Combined)              " +
             (s.Items.PercentPayment > 0 ? FormatReal(s.Items.PercentPayment, 7, 2) + "%" : PadLeft("Fixed", 7)) +
             PadLeft("Balance", 13));
    }
    if (s.CycleMonth == 1) {  // each year of the table is set off by an empty line
        Line(out, "");
        // The empty line uses up one of the page's 52. It may carry the count from 52 to 53, which
        // is why AppendReportEntry tests for less than the limit rather than for equality.
        ++pages.PageLineCount;
    }
    Line(out, PadLeft(s.Items.CycleDate.View(), 11) + FormatInt(s.CycleNumber, 5) + FormatReal(s.CycleStartTotal, 12, 2) +
         FormatReal(s.CycleIntPur + s.CycleIntAdv, 12, 2) + FormatReal(s.BalanceAfterInterest, 12, 2) +
         FormatReal(s.PaymentPur + s.PaymentAdv, 12, 2) + FormatReal(NewBalance(s), 12, 2));
    if (PaidOut(s)) {
        // The table's rows carry no running totals, so they are printed once, here.
        Line(out, "");
        Line(out, " Total Payments = " + Money(s.PaymentsToDate) + PadLeft(" Total Interest = ", 38) +
             Money(s.GrandTotInterest));
        PrintTargetLine(s, rs, out);
    }
}

}  // namespace

// The entry is counted before it is printed, because the header and the column heads look for a
// count of 1. The caller passes the same pages for the whole run, and rs.Items must be set.
bool AppendReportEntry(const EngineState& s, ReportPages& pages, const ReportSettings& rs, std::string& out) {
    if (!pages.Started) {
        pages.Started = true;
        pages.PageNumber = 1;
        pages.PageLineCount = 0;
        // Page 1 opens with this line end alone, later pages with a form feed and a line end, so
        // the header falls on the second line of each.
        Line(out, "");
        // The limit counts table lines when terse and whole blocks when verbose. It is fixed here
        // for the report, so a change of Terse midway would not move the page breaks.
        pages.LinesPerPage = rs.Terse ? 52 : 4;
    }
    // In a verbose report the first four blocks count 1 to 4; the fifth finds 4 < 4 false, starts
    // page 2 and counts as 1 again.
    if (pages.PageLineCount < pages.LinesPerPage) {
        ++pages.PageLineCount;
    } else {
        pages.PageLineCount = 1;
        ++pages.PageNumber;
        out += kFormFeed;
        out += kLineEnd;
    }
    if (pages.PageLineCount == 1) PrintPageHeader(s, pages, rs, out);
    if (rs.Terse)
        PrintTerseLine(s, pages, rs, out);
    else
        PrintVerboseBlock(s, rs, out);
    if (!PaidOut(s)) return false;
    out += kFormFeed;
    pages.Started = false;
    return true;
}
