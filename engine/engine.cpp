#include "engine/engine.h"

#include <charconv>
#include <cmath>

#include "model/format.h"
#include "model/item_limits.h"
#include "model/item_set.h"
#include "model/real48.h"

namespace {

// February always has 28 days: the program knows no leap years.
constexpr int kDaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The month text of a date: before its first "/", or the whole text.
std::string_view MonthText(std::string_view date) {
    size_t slash = date.find('/');
    return slash == std::string_view::npos ? date : date.substr(0, slash);
}

// The year text: the last four characters, as in the item's MM/DD/YYYY.
// A year past 9999 is written in full by the engine, so in a date the run
// wrote itself (`ownYear` past 9999) the field after the last "/" is read
// whole; a beginning date is always read by its last four characters.
std::string_view YearText(std::string_view date, int32_t ownYear = 0) {
    size_t slash = date.rfind('/');
    if (ownYear > 9999 && slash != std::string_view::npos) return date.substr(slash + 1);
    return date.size() > 4 ? date.substr(date.size() - 4) : date;
}

// Whether a run can start from the item set: the values the editor would
// accept of every item whose limits do not depend on others, a due day of
// 1-28 or Averaging, and a date whose month and year the calendar can
// advance. A data file can hold anything else.
bool ItemSetComputable(const ItemSet& items) { return StoredItemOutOfRange(items) == 0; }

// A cycle the calendar walk can make: a due day of the month and a month of
// the year. The run start makes sure of both; this keeps the engine safe
// whatever copy of the items it is handed.
bool CycleComputable(const EngineState& s) {
    if (s.MonthlyRates) return true;
    int due = s.Items.EngineDueDay;
    return due >= 1 && due <= 28 && s.CycleMonth >= 1 && s.CycleMonth <= 12;
}

StepResult Refused(int16_t code) { return {StepOutcome::Refused, code}; }

void StartRun(EngineState& s, const ItemSet& items) {
    // A fresh state that keeps the caller's rounding setting.
    const bool rounding = s.StatementRounding;
    s = EngineState{};
    s.StatementRounding = rounding;

    const double* it = items.Items;
    EngineItems& e = s.Items;
    e.BalancePur = it[Item::BalancePur];
    e.BalanceAdv = it[Item::BalanceAdv];
    e.FixedPayment = it[Item::FixedPayment];
    e.PercentPayment = it[Item::PercentPayment];
    e.SmallestPayment = it[Item::SmallestPayment];
    e.RatePur = it[Item::AprPur];
    e.RateAdv = it[Item::AprAdv];
    e.TargetGoal = it[Item::TargetGoal];
    e.AbsoluteInterest = it[Item::AbsoluteInterest];
    e.InsurancePer100 = it[Item::InsurancePer100];
    e.RecurrentCharge = it[Item::RecurrentCharge];
    e.EngineDueDay = items.DueDay;
    e.CycleDate = items.BeginDate.View();

    s.CycleNumber = 1;
    s.AtMinimumPur = false;
    s.AtMinimumAdv = false;
    s.MonthlyRates = true;
    s.CycleMonth = 0;
    s.CycleYear = 0;

    if (e.EngineDueDay == AveragingDay) {
        // The day of the beginning date, as it stands (05, or a space and 5).
        std::string_view date = e.CycleDate.View();
        s.DayText = date.size() > 3 ? std::string(date.substr(3, 2)) : std::string();
    } else {
        s.DayText = std::to_string(e.EngineDueDay);
    }

    if (s.StatementRounding) {
        e.BalancePur = RoundToCentHalfUp(e.BalancePur);
        e.BalanceAdv = RoundToCentHalfUp(e.BalanceAdv);
        e.RecurrentCharge = RoundToCentHalfUp(e.RecurrentCharge);
    }
    s.BeginBalance = e.BalancePur + e.BalanceAdv;
    // Totals, cycle values, GoalMode and TargetExceeded start at zero (fresh).

    if (e.BalanceAdv > 0 && e.RatePur > 0 && e.RateAdv == 0) e.RateAdv = e.RatePur;
    if (e.EngineDueDay == AveragingDay) {
        e.RatePur = e.RatePur / 1200;
        e.RateAdv = e.RateAdv / 1200;
    } else {
        e.RatePur = e.RatePur / 36525;
        e.RateAdv = e.RateAdv / 36525;
        s.MonthlyRates = false;
    }

    if (e.TargetGoal > 0 && e.AbsoluteInterest == 0)
        s.GoalMode = 1;
    else if (e.AbsoluteInterest > 0 && e.TargetGoal == 0)
        s.GoalMode = 2;
    else if (e.TargetGoal > 0 && e.AbsoluteInterest > 0)
        s.GoalMode = 3;
    else
        s.GoalMode = 0;
}

// The percentage payment of one balance with its minimums.
void PercentagePayment(double& payment, bool& atMinimum, double share, double otherBalance, const EngineItems& e,
                       double startTotal, bool purchases) {
    atMinimum = false;
    payment = purchases ? e.PercentPayment / 100 * startTotal * share : startTotal * e.PercentPayment / 100 * share;
    if (otherBalance > 0) {
        if (e.SmallestPayment / 2 > payment && e.SmallestPayment / 2 > 10) {
            payment = e.SmallestPayment / 2;
            atMinimum = true;
        }
    } else if (otherBalance == 0) {
        if (payment < e.SmallestPayment && e.SmallestPayment > 10) {
            payment = e.SmallestPayment;
            atMinimum = true;
        }
    }
    if (payment < 10) {
        payment = 10;
        atMinimum = true;
    }
}

}  // namespace

