/*
 * Paints one billing cycle as a form of labels and numbers at fixed screen positions.
 * ShowReportFrame puts down the labels and the values that hold for the whole run, then calls
 * ShowReportValues, which can be called again to overwrite only the changing numbers. That in turn
 * ends with ShowTargetLine. The entered items in St.Set decide which optional rows appear, while
 * the figures come mostly from the EngineState, so the frame has to be drawn before values are
 * rewritten.
 */
#include "screens/reports/report_page.h"

#include <algorithm>
#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "engine/engine.h"
#include "model/format.h"
#include "platform/platform.h"

namespace {

void Real(int col, int row, double value, int width, int decimals) {
    PutAt(col, row, FormatReal(value, width, decimals));
}

// The annual rate back from the periodic one, as the run converted it.
double AnnualRate(const EngineState& run, double periodic) {
    // A periodic rate is a fraction and the result a percentage: by month 0.015 * 1200 gives 18,
    // by day 0.0005 * 36525 (365.25 days times 100) gives 18.2625, shown as 18.26.
    return run.Items.EngineDueDay == AveragingDay ? periodic * 1200 : periodic * 36525;
}

// "@ Min " for a payment raised to its minimum, else the balance's share of
// the cycle-start total; fixed payments are marked as such.
std::string PaymentMark(const EngineState& run, bool atMinimum, double share) {
    // The fixed and minimum marks are six characters wide, so from column 59 they also blank the
    // percent sign of the label at column 64. A share of five characters stops at column 63 and
    // leaves the sign standing.
    if (!(run.Items.PercentPayment > 0)) return "Fixed ";
    return atMinimum ? std::string("@ Min ") : FormatReal(share, 5, 3);
}

}  // namespace

void ShowReportFrame(const EngineState& run) {
    const double* it = St.Set.Items;
    At(1, 2);
    plat::ClrEol();
    St.PageShown = true;
    SetColours(Black, Cyan);
    PutAt(2, 2, "Ending: ");
    PutAt(25, 2, "Beginning Balance: ");
    Put(FormatReal(it[Item::BalancePur] + it[Item::BalanceAdv], 10, 2));
    PutAt(62, 2, "Term = ");
    if (!run.MonthlyRates) PutAt(2, 3, "Days/Cycle: ");
    if (St.FileLoaded) {
        std::string ref = "Ref: " + St.Set.RecordTitle.Str();
        // The cut leaves ten characters of the title after "Ref: ". Centred on column 41, a full
        // 15 characters fill columns 34-48.
        if (ref.size() > 15) ref.resize(15);
        PutAt(41 - static_cast<int>(ref.size()) / 2, 3, ref);
    }
    if (it[Item::AbsoluteInterest] > 0) {
        PutAt(25, 4, "Absolute Interest: ");
        Put(FormatReal(it[Item::AbsoluteInterest], 10, 2));
    }
    PutAt(3, 5, "Overview Data:");
    PutAt(50, 5, "Calculation Data:");

    SetColours(Blue, Cyan);
    PutAt(3, 6, "Payment to Balance Ratio  > ");
    PutAt(3, 7, "Grand Tot Interest------- > ");
    if (it[Item::BalancePur] > 0) {
        PutAt(3, 8, "Int Tot Pur  @      % APR > ");
        PutAt(3, 16, "Starting Purchase Payment > ");
        PutAt(50, 6, "Balance Purchase +");
        PutAt(50, 8, "Pur Int @      % +");
        PutAt(50, 16, "Pmt Pur       %..-");
        // The labels go first because these values fill gaps inside them: the APR takes columns
        // 18-22, just before its percent sign at column 23. The colour then goes back to blue for
        // the labels that follow.
        SetColours(Black, Cyan);
        Real(18, 8, AnnualRate(run, run.Items.RatePur), 5, 2);
        Real(31, 16, run.StartPaymentPur, 10, 2);
        Real(59, 8, run.Items.RatePur * 100, 6, 4);
        SetColours(Blue, Cyan);
    }
    if (it[Item::BalanceAdv] > 0) {
        PutAt(3, 9, "Int Tot Adv  @      % APR > ");
        PutAt(3, 17, "Starting Advance  Payment > ");
        PutAt(50, 7, "Balance Advance  +");
        PutAt(50, 9, "Adv Int @      % +");
        PutAt(50, 17, "Pmt Adv       %..-");
        SetColours(Black, Cyan);
        Real(18, 9, AnnualRate(run, run.Items.RateAdv), 5, 2);
        Real(31, 17, run.StartPaymentAdv, 10, 2);
        Real(59, 9, run.Items.RateAdv * 100, 6, 4);
        SetColours(Blue, Cyan);
    }
    PutAt(3, 10, "Avg Interest Charge / Pmt > ");
    PutAt(3, 18, "Total Charges on Account- > ");
    PutAt(3, 20, "Payments To-Date-#     -- > ");
    PutAt(50, 10, "Sum..............=");
    if (it[Item::InsurancePer100] > 0) {
        PutAt(3, 12, "Credit Insurance  To-Date > ");
        PutAt(50, 12, "Credit Insurance +");
    }
    if (it[Item::RecurrentCharge] > 0) {
        PutAt(3, 14, "Recurrent Charges To-Date > ");
        PutAt(50, 14, "Recurrent Chrgs. +");
    }
    PutAt(50, 18, "New Balance......=");
    ShowReportValues(run);
}

