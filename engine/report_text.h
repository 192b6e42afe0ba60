#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/item_set.h"

struct EngineState;

// What a printed report is made from besides the run: the print title, the
// date in its page headers (the program's start-up date), the format, and
// the items the run started from.
struct ReportSettings {
    std::string_view Title;
    std::string_view Date;
    bool Terse = false;
    const ItemSet* Items = nullptr;
};

// Where a report stands on its pages, kept by whoever prints it. A report
// begins (at page 1) with the first entry after Started is cleared: at
// the start of each run, and after the entry that closes a report.
struct ReportPages {
    int32_t PageNumber = 0;
    int32_t PageLineCount = 0;
    int32_t LinesPerPage = 0;
    bool Started = false;
};

// The bytes the report prints for the cycle just computed, appended to
// `out`: the page break and header it needs, then one verbose block or one
// terse table row; the entry of the cycle that pays the account out carries
// the closing part and its form feed, and the result is then true.
bool AppendReportEntry(const EngineState& s, ReportPages& pages, const ReportSettings& settings, std::string& out);

// What ends a report in place of its closing part when the account fails.
constexpr std::string_view kReportAbortText = "\r\nPrint Job Abort: Error in account performance.\r\n\f\r\n";
