// What a finished run keeps so that any stretch of its schedule can be shown
// again without holding every row: the items it started from and its engine
// state every kCheckpointInterval cycles. The engine is deterministic, so a
// row is recomputed from the nearest state before it. The trace of its
// balance and interest to date, kept in a fixed space, draws its chart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/account_run.h"
#include "engine/chart.h"
#include "engine/engine.h"
#include "engine/schedule.h"
#include "model/item_set.h"

constexpr int32_t kCheckpointInterval = 4096;

struct RunHistory {
    ItemSet Items;                          // the run's items, as at its first cycle
    std::vector<EngineState> Checkpoints;   // [k]: the state after cycle (k + 1) * interval
    int32_t LastCycle = 0;                  // the last cycle computed
    int32_t Interval = kCheckpointInterval;
    ChartTrace Chart;                       // up to LastCycle, or the cycle that failed
};

// Notes the cycle the run has just computed; cycle 1 begins the history
// of a new run from `items`.
inline void NoteCycle(RunHistory& h, const EngineState& s, const ItemSet& items) {
    if (s.CycleNumber == 1) {
        h.Items = items;
        h.Checkpoints.clear();
        StartAccountTrace(h.Chart, items);
    }
    NoteAccountCycle(h.Chart, s);
    h.LastCycle = s.CycleNumber;
    if (s.CycleNumber % h.Interval == 0) h.Checkpoints.push_back(s);
}

// Notes the cycle that failed to lower the balance: on the chart only, as
// the schedule ends with the last cycle that ran.
inline void NoteFailedCycle(RunHistory& h, const EngineState& s, const ItemSet& items) {
    if (s.CycleNumber == 1) {
        h.Items = items;
        h.Checkpoints.clear();
        h.LastCycle = 0;
        StartAccountTrace(h.Chart, items);
    }
    NoteAccountCycle(h.Chart, s);
}

// The rows of cycles first .. first + count - 1 that the run computed
// (fewer at its end; none outside it).
std::vector<ScheduleRow> ScheduleRows(const RunHistory& h, int32_t first, int32_t count);

// The whole schedule as CSV (the header, then a line per cycle), handed out
// in pieces of about `pieceBytes`: the bytes the command line writes for the
// same items. `piece` is given empty; false after the last piece.
struct ScheduleCsvWriter {
    AccountRun Run;
    bool Started = false, Done = false;
};
void StartScheduleCsv(ScheduleCsvWriter& w, const ItemSet& items);
bool NextScheduleCsvPiece(ScheduleCsvWriter& w, std::string& piece, size_t pieceBytes = 1 << 16);
