/*
 * Recomputes schedule rows by stepping the engine again, either for a range of cycles from a saved
 * state or for a whole run as CSV pieces. Both need the same items the run had.
 */
#include "engine/schedule_history.h"

std::vector<ScheduleRow> ScheduleRows(const RunHistory& h, int32_t first, int32_t count) {
    std::vector<ScheduleRow> rows;
    if (first < 1) {
        // Cycles before 1 are taken off the count: first -2 with count 5 leaves cycles 1 and 2.
        count += first - 1;
        first = 1;
    }
    int32_t last = first + count - 1;
    if (last > h.LastCycle) last = h.LastCycle;
    if (count <= 0 || first > last) return rows;
    rows.reserve(static_cast<size_t>(last - first + 1));
    // The nearest saved state before the first row, or the run's start.
    EngineState s;
    // With interval 4096, first 4097 gives k = 1, the state after cycle 4096; first 4096 gives 0
    // and replays from the start.
    size_t k = static_cast<size_t>((first - 1) / h.Interval);
    if (k > h.Checkpoints.size()) k = h.Checkpoints.size();
    StepResult step;
    if (k > 0) {
        s = h.Checkpoints[k - 1];
        step = EngineStep(s, h.Items, false);
    } else {
        step = EngineStep(s, h.Items, true);
    }
    while (step.Outcome != StepOutcome::Refused) {
        if (s.CycleNumber >= first) rows.push_back(MakeScheduleRow(s));
        if (s.CycleNumber >= last || step.Outcome != StepOutcome::Cycle || !BalanceOpen(s)) break;
        step = EngineStep(s, h.Items, false);
    }
    return rows;
}

void StartScheduleCsv(ScheduleCsvWriter& w, const ItemSet& items) {
    w = ScheduleCsvWriter{};
    // Only the address is kept, so items must outlive the writer.
    w.Items = &items;
}

// Between calls w.Step holds a step whose row is not yet written. The last piece can carry text
// although the result is false, so use it before testing.
bool NextScheduleCsvPiece(ScheduleCsvWriter& w, std::string& piece, size_t pieceBytes) {
    // The steps of RunAccount, taken a piece at a time.
    piece.reserve(pieceBytes + 256);
    if (!w.Started) {
        w.Started = true;
        piece += ScheduleCsvHeader();
        w.Step = EngineStep(w.State, *w.Items, true);
    }
    while (!w.Done && piece.size() < pieceBytes) {
        if (w.Step.Outcome == StepOutcome::Refused) {
            w.Done = true;
            break;
        }
        piece += ScheduleCsvLine(MakeScheduleRow(w.State));
        if (w.Step.Outcome != StepOutcome::Cycle || !BalanceOpen(w.State)) {
            w.Done = true;
            break;
        }
        w.Step = EngineStep(w.State, *w.Items, false);
    }
    return !w.Done;
}
