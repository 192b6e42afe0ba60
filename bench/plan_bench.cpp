// Timed driver for plans across cards, each figure beside the bare EngineStep
// loop measured in the same run:
//  - a ten-card plan of long runs (balances near the largest, payments just
//    above the reduction rule), per card-cycle against the bare loop's per
//    cycle over the same ten accounts run one by one;
//  - `vantrell plan --strategy best --summary` of eight typical cards, with
//    start-up;
//  - `vantrell plan --summary` of four cards, with start-up;
//  - the peak resident size of the ten-card plan written as CSV;
//  - `plan --format html` of four cards and `--format svg` of the ten-card
//    plan (its size too), with start-up.
// The best of several runs counts for the timings.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_run.h"
#include "model/item_set.h"
#include "engine/engine.h"
#include "engine/plan.h"

namespace {

using bench_child::ChildRun;
using bench_child::Clock;
using bench_child::Seconds;
using bench_child::Spawn;

ChildRun BestOf(int runs, const std::vector<std::string>& args) {
    ChildRun best;
    best.seconds = 1e9;
    for (int i = 0; i < runs; ++i) {
        ChildRun r = Spawn(args);
        if (r.status != 0) return r;
        best.peakKb = std::max(best.peakKb, r.peakKb);
        if (r.seconds < best.seconds) {
            best.seconds = r.seconds;
            best.status = r.status;
        }
    }
    return best;
}

// Ten cards of nearly a million each on ten due days: five at APR 0 paying
// 1.50 a cycle (the reduction rule asks 1.00), five at 2-3 % paying 2.00
// above the interest of a 31-day cycle.
struct LongCard {
    double Balance, Apr, Payment;
    int DueDay;
};
std::vector<LongCard> LongCards() {
    std::vector<LongCard> cards;
    for (int k = 0; k < 10; ++k) {
        LongCard c;
        c.Balance = 999999.99 - 1000.0 * k;
        c.Apr = k % 2 == 0 ? 0 : 2.0 + 0.2 * k;
        c.DueDay = k == 9 ? AveragingDay : 1 + 3 * k;
        const double interest = c.Balance * (std::pow(1 + c.Apr / 36525, 31) - 1);
        c.Payment = c.Apr == 0 ? 1.5 : std::ceil(interest * 100) / 100 + 2;
        cards.push_back(c);
    }
    return cards;
}

ItemSet Items(const LongCard& c) {
    ItemSet s;
    s.Items[Item::BalancePur] = c.Balance;
    s.Items[Item::AprPur] = c.Apr;
    s.Items[Item::FixedPayment] = c.Payment;
    s.DueDay = static_cast<int16_t>(c.DueDay);
    s.BeginDate = "03/10/1988";
    return s;
}

std::string Toml(const std::vector<LongCard>& cards) {
    std::string t;
    for (const auto& c : cards) {
        char line[256];
        std::snprintf(line, sizeof line, "[[card]]\npurchases = %.2f\napr_purchases = %.1f\nfixed_payment = %.2f\n",
                      c.Balance, c.Apr, c.Payment);
        t += line;
        t += c.DueDay == AveragingDay ? "due_day = \"A\"\n" : "due_day = " + std::to_string(c.DueDay) + "\n";
    }
    return t;
}

}  // namespace