void AdvanceCycleDate(EngineState& s) {
    std::string_view date = s.Items.CycleDate.View();
    int32_t month = DateFieldValue(MonthText(date));
    // CycleYear is the year this run last wrote (0 before the first cycle).
    int32_t year = DateFieldValue(YearText(date, s.CycleYear));
    s.CycleMonth = month + 1;
    s.CycleYear = year;
    if (s.CycleMonth == 13) {
        s.CycleMonth = 1;
        s.CycleYear += 1;
    }
    // Month, "/", day, "/", the year padded with zeros to four digits.
    char text[48];
    char* p = std::to_chars(text, text + 12, s.CycleMonth).ptr;
    *p++ = '/';
    for (size_t i = 0; i < s.DayText.size() && i < 2; ++i) *p++ = s.DayText[i];
    *p++ = '/';
    char yearDigits[12];
    char* yearEnd = std::to_chars(yearDigits, yearDigits + sizeof yearDigits, s.CycleYear).ptr;
    for (long pad = 4 - (yearEnd - yearDigits); pad > 0; --pad) *p++ = '0';
    for (char* q = yearDigits; q < yearEnd; ++q) *p++ = *q;
    s.Items.CycleDate = std::string_view(text, static_cast<size_t>(p - text));
}

void AccrueInterest(EngineState& s) {
    EngineItems& e = s.Items;
    if (s.PaymentsToDate > 0) s.CycleNumber += 1;
    if (s.MonthlyRates) {
        s.CycleIntPur = e.BalancePur * e.RatePur;
        s.CycleIntAdv = e.BalanceAdv * e.RateAdv;
        e.BalancePur += s.CycleIntPur;
        e.BalanceAdv += s.CycleIntAdv;
        return;
    }
    s.CycleIntPur = 0;
    s.CycleIntAdv = 0;
    s.DaysInCycle = 0;
    // A walk the calendar cannot make (EngineStep refuses such items) is not
    // begun: with no due day in the month it would never end.
    if (!CycleComputable(s)) return;
    const int due = e.EngineDueDay;
    int d = due + 1;
    int m = s.CycleMonth;
    double pur = e.BalancePur, adv = e.BalanceAdv;
    double intPur = 0, intAdv = 0, dayPur = 0, dayAdv = 0;
    const double ratePur = e.RatePur, rateAdv = e.RateAdv;
    int days = 0;
    do {
        if (kDaysInMonth[m] > d) {
            ++d;
        } else {
            d = 0;
            m = m == 12 ? 1 : m + 1;
        }
        ++days;
        dayPur = pur * ratePur;
        dayAdv = adv * rateAdv;
        pur += dayPur;
        adv += dayAdv;
        intPur += dayPur;
        intAdv += dayAdv;
    } while (d != due);
    e.BalancePur = pur;
    e.BalanceAdv = adv;
    s.CycleIntPur = intPur;
    s.CycleIntAdv = intAdv;
    s.DayIntPur = dayPur;
    s.DayIntAdv = dayAdv;
    s.DaysInCycle = days;
}

