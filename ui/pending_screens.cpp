// Screens reached from the editor that are still being built: each returns
// at once for now. A screen's own file replaces its line here.
#include "engine/run_modes.h"
#include "finance/finance_screens.h"
#include "help/help_section.h"
#include "reports/print_task.h"
#include "reports/printed_report.h"

void ModeMenu() {}
void FinanceChooser() {}
void HelpSection() {}
void PrintTask() {}
void PrintReportEntry(EngineState&) {}
