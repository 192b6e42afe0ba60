#include "screens/reports/printed_report.h"

#include <string>

#include "console/state.h"
#include "engine/report_text.h"
#include "platform/platform.h"
#include "screens/frame/io_error.h"

bool PrintReportEntry(const EngineState& s, ReportPages& pages) {
    // Printing can have been switched off during the run by a printer failure.
    if (!St.PrintOn) return true;
    const ReportSettings settings{St.PrintTitle.View(), St.Defaults.DefaultDate.View(), St.TerseFormat, &St.Set};
    std::string entry;
    if (AppendReportEntry(s, pages, settings, entry)) {
        St.PrintOn = false;
        St.PrintOnly = false;
    }
    // A failure part-way drops the rest of the entry; the run goes on
    // without its report.
    int error = plat::PrinterWrite(entry);
    if (error == 0) error = plat::PrinterFlush();
    if (error != 0) {
        St.PrintOn = false;
        St.PrintOnly = false;
        ReportIoError(error);
        return false;
    }
    return true;
}