int main() {
    constexpr int kRuns = 3;
    const auto longCards = LongCards();

    // The bare loop over the ten accounts, one after the other.
    double bare = 1e9;
    long bareCycles = 0;
    for (int i = 0; i < kRuns; ++i) {
        long cycles = 0;
        auto start = Clock::now();
        for (const auto& c : longCards) {
            const ItemSet items = Items(c);
            EngineState s;
            StepResult step = EngineStep(s, items, true);
            while (step.Outcome == StepOutcome::Cycle && BalanceOpen(s)) step = EngineStep(s, items, false);
            cycles += s.CycleNumber;
        }
        bare = std::min(bare, Seconds(Clock::now() - start));
        bareCycles = cycles;
    }
    const double barePerCycle = bare / static_cast<double>(bareCycles);
    std::printf("bare engine loop, ten accounts, %ld cycles:       %.3f s, %.1f ns a cycle\n", bareCycles, bare,
                barePerCycle * 1e9);

    // The same ten as one plan: paying the minimums only, which keeps every
    // run long, and by avalanche on the minimums and 5.00 more, where each
    // card paid off hands its payment on to the others.
    std::vector<PlanCard> cards;
    PlanSettings settings;
    for (const auto& c : longCards) {
        cards.push_back({"c", static_cast<int>(cards.size()) + 1, Items(c)});
        settings.Budget += c.Payment;
    }
    settings.Budget += 5;
    for (PlanStrategy strategy : {PlanStrategy::Minimum, PlanStrategy::Avalanche}) {
        settings.Strategy = strategy;
        double plan = 1e9;
        long cardCycles = 0;
        int32_t months = 0;
        bool paidOff = false;
        for (int i = 0; i < kRuns; ++i) {
            long cycles = 0;
            PlanRun run;
            auto start = Clock::now();
            PlanStep last = RunPlan(run, cards, settings, [&](const PlanRun& r, const PlanMonth& m) {
                for (int c = 0; c < r.CardCount; ++c) cycles += m.Cards[c].Taken;
            });
            plan = std::min(plan, Seconds(Clock::now() - start));
            cardCycles = cycles;
            months = run.Month;
            paidOff = last.Outcome == PlanOutcome::Month && !PlanOpen(run);
        }
        const double planPerCycle = plan / static_cast<double>(cardCycles);
        std::printf("ten-card plan, %-9s %7d months, %8ld card-cycles%s: %.3f s, %.1f ns a card-cycle (%.2fx the bare "
                    "loop)\n",
                    strategy == PlanStrategy::Minimum ? "minimum," : "avalanche,", months, cardCycles,
                    paidOff ? "" : " (not paid off)", plan, planPerCycle * 1e9, planPerCycle / barePerCycle);
    }
    settings.Strategy = PlanStrategy::Minimum;

    char folder[] = "/tmp/vantrell-plan-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string dir = folder;
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        return dir + "/" + name;
    };
    const std::string tenFile = write("ten.toml", Toml(longCards));

    // Eight typical cards: about 20 000 at 12-30 %, 2 % with 25 at least.
    std::string eight;
    const double balances[8] = {4200, 3100, 2800, 2500, 2300, 2000, 1700, 1400};
    const double aprs[8] = {12.9, 29.9, 17.5, 24.0, 21.9, 15.0, 27.5, 19.8};
    for (int k = 0; k < 8; ++k) {
        char card[256];
        std::snprintf(card, sizeof card,
                      "[[card]]\nname = \"Card %d\"\npurchases = %.2f\napr_purchases = %.1f\npercent_payment = 2\n"
                      "smallest_payment = 25\ndue_day = %d\n",
                      k + 1, balances[k], aprs[k], 1 + 3 * k);
        eight += card;
    }
    const std::string eightFile = write("eight.toml", eight);
    const std::string fourFile = write("four.toml", eight.substr(0, eight.find("[[card]]\nname = \"Card 5\"")));

    const ChildRun best = BestOf(kRuns, {"plan", "--cards", eightFile, "--budget", "1000", "--strategy", "best",
                                         "--summary", "--begin", "03/10/1988"});
    std::printf("plan --strategy best --summary, 8 cards, start-up:  %.3f s%s\n", best.seconds,
                best.status == 0 ? "" : " FAILED");
    const ChildRun four = BestOf(11, {"plan", "--cards", fourFile, "--budget", "600", "--summary", "--begin",
                                      "03/10/1988"});
    std::printf("plan --summary, 4 cards, start-up:                  %.4f s%s\n", four.seconds,
                four.status == 0 ? "" : " FAILED");
    const ChildRun csv = BestOf(1, {"plan", "--cards", tenFile, "--strategy", "minimum", "--format", "csv", "--begin",
                                    "03/10/1988", "--output", dir + "/ten.csv"});
    std::printf("plan --format csv, the ten-card plan:               %.3f s%s, peak RSS %.1f MB\n", csv.seconds,
                csv.status == 0 ? "" : " FAILED", static_cast<double>(csv.peakKb) / 1024);
    const ChildRun page = BestOf(11, {"plan", "--cards", fourFile, "--budget", "600", "--format", "html", "--begin",
                                      "03/10/1988", "--output", dir + "/four.html"});
    std::printf("plan --format html, 4 cards, start-up:              %.4f s%s\n", page.seconds,
                page.status == 0 ? "" : " FAILED");
    const ChildRun svg = BestOf(1, {"plan", "--cards", tenFile, "--strategy", "minimum", "--format", "svg", "--begin",
                                    "03/10/1988", "--output", dir + "/ten.svg"});
    std::ifstream svgFile(dir + "/ten.svg", std::ios::binary | std::ios::ate);
    std::printf("plan --format svg, the ten-card plan:               %.3f s%s, %.0f KB, peak RSS %.1f MB\n",
                svg.seconds, svg.status == 0 ? "" : " FAILED", static_cast<double>(svgFile.tellg()) / 1024,
                static_cast<double>(svg.peakKb) / 1024);
    std::remove(tenFile.c_str());
    std::remove((dir + "/ten.csv").c_str());
    std::remove((dir + "/four.html").c_str());
    std::remove((dir + "/ten.svg").c_str());
    std::remove(eightFile.c_str());
    std::remove(fourFile.c_str());
    rmdir(folder);
    return 0;
}
