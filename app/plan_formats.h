// The forms of a plan: an 80-column table of the months with the summary
// and the comparisons, CSV, one JSON document, or its chart (SVG, or an
// HTML page with the summary, the chart and the months). Months are
// written as the plan computes them, never all held.
#pragma once

#include <string>
#include <vector>

#include "engine/chart.h"
#include "engine/plan.h"

struct Output;

// The same cards with another strategy (or only the minimums), beside the
// plan for what the choice saves.
struct PlanComparison {
    std::string Strategy;  // "minimum", "avalanche", "snowball", "best"
    PlanResult Result;
};

struct PlanInputs {
    std::string Begin;  // ISO
    std::string Strategy, Allocation;
    const std::vector<PlanCard>* Cards = nullptr;
    const PlanSettings* Settings = nullptr;
    std::vector<std::string> GoalsDropped;
};

struct PlanWriter {
    enum class Kind { Table, Csv, Json, Svg, Html };
    Kind Form = Kind::Table;
    bool SummaryOnly = false;
    const PlanInputs* Inputs = nullptr;
    Output* Out = nullptr;
    bool FirstMonth = true;
    ChartTrace Chart;  // svg, html: the months as the chart draws them

    void Begin();
    void Month(const PlanRun& run, const PlanMonth& month);
    void End(const PlanResult& result, const std::vector<PlanComparison>& comparisons);
};

PlanWriter MakePlanWriter(const std::string& format, bool summaryOnly, const PlanInputs& inputs, Output& out);

// The summary's figures as labels and values: the strategy, the debt-free
// date (or never), the totals, the order, the goals left out, the rounding.
std::vector<std::pair<std::string, std::string>> PlanSummaryEntries(const PlanInputs& in, const PlanResult& r);

// A comparison's name as the summary shows it: "minimums only", "snowball".
std::string PlanComparisonName(const std::string& strategy);

// The cards of an order by name, "Visa, Store, Bank".
std::string OrderNames(const std::vector<int>& order, const std::vector<PlanCard>& cards);
