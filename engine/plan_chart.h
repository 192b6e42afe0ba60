// The chart of a plan: a balance line per card and one of all the cards
// together, over the plan's months (month 0 the beginning balances), the
// total's end marked with the debt-free date or the month that failed.
#pragma once

#include <vector>

#include "engine/chart.h"
#include "engine/plan.h"

// The trace of a plan of `cards` (names as the chart shows them, UTF-8):
// each card's line, then the total's, from the beginning balances.
void StartPlanTrace(ChartTrace& t, const std::vector<PlanCard>& cards, const std::vector<std::string>& names);
// Notes the month the plan has just computed: each card that ran its
// cycle (a card paid off before it notes no point), the total, and the
// month's latest cycle date.
void NotePlanMonth(ChartTrace& t, const PlanRun& run, const PlanMonth& m);
// The chart of the traced plan that came to `result`.
ChartInput PlanChart(const ChartTrace& t, const PlanResult& result);
