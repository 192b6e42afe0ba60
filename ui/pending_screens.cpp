// Screens reached from the editor that are still being built: each returns
// at once for now. A screen's own file replaces its line here.
#include "engine/run_modes.h"
#include "files/file_task.h"
#include "finance/finance_screens.h"
#include "reports/print_task.h"
#include "reports/printed_report.h"
#include "files/io_error.h"

void ModeMenu() {}
void FileTask() {}
void FinanceChooser() {}
void PrintTask() {}
void PrintReportEntry(EngineState&) {}
void ReportIoError(int) {}
