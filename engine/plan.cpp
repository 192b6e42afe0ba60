#include "engine/plan.h"

#include <algorithm>
#include <cmath>

#include "model/format.h"
#include "model/item_limits.h"

namespace {

// What a month needs between the cycles' first halves and their payments.
struct MonthWork {
    double Minimum[kMaxPlanCards] = {}, MinPur[kMaxPlanCards] = {}, MinAdv[kMaxPlanCards] = {};
    double Pool = 0;
    int8_t Order[kMaxPlanCards] = {};  // the strategy's order of this month (Avalanche, Snowball)
};

// A sum or difference of whole cents kept whole under statement rounding
// (binary leaves a trace of a cent in it); any figure as it is otherwise.
double Whole(const PlanRun& run, double amount) {
    return run.Settings->Cents ? RoundToCentHalfUp(amount) : amount;
}

bool HasPaymentRule(const ItemSet& items) {
    const double fixed = items.Items[Item::FixedPayment], percent = items.Items[Item::PercentPayment];
    return (fixed > 0 && percent == 0) || (fixed == 0 && percent > 0);
}

// The two APRs as the engine reads them: an advance rate of 0 takes the
// purchase rate.
double AprPur(const ItemSet& items) { return items.Items[Item::AprPur]; }
double AprAdv(const ItemSet& items) {
    return items.Items[Item::AprAdv] == 0 ? items.Items[Item::AprPur] : items.Items[Item::AprAdv];
}

// The card's balances at the start of the month (the items before month 1).
void StartBalances(const PlanRun& run, int c, double& pur, double& adv) {
    if (!run.Card[c].Started) {
        pur = (*run.Cards)[c].Items.Items[Item::BalancePur];
        adv = (*run.Cards)[c].Items.Items[Item::BalanceAdv];
    } else {
        pur = run.Card[c].State.Items.BalancePur;
        adv = run.Card[c].State.Items.BalanceAdv;
    }
}

// The highest APR among the card's balances above zero.
double HighestApr(const PlanRun& run, int c) {
    double pur = 0, adv = 0;
    StartBalances(run, c, pur, adv);
    const ItemSet& items = (*run.Cards)[c].Items;
    double apr = 0;
    if (pur > 0) apr = AprPur(items);
    if (adv > 0) apr = std::max(apr, AprAdv(items));
    return apr;
}

double StartTotal(const PlanRun& run, int c) {
    double pur = 0, adv = 0;
    StartBalances(run, c, pur, adv);
    return pur + adv;
}

// Avalanche: the highest rate first, then the smaller balance; snowball:
// the smaller balance first, then the higher rate; then by position.
void RankCards(const PlanRun& run, int8_t* order) {
    double rate[kMaxPlanCards], balance[kMaxPlanCards];
    for (int c = 0; c < run.CardCount; ++c) {
        order[c] = static_cast<int8_t>(c);
        rate[c] = HighestApr(run, c);
        balance[c] = StartTotal(run, c);
    }
    const bool avalanche = run.Settings->Strategy == PlanStrategy::Avalanche;
    auto before = [&](int a, int b) {
        if (avalanche) {
            if (rate[a] != rate[b]) return rate[a] > rate[b];
            if (balance[a] != balance[b]) return balance[a] < balance[b];
        } else {
            if (balance[a] != balance[b]) return balance[a] < balance[b];
            if (rate[a] != rate[b]) return rate[a] > rate[b];
        }
        return a < b;
    };
    // Ten cards at most: an insertion sort.
    for (int i = 1; i < run.CardCount; ++i)
        for (int j = i; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
}

// Step 1 of the month for every open card: the cycle up to its payout
// rule, the minimums, the money and the pool; for avalanche and snowball
// also the month's order, from the cards as the month starts.
PlanStep BeginMonth(PlanRun& run, PlanMonth& m, MonthWork& w) {
    m = PlanMonth{};
    m.Number = ++run.Month;
    const PlanSettings& settings = *run.Settings;
    if (settings.Strategy == PlanStrategy::Avalanche || settings.Strategy == PlanStrategy::Snowball)
        RankCards(run, w.Order);
    for (int c = 0; c < run.CardCount; ++c) {
        if (!run.Open[c]) continue;
        AccountRun& account = run.Card[c];
        EngineState& s = account.State;
        // A card without a payment rule pays no minimum; the engine would
        // keep the last cycle's payments.
        if (account.Started && !HasPaymentRule(account.Items)) s.PaymentPur = s.PaymentAdv = 0;
        if (!BeginCycle(account)) {
            if (account.Outcome != RunOutcome::Refused) return {PlanOutcome::NeverPaid};
            PlanStep refused;
            refused.Outcome = PlanOutcome::Refused;
            refused.Card = c;
            refused.Code = account.RefusalCode;
            return refused;
        }
        PlanCardMonth& card = m.Cards[c];
        card.Taken = true;
        w.MinPur[c] = s.PaymentPur;
        w.MinAdv[c] = s.PaymentAdv;
        w.Minimum[c] = card.Minimum = Whole(run, s.PaymentPur + s.PaymentAdv);
        m.Minimums = Whole(run, m.Minimums + card.Minimum);
        m.StartBalance = Whole(run, m.StartBalance + s.CycleStartTotal);
    }
    if (settings.Strategy == PlanStrategy::Minimum) {
        m.Money = m.Minimums;
        w.Pool = 0;
        return {};
    }
    // Under statement rounding the month's money is taken to the cent, so
    // that the pool and every extra are whole cents.
    m.Money = Whole(run, PlanMoney(settings, m.Number));
    if (m.Minimums > m.Money) {
        if (m.Number == 1) {
            PlanStep shortOf;
            shortOf.Outcome = PlanOutcome::Refused;
            shortOf.Minimums = m.Minimums;
            shortOf.Money = m.Money;
            return shortOf;
        }
        m.OverBudget = true;
    }
    w.Pool = std::max(0.0, Whole(run, m.Money - m.Minimums));
    return {};
}

enum class Shared : uint8_t { Done, NeverPaid, NeedsCard };

// Steps 3 to 5: the pool to the cards in `order` (its first `count`
// entries), the cycles' second halves and the plan's reduction check. With
// `lazy`, a pool still left after those cards while an open card is not
// among them changes nothing and asks for the next card instead.
Shared ShareOut(PlanRun& run, PlanMonth& m, MonthWork& w, const int8_t* order, int count, bool lazy) {
    double pay[kMaxPlanCards][2];
    bool listed[kMaxPlanCards] = {};
    double pool = w.Pool;
    for (int c = 0; c < run.CardCount; ++c) {
        pay[c][0] = w.MinPur[c];
        pay[c][1] = w.MinAdv[c];
    }
    for (int i = 0; i < count; ++i) {
        const int c = order[i];
        listed[c] = true;
        if (!m.Cards[c].Taken || !(pool > 0)) continue;
        const EngineState& s = run.Card[c].State;
        const double due = s.Items.BalancePur + s.Items.BalanceAdv;
        const double x = Whole(run, std::min(pool, due - w.Minimum[c]));
        if (!(x > 0)) continue;
        SplitPayment(s, (*run.Cards)[c].Items, run.Settings->Allocation, w.MinPur[c], w.MinAdv[c], x, pay[c][0],
                     pay[c][1]);
        pool = std::max(0.0, Whole(run, pool - (pay[c][0] + pay[c][1] - w.Minimum[c])));
    }
    if (lazy && pool > 0)
        for (int c = 0; c < run.CardCount; ++c)
            if (m.Cards[c].Taken && !listed[c]) return Shared::NeedsCard;

    double balance = 0;
    for (int c = 0; c < run.CardCount; ++c) {
        PlanCardMonth& card = m.Cards[c];
        if (!card.Taken) {
            if (run.Open[c]) balance += run.Card[c].State.Items.BalancePur + run.Card[c].State.Items.BalanceAdv;
            continue;
        }
        AccountRun& account = run.Card[c];
        SetCyclePayment(account, pay[c][0], pay[c][1]);
        EndCycle(account, false);
        const EngineState& s = account.State;
        card.Payment = Whole(run, s.PaymentPur + s.PaymentAdv);
        card.Extra = Whole(run, card.Payment - card.Minimum);
        card.Interest = Whole(run, s.CycleIntPur + s.CycleIntAdv);
        card.Charges = Whole(run, (s.Items.InsurancePer100 != 0 ? s.InsuranceCharge : 0) + s.Items.RecurrentCharge);
        card.Balance = Whole(run, s.Items.BalancePur + s.Items.BalanceAdv);
        m.Paid = Whole(run, m.Paid + card.Payment);
        m.Interest = Whole(run, m.Interest + card.Interest);
        m.Charges = Whole(run, m.Charges + card.Charges);
        balance = Whole(run, balance + card.Balance);
    }
    m.Balance = balance;
    run.InterestToDate = Whole(run, run.InterestToDate + m.Interest);
    run.PaidToDate = Whole(run, run.PaidToDate + m.Paid);
    // Cards paid off this month, in the month's order, then by position.
    auto close = [&](int c) {
        if (!m.Cards[c].Taken || run.Card[c].Outcome != RunOutcome::PaidOut || !run.Open[c]) return;
        run.Open[c] = false;
        m.Cards[c].PaidOff = true;
        run.PayoffMonth[c] = m.Number;
        run.PaidOffOrder[run.PaidOffCount++] = static_cast<int8_t>(c);
    };
    for (int i = 0; i < count; ++i) close(order[i]);
    for (int c = 0; c < run.CardCount; ++c) close(c);
    if (!PlanOpen(run)) return Shared::Done;
    // The plan's reduction check, as the engine's for one account (whole
    // cents compared as cents).
    const bool reduced = run.Settings->Cents && std::fabs(m.StartBalance) < 1e15 && std::fabs(balance) < 1e15
                             ? std::llround(balance * 100) + 100 <= std::llround(m.StartBalance * 100)
                             : balance + 1 <= m.StartBalance && balance < m.StartBalance && std::isfinite(balance);
    return reduced ? Shared::Done : Shared::NeverPaid;
}

// The day of an engine date ("4/10/1988" is 10).
int32_t DayOf(std::string_view date) {
    size_t a = date.find('/');
    if (a == std::string_view::npos) return 0;
    size_t b = date.find('/', a + 1);
    return DateFieldValue(date.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1));
}

}  // namespace

