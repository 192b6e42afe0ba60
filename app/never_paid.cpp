/*
 * Builds the text for an account whose run was not paid off: a line on the cycle that stopped it,
 * then a line on the payment that would do. The first line draws on the engine state of that
 * cycle, the second on a payoff suggestion the caller has already worked out; when nothing was
 * found, the second line says up to which limit.
 */
#include "app/never_paid.h"

#include "app/account_options.h"
#include "model/item_limits.h"

std::string NeverPaidExplanation(const ItemSet& items, const EngineState& s, const PayoffSuggestion& p) {
    std::string text;
    // At the cycle limit it is the length that ended the run, so the last cycle's figures would
    // explain nothing and are left out.
    if (s.CycleNumber >= kMaxRunCycles) {
        text = "cycle " + std::to_string(s.CycleNumber) + ": the run is still not paid off after " +
               std::to_string(kMaxRunCycles) + " cycles\n";
    } else {
        text = "cycle " + std::to_string(s.CycleNumber) + ": interest and charges " + Amount(CycleCharges(s)) +
               " against a payment of " + Amount(CyclePayment(s)) + " \u2014 " + BalanceMoveText(s) +
               ", and it must fall by at least 1.00 a cycle\n";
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
