#include "engine/payoff.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/format.h"
#include "model/item_limits.h"

RunEnd RunToEnd(const ItemSet& items, bool cents, PaymentSplit split) {
    return RunWithin(items, std::numeric_limits<int32_t>::max(), cents, split);
}

RunEnd RunWithin(const ItemSet& items, int32_t most, bool cents, PaymentSplit split) {
    AccountRun run;
    StartAccountRun(run, items);
    run.State.StatementRounding = cents;
    run.Split = split;
    while (run.State.CycleNumber < most && NextCycle(run)) {
    }
    RunEnd end;
    end.Outcome = run.Outcome;
    end.RefusalCode = run.RefusalCode;
    end.PaidOut = run.Outcome == RunOutcome::PaidOut;
    end.State = run.State;
    return end;
}

namespace {

// The account with payment `units` (cents, or hundredths of a percent).
ItemSet WithPayment(const ItemSet& items, bool percentage, long units) {
    ItemSet set = items;
    if (percentage) {
        set.Items[Item::FixedPayment] = 0;
        set.Items[Item::PercentPayment] = static_cast<double>(units) / 100;
    } else {
        set.Items[Item::FixedPayment] = static_cast<double>(units) / 100;
        set.Items[Item::PercentPayment] = set.Items[Item::SmallestPayment] = 0;
    }
    return set;
}

}  // namespace

PayoffSuggestion SmallestPayoff(const ItemSet& items, bool cents, PaymentSplit split) {
    PayoffSuggestion out;
    const double* it = items.Items;
    out.Percentage = it[Item::FixedPayment] == 0 && it[Item::PercentPayment] > 0;
    const int item = out.Percentage ? Item::PercentPayment : Item::FixedPayment;
    const ItemRange range = EntryLimits(item, items);
    // `low` never pays off (the account's own payment when the account paid
    // by it alone, or just below the smallest the editor takes); `high` is
    // the largest it takes.
    const bool ownRule = out.Percentage || it[Item::PercentPayment] == 0;
    long lowest = static_cast<long>(std::ceil(range.Lower * 100));
    long low = ownRule ? static_cast<long>(std::floor(it[item] * 100)) : lowest - 1;
    if (low < lowest - 1) low = lowest - 1;
    long high = std::lround(range.Upper * 100);
    if (high <= low) return out;
    RunEnd best = RunToEnd(WithPayment(items, out.Percentage, high), cents, split);
    if (!best.PaidOut) return out;
    while (high - low > 1) {
        long mid = low + (high - low) / 2;
        RunEnd run = RunToEnd(WithPayment(items, out.Percentage, mid), cents, split);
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

PaymentWithin SmallestPaymentWithin(const ItemSet& items, int32_t cycles, bool cents, PaymentSplit split) {
    PaymentWithin out;
    const ItemRange range = EntryLimits(Item::FixedPayment, items);
    // `low` is taken not to pay off in time (just below the least the
    // editor takes), `high` is the largest it takes.
    long low = static_cast<long>(std::ceil(range.Lower * 100)) - 1;
    long high = std::lround(range.Upper * 100);
    if (high <= low) return out;
    auto paysInTime = [&](long units, RunEnd& end) {
        end = RunWithin(WithPayment(items, false, units), cycles, cents, split);
        return end.PaidOut;
    };
    if (!paysInTime(high, out.Run)) return out;
    RunEnd run;
    while (high - low > 1) {
        const long mid = low + (high - low) / 2;
        if (paysInTime(mid, run)) {
            high = mid;
            out.Run = run;
        } else {
            low = mid;
        }
    }
    out.Found = true;
    out.Payment = static_cast<double>(high) / 100;
    return out;
}

double CycleCharges(const EngineState& s) {
    return s.CycleIntPur + s.CycleIntAdv + s.Items.RecurrentCharge +
           (s.Items.InsurancePer100 != 0 ? s.InsuranceCharge : 0);
}

double CyclePayment(const EngineState& s) { return s.PaymentPur + s.PaymentAdv; }

std::string BalanceMoveText(const EngineState& s) {
    const double fall = s.CycleStartTotal - (s.Items.BalancePur + s.Items.BalanceAdv);
    if (!std::isfinite(fall)) return "the balance is no longer a number";
    if (fall < 0) return "the balance rose by " + FormatReal(-fall, 1, 2);
    // A fall under a dollar that two decimals would round to 1.00 gets four
    // or more, as many as show it short of 1.00; past nine, its nine places cut.
    for (int places = 2; places <= 9; places += places == 2 ? 2 : 1) {
        std::string text = FormatReal(fall, 1, places);
        if (fall >= 1 || std::strtod(text.c_str(), nullptr) < 1) return "the balance fell by " + text;
    }
    return "the balance fell by " + FormatReal(std::floor(fall * 1e9) / 1e9, 1, 9);
}