bool DropInterestGoals(ItemSet& items) {
    const bool had = items.Items[Item::TargetGoal] != 0 || items.Items[Item::AbsoluteInterest] != 0;
    items.Items[Item::TargetGoal] = items.Items[Item::AbsoluteInterest] = 0;
    return had;
}

double PlanMoney(const PlanSettings& settings, int32_t month) {
    double money = settings.Budget;
    for (const auto& r : settings.Raises)
        if (r.Month <= month) money += r.Amount;
    for (const auto& e : settings.Extras)
        if (e.Month == month) money += e.Amount;
    return money;
}

std::string PlanStrategyName(const PlanSettings& settings, const std::vector<PlanCard>& cards) {
    switch (settings.Strategy) {
        case PlanStrategy::Avalanche: return "avalanche";
        case PlanStrategy::Snowball: return "snowball";
        case PlanStrategy::Minimum: return "minimum";
        case PlanStrategy::Best: return "best";
        case PlanStrategy::Order: break;
    }
    std::string text = "order=";
    for (size_t i = 0; i < settings.Order.size(); ++i)
        text += (i ? "," : "") + std::to_string(cards[static_cast<size_t>(settings.Order[i])].Position);
    return text;
}

int64_t PlanCents(double amount) { return static_cast<int64_t>(std::llround(amount * 100)); }

