// The chart forms of `schedule` and `compare`: a standalone SVG of the
// balance over the cycles, or an HTML report page (summary, chart, full
// table) to print or send.
#pragma once

#include <string>
#include <vector>

#include "app/scenario.h"
#include "core/item_set.h"
#include "engine/engine.h"

struct Output;

// --format svg or html.
inline bool IsChartFormat(const std::string& format) { return format == "svg" || format == "html"; }

// Runs the account and writes its chart (format "svg") or page ("html"):
// the rows up to the failing cycle when it is never paid off. `last` is
// the state the run ended in; true when it is never paid off.
bool WriteScheduleChart(const std::string& format, const ItemSet& items, const std::string& title, Output& out,
                        EngineState& last);

// One line per scenario that ran, beside the scenarios' table (html).
void WriteCompareChart(const std::string& format, const std::vector<Scenario>& scenarios, Output& out);