namespace {

// The cycle's starting balances and each balance's share of their total.
void OpenCycle(EngineState& s) {
    const EngineItems& e = s.Items;
    if (e.BalancePur == 0) s.SharePur = s.PaymentPur = s.CycleStartPur = s.DayIntPur = s.CycleIntPur = 0;
    if (e.BalanceAdv == 0) s.ShareAdv = s.PaymentAdv = s.CycleStartAdv = s.DayIntAdv = s.CycleIntAdv = 0;
    s.CycleStartTotal = e.BalancePur + e.BalanceAdv;
    s.CycleStartPur = e.BalancePur;
    s.CycleStartAdv = e.BalanceAdv;
    if (e.BalancePur > 0)
        s.SharePur = e.BalancePur / s.CycleStartTotal;
    else
        s.PaymentPur = 0;
    if (e.BalanceAdv > 0)
        s.ShareAdv = e.BalanceAdv / s.CycleStartTotal;
    else
        s.PaymentAdv = 0;
}

// Statement rounding of the payments: each to the cent, a fixed payment
// split so that its two parts still come to the payment rounded.
void RoundPayments(EngineState& s) {
    const EngineItems& e = s.Items;
    const bool fixedSplit = e.FixedPayment > 0 && e.PercentPayment == 0 && s.SharePur > 0 && s.ShareAdv > 0;
    s.PaymentPur = RoundToCentHalfUp(s.PaymentPur);
    s.PaymentAdv = fixedSplit ? RoundToCentHalfUp(RoundToCentHalfUp(e.FixedPayment) - s.PaymentPur)
                              : RoundToCentHalfUp(s.PaymentAdv);
}

// Statement rounding of the cycle's interest, each balance's to the cent,
// taken onto the balance in place of the unrounded amount.
void RoundInterest(EngineState& s) {
    EngineItems& e = s.Items;
    s.CycleIntPur = RoundToCentHalfUp(s.CycleIntPur);
    s.CycleIntAdv = RoundToCentHalfUp(s.CycleIntAdv);
    e.BalancePur = RoundToCentHalfUp(s.CycleStartPur + s.CycleIntPur);
    e.BalanceAdv = RoundToCentHalfUp(s.CycleStartAdv + s.CycleIntAdv);
}

// Sums of whole cents kept whole: binary leaves a trace of a cent in them.
void RoundTotals(EngineState& s) {
    EngineItems& e = s.Items;
    for (double* v : {&e.BalancePur, &e.BalanceAdv, &s.PaymentsToDate, &s.IntTotPur, &s.IntTotAdv,
                      &s.GrandTotInterest, &s.InsuranceToDate, &s.RecurrentToDate, &s.TotalCharges})
        *v = RoundToCentHalfUp(*v);
}

// The payments of the cycle; any other combination of items 3 and 4 pays
// nothing. The first cycle's payments are kept as the starting payments.
void SetPayments(EngineState& s) {
    const EngineItems& e = s.Items;
    if (e.FixedPayment == 0 && e.PercentPayment > 0) {
        if (s.SharePur > 0)
            PercentagePayment(s.PaymentPur, s.AtMinimumPur, s.SharePur, e.BalanceAdv, e, s.CycleStartTotal, true);
        if (s.ShareAdv > 0)
            PercentagePayment(s.PaymentAdv, s.AtMinimumAdv, s.ShareAdv, e.BalancePur, e, s.CycleStartTotal, false);
    } else if (e.FixedPayment > 0 && e.PercentPayment == 0) {
        if (s.SharePur > 0) s.PaymentPur = e.FixedPayment * s.SharePur;
        if (s.ShareAdv > 0) s.PaymentAdv = e.FixedPayment * s.ShareAdv;
    }
    if (s.StatementRounding) RoundPayments(s);
    if (s.PaymentsToDate == 0) {
        s.StartPaymentPur = s.PaymentPur;
        s.StartPaymentAdv = s.PaymentAdv;
    }
}

// Insurance and recurrent charges go to the purchase balance after the interest.
void AddCharges(EngineState& s) {
    EngineItems& e = s.Items;
    s.BalanceAfterInterest = e.BalancePur + e.BalanceAdv;
    if (e.InsurancePer100 != 0) {
        s.InsuranceCharge = (e.BalancePur + e.BalanceAdv) / 100 * e.InsurancePer100;
        if (s.StatementRounding) s.InsuranceCharge = RoundToCentHalfUp(s.InsuranceCharge);
        s.InsuranceToDate += s.InsuranceCharge;
        e.BalancePur += s.InsuranceCharge;
    }
    if (e.RecurrentCharge != 0) {
        e.BalancePur += e.RecurrentCharge;
        s.RecurrentToDate += e.RecurrentCharge;
    }
    // Whole cents for the payout rule, which compares with the balance.
    if (s.StatementRounding) e.BalancePur = RoundToCentHalfUp(e.BalancePur);
}

// A payment never leaves ten dollars or less behind, and the cycle after
// the interest ceiling was passed pays everything.
void PayOutWhereDue(EngineState& s) {
    const EngineItems& e = s.Items;
    if (s.PaymentPur + 10 >= e.BalancePur) s.PaymentPur = e.BalancePur;
    if (s.PaymentAdv + 10 >= e.BalanceAdv) s.PaymentAdv = e.BalanceAdv;
    if ((s.GoalMode == 2 || s.GoalMode == 3) && s.GrandTotInterest > e.AbsoluteInterest) {
        s.PaymentPur = e.BalancePur;
        s.PaymentAdv = e.BalanceAdv;
    }
}

// The payments come off the balances; the run's totals take in the cycle.
void PayAndTotal(EngineState& s) {
    EngineItems& e = s.Items;
    s.PmtBalanceRatio = (s.PaymentPur + s.PaymentAdv) / (e.BalancePur + e.BalanceAdv) * 100;
    e.BalancePur -= s.PaymentPur;
    e.BalanceAdv -= s.PaymentAdv;
    s.IntTotPur += s.CycleIntPur;
    s.IntTotAdv += s.CycleIntAdv;
    s.GrandTotInterest = s.GrandTotInterest + s.CycleIntPur + s.CycleIntAdv;
    s.AvgInterestPerPmt = s.GrandTotInterest / s.CycleNumber;
    s.PaymentsToDate += s.PaymentPur + s.PaymentAdv;
    s.TotalCharges = s.GrandTotInterest + s.RecurrentToDate + s.InsuranceToDate;
}

// At least one dollar less than at the cycle's start; exactly one passes.
// Written so that a balance that is no number, or so large that the
// payment vanishes in it, fails too; for other balances it is the plain
// comparison.
bool DebtReduced(const EngineState& s) {
    double total = s.Items.BalancePur + s.Items.BalanceAdv;
    // Whole cents are compared as cents, so that a fall of exactly a dollar
    // passes whatever binary makes of the two sums.
    if (s.StatementRounding && std::fabs(total) < 1e15 && std::fabs(s.CycleStartTotal) < 1e15)
        return std::llround(total * 100) + 100 <= std::llround(s.CycleStartTotal * 100);
    return total + 1 <= s.CycleStartTotal && total < s.CycleStartTotal && std::isfinite(total);
}

// The target monitor only reports.
void MonitorTarget(EngineState& s) {
    const EngineItems& e = s.Items;
    if (!(e.TargetGoal > 0)) return;
    s.TargetInterest = e.TargetGoal / 100 * s.BeginBalance;
    if (s.TargetInterest < s.GrandTotInterest) {
        s.TargetExceeded = true;
        s.InterestPctOfBegin = s.GrandTotInterest / s.BeginBalance * 100;
        s.GoalExcess = s.GrandTotInterest - s.TargetInterest;
    } else {
        s.TargetExceeded = false;
    }
}

}  // namespace