void PlanStart(PlanRun& run, const std::vector<PlanCard>& cards, const PlanSettings& settings) {
    run = PlanRun{};
    run.Cards = &cards;
    run.Settings = &settings;
    run.CardCount = static_cast<int>(std::min<size_t>(cards.size(), kMaxPlanCards));
    for (int c = 0; c < run.CardCount; ++c) {
        StartAccountRun(run.Card[c], cards[c].Items);
        run.Card[c].State.StatementRounding = settings.Cents;
        run.Open[c] = true;
    }
    // The given order, then the other cards by position.
    bool placed[kMaxPlanCards] = {};
    int n = 0;
    for (int c : settings.Order)
        if (c >= 0 && c < run.CardCount && !placed[c]) {
            placed[c] = true;
            run.FixedOrder[n++] = static_cast<int8_t>(c);
        }
    for (int c = 0; c < run.CardCount; ++c)
        if (!placed[c]) run.FixedOrder[n++] = static_cast<int8_t>(c);
}

PlanStep PlanNextMonth(PlanRun& run, PlanMonth& month) {
    MonthWork w;
    PlanStep step = BeginMonth(run, month, w);
    if (step.Outcome != PlanOutcome::Month) return step;
    const PlanStrategy strategy = run.Settings->Strategy;
    const int8_t* order = strategy == PlanStrategy::Avalanche || strategy == PlanStrategy::Snowball ? w.Order
                                                                                                   : run.FixedOrder;
    const int count = strategy == PlanStrategy::Minimum ? 0 : run.CardCount;
    if (ShareOut(run, month, w, order, count, false) == Shared::NeverPaid) step.Outcome = PlanOutcome::NeverPaid;
    return step;
}

