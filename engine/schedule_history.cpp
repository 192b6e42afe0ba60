/*
 * Recomputes a stretch of a finished run, or its whole CSV, by running the engine again.
 * ScheduleRows starts from a saved state and skips to the first row asked for; the CSV writer
 * keeps its run between calls.
 */
#include "engine/schedule_history.h"

std::vector<ScheduleRow> ScheduleRows(const RunHistory& h, int32_t first, int32_t count) {
    std::vector<ScheduleRow> rows;
    // For first -1 and count 5, the two cycles before 1 are cut: count becomes 3.
    if (first < 1) {
        count += first - 1;
        first = 1;
    }
    int32_t last = first + count - 1;
    if (last > h.LastCycle) last = h.LastCycle;
    if (count <= 0 || first > last) return rows;
    rows.reserve(static_cast<size_t>(last - first + 1));
    // The nearest saved state before the first row, or the run's start.
    size_t k = static_cast<size_t>((first - 1) / h.Interval);
    // At the default interval, row 4097 gives k = 1, the state after cycle 4096; row 4096 gives 0,
    // the start.
    if (k > h.Checkpoints.size()) k = h.Checkpoints.size();
    AccountRun run;
    if (k > 0)
        ResumeAccountRun(run, h.Items, h.Checkpoints[k - 1]);
    else
        StartAccountRun(run, h.Items);
    while (NextCycle(run)) {
        if (run.State.CycleNumber >= first) rows.push_back(MakeScheduleRow(run.State));
        if (run.State.CycleNumber >= last) break;
    }
    return rows;
}

void StartScheduleCsv(ScheduleCsvWriter& w, const ItemSet& items) {
    w.Started = w.Done = false;
    StartAccountRun(w.Run, items);
}

bool NextScheduleCsvPiece(ScheduleCsvWriter& w, std::string& piece, size_t pieceBytes) {
    piece.reserve(pieceBytes + 256);
    if (!w.Started) {
        w.Started = true;
        piece += ScheduleCsvHeader();
    }
    while (!w.Done && piece.size() < pieceBytes) {
        if (!NextCycle(w.Run)) {
            w.Done = true;
            break;
        }
        AppendScheduleCsvLine(piece, MakeScheduleRow(w.Run.State));
        // This cycle's line is already in the piece, so a false result can still come with rows to
        // write.
        if (w.Run.Outcome != RunOutcome::Going) w.Done = true;
    }
    return !w.Done;
}
