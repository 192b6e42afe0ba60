// The schedule of the million-cycle benchmark account (purchases 999 999.99,
// APR 0, a fixed payment of 1, due day 15) on the headless console: the
// schedule screen's first page, End to the last page, PgDn (on average and
// from the farthest point past a saved state), the CSV export to a file, and
// the process's peak resident size once all of them have run; and the
// chart (the key C), drawn from the run's trace.
// Targets: first page and End under 50 ms each, PgDn under 10 ms, CSV
// export under 1 s, the chart under 50 ms, resident size under 50 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/state.h"
#include "engine/account_run.h"
#include "engine/engine.h"
#include "engine/schedule.h"
#include "engine/schedule_history.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/program/startup.h"
#include "screens/reports/schedule_screen.h"
#include "screens/reports/chart_screen.h"

namespace {

struct LongRun {
    AccountRun last;
    RunHistory history;
};

// The run as the run driver notes it, made once.
const LongRun& TheRun() {
    static LongRun run = [] {
        LongRun r;
        headless::Install(headless::Script());
        ResetProgram();
        for (int i = 1; i <= kItemCount; ++i) St.Set.Items[i] = 0;
        St.Set.Items[1] = 999999.99;
        St.Set.Items[3] = 1;
        St.Set.DueDay = 15;
        St.Set.BeginDate = "03/10/1988";
        const ItemSet items = St.Set;
        RunAccount(r.last, items, [&](const EngineState& s) { NoteCycle(r.history, s, items); });
        return r;
    }();
    return run;
}

// The screen opened, `keys` pressed, then Esc.
void Screen(const headless::Script& keys) {
    headless::Script script = keys;
    script.Esc();
    headless::Install(script);
    headless::Run([] { ScheduleScreen(TheRun().last.State, TheRun().history); });
}

void ScheduleFirstPage(benchmark::State& state) {
    TheRun();
    for (auto _ : state) Screen(headless::Script());
    state.counters["cycles"] = TheRun().history.LastCycle;
}

void ScheduleEnd(benchmark::State& state) {
    TheRun();
    for (auto _ : state) Screen(headless::Script().Ext(plat::kScanEnd));
    if (headless::Text(50, 23, 30).find("of " + std::to_string(TheRun().history.LastCycle)) == std::string::npos)
        state.SkipWithError("the last page was not shown");
}

// PgDn through the middle of the run: the page a PgDn redraws, one page on
// each time (the table only; the frame stays).
void SchedulePgDn(benchmark::State& state) {
    TheRun();
    headless::Install(headless::Script());
    int top = 500000;
    for (auto _ : state) {
        top += kSchedulePageRows;
        ShowScheduleTable(TheRun().history, top);
    }
}

// The page whose first cycle lies farthest past a saved state: the most
// cycles a page is computed from.
void SchedulePageFarthestFromACheckpoint(benchmark::State& state) {
    const RunHistory& h = TheRun().history;
    int32_t first = 100 * h.Interval;  // one before a saved state
    for (auto _ : state) {
        auto rows = ScheduleRows(h, first, kSchedulePageRows);
        benchmark::DoNotOptimize(rows.data());
    }
}

void ScheduleCsvExport(benchmark::State& state) {
    TheRun();
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("vantrell-csv-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path old = fs::current_path();
    fs::current_path(dir);
    headless::Install(headless::Script());
    St.FileLoaded = false;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string name;
        headless::Run([&] { name = ExportScheduleCsv(TheRun().history); });
        if (name.empty()) state.SkipWithError("the export failed");
        bytes = fs::file_size(dir / "VANTRELL.CSV");
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    fs::current_path(old);
    fs::remove_all(dir);
}

// The key C on the schedule screen, to the chart drawn: from the run's
// trace (a fixed number of buckets), never from its rows.
void ChartScreenDrawn(benchmark::State& state) {
    TheRun();
    headless::Install(headless::Script());
    for (auto _ : state) ShowChart(TheRun().last.State, TheRun().history, false);
    if (headless::RowText(1).find("Chart of the Run") == std::string::npos) state.SkipWithError("no chart shown");
    const ChartTrace& t = TheRun().history.Chart;
    state.counters["trace buckets"] = static_cast<double>(t.Dates.size());
    state.counters["trace KB"] =
        static_cast<double>(t.Dates.size() * (t.Buckets.size() * sizeof(ChartBucket) + sizeof(ChartDate))) / 1024.0;
}

void PeakResidentSize(benchmark::State& state) {
    for (auto _ : state) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak RSS MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["checkpoints KB"] =
            static_cast<double>(TheRun().history.Checkpoints.size() * sizeof(EngineState)) / 1024.0;
    }
}

}  // namespace

BENCHMARK(ScheduleFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(ScheduleEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(SchedulePgDn)->Unit(benchmark::kMillisecond);
BENCHMARK(SchedulePageFarthestFromACheckpoint)->Unit(benchmark::kMillisecond);
BENCHMARK(ScheduleCsvExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ChartScreenDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakResidentSize)->Iterations(1);

BENCHMARK_MAIN();
