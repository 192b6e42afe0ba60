// The run's screens: the Mode Menu, the run driver with its Automatic and
// Page Modes, the Interrupt Menu and the end-of-run bar.
#pragma once

struct AccountRun;
struct EngineState;
struct ReportPages;
struct RunHistory;

// How the run's screens were left: back at the editor's prompt (the Mode
// Menu left with Esc, nothing ran), for the main screen to be redrawn, or
// with Quit, for which the caller opens the sign-off.
enum class RunExit { Prompt, MainScreen, Quit };

// The Mode Menu after G: Automatic or Page Mode, then the run.
RunExit ModeMenu();
// Runs while RunMode is A or P; owns the run, its history and the printed
// report's pages.
RunExit RunLoop();
// Steps the run cycle by cycle until it ends or is abandoned (a new run
// first when StartNewRun is set), noting in `history` what lets its
// schedule be shown at the end.
RunExit RunDriver(AccountRun& run, RunHistory& history, ReportPages& pages);

// The choice of a Page Mode pause. The run's flags follow it as the run
// loop reads them: Automatic sets RunMode to A, Restart sets StartNewRun,
// Top and Quit clear RunMode; the key is left in LastKey.
enum class InterruptChoice { Continue, Automatic, Restart, Top, Quit };
InterruptChoice InterruptMenu();
// Closes a finished run: T (Top) to the main screen, Q (Quit) to the
// sign-off; S shows the run's schedule and E exports it as CSV (row 23
// names the two keys, and the printer file when the run's report was
// `printed` to its end) and the bar waits on.
enum class EndChoice { Top, Quit };
EndChoice EndOfRunBar(const EngineState& s, const RunHistory& history, bool printed = false);
// A short tick, then rows 23 and 24 cleared.
void ClearMenuLines();
// Automatic Mode's counter line of the cycle just computed (row 12).
void ShowRunCounter(const EngineState& s);
