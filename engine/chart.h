// A chart of a run: one or more named lines of (cycle, value) points over
// the run's cycles (an account's balance and its interest to date, a line
// per scenario or per card), the ends of the balance lines, and the dates the
// axis can be labelled with. Every chart, on the screen or in a file, is
// drawn from one of these; a long run keeps only a compact trace of its
// lines (ChartTrace) from which one is made.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/item_set.h"
#include "engine/engine.h"

struct ChartPoint {
    int32_t Cycle = 0;  // 0 is the beginning balance
    double Value = 0;
};

struct ChartLine {
    std::string Name;
    bool Interest = false;          // interest to date: drawn dotted, beneath the balances
    std::vector<ChartPoint> Points; // real points of the run, by rising cycle
};

// Where a balance line ends: paid off, or the cycle that failed to lower it.
struct ChartMark {
    int32_t Cycle = 0;
    double Value = 0;
    std::string Date;
    bool PaidOff = true;
};

struct ChartDate {
    int32_t Cycle = 0;
    std::string Date;  // ISO where the cycle's date reads as one
};

struct ChartInput {
    std::vector<ChartLine> Lines;
    std::vector<ChartMark> Marks;
    std::vector<ChartDate> Dates;  // cycles whose dates are known, rising; none: the axis counts cycles
    int32_t LastCycle = 0;         // the axis runs over cycles 0 .. LastCycle
};

// The top of the vertical scale: the largest value of any line (the largest
// balance, or the interest to date where that is larger); 1.00 for a chart
// with nothing above zero, so that the scale has a height.
double ChartTop(const ChartInput& chart);

// "paid off 2029-04-10", "fails 2030-01-10".
std::string MarkText(const ChartMark& mark);

// The label of cycle `cycle` on the axis: the date of the known cycle
// nearest to it (and that cycle in `at`), or "cycle N" when no dates are known.
std::string AxisLabel(const ChartInput& chart, int32_t cycle, int32_t& at);

// ---- The trace of a run ------------------------------------------------------

// At most this many buckets per line: up to that many cycles every point is
// kept; past it neighbouring buckets are merged and each keeps the first,
// lowest, highest and last of its points, so a run of any length is held in
// a fixed space and what is kept is always points of the run.
constexpr size_t kTraceBuckets = 4096;

struct ChartBucket {
    ChartPoint First, Low, High, Last;
    bool Any = false;
};

struct ChartTrace {
    std::vector<std::string> Names;
    std::vector<bool> Interest;
    int32_t Width = 1;                              // cycles per bucket, a power of two
    std::vector<std::vector<ChartBucket>> Buckets;  // [line][cycle / Width]
    std::vector<ChartDate> Dates;                   // [cycle / Width]: the bucket's first cycle noted
    int32_t LastCycle = -1;
};

void StartChartTrace(ChartTrace& t, std::vector<std::string> names, std::vector<bool> interest);
// Halves the number of buckets (the trace is full).
void MergeChartBuckets(ChartTrace& t);

// Notes one value per line for `cycle` (cycles rise; a NaN value notes no
// point for that line). `date` is the engine's date of the cycle, read only
// when the cycle opens a bucket.
inline void NoteChartCycle(ChartTrace& t, int32_t cycle, std::string_view date, const double* values) {
    size_t b = static_cast<size_t>(cycle / t.Width);
    if (b >= kTraceBuckets) {
        MergeChartBuckets(t);
        b = static_cast<size_t>(cycle / t.Width);
    }
    if (b >= t.Dates.size()) {
        for (auto& line : t.Buckets) line.resize(b + 1);
        t.Dates.resize(b + 1);
        t.Dates[b].Cycle = cycle;
        t.Dates[b].Date = std::string(date);
    }
    for (size_t i = 0; i < t.Buckets.size(); ++i) {
        const double v = values[i];
        if (std::isnan(v)) continue;
        ChartBucket& k = t.Buckets[i][b];
        const ChartPoint p{cycle, v};
        if (!k.Any) {
            k = ChartBucket{p, p, p, p, true};
            continue;
        }
        if (v < k.Low.Value) k.Low = p;
        if (v > k.High.Value) k.High = p;
        k.Last = p;
    }
    t.LastCycle = cycle;
}

// The lines of the trace: each bucket's points in cycle order, once each.
ChartInput ChartFromTrace(const ChartTrace& t);

// ---- An account's run ----------------------------------------------------------

// The trace of a run from `items`: its balance and its interest to date,
// cycle 0 the beginning balance at the beginning date.
void StartAccountTrace(ChartTrace& t, const ItemSet& items);
// Notes the cycle EngineStep has just computed.
inline void NoteAccountCycle(ChartTrace& t, const EngineState& s) {
    const double values[2] = {s.Items.BalancePur + s.Items.BalanceAdv, s.GrandTotInterest};
    NoteChartCycle(t, s.CycleNumber, s.Items.CycleDate.View(), values);
}
// The chart of the traced run whose last cycle left `last`: its lines, with
// the balance's end marked (paid off, or failing when `failed`).
ChartInput AccountChart(const ChartTrace& t, const EngineState& last, bool failed);
