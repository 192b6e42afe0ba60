#pragma once

struct EngineState;

// Prints the cycle just computed, as the report format asks (called by the
// run driver after each step that is to be printed), with the page break and
// header it needs; the entry of the cycle that pays the account out closes
// the report and switches printing off. False when the printer failed: its
// error box has then been shown over the lower rows of the screen and
// printing is off.
bool PrintReportEntry(EngineState& s);

// The two entry layouts and the closing target line, written by
// PrintReportEntry.
void PrintVerboseBlock(EngineState& s);
void PrintTerseLine(EngineState& s);
void PrintTargetLine(EngineState& s);
