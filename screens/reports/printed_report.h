// The printed report of a run, sent to the printer as the run goes.
#pragma once

struct EngineState;
struct ReportPages;

// Prints the cycle just computed with the Print Task's settings (called by
// the run driver after each step that is to be printed); the entry of the
// cycle that pays the account out closes the report and switches printing
// off. False when the printer failed: its error box has then been shown over
// the lower rows of the screen and printing is off.
bool PrintReportEntry(const EngineState& s, ReportPages& pages);
