#pragma once

struct EngineState;

// Prints the cycle just computed, as the report format asks (called by the
// run driver after each step that is to be printed).
void PrintReportEntry(EngineState& s);
