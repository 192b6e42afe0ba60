#include "engine/plan_chart.h"

#include <cmath>

#include "engine/schedule.h"

namespace {

// The latest cycle date of the month's cards, as the engine writes it: the
// date by which all of the month's payments are made.
std::string_view LatestCycleDate(const PlanRun& run, const PlanMonth& m) {
    std::string_view latest;
    std::string latestIso;
    for (int c = 0; c < run.CardCount; ++c) {
        if (!m.Cards[c].Taken) continue;
        const std::string_view date = run.Card[c].State.Items.CycleDate.View();
        std::string iso = IsoCycleDate(date);
        if (latest.empty() || iso > latestIso) {
            latest = date;
            latestIso = std::move(iso);
        }
    }
    return latest;
}

}  // namespace

void StartPlanTrace(ChartTrace& t, const std::vector<PlanCard>& cards, const std::vector<std::string>& names) {
    std::vector<std::string> lines = names;
    lines.resize(cards.size());
    lines.push_back("Total");
    StartChartTrace(t, lines, {});
    std::vector<double> values;
    double total = 0;
    for (const auto& card : cards) {
        values.push_back(card.Items.Items[Item::BalancePur] + card.Items.Items[Item::BalanceAdv]);
        total += values.back();
    }
    values.push_back(total);
    NoteChartCycle(t, 0, cards.empty() ? std::string() : EngineBeginDate(cards[0].Items), values.data());
}

void NotePlanMonth(ChartTrace& t, const PlanRun& run, const PlanMonth& m) {
    double values[kMaxPlanCards + 1];
    for (int c = 0; c < run.CardCount; ++c) values[c] = m.Cards[c].Taken ? m.Cards[c].Balance : NAN;
    values[run.CardCount] = m.Balance;
    // The date is read only where the month opens a bucket of the trace.
    const bool opens = static_cast<size_t>(m.Number / t.Width) >= t.Dates.size();
    NoteChartCycle(t, m.Number, opens ? LatestCycleDate(run, m) : std::string_view(), values);
}

ChartInput PlanChart(const ChartTrace& t, const PlanResult& result) {
    ChartInput chart = ChartFromTrace(t);
    if (chart.Lines.empty()) return chart;
    ChartLine& total = chart.Lines.back();
    total.Total = true;
    if (total.Points.empty()) return chart;
    ChartMark mark;
    mark.Cycle = total.Points.back().Cycle;
    mark.Value = total.Points.back().Value;
    // The latest cycle date of the last month: the debt-free date, or the
    // date of the month that failed.
    mark.Date = IsoCycleDate(result.DebtFreeDate);
    mark.PaidOff = result.PaidOff;
    chart.Marks.push_back(mark);
    return chart;
}
