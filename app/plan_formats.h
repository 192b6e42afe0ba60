// The forms of a plan: an 80-column table of the months with the summary
// and the comparisons, CSV, or one JSON document. Months are written as the
// plan computes them, never all held.
#pragma once

#include <string>
#include <vector>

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
    enum class Kind { Table, Csv, Json };
    Kind Form = Kind::Table;
    bool SummaryOnly = false;
    const PlanInputs* Inputs = nullptr;
    Output* Out = nullptr;
    bool FirstMonth = true;

    void Begin();
    void Month(const PlanRun& run, const PlanMonth& month);
    void End(const PlanResult& result, const std::vector<PlanComparison>& comparisons);
};

PlanWriter MakePlanWriter(const std::string& format, bool summaryOnly, const PlanInputs& inputs, Output& out);

// The cards of an order by name, "Visa, Store, Bank".
std::string OrderNames(const std::vector<int>& order, const std::vector<PlanCard>& cards);