PlanResult PlanResultOf(const PlanRun& run, const PlanStep& last) {
    PlanResult r;
    r.Last = last;
    r.PaidOff = last.Outcome == PlanOutcome::Month && !PlanOpen(run);
    r.Months = run.Month;
    r.Interest = run.InterestToDate;
    r.Paid = run.PaidToDate;
    int32_t latest = -1;
    for (int c = 0; c < run.CardCount; ++c) {
        r.PayoffMonth.push_back(run.PayoffMonth[c]);
        r.CardInterest.push_back(run.Card[c].State.GrandTotInterest);
        r.PayoffDate.push_back(run.PayoffMonth[c] > 0 ? std::string(run.Card[c].State.Items.CycleDate.View()) : std::string());
        // The latest date among the cards that ran in the last month.
        const EngineState& s = run.Card[c].State;
        if (!run.Card[c].Started || (!run.Open[c] && run.PayoffMonth[c] != run.Month)) continue;
        int32_t day = DayOf(s.Items.CycleDate.View());
        if (day > latest) {
            latest = day;
            r.DebtFreeDate = std::string(s.Items.CycleDate.View());
        }
    }
    const PlanStrategy strategy = run.Settings->Strategy;
    if (strategy == PlanStrategy::Order || strategy == PlanStrategy::Best)
        for (int i = 0; i < run.CardCount; ++i) r.Order.push_back(run.FixedOrder[i]);
    else
        for (int i = 0; i < run.PaidOffCount; ++i) r.Order.push_back(run.PaidOffOrder[i]);
    return r;
}

namespace {

// The search of `best`: depth first over the cards that take money, so that
// orders sharing their first cards share those months; an order is given
// up once its interest is above the best so far.
struct BestSearch {
    bool Found = false;
    int64_t Cents = 0;
    int32_t Months = 0;
    int8_t Order[kMaxPlanCards] = {};
    PlanRun Best;
    PlanStep BestLast;
};

void Explore(BestSearch& b, PlanRun run, int8_t* prefix, int count, const MonthWork* pendingWork,
             const PlanMonth* pendingMonth) {
    PlanMonth m;
    MonthWork w;
    for (;;) {
        if (pendingWork) {
            w = *pendingWork;
            m = *pendingMonth;
            pendingWork = nullptr;
        } else {
            if (!PlanOpen(run)) break;
            if (b.Found && PlanCents(run.InterestToDate) > b.Cents) return;
            if (BeginMonth(run, m, w).Outcome != PlanOutcome::Month) return;
        }
        Shared shared = ShareOut(run, m, w, prefix, count, true);
        if (shared == Shared::NeverPaid) return;
        if (shared == Shared::Done) continue;
        // The next card to take money: each open one in turn; a card paid
        // off without ever taking any may stand anywhere from here on, so
        // those of lower positions come first, as the order that sorts first.
        bool inPrefix[kMaxPlanCards] = {};
        for (int i = 0; i < count; ++i) inPrefix[prefix[i]] = true;
        for (int c = 0; c < run.CardCount; ++c) {
            if (inPrefix[c] || !m.Cards[c].Taken) continue;
            int n = count;
            for (int k = 0; k < c; ++k)
                if (!inPrefix[k] && !run.Open[k]) prefix[n++] = static_cast<int8_t>(k);
            prefix[n++] = static_cast<int8_t>(c);
            Explore(b, run, prefix, n, &w, &m);
        }
        return;
    }
    const int64_t cents = PlanCents(run.InterestToDate);
    if (b.Found && (cents > b.Cents || (cents == b.Cents && run.Month >= b.Months))) return;
    b.Found = true;
    b.Cents = cents;
    b.Months = run.Month;
    bool inPrefix[kMaxPlanCards] = {};
    int n = 0;
    for (int i = 0; i < count; ++i) {
        inPrefix[prefix[i]] = true;
        b.Order[n++] = prefix[i];
    }
    for (int c = 0; c < run.CardCount; ++c)
        if (!inPrefix[c]) b.Order[n++] = static_cast<int8_t>(c);
}

}  // namespace

