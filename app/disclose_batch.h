// vantrell disclose --batch: one account per CSV row, read as a stream in
// chunks of rows that worker threads disclose while the rows before them are
// written in input order, so that memory stays the same whatever the length
// of the file.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/disclosure.h"

struct Output;

// Where each input column is (-1 when the header has no such column).
struct BatchColumns {
    int Id = -1;
    int Balance[kDisclosureBalances], Apr[kDisclosureBalances];
    int PromoApr[kDisclosureBalances], PromoLastMonth[kDisclosureBalances];
    int Minimum = -1;
    int Count = 0;  // fields in the header
    BatchColumns();
};

// Reads the header row; false with the reason in `why`.
bool ReadBatchHeader(std::string_view row, BatchColumns& columns, std::string& why);

// The output's header line, with its CR LF.
std::string BatchOutputHeader();

struct BatchCounts {
    int64_t Rows = 0, PaidOff = 0, NeverPaid = 0, Refused = 0;
};

// One input row (without its line end) as its output line, appended to
// `out` with CR LF; `fallback` is the formula of a row with no minimum.
void DiscloseBatchRow(const BatchColumns& columns, std::string_view row, const MinimumFormula& fallback,
                      BatchCounts& counts, std::string& out);

// The input's bytes: at most `most` into `into`; 0 at the end, -1 on a
// failure (the caller knows why).
using BatchRead = std::function<long(char* into, size_t most)>;

struct BatchSettings {
    int Jobs = 1;
    MinimumFormula Minimum;
    bool Progress = false;    // draw a progress bar on `err`
    long long InputSize = -1; // for the bar's percentage, when known
};

enum class BatchEnd { Done, ReadFailed, BadHeader, WriteFailed };

// Runs the whole batch: the header, then every row, to `out` in order.
// The header's refusal is written to `err`; a read failure is left to the
// caller, who knows the input's name.
BatchEnd RunDisclosureBatch(const BatchSettings& settings, const BatchRead& read, Output& out, std::ostream& err,
                            BatchCounts& counts);

// The closing line: "N rows: P paid off, V never paid off, R refused".
std::string BatchSummaryLine(const BatchCounts& counts);
