// A run of about a million cycles (purchases 999 999.99, APR 0, a fixed
// payment of 1, due day 15, so that every cycle walks its calendar days):
// the bare EngineStep loop beside the whole Automatic Mode run on the
// headless console, in cycles per second.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "console/state.h"
#include "engine/engine.h"
#include "platform/headless.h"
#include "screens/program/startup.h"
#include "screens/run/run_modes.h"

namespace {

void LongRunItems() {
    ResetProgram();
    for (int i = 1; i <= kItemCount; ++i) St.Set.Items[i] = 0;
    St.Set.Items[Item::BalancePur] = 999999.99;
    St.Set.Items[Item::FixedPayment] = 1;
    St.Set.DueDay = 15;
    St.Set.BeginDate = "03/10/1988";
}

void BareEngineLoop(benchmark::State& state) {
    long cycles = 0;
    headless::Install(headless::Script());
    LongRunItems();
    const ItemSet items = St.Set;
    for (auto _ : state) {
        EngineState s;
        StepResult step = EngineStep(s, items, true);
        while (step.Outcome == StepOutcome::Cycle && BalanceOpen(s)) step = EngineStep(s, items, false);
        if (step.Outcome != StepOutcome::Cycle) state.SkipWithError("the run did not pay out");
        cycles += s.CycleNumber;
        benchmark::DoNotOptimize(s.PaymentsToDate);
    }
    state.counters["cycles"] = benchmark::Counter(static_cast<double>(cycles) / state.iterations());
    state.counters["cycles/s"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
}

void AutomaticModeRun(benchmark::State& state) {
    long cycles = 0;
    double presents = 0;
    for (auto _ : state) {
        // T at the end bar closes the run.
        headless::Install(headless::Script().Key('T'));
        LongRunItems();
        St.StartNewRun = true;
        St.RunMode = 'A';
        long last = 0;
        auto outcome = headless::Run([&] { RunLoop(); });
        if (outcome.scriptEnded || !headless::ScriptConsumed()) state.SkipWithError("the run did not reach its end bar");
        // The report page shows the count of the last cycle on row 20.
        std::string count = headless::Text(21, 20, 8);
        last = std::strtol(count.c_str(), nullptr, 10);
        cycles += last;
        presents += static_cast<double>(headless::Snapshots().size());
    }
    state.counters["cycles"] = benchmark::Counter(static_cast<double>(cycles) / state.iterations());
    state.counters["cycles/s"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
    // Screens presented (distinct ones, as the headless console keeps them):
    // its clock stands still while the run computes, so these are the waits.
    state.counters["presents"] = benchmark::Counter(presents / state.iterations());
}

void CounterLine(benchmark::State& state) {
    headless::Install(headless::Script());
    LongRunItems();
    EngineState s;
    s.Items.BalancePur = 999999.99;
    for (auto _ : state) {
        s.CycleNumber++;
        s.Items.BalancePur -= 1;
        ShowRunCounter(s);
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BareEngineLoop)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(AutomaticModeRun)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(CounterLine);

BENCHMARK_MAIN();
