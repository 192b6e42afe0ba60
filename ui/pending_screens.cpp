// Screens reached from the editor that are still being built: each returns
// at once for now. A screen's own file replaces its line here.
#include "engine/run_modes.h"
#include "files/file_task.h"
#include "help/help_section.h"
#include "files/io_error.h"

void ModeMenu() {}
void FileTask() {}
void HelpSection() {}
void ReportIoError(int) {}