StepResult EngineBeginCycle(EngineState& s, const ItemSet& items, bool startRun) {
    const double* it = items.Items;
    if (it[Item::BalancePur] <= 0 && it[Item::BalanceAdv] <= 0) return Refused(kZeroBalances);
    if (startRun) {
        if (!ItemSetComputable(items)) return Refused(kItemsOutOfRange);
        StartRun(s, items);
    } else if (s.CycleNumber >= kMaxRunCycles) {
        // No run from accepted items gets here; a copy of the items beyond
        // them (balances so large that a dollar no longer counts) would
        // otherwise never be paid out.
        return {StepOutcome::AccountError, 0};
    }

    OpenCycle(s);
    SetPayments(s);
    AdvanceCycleDate(s);
    if (!CycleComputable(s)) return Refused(kItemsOutOfRange);
    AccrueInterest(s);
    if (s.StatementRounding) RoundInterest(s);
    AddCharges(s);
    PayOutWhereDue(s);
    return {};
}

void ApplyPayoutRule(EngineState& s) { PayOutWhereDue(s); }

StepResult EngineEndCycle(EngineState& s, bool checkReduction) {
    PayAndTotal(s);
    if (s.StatementRounding) RoundTotals(s);
    if (checkReduction && !DebtReduced(s)) return {StepOutcome::AccountError, 0};
    MonitorTarget(s);
    return {};
}

StepResult EngineStep(EngineState& s, const ItemSet& items, bool startRun) {
    StepResult begun = EngineBeginCycle(s, items, startRun);
    if (begun.Outcome != StepOutcome::Cycle) return begun;
    return EngineEndCycle(s, true);
}
