/*
 * Keeps a bounded trace of a run's values and turns it into a chart with lines, dates and end
 * marks. A trace is started, filled a cycle at a time, and halved by MergeChartBuckets when it
 * runs out of buckets. ChartFromTrace then unpacks the buckets into points, and AccountChart adds
 * the mark where the balance line ends.
 */
#include "engine/chart.h"

#include <algorithm>
#include <cstdlib>

#include "engine/schedule.h"

double ChartTop(const ChartInput& chart) {
    double top = 0;
    for (const auto& line : chart.Lines)
        for (const auto& p : line.Points) top = std::max(top, p.Value);
    return top > 0 ? top : 1.0;
}

std::string MarkText(const ChartMark& mark) { return (mark.PaidOff ? "paid off " : "fails ") + mark.Date; }

std::string AxisLabel(const ChartInput& chart, int32_t cycle, int32_t& at) {
    at = cycle;
    if (chart.Dates.empty()) return "cycle " + std::to_string(cycle);
    // Finds the first known date at or after the cycle, then compares it with the one before. With
    // dates at cycles 10 and 20, cycle 14 takes 10 and the tie at 15 takes 20. The search needs
    // the dates in rising order.
    auto next = std::lower_bound(chart.Dates.begin(), chart.Dates.end(), cycle,
                                 [](const ChartDate& d, int32_t c) { return d.Cycle < c; });
    auto best = next == chart.Dates.end() ? next - 1 : next;
    if (next != chart.Dates.begin() && next != chart.Dates.end() &&
        cycle - (next - 1)->Cycle < next->Cycle - cycle)
        best = next - 1;
    at = best->Cycle;
    return best->Date;
}

void StartChartTrace(ChartTrace& t, std::vector<std::string> names, std::vector<bool> interest) {
    t = ChartTrace{};
    t.Names = std::move(names);
    t.Interest = std::move(interest);
    // Gives each name a flag even if the caller passed fewer; those missing count as balance
    // lines.
    t.Interest.resize(t.Names.size(), false);
    t.Buckets.resize(t.Names.size());
    for (auto& line : t.Buckets) line.reserve(kTraceBuckets);
    t.Dates.reserve(kTraceBuckets);
}

namespace {

// `a` must be the earlier bucket: the result keeps its First and takes Last from `b`.
ChartBucket Merged(const ChartBucket& a, const ChartBucket& b) {
    if (!a.Any) return b;
    if (!b.Any) return a;
    ChartBucket m = a;
    // Ties keep the earlier point: a line that reaches zero keeps the cycle
    // it got there.
    if (b.Low.Value < m.Low.Value) m.Low = b.Low;
    if (b.High.Value > m.High.Value) m.High = b.High;
    m.Last = b.Last;
    return m;
}

}  // namespace

void MergeChartBuckets(ChartTrace& t) {
    const size_t n = t.Dates.size();
    // Rounded up so that an odd bucket at the end survives: 5 buckets become 3, the last copied
    // unmerged. Working in place is possible because entry j is written from 2j and 2j + 1, which
    // are not yet overwritten.
    const size_t half = (n + 1) / 2;
    for (auto& line : t.Buckets) {
        for (size_t j = 0; j < half; ++j)
            line[j] = 2 * j + 1 < n ? Merged(line[2 * j], line[2 * j + 1]) : line[2 * j];
        line.resize(half);
    }
    for (size_t j = 0; j < half; ++j) t.Dates[j] = std::move(t.Dates[2 * j]);
    t.Dates.resize(half);
    // Keeps cycle / Width in step with the merged buckets: at width 1 cycle 4096 falls past the
    // last bucket, at width 2 it falls in bucket 2048.
    t.Width *= 2;
}

ChartInput ChartFromTrace(const ChartTrace& t) {
    ChartInput chart;
    // A trace with no cycle noted has LastCycle -1; the chart's axis starts at 0.
    chart.LastCycle = std::max(t.LastCycle, 0);
    for (const auto& d : t.Dates) chart.Dates.push_back({d.Cycle, IsoCycleDate(d.Date)});
    for (size_t i = 0; i < t.Buckets.size(); ++i) {
        ChartLine line;
        line.Name = t.Names[i];
        line.Interest = t.Interest[i];
        line.Points.reserve(t.Buckets[i].size() * 2);
        for (const auto& k : t.Buckets[i]) {
            if (!k.Any) continue;
            ChartPoint pts[4] = {k.First, k.Low, k.High, k.Last};
            // The lowest and highest points can come in either order, so the four are sorted by
            // cycle. Repeats then lie side by side and the next loop drops them: a bucket of one
            // cycle gives one point.
            std::sort(pts, pts + 4, [](const ChartPoint& a, const ChartPoint& b) { return a.Cycle < b.Cycle; });
            for (const auto& p : pts)
                if (line.Points.empty() || line.Points.back().Cycle != p.Cycle) line.Points.push_back(p);
        }
        chart.Lines.push_back(std::move(line));
    }
    return chart;
}

void StartAccountTrace(ChartTrace& t, const ItemSet& items) {
    StartChartTrace(t, {"Balance", "Interest to date"}, {false, true});
    // The beginning date as the engine reads a cycle's: without the spaces
    // the date entry keeps in place of leading zeros.
    std::string begin;
    for (char c : items.BeginDate.View())
        if (c != ' ') begin += c;
    const double values[2] = {items.Items[Item::BalancePur] + items.Items[Item::BalanceAdv], 0};
    NoteChartCycle(t, 0, begin, values);
}

ChartInput AccountChart(const ChartTrace& t, const EngineState& last, bool failed) {
    ChartInput chart = ChartFromTrace(t);
    ChartMark mark;
    mark.Cycle = last.CycleNumber;
    mark.Value = last.Items.BalancePur + last.Items.BalanceAdv;
    mark.Date = IsoCycleDate(last.Items.CycleDate.View());
    mark.PaidOff = !failed && !BalanceOpen(last);
    // A run that stopped with a balance still open and no failure gets no mark, as its line has
    // not ended.
    if (failed || !BalanceOpen(last)) chart.Marks.push_back(mark);
    return chart;
}
