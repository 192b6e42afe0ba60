// Fuzz target: the bytes as the CSV of `vantrell disclose --batch`, through
// the header, the row splitter (fed in blocks of a size the input picks, so
// that rows cross the reads) and every row's disclosure, once with one job
// and once with three. Each output line must be one CSV row of the output's
// columns with no control byte, the counts must add up, and both runs must
// write the same bytes in the same order.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/disclose_batch.h"
#include "app/output.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "disclose_batch_fuzz: %s: %s\n", what, detail.substr(0, 400).c_str());
    std::abort();
}

struct Run {
    BatchEnd End;
    BatchCounts Counts;
    std::string Out;
};

Run RunBatch(const uint8_t* data, size_t size, int jobs) {
    const size_t block = size == 0 ? 1 : 1 + data[0] % 97;
    size_t at = 0;
    BatchRead read = [&](char* into, size_t most) -> long {
        size_t n = std::min({most, block, size - at});
        std::copy(data + at, data + at + n, into);
        at += n;
        return static_cast<long>(n);
    };
    std::ostringstream out, err;
    Output output;
    if (OpenOutput(output, "", "", out, err) != 0) Fail("no output", err.str());
    BatchSettings settings;
    settings.Jobs = jobs;
    Run run;
    run.End = RunDisclosureBatch(settings, read, output, err, run.Counts);
    CloseOutput(output, run.End == BatchEnd::Done, 0, err);
    run.Out = out.str();
    return run;
}

void CheckOutput(const Run& run) {
    if (run.End != BatchEnd::Done && run.End != BatchEnd::BadHeader) Fail("a batch in memory failed", run.Out);
    const BatchCounts& c = run.Counts;
    if (c.PaidOff + c.NeverPaid + c.Refused != c.Rows) Fail("counts do not add up", BatchSummaryLine(c));
    if (run.End == BatchEnd::BadHeader) return;
    const std::string& out = run.Out;
    const std::string header = BatchOutputHeader();
    if (out.compare(0, header.size(), header) != 0) Fail("no header line", out);
    int64_t lines = 0;
    for (size_t from = header.size(); from < out.size(); ++lines) {
        size_t end = out.find("\r\n", from);
        if (end == std::string::npos) Fail("a line without CR LF", out.substr(from));
        int commas = 0;
        bool quoted = false;
        for (size_t i = from; i < end; ++i) {
            unsigned char ch = static_cast<unsigned char>(out[i]);
            if (ch < 32 || ch == 127) Fail("a control byte in the output", out.substr(from, end - from));
            if (ch == '"') quoted = !quoted;
            if (ch == ',' && !quoted) ++commas;
        }
        if (quoted || commas != 12) Fail("a line that is not thirteen fields", out.substr(from, end - from));
        from = end + 2;
    }
    if (lines != c.Rows) Fail("output lines and rows differ", BatchSummaryLine(c));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Run one = RunBatch(data, size, 1);
    CheckOutput(one);
    const Run three = RunBatch(data, size, 3);
    if (three.Out != one.Out || three.End != one.End) Fail("three jobs wrote other bytes than one", three.Out);
    return 0;
}