BestOrder PlanBest(const std::vector<PlanCard>& cards, const PlanSettings& settings) {
    BestOrder out;
    BestSearch b;
    PlanRun run;
    PlanStart(run, cards, settings);
    int8_t prefix[kMaxPlanCards] = {};
    Explore(b, run, prefix, 0, nullptr, nullptr);
    if (!b.Found) return out;
    out.Found = true;
    out.Order.assign(b.Order, b.Order + run.CardCount);
    PlanSettings fixed = settings;
    fixed.Order = out.Order;
    PlanRun replay;
    PlanStep last = RunPlan(replay, cards, fixed, [](const PlanRun&, const PlanMonth&) {});
    out.Result = PlanResultOf(replay, last);
    return out;
}

PlanResult PlanToEnd(const std::vector<PlanCard>& cards, const PlanSettings& settings) {
    if (settings.Strategy == PlanStrategy::Best) {
        BestOrder best = PlanBest(cards, settings);
        if (best.Found) return best.Result;
        // No order pays off: the cards by position show how it fails.
        PlanSettings fixed = settings;
        fixed.Order.clear();
        PlanRun run;
        PlanStep last = RunPlan(run, cards, fixed, [](const PlanRun&, const PlanMonth&) {});
        return PlanResultOf(run, last);
    }
    PlanRun run;
    PlanStep last = RunPlan(run, cards, settings, [](const PlanRun&, const PlanMonth&) {});
    return PlanResultOf(run, last);
}

BudgetSuggestion SmallestBudget(const std::vector<PlanCard>& cards, const PlanSettings& settings) {
    BudgetSuggestion out;
    if (settings.Strategy == PlanStrategy::Minimum) return out;
    // A budget of everything the first month owes pays every card off in
    // that month.
    PlanSettings probe = settings;
    probe.Strategy = PlanStrategy::Minimum;
    PlanRun run;
    PlanStart(run, cards, probe);
    PlanMonth first;
    if (PlanNextMonth(run, first).Outcome == PlanOutcome::Refused) return out;
    double owed = 0;
    for (int c = 0; c < run.CardCount; ++c) owed += first.Cards[c].Balance + first.Cards[c].Payment;
    auto paysOff = [&](int64_t cents, int32_t& months) {
        PlanSettings s = settings;
        s.Budget = static_cast<double>(cents) / 100;
        PlanResult r = PlanToEnd(cards, s);
        months = r.Months;
        return r.PaidOff;
    };
    int64_t high = static_cast<int64_t>(std::ceil(owed * 100)) + 100;
    int32_t months = 0;
    if (!paysOff(high, months)) return out;
    int32_t bestMonths = months;
    int64_t low = -1;  // never pays: no budget below 0.00
    if (paysOff(0, months)) {
        high = 0;
        bestMonths = months;
    }
    while (high - low > 1) {
        int64_t mid = low + (high - low) / 2;
        if (paysOff(mid, months)) {
            high = mid;
            bestMonths = months;
        } else {
            low = mid;
        }
    }
    out.Found = true;
    out.Budget = static_cast<double>(high) / 100;
    out.Months = bestMonths;
    return out;
}
