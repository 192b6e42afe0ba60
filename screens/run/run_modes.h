#pragma once

struct AccountRun;
struct EngineState;
struct ReportPages;
struct RunHistory;

// The Mode Menu after G: Automatic or Page Mode, then the run.
void ModeMenu();
// Runs while RunMode is A or P; owns the run, its history and the printed
// report's pages.
void RunLoop();
// Steps the run cycle by cycle until it ends or is abandoned (a new run
// first when StartNewRun is set), noting in `history` what lets its
// schedule be shown at the end.
void RunDriver(AccountRun& run, RunHistory& history, ReportPages& pages);
// The choice of a Page Mode pause, left in RunMode, StartNewRun and LastKey.
void InterruptMenu();
// Closes a finished run: T to the main screen, Q to the sign-off; S shows
// the run's schedule and E exports it as CSV (row 23 names the two keys,
// and the printer file when the run's report was `printed` to the end).
void EndOfRunBar(const EngineState& s, const RunHistory& history, bool printed = false);
// A short tick, then rows 23 and 24 cleared.
void ClearMenuLines();
// Automatic Mode's counter line of the cycle just computed (row 12).
void ShowRunCounter(const EngineState& s);
