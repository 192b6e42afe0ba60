// Fuzz target: a data file's bytes through the loader, then every record
// run as the Queue brings it in: the engine to the run's end, each cycle's
// schedule row and CSV line, the screen report page and the printed report.
//
// A record that runs on for more than kCycleCap cycles is stopped there:
// the engine's own limit (kMaxRunCycles, two million) is far too slow for a
// fuzzer, and the cycles past the first thousands repeat the same code.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/items.h"
#include "console/state.h"
#include "engine/account_run.h"
#include "engine/engine.h"
#include "engine/report_text.h"
#include "engine/schedule.h"
#include "fuzz/fuzz_support.h"
#include "platform/files_testing.h"
#include "platform/headless.h"
#include "screens/files/data_file.h"
#include "screens/program/startup.h"
#include "screens/reports/printed_report.h"
#include "screens/reports/report_page.h"

namespace {

constexpr int kCycleCap = 3000;
constexpr int kShownCycles = 60;  // the pages and printed entries of a run's start (page breaks included)
constexpr const char* kFileName = "FUZZ.VTL";

struct CycleCapReached {};

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "data_file_fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

// A CSV line as the schedule promises it: seventeen fields, finite money,
// printable text, one CR LF at its end.
void CheckCsvLine(const std::string& line, const ScheduleRow& row) {
    if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) Fail("CSV line without CR LF", line);
    int commas = 0;
    bool quoted = false;
    for (size_t i = 0; i + 2 < line.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 32 || c > 126) Fail("CSV line with a control or non-ASCII byte", line);
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) ++commas;
    }
    if (commas != 16) Fail("CSV line without seventeen fields", line);
    for (double v : {row.StartPur, row.StartAdv, row.InterestPur, row.InterestAdv, row.Insurance, row.Recurrent,
                     row.PaymentPur, row.PaymentAdv, row.NewBalance, row.InterestToDate, row.PaymentsToDate})
        if (!std::isfinite(v)) Fail("schedule row with a value that is no number", line);
}

void RunRecord(int n) {
    St.Set = RecordItemSet(St.RecordTable[n]);
    // Both printed layouts, one on every other record.
    St.PrintOn = true;
    St.PrintOnly = false;
    St.TerseFormat = n % 2 == 0;
    St.PageShown = false;

    AccountRun run;
    const EngineState& s = run.State;
    ReportPages pages;
    int cycles = 0;
    auto onCycle = [&](const EngineState& state) {
        ScheduleRow row = MakeScheduleRow(state);
        CheckCsvLine(ScheduleCsvLine(row), row);
        // The report functions take the run's own state, as the run driver hands it.
        if (cycles < kShownCycles || !BalanceOpen(state)) {
            if (St.PageShown)
                ShowReportValues(s);
            else
                ShowReportFrame(s);
            PrintReportEntry(s, pages);
        }
        if (++cycles >= kCycleCap) throw CycleCapReached{};
    };
    try {
        RunAccount(run, St.Set, onCycle);
    } catch (const CycleCapReached&) {
    }
    ScheduleSummary summary = MakeScheduleSummary(s);
    if (summary.Cycles != s.CycleNumber) Fail("summary", "cycle count differs from the run's");
    (void)IsoCycleDate(s.Items.CycleDate.View());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = fuzz_support::ScratchFolder();
    fuzz_support::EmptyScratchFolder();
    plat::testing::ConfineFiles(folder);
    if (std::FILE* f = std::fopen((folder + "/" + kFileName).c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        Fail("scratch file", folder);
    }

    headless::Options options;
    // A printer that fills up: a run's printing cannot grow without end.
    options.printerFailAtByte = 4 << 20;
    // The error box of a short file waits for a key; the empty script ends it.
    headless::Install(headless::Script{}, options);
    ResetProgram();
    headless::Run([] {
        InitDefaults();
        St.FileName = kFileName;
        St.PrintTitle = "Fuzzed data file";
        LoadDataFile();
        if (!St.FileLoaded) return;
        for (int n = 1; n <= kRecordCount; ++n) RunRecord(n);
    });
    fuzz_support::CheckPrinterBytes(headless::PrinterBytes(), "data_file_fuzz");
    // Any 890 bytes are a data file; a shorter file is refused.
    if (St.FileLoaded != (size >= static_cast<size_t>(kDataFileBytes)))
        Fail("load", St.FileLoaded ? "a short file was taken" : "a whole data file was refused");
    return 0;
}
