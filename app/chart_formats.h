// The chart forms of `schedule`, `compare` and `plan`: a standalone SVG of
// the balance over the cycles, or an HTML report page (summary, chart, full
// table) to print or send.
#pragma once

#include <string>
#include <vector>

#include "app/scenario.h"
#include "model/item_set.h"
#include "engine/account_run.h"

struct Output;
struct PlanInputs;
struct PlanComparison;
struct PlanResult;
struct ChartTrace;

// --format svg or html.
inline bool IsChartFormat(const std::string& format) { return format == "svg" || format == "html"; }

// Runs the account to its end, from the first cycle `run` has computed, and
// writes its chart (format "svg") or page ("html"): the cycles up to the
// failing one when it is never paid off (run.Outcome says which).
void WriteScheduleChart(const std::string& format, AccountRun& run, const std::string& title, Output& out);

// One line per scenario that ran, beside the scenarios' table (html).
void WriteCompareChart(const std::string& format, const std::vector<Scenario>& scenarios, Output& out);

// The plan's chart (a line per card and the total) from the trace of its
// months, or its page: the summary with the cards and the comparisons, the
// chart, and every month's rows (the plan run once more, written as they
// come). A plan never paid off is drawn up to its failing month.
void WritePlanChart(const std::string& format, const ChartTrace& trace, const PlanResult& result,
                    const PlanInputs& inputs, const std::vector<PlanComparison>& comparisons, Output& out);
