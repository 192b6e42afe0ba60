// The chart of the run just finished: its balance and interest to date over
// the cycles, the key C of the end-of-run bar, of the schedule screen and of
// the Account Error Reporting Display.
#pragma once

#include "engine/chart_grid.h"

struct EngineState;
struct RunHistory;

// The glyphs the chart is drawn with: the one --chart-glyphs chose, else
// braille where the terminal shows Unicode, half blocks on one that shows
// only code page 437 (the Linux console), ASCII under a locale that is not
// UTF-8.
ChartGlyphs ChosenChartGlyphs();

// Draws the chart of the run whose last cycle left `last` (failed: the
// cycle that did not lower the balance) and waits for C or Esc; the caller
// puts back its own screen.
void ChartScreen(const EngineState& last, const RunHistory& history, bool failed);

// The drawing alone: the header, the chart and the key line (open for
// benchmarks).
void ShowChart(const EngineState& last, const RunHistory& history, bool failed);