void ShowReportValues(const EngineState& run) {
    // The row tests below read the entered items, as ShowReportFrame does, so values appear just
    // where labels were drawn. The balances in run.Items hold what is left after the cycle;
    // testing those would stop updating a row once its balance reached zero.
    const double* it = St.Set.Items;
    const EngineItems& e = run.Items;
    SetColours(Black, Cyan);
    PutAt(9, 2, PadLeft(e.CycleDate.View(), 11));
    if (!run.MonthlyRates) PutAt(17, 3, FormatInt(run.DaysInCycle, 3));
    Real(69, 2, run.CycleStartTotal, 10, 2);
    Real(35, 6, run.PmtBalanceRatio, 6, 2);
    Put("%");
    Real(31, 10, run.AvgInterestPerPmt, 10, 2);
    Real(31, 7, run.GrandTotInterest, 10, 2);
    Real(31, 18, run.TotalCharges, 10, 2);
    // The count widens past four digits over the dashes of its label.
    PutAt(21, 20, FormatInt(run.CycleNumber, 4));
    Real(31, 20, run.PaymentsToDate, 10, 2);
    Real(69, 10, run.BalanceAfterInterest, 10, 2);
    if (it[Item::InsurancePer100] > 0) {
        Real(31, 12, run.InsuranceToDate, 10, 2);
        Real(69, 12, run.InsuranceCharge, 10, 2);
    }
    if (it[Item::RecurrentCharge] > 0) {
        Real(31, 14, run.RecurrentToDate, 10, 2);
        Real(69, 14, e.RecurrentCharge, 10, 2);
    }
    if (it[Item::BalancePur] > 0) {
        Real(31, 8, run.IntTotPur, 10, 2);
        Real(69, 6, run.CycleStartPur, 10, 2);
        Real(69, 8, run.CycleIntPur, 10, 2);
        PutAt(59, 16, PaymentMark(run, run.AtMinimumPur, run.SharePur));
        Real(69, 16, run.PaymentPur, 10, 2);
    }
    if (it[Item::BalanceAdv] > 0) {
        Real(31, 9, run.IntTotAdv, 10, 2);
        Real(69, 7, run.CycleStartAdv, 10, 2);
        Real(69, 9, run.CycleIntAdv, 10, 2);
        PutAt(59, 17, PaymentMark(run, run.AtMinimumAdv, run.ShareAdv));
        Real(69, 17, run.PaymentAdv, 10, 2);
    }
    // The engine's balances are already those after the payment, unlike CycleStartPur and
    // CycleStartAdv shown at the top of the column.
    Real(69, 18, e.BalancePur + e.BalanceAdv, 10, 2);
    ShowTargetLine(run);
}

namespace {

// A target of a hundred thousand dollars or more makes the line longer than
// the columns right of the payments; it then starts further left rather than
// wrap onto the next row. Columns 42-49 of the row hold nothing else.
void PutTargetText(const std::string& text) {
    // The text is placed to end at column 78 if it cannot start at 50. "Int @ 50.0% of B.Bal =
    // 100000.00" has 32 characters, so it starts at 79 - 32 = 47. Beyond 37 characters the start
    // stays at 42.
    int col = std::max(42, std::min(50, 79 - static_cast<int>(text.size())));
    // Blanking columns 42-49 first removes the head of an earlier text that began further left.
    PutAt(42, 20, std::string(8, ' '));
    PutAt(col, 20, text);
}

}  // namespace

void ShowTargetLine(const EngineState& run) {
    const double* it = St.Set.Items;
    // This path returns in the caller's colours; the others end in blue on cyan.
    if (run.GoalMode == 0) {
        PutAt(50, 20, "No Target For Max Interest");
        return;
    }
    SetColours(Red, Cyan);
    // Only the absolute interest text relies on this position, as PutTargetText finds its own
    // column. An exceeded target is tested first, so its message takes the place of the target
    // itself.
    At(50, 20);
    if (run.TargetExceeded) {
        PutTargetText("Pmts Exceed Goal $ " + FormatReal(run.GoalExcess, 10, 2));
        PutAt(5, 22, "Total Interest Paid is " + FormatReal(run.InterestPctOfBegin, 6, 2) +
                         "% of Beginning Balance. " + "  Goal was " + FormatReal(it[Item::TargetGoal], 6, 2) + "%");
    } else if (run.Items.TargetGoal > 0) {
        PutTargetText("Int @ " + FormatReal(it[Item::TargetGoal], 2, 1) + "% of B.Bal = " +
                      FormatReal(run.TargetInterest, 5, 2));
    } else if (run.Items.AbsoluteInterest > 0) {
        Put("Reliant on Absolute Interest.");
    }
    SetColours(Blue, Cyan);
}
