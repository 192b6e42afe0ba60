// The schedule of the run just finished, on screen a page at a time, and its
// CSV export: the keys S and E of the end-of-run bar.
#pragma once

#include <string>

#include "model/item_set.h"

struct EngineState;
struct RunHistory;

// Rows 1-4 of the screen: `heading` at the right of row 1 and the run's
// figures (cycles, last date, total interest, total paid, interest method).
void ShowScheduleFigures(const EngineState& last, const std::string& heading);

// Rows of cycles shown at once (rows 6-22).
constexpr int kSchedulePageRows = 17;

// The table of the run whose last cycle is `last`: Up and Down move a row,
// PgUp and PgDn a page, Home and End to the first and last cycle, E exports
// the CSV; Esc or T return (the caller puts back its own screen).
void ScheduleScreen(const EngineState& last, const RunHistory& history);

// The table with cycle `top` at its head, and row 23 (the file `written`
// last, the cycles shown): what each of ScheduleScreen's keys redraws (open
// for benchmarks).
void ShowScheduleTable(const RunHistory& history, int top, const std::string& written = "");

// Where the export of a run from `items` goes: NAME-N.csv beside the data
// file while the items are its record N (the one the Queue brought in last,
// as the record stores it), else VANTRELL.CSV in the working folder.
std::string ScheduleCsvName(const ItemSet& items);

// Writes the run's schedule as CSV, replacing an older file atomically.
// Returns the name written; "" after a failure, which the I/O error report
// has shown, with the screen then put back as it was.
std::string ExportScheduleCsv(const RunHistory& history);

// Row 23, in the end-of-run bar's colours: the schedule's keys, with the
// printer file the run's report went to (`printedTo`, UTF-8, when there is
// one), or, once an export is written, the name of its file.
void ShowScheduleHint(const std::string& written = "", const std::string& printedTo = "");
