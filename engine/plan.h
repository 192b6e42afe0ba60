// A repayment plan across several cards: every month each open card runs
// its own billing cycle, as EngineStep would, except that the plan sets the
// payment. Each card pays its minimum; the money of the month above the
// minimums goes to the cards in the strategy's order. Plain computation
// with no screen, keyboard or global state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/item_set.h"
#include "engine/account_run.h"
#include "engine/engine.h"

constexpr int kMaxPlanCards = 10;
// `best` tries every order of the cards: 8! = 40320 at most.
constexpr int kMaxBestCards = 8;

enum class PlanStrategy : uint8_t { Avalanche, Snowball, Order, Best, Minimum };
// A card's extra is split between its balances as a payment is.
using PlanAllocation = PaymentSplit;

struct PlanCard {
    std::string Name;
    int Position = 0;  // the record number, or the place in the cards file; cards come in its order
    ItemSet Items;  // the plan's beginning date in place of the card's own
};

// A change of the month's money from month `Month` on (a raise) or in that
// month alone (an extra).
struct PlanMoneyChange {
    int32_t Month = 1;
    double Amount = 0;
};

struct PlanSettings {
    double Budget = 0;
    std::vector<PlanMoneyChange> Raises, Extras;
    PlanStrategy Strategy = PlanStrategy::Avalanche;
    std::vector<int> Order;  // card indexes (0-based) for PlanStrategy::Order; the rest follow by position
    PlanAllocation Allocation = PlanAllocation::Proportional;
};

// Interest goals (items 8 and 9) take no part in a plan: clears them and
// says whether the card had one.
bool DropInterestGoals(ItemSet& items);

// The money of month `month` (1-based): the budget, its raises to date and
// the month's extras.
double PlanMoney(const PlanSettings& settings, int32_t month);

// One card in one month. Minimum and Payment are after the payout rule.
struct PlanCardMonth {
    bool Taken = false;  // the card was open at the month's start and ran a cycle
    double Minimum = 0, Extra = 0, Payment = 0;
    double Interest = 0, Charges = 0;  // charges: insurance and the recurrent charge
    double Balance = 0;                // after the payment
    bool PaidOff = false;              // this month closed the card
};

struct PlanMonth {
    int32_t Number = 0;
    double Money = 0, Minimums = 0, Paid = 0, Interest = 0, Charges = 0;
    double StartBalance = 0, Balance = 0;  // all cards together, at the start and after the payments
    bool OverBudget = false;               // the minimums were above the money and paid all the same
    PlanCardMonth Cards[kMaxPlanCards];
};

enum class PlanOutcome : uint8_t {
    Month,       // a month computed; the plan goes on while a card is open
    Refused,     // the plan cannot start: a card's items (Card, Code), or minimums above the first month's money
    NeverPaid,   // the month did not lower the balances by a dollar (or a card's run ran out of cycles)
};

struct PlanStep {
    PlanOutcome Outcome = PlanOutcome::Month;
    int Card = -1;          // the refused card; -1 when the money was short
    int16_t Code = 0;       // the engine's refusal code of that card
    double Minimums = 0;    // with a short first month: the minimums and the money
    double Money = 0;
};

// The plan's cursor over months: each card's run, taken a cycle at a time
// in two halves with the plan's payment between, and the totals.
struct PlanRun {
    const std::vector<PlanCard>* Cards = nullptr;
    const PlanSettings* Settings = nullptr;
    int CardCount = 0;
    AccountRun Card[kMaxPlanCards];
    bool Open[kMaxPlanCards] = {};
    int32_t Month = 0;
    double InterestToDate = 0, PaidToDate = 0;
    int32_t PayoffMonth[kMaxPlanCards] = {};
    int8_t PaidOffOrder[kMaxPlanCards] = {};  // cards in the order they were paid off
    int PaidOffCount = 0;
    int8_t FixedOrder[kMaxPlanCards] = {};    // the order of PlanStrategy::Order (and of a tried order)
};

// Starts a plan (no month computed yet). `cards` and `settings` must
// outlive the run. With Best, the settings' Order is the order to use:
// PlanBest finds it.
void PlanStart(PlanRun& run, const std::vector<PlanCard>& cards, const PlanSettings& settings);
PlanStep PlanNextMonth(PlanRun& run, PlanMonth& month);
inline bool PlanOpen(const PlanRun& run) { return run.PaidOffCount < run.CardCount; }

// What a plan came to.
struct PlanResult {
    PlanStep Last;            // Month when paid off
    bool PaidOff = false;
    int32_t Months = 0;
    std::string DebtFreeDate;  // the latest cycle date of the last month, as the engine writes it
    double Interest = 0, Paid = 0;
    std::vector<int32_t> PayoffMonth;  // per card; 0 when not paid off
    std::vector<double> CardInterest;
    std::vector<std::string> PayoffDate;  // per card, as the engine writes it; empty when not paid off
    std::vector<int> Order;    // the order used (Order, Best) or in which the cards were paid off
};

// Runs the plan to its end, handing every month to `onMonth(run, month)`.
template <typename OnMonth>
PlanStep RunPlan(PlanRun& run, const std::vector<PlanCard>& cards, const PlanSettings& settings, OnMonth&& onMonth) {
    PlanStart(run, cards, settings);
    PlanMonth month;
    PlanStep step;
    while (PlanOpen(run)) {
        step = PlanNextMonth(run, month);
        if (step.Outcome == PlanOutcome::Refused) return step;
        onMonth(static_cast<const PlanRun&>(run), static_cast<const PlanMonth&>(month));
        if (step.Outcome == PlanOutcome::NeverPaid) return step;
    }
    return step;
}

// The figures of a finished run.
PlanResult PlanResultOf(const PlanRun& run, const PlanStep& last);

// The plan's figures without its months; Best is searched first.
PlanResult PlanToEnd(const std::vector<PlanCard>& cards, const PlanSettings& settings);

// The order of the cards with the least total interest (to the cent), ties
// to fewer months, then to the order that sorts first; only orders that pay
// off count. Found is false when none does. Up to kMaxBestCards cards.
struct BestOrder {
    bool Found = false;
    std::vector<int> Order;
    PlanResult Result;
};
BestOrder PlanBest(const std::vector<PlanCard>& cards, const PlanSettings& settings);

// The smallest budget, to the cent, with which the plan pays off while
// 0.01 less does not (by bisection over cents). Found is false when the
// strategy does not use the budget or no budget pays it off.
struct BudgetSuggestion {
    bool Found = false;
    double Budget = 0;
    int32_t Months = 0;
};
BudgetSuggestion SmallestBudget(const std::vector<PlanCard>& cards, const PlanSettings& settings);

// A strategy's name as --strategy takes it ("order=3,1,2" for an order, by
// the cards' positions).
std::string PlanStrategyName(const PlanSettings& settings, const std::vector<PlanCard>& cards);

// Interest in whole cents, as plans are compared.
int64_t PlanCents(double amount);
