/*
 * Runs an account to its end and, for one that is never paid off, searches for the smallest
 * payment that would do it and puts the answer into words. RunToEnd is the test the search
 * repeats, on copies of the items made by WithPayment, so the caller's account is not changed.
 * NeverPaidExplanation runs nothing itself: it needs the failed state and a finished
 * PayoffSuggestion.
 */
#include "app/payoff.h"

#include <cmath>

#include "app/account_options.h"
#include "core/item_limits.h"
#include "engine/schedule.h"

RunEnd RunToEnd(const ItemSet& items) {
    RunEnd end;
    EngineState& s = end.State;
    end.Last = RunAccount(s, items, [](const EngineState&) {});
    // Both tests count: a failed last step is not a payoff, whatever balance it left.
    end.PaidOut = end.Last.Outcome == StepOutcome::Cycle && !BalanceOpen(s);
    return end;
}

namespace {

// The account with payment `units` (cents, or hundredths of a percent).
ItemSet WithPayment(const ItemSet& items, bool percentage, long units) {
    ItemSet set = items;
    if (percentage) {
        // The fixed payment is cleared so that the percentage applies; the account's smallest
        // payment is left in force beside it.
        set.Items[Item::FixedPayment] = 0;
        set.Items[Item::PercentPayment] = static_cast<double>(units) / 100;
    } else {
        set.Items[Item::FixedPayment] = static_cast<double>(units) / 100;
        // Here the percentage and the smallest payment are both cleared, so the fixed amount alone
        // decides the run.
        set.Items[Item::PercentPayment] = set.Items[Item::SmallestPayment] = 0;
    }
    return set;
}

}  // namespace

PayoffSuggestion SmallestPayoff(const ItemSet& items) {
    PayoffSuggestion out;
    out.Percentage = items.Items[Item::FixedPayment] == 0 && items.Items[Item::PercentPayment] > 0;
    const int item = out.Percentage ? Item::PercentPayment : Item::FixedPayment;
    const ItemRange range = EntryLimits(item, items);
    // `low` never pays off (the account's own payment, or just below the
    // smallest the editor takes); `high` is the largest it takes.
    long low = static_cast<long>(std::floor(items.Items[item] * 100));
    long lowest = static_cast<long>(std::ceil(range.Lower * 100));
    // With a lower limit of 1.00 and a payment of 0, low rises from 0 to 99, so 1.00 is the first
    // value the search can try.
    if (low < lowest - 1) low = lowest - 1;
    long high = static_cast<long>(std::floor(range.Upper * 100));
    if (high <= low) return out;
    // The largest payment is tried first: if even that fails, there is nothing to search and Found
    // stays false.
    RunEnd best = RunToEnd(WithPayment(items, out.Percentage, high));
    if (!best.PaidOut) return out;
    // Throughout, high pays off and best is its run, while low counts as failing. From low 2000
    // and high 2005, mid 2002 fails and 2003 pays, which leaves a gap of 1 and the answer 20.03.
    // The halving relies on a payment larger than one that pays off also paying off.
    while (high - low > 1) {
        long mid = low + (high - low) / 2;
        RunEnd run = RunToEnd(WithPayment(items, out.Percentage, mid));
        if (run.PaidOut) {
            high = mid;
            best = run;
        } else {
            low = mid;
        }
    }
    out.Found = true;
    out.Value = static_cast<double>(high) / 100;
    out.Cycles = best.State.CycleNumber;
    return out;
}

std::string NeverPaidExplanation(const ItemSet& items, const EngineState& s, const PayoffSuggestion& p) {
    std::string text;
    // At the cycle limit the run merely took too long, so the figures of a single cycle would not
    // explain it.
    if (s.CycleNumber >= kMaxRunCycles) {
        text = "cycle " + std::to_string(s.CycleNumber) + ": the run is still not paid off after " +
               std::to_string(kMaxRunCycles) + " cycles\n";
    } else {
        double charges = s.CycleIntPur + s.CycleIntAdv + s.Items.RecurrentCharge +
                         (s.Items.InsurancePer100 != 0 ? s.InsuranceCharge : 0);
        text = "cycle " + std::to_string(s.CycleNumber) + ": interest and charges " + Amount(charges) +
               " against a payment of " + Amount(s.PaymentPur + s.PaymentAdv) +
               " \u2014 the balance must fall by at least 1.00 a cycle\n";
    }
    if (!p.Found) {
        text += p.Percentage ? "no percentage payment up to 100.00 pays it off at a smallest payment of " +
                                   Amount(items.Items[Item::SmallestPayment]) + "\n"
                             : "no fixed payment up to " + Amount(EntryLimits(Item::FixedPayment, items).Upper) +
                                   " pays it off\n";
        return text;
    }
    std::string cycles = std::to_string(p.Cycles) + (p.Cycles == 1 ? " cycle" : " cycles");
    if (p.Percentage)
        text += "the smallest percentage payment that pays it off at a smallest payment of " +
                Amount(items.Items[Item::SmallestPayment]) + " is " + Amount(p.Value) + " (--percent-payment " +
                Amount(p.Value) + "), in " + cycles + "\n";
    else
        text += "the smallest fixed payment that pays it off is " + Amount(p.Value) + " (--fixed-payment " +
                Amount(p.Value) + "), in " + cycles + "\n";
    return text;
}
