// Timed driver for the command line: `vantrell schedule --format csv` of the
// million-cycle account (purchases 999 999.99, APR 0, a fixed payment of 1,
// due day 15) written to /dev/null, beside the bare EngineStep loop of the
// same account measured in this run; the schedule's peak resident size; and
// the start-up and run time of `vantrell compare` on a ten-record file and
// of one `vantrell calc`; the chart forms: `--format svg` of the
// million-cycle account (target under 1 s with start-up, under 1 MB) and
// `--format html` of a 400-cycle account (target under 50 ms with start-up).
// Prints the figures; the best of several runs counts for the timings.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_run.h"
#include "engine/engine.h"
#include "model/item_set.h"
#include "model/real48.h"

namespace {

using bench_child::ChildRun;
using bench_child::Clock;
using bench_child::Seconds;
using bench_child::Spawn;

ItemSet LongRunItems() {
    ItemSet items;
    items.Items[Item::BalancePur] = 999999.99;
    items.Items[Item::FixedPayment] = 1;
    items.DueDay = 15;
    items.BeginDate = "03/10/1988";
    return items;
}

// The same account as LongRunItems, in options. The two must change together, or the printed ratio
// would compare different work.
const std::vector<std::string> kScheduleArgs = {"schedule",      "--purchases", "999999.99", "--apr-purchases",
                                                "0",             "--fixed-payment", "1",      "--due-day",
                                                "15",            "--begin",     "03/10/1988", "--format", "csv"};

}  // namespace

int main() {
    constexpr int kRuns = 5;
    const ItemSet items = LongRunItems();
    double bare = 1e9;
    int32_t cycles = 0;
    for (int i = 0; i < kRuns; ++i) {
        auto start = Clock::now();
        EngineState s;
        StepResult step = EngineStep(s, items, true);
        while (step.Outcome == StepOutcome::Cycle && BalanceOpen(s)) step = EngineStep(s, items, false);
        bare = std::min(bare, Seconds(Clock::now() - start));
        cycles = s.CycleNumber;
    }
    std::printf("bare engine loop, %d cycles:                     %.3f s\n", cycles, bare);

    for (bool toFile : {false, true}) {
        std::vector<std::string> args = kScheduleArgs;
        if (toFile) {
            args.push_back("--output");
            args.push_back("/dev/null");
        }
        ChildRun best;
        best.seconds = 1e9;
        long peak = 0;
        for (int i = 0; i < kRuns; ++i) {
            ChildRun r = Spawn(args);
            if (r.status != 0) {
                std::printf("schedule failed with status %d\n", r.status);
                return 1;
            }
            if (r.seconds < best.seconds) best = r;
            peak = std::max(peak, r.peakKb);
        }
        std::printf("schedule --format csv %s %.3f s (%.2fx the bare loop), peak RSS %.1f MB\n",
                    toFile ? "--output /dev/null:     " : "> /dev/null:             ", best.seconds,
                    best.seconds / bare, static_cast<double>(peak) / 1024);
    }

    char folder[] = "/tmp/vantrell-cli-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;

    // The chart forms, each to a file whose size is part of the figure.
    const std::string chartFile = std::string(folder) + "/chart";
    const struct {
        const char* label;
        std::vector<std::string> args;
    } kCharts[] = {
        {"schedule --format svg, 1000000 cycles", {"schedule", "--purchases", "999999.99", "--apr-purchases", "0",
                                                    "--fixed-payment", "1", "--due-day", "15", "--format", "svg"}},
        {"schedule --format html, 400 cycles   ", {"schedule", "--purchases", "40000", "--apr-purchases", "0",
                                                    "--fixed-payment", "100", "--due-day", "15", "--format", "html"}},
    };
    for (const auto& c : kCharts) {
        std::vector<std::string> args = c.args;
        args.push_back("--output");
        args.push_back(chartFile);
        double best = 1e9;
        for (int i = 0; i < kRuns; ++i) {
            ChildRun r = Spawn(args);
            if (r.status != 0) {
                std::printf("%s failed with status %d\n", c.label, r.status);
                return 1;
            }
            best = std::min(best, r.seconds);
        }
        std::printf("%s, start-up included: %.1f ms, %.0f kB\n", c.label, best * 1000,
                    static_cast<double>(std::filesystem::file_size(chartFile)) / 1000);
        std::remove(chartFile.c_str());
    }

    // Ten records of different accounts.
    std::string file = std::string(folder) + "/Ten.Vtl";
    {
        std::ofstream out(file, std::ios::binary);
        for (int n = 1; n <= kRecordCount; ++n) {
            AccountRecord r;
            r.Title = "Acct " + std::to_string(n);
            r.Items[Item::BalancePur] = EncodeReal48(1000.0 * n);
            r.Items[Item::FixedPayment] = EncodeReal48(40.0 + 5 * n);
            r.Items[Item::AprPur] = EncodeReal48(19.8);
            r.DueDay = static_cast<uint8_t>(n);
            r.Date = "03/10/1988";
            out << EncodeAccountRecord(r);
        }
    }
    const struct {
        const char* label;
        std::vector<std::string> args;
    } kQuick[] = {
        {"compare of a ten-record file", {"compare", "--file", file}},
        {"calc loan-payment           ",
         {"calc", "loan-payment", "--principal", "10000", "--apr", "7", "--months", "36", "--per-year", "12"}},
    };
    for (const auto& q : kQuick) {
        std::vector<double> times;
        for (int i = 0; i < 21; ++i) {
            ChildRun r = Spawn(q.args);
            if (r.status != 0) {
                std::printf("%s failed with status %d\n", q.label, r.status);
                return 1;
            }
            times.push_back(r.seconds);
        }
        std::sort(times.begin(), times.end());
        std::printf("%s, start-up included: median %.1f ms, slowest %.1f ms\n", q.label,
                    times[times.size() / 2] * 1000, times.back() * 1000);
    }
    std::remove(file.c_str());
    rmdir(folder);
    return 0;
}
