// The chart forms of `schedule` and `compare`: a standalone SVG of the
// balance over the cycles, or an HTML report page (summary, chart, full
// table) to print or send.
#pragma once

#include <string>
#include <vector>

#include "app/scenario.h"
#include "model/item_set.h"
#include "engine/account_run.h"

struct Output;

// --format svg or html.
inline bool IsChartFormat(const std::string& format) { return format == "svg" || format == "html"; }

// Runs the account to its end, from the first cycle `run` has computed, and
// writes its chart (format "svg") or page ("html"): the cycles up to the
// failing one when it is never paid off (run.Outcome says which).
void WriteScheduleChart(const std::string& format, AccountRun& run, const std::string& title, Output& out);

// One line per scenario that ran, beside the scenarios' table (html).
void WriteCompareChart(const std::string& format, const std::vector<Scenario>& scenarios, Output& out);
