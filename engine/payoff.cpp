#include "engine/payoff.h"

#include <cmath>
#include <limits>

#include "model/item_limits.h"

RunEnd RunToEnd(const ItemSet& items) { return RunWithin(items, std::numeric_limits<int32_t>::max()); }

RunEnd RunWithin(const ItemSet& items, int32_t most) {
    AccountRun run;
    StartAccountRun(run, items);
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

PayoffSuggestion SmallestPayoff(const ItemSet& items) {
    PayoffSuggestion out;
    out.Percentage = items.Items[Item::FixedPayment] == 0 && items.Items[Item::PercentPayment] > 0;
    const int item = out.Percentage ? Item::PercentPayment : Item::FixedPayment;
    const ItemRange range = EntryLimits(item, items);
    // `low` never pays off (the account's own payment, or just below the
    // smallest the editor takes); `high` is the largest it takes.
    long low = static_cast<long>(std::floor(items.Items[item] * 100));
    long lowest = static_cast<long>(std::ceil(range.Lower * 100));
    if (low < lowest - 1) low = lowest - 1;
    long high = static_cast<long>(std::floor(range.Upper * 100));
    if (high <= low) return out;
    RunEnd best = RunToEnd(WithPayment(items, out.Percentage, high));
    if (!best.PaidOut) return out;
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

PaymentWithin SmallestPaymentWithin(const ItemSet& items, int32_t cycles) {
    PaymentWithin out;
    const ItemRange range = EntryLimits(Item::FixedPayment, items);
    // `low` is taken not to pay off in time (just below the least the
    // editor takes), `high` is the largest it takes.
    long low = static_cast<long>(std::ceil(range.Lower * 100)) - 1;
    long high = static_cast<long>(std::floor(range.Upper * 100));
    if (high <= low) return out;
    auto paysInTime = [&](long cents, RunEnd& end) {
        end = RunWithin(WithPayment(items, false, cents), cycles);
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
