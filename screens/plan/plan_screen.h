// The plan of the loaded data file's cards on the screen: `L' at the main
// prompt with a file loaded. The budget and the strategy are asked in the
// lower panel; the plan begins today.
#pragma once

#include <vector>

#include "engine/plan.h"

// Rows of plan lines shown at once (rows 6-22).
constexpr int kPlanPageRows = 17;

// Asks, computes and shows the plan. True when the plan screen was shown
// (the caller redraws the main screen); false when the questions were left
// with Esc or an empty budget, or the file has no card to plan (the lower
// panel is then the caller's to put back). The items are never changed.
bool PlanTask();

// The plan screen of `cards` with these settings, until Esc or T. Up and
// Down move a month, PgUp and PgDn a page, Home and End to the first and
// last months.
void PlanScreen(const std::vector<PlanCard>& cards, const PlanSettings& settings);
