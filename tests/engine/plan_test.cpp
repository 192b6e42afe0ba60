// Plans across several cards, from the engine alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/item_set.h"
#include "engine/plan.h"

namespace {

struct CardSpec {
    const char* Name;
    double Purchases, Advances, AprPur, AprAdv, Fixed, Percent, Smallest;
    int DueDay = AveragingDay;
};

std::vector<PlanCard> Cards(const std::vector<CardSpec>& specs) {
    std::vector<PlanCard> cards;
    for (const auto& c : specs) {
        PlanCard card;
        card.Name = c.Name;
        card.Position = static_cast<int>(cards.size()) + 1;
        ItemSet& s = card.Items;
        s.Items[Item::BalancePur] = c.Purchases;
        s.Items[Item::BalanceAdv] = c.Advances;
        s.Items[Item::AprPur] = c.AprPur;
        s.Items[Item::AprAdv] = c.AprAdv;
        s.Items[Item::FixedPayment] = c.Fixed;
        s.Items[Item::PercentPayment] = c.Percent;
        s.Items[Item::SmallestPayment] = c.Smallest;
        s.DueDay = static_cast<int16_t>(c.DueDay);
        s.BeginDate = " 1/ 1/2027";
        cards.push_back(card);
    }
    return cards;
}

PlanSettings Settings(PlanStrategy strategy, double budget) {
    PlanSettings s;
    s.Strategy = strategy;
    s.Budget = budget;
    return s;
}

struct Row {
    int Month;
    std::string Card;
    double Minimum, Extra, Payment, Interest, Balance;
};

std::vector<Row> Rows(const std::vector<PlanCard>& cards, const PlanSettings& settings, PlanStep* last = nullptr) {
    std::vector<Row> rows;
    PlanRun run;
    PlanStep step = RunPlan(run, cards, settings, [&](const PlanRun&, const PlanMonth& m) {
        for (int c = 0; c < static_cast<int>(cards.size()); ++c)
            if (m.Cards[c].Taken)
                rows.push_back({m.Number, cards[c].Name, m.Cards[c].Minimum, m.Cards[c].Extra, m.Cards[c].Payment,
                                m.Cards[c].Interest, m.Cards[c].Balance});
    });
    if (last) *last = step;
    return rows;
}

const Row* Find(const std::vector<Row>& rows, int month, const std::string& card) {
    for (const auto& r : rows)
        if (r.Month == month && r.Card == card) return &r;
    return nullptr;
}

// Four monthly-average cards: two fixed payments, two percentages (one
// with two balances at two rates), 400 a month.
std::vector<PlanCard> FourCards() {
    return Cards({{"Alpha", 1200, 0, 24, 0, 40, 0, 0},
                  {"Beta", 300, 0, 12, 0, 25, 0, 0},
                  {"Gamma", 2000, 0, 18, 0, 0, 2, 30},
                  {"Delta", 800, 200, 15, 26, 0, 3, 20}});
}

// The expected figures were worked out by tests/reference/plan_reference.py,
// a separate model of the plan's rules and of the engine's monthly-average
// cycle that shares no code with the program; it was run once
// ("plan_reference.py avalanche 400", "... snowball 400") and its figures
// copied here.
TEST(Plan, FourCardsByAvalancheAndSnowballMatchTheReference) {
    const auto cards = FourCards();
    struct Card {
        const char* Name;
        int PayoffMonth;
        double Interest;
    };
    struct Case {
        PlanStrategy Strategy;
        int Months;
        double Interest, Paid;
        std::vector<int> PaidOffOrder;
        std::vector<Card> CardFigures;
    } cases[] = {
        {PlanStrategy::Avalanche, 13, 491.12, 4991.12, {3, 0, 2, 1},
         {{"Alpha", 8, 134.46}, {"Beta", 13, 21.19}, {"Gamma", 13, 302.64}, {"Delta", 4, 32.83}}},
        {PlanStrategy::Snowball, 13, 503.08, 5003.08, {1, 3, 0, 2},
         {{"Alpha", 8, 147.32}, {"Beta", 2, 3.17}, {"Gamma", 13, 308.20}, {"Delta", 5, 44.40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Strategy));
        const PlanResult r = PlanToEnd(cards, Settings(c.Strategy, 400));
        EXPECT_TRUE(r.PaidOff);
        EXPECT_EQ(r.Months, c.Months);
        EXPECT_NEAR(r.Interest, c.Interest, 0.005);
        EXPECT_NEAR(r.Paid, c.Paid, 0.005);
        EXPECT_EQ(r.Order, c.PaidOffOrder);
        for (size_t k = 0; k < c.CardFigures.size(); ++k) {
            EXPECT_EQ(r.PayoffMonth[k], c.CardFigures[k].PayoffMonth) << c.CardFigures[k].Name;
            EXPECT_NEAR(r.CardInterest[k], c.CardFigures[k].Interest, 0.005) << c.CardFigures[k].Name;
        }
    }

    // Avalanche, month 4: Delta (26 %) is paid off with 127.23 of the pool
    // and the rest of it, 148.37, goes to Alpha (24 %) in the same month;
    // Gamma and Beta pay their minimums.
    const auto rows = Rows(cards, Settings(PlanStrategy::Avalanche, 400));
    const struct {
        const char* Card;
        double Minimum, Extra, Payment, Interest, Balance;
    } month4[] = {{"Alpha", 40.00, 148.37, 188.37, 23.02, 985.69},
                  {"Beta", 25.00, 0.00, 25.00, 2.33, 210.67},
                  {"Gamma", 39.40, 0.00, 39.40, 29.55, 1960.30},
                  {"Delta", 20.00, 127.23, 147.23, 2.02, 0.00}};
    for (const auto& e : month4) {
        const Row* r = Find(rows, 4, e.Card);
        ASSERT_NE(r, nullptr) << e.Card;
        EXPECT_NEAR(r->Minimum, e.Minimum, 0.005) << e.Card;
        EXPECT_NEAR(r->Extra, e.Extra, 0.005) << e.Card;
        EXPECT_NEAR(r->Payment, e.Payment, 0.005) << e.Card;
        EXPECT_NEAR(r->Interest, e.Interest, 0.005) << e.Card;
        EXPECT_NEAR(r->Balance, e.Balance, 0.005) << e.Card;
    }
    EXPECT_EQ(Find(rows, 5, "Delta"), nullptr);  // a paid-off card takes no more cycles
    // Every month pays the budget, the last one what is left.
    double paid[14] = {};
    for (const auto& r : rows) paid[r.Month] += r.Payment;
    for (int m = 1; m < 13; ++m) EXPECT_NEAR(paid[m], 400, 1e-6) << m;
    EXPECT_LT(paid[13], 400);

    // Snowball, month 5: Delta is the smallest and is paid off, its surplus
    // goes on to Alpha.
    const auto snow = Rows(cards, Settings(PlanStrategy::Snowball, 400));
    ASSERT_NE(Find(snow, 5, "Delta"), nullptr);
    EXPECT_NEAR(Find(snow, 5, "Delta")->Extra, 39.96, 0.005);
    EXPECT_NEAR(Find(snow, 5, "Delta")->Balance, 0, 1e-9);
    EXPECT_NEAR(Find(snow, 5, "Alpha")->Extra, 260.84, 0.005);
}

// One card with two rates: the whole extra goes to the advance balance
// (24 %) until it is paid; proportional splits it by the opening shares.
TEST(Plan, HighestAprPaysTheDearerBalanceFirst) {
    const auto cards = Cards({{"Two", 1000, 500, 12, 24, 50, 0, 0}});
    PlanSettings high = Settings(PlanStrategy::Avalanche, 300);
    high.Allocation = PlanAllocation::HighestApr;
    PlanRun run;
    PlanStart(run, cards, high);
    PlanMonth m;
    ASSERT_EQ(PlanNextMonth(run, m).Outcome, PlanOutcome::Month);
    // Shares 2/3 and 1/3 of the fixed 50; interest 10.00 on each balance;
    // the pool of 250 goes to the advances.
    EXPECT_NEAR(run.Card[0].State.PaymentPur, 50.0 * 2 / 3, 1e-9);
    EXPECT_NEAR(run.Card[0].State.PaymentAdv, 50.0 / 3 + 250, 1e-9);
    EXPECT_NEAR(run.Card[0].State.Items.BalancePur, 1010 - 50.0 * 2 / 3, 1e-9);
    EXPECT_NEAR(run.Card[0].State.Items.BalanceAdv, 510 - 50.0 / 3 - 250, 1e-9);
    // Month 2: the advances owe less than the pool; they are paid off and
    // the rest goes to the purchases.
    ASSERT_EQ(PlanNextMonth(run, m).Outcome, PlanOutcome::Month);
    EXPECT_EQ(run.Card[0].State.Items.BalanceAdv, 0);
    EXPECT_NEAR(m.Cards[0].Payment, 300, 1e-9);

    PlanSettings proportional = Settings(PlanStrategy::Avalanche, 300);
    PlanStart(run, cards, proportional);
    ASSERT_EQ(PlanNextMonth(run, m).Outcome, PlanOutcome::Month);
    EXPECT_NEAR(run.Card[0].State.PaymentPur, 300.0 * 2 / 3, 1e-9);
    EXPECT_NEAR(run.Card[0].State.PaymentAdv, 300.0 / 3, 1e-9);

    // Equal rates: purchases first.
    const auto even = Cards({{"Even", 1000, 500, 18, 18, 50, 0, 0}});
    PlanStart(run, even, high);
    ASSERT_EQ(PlanNextMonth(run, m).Outcome, PlanOutcome::Month);
    EXPECT_NEAR(run.Card[0].State.PaymentPur, 50.0 * 2 / 3 + 250, 1e-9);

    const PlanResult byRate = PlanToEnd(cards, high), byShare = PlanToEnd(cards, proportional);
    EXPECT_TRUE(byRate.PaidOff && byShare.PaidOff);
    EXPECT_LT(byRate.Interest, byShare.Interest);
}

// Every order of three cards planned by hand as order=, against best.
TEST(Plan, BestIsTheCheapestOfEveryOrder) {
    const std::vector<std::vector<CardSpec>> sets = {
        {{"A", 3000, 0, 14, 0, 0, 2, 25, 5}, {"B", 900, 300, 22, 29, 0, 3, 20, 12}, {"C", 1800, 0, 26, 0, 60, 0, 0, 20}},
        // Equal cards: every order costs the same, and the first wins.
        {{"X", 1000, 0, 20, 0, 30, 0, 0}, {"Y", 1000, 0, 20, 0, 30, 0, 0}, {"Z", 1000, 0, 20, 0, 30, 0, 0}},
        // A recurrent charge and insurance make the cheaper rate the dearer card.
        {{"P", 2500, 0, 19, 0, 0, 2.5, 25, 3}, {"Q", 1200, 0, 17, 0, 45, 0, 0, 9}, {"R", 700, 0, 27, 0, 0, 4, 15, 15}},
    };
    for (size_t k = 0; k < sets.size(); ++k) {
        SCOPED_TRACE(k);
        auto cards = Cards(sets[k]);
        if (k == 2) {
            cards[1].Items.Items[Item::RecurrentCharge] = 35;
            cards[1].Items.Items[Item::InsurancePer100] = 0.8;
        }
        std::vector<int> order = {0, 1, 2}, bestOrder;
        PlanResult best;
        bool found = false;
        double worst = 0;
        do {
            PlanSettings s = Settings(PlanStrategy::Order, 450);
            s.Order = order;
            const PlanResult r = PlanToEnd(cards, s);
            if (!r.PaidOff) continue;
            worst = std::max(worst, r.Interest);
            const int64_t cents = PlanCents(r.Interest), bestCents = PlanCents(best.Interest);
            if (!found || cents < bestCents || (cents == bestCents && r.Months < best.Months)) {
                found = true;
                best = r;
                bestOrder = order;
            }
        } while (std::next_permutation(order.begin(), order.end()));
        ASSERT_TRUE(found);
        const BestOrder b = PlanBest(cards, Settings(PlanStrategy::Best, 450));
        ASSERT_TRUE(b.Found);
        EXPECT_EQ(b.Order, bestOrder);
        EXPECT_EQ(PlanCents(b.Result.Interest), PlanCents(best.Interest));
        EXPECT_EQ(b.Result.Months, best.Months);
        if (k == 1) {
            EXPECT_EQ(b.Order, (std::vector<int>{0, 1, 2}));
        } else {
            EXPECT_GT(PlanCents(worst), PlanCents(best.Interest));  // the order matters here
        }
    }
}

// The search of best shares months between orders and gives up dear ones
// early; on random sets of five cards it must still find what trying all
// 120 orders finds, the first of equals included.
TEST(Plan, BestAgreesWithEveryOrderOnRandomCards) {
    std::mt19937 random(7);
    auto pick = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE(trial);
        std::vector<CardSpec> specs;
        for (int c = 0; c < 5; ++c) {
            const bool fixed = random() % 2 == 0;
            const double balance = std::round(pick(200, 4000));
            CardSpec spec{"c", balance, random() % 3 == 0 ? std::round(pick(50, 800)) : 0, std::round(pick(8, 30)),
                          random() % 2 ? std::round(pick(15, 30)) : 0, 0, 0, 0, random() % 3 == 0 ? AveragingDay : 1 + static_cast<int>(random() % 28)};
            if (fixed) spec.Fixed = std::round(balance * 0.04);
            else {
                spec.Percent = 2 + static_cast<double>(random() % 3);
                spec.Smallest = 25;
            }
            specs.push_back(spec);
        }
        const auto cards = Cards(specs);
        const double budget = std::round(pick(500, 1500));
        std::vector<int> order = {0, 1, 2, 3, 4}, bestOrder;
        int64_t bestCents = 0;
        int32_t bestMonths = 0;
        do {
            PlanSettings s = Settings(PlanStrategy::Order, budget);
            s.Order = order;
            const PlanResult r = PlanToEnd(cards, s);
            if (!r.PaidOff) continue;
            const int64_t cents = PlanCents(r.Interest);
            if (bestOrder.empty() || cents < bestCents || (cents == bestCents && r.Months < bestMonths)) {
                bestOrder = order;
                bestCents = cents;
                bestMonths = r.Months;
            }
        } while (std::next_permutation(order.begin(), order.end()));
        const BestOrder b = PlanBest(cards, Settings(PlanStrategy::Best, budget));
        ASSERT_EQ(b.Found, !bestOrder.empty());
        if (!b.Found) continue;
        EXPECT_EQ(b.Order, bestOrder);
        EXPECT_EQ(PlanCents(b.Result.Interest), bestCents);
        EXPECT_EQ(b.Result.Months, bestMonths);
    }
}

// A card whose percentage minimum is below its interest, on a budget of
// only the minimums: never paid off. The suggested budget pays it off, and
// a cent less does not.
TEST(Plan, NeverPaidOffAndTheSmallestBudgetThatIs) {
    const auto cards = Cards({{"Deep", 5000, 0, 30, 0, 0, 2, 25}, {"Small", 400, 0, 15, 0, 20, 0, 0}});
    PlanStep last;
    const auto rows = Rows(cards, Settings(PlanStrategy::Avalanche, 120), &last);
    EXPECT_EQ(last.Outcome, PlanOutcome::NeverPaid);
    ASSERT_FALSE(rows.empty());
    // Deep's 2 % (100.00) is below its 125.00 of interest: month 1 fails,
    // and it is the last month given.
    EXPECT_EQ(rows.back().Month, 1);
    EXPECT_EQ(rows.size(), 2u);

    const BudgetSuggestion b = SmallestBudget(cards, Settings(PlanStrategy::Avalanche, 120));
    ASSERT_TRUE(b.Found);
    EXPECT_GT(b.Budget, 120);
    const PlanResult pays = PlanToEnd(cards, Settings(PlanStrategy::Avalanche, b.Budget));
    const PlanResult short1 = PlanToEnd(cards, Settings(PlanStrategy::Avalanche, b.Budget - 0.01));
    EXPECT_TRUE(pays.PaidOff);
    EXPECT_EQ(pays.Months, b.Months);
    EXPECT_FALSE(short1.PaidOff);

    // The minimum strategy has no budget to suggest.
    EXPECT_FALSE(SmallestBudget(cards, Settings(PlanStrategy::Minimum, 0)).Found);
}

TEST(Plan, AFirstMonthShortOfItsMinimumsIsRefusedALaterOneIsOverBudget) {
    const auto cards = Cards({{"One", 2000, 0, 20, 0, 0, 3, 30}, {"Two", 1000, 0, 25, 0, 50, 0, 0}});
    PlanRun run;
    PlanSettings s = Settings(PlanStrategy::Avalanche, 100);
    PlanStart(run, cards, s);
    PlanMonth m;
    PlanStep step = PlanNextMonth(run, m);
    EXPECT_EQ(step.Outcome, PlanOutcome::Refused);
    EXPECT_EQ(step.Card, -1);
    EXPECT_NEAR(step.Minimums, 110, 1e-9);
    EXPECT_NEAR(step.Money, 100, 1e-9);

    // An extra of the first month only: month 2 is over budget, pays its
    // minimums all the same and has no pool.
    s.Extras.push_back({1, 300});
    PlanStart(run, cards, s);
    ASSERT_EQ(PlanNextMonth(run, m).Outcome, PlanOutcome::Month);
    EXPECT_NEAR(m.Paid, 400, 1e-9);
    ASSERT_EQ(PlanNextMonth(run, m).Outcome, PlanOutcome::Month);
    EXPECT_TRUE(m.OverBudget);
    EXPECT_NEAR(m.Paid, m.Minimums, 1e-9);
    EXPECT_GT(m.Minimums, 100);
    // A raise from month 3 on lifts it again.
    s.Raises.push_back({3, 50});
    EXPECT_NEAR(PlanMoney(s, 2), 100, 1e-9);
    EXPECT_NEAR(PlanMoney(s, 3), 150, 1e-9);
    EXPECT_NEAR(PlanMoney(s, 1), 400, 1e-9);
}

}  // namespace
