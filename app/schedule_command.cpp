// vantrell schedule: one account's run, cycle by cycle, as a table, CSV,
// JSON or the printed report's bytes.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>

#include "app/account_options.h"
#include "app/commands.h"
#include "app/output.h"
#include "app/payoff.h"
#include "app/schedule_formats.h"
#include "core/format.h"
#include "engine/schedule.h"
#include "platform/cp437.h"
#include "reports/printed_report.h"

namespace {

struct ScheduleOptions {
    AccountOptions Account;
    std::string Format = "table";
    std::string OutputPath;
    std::string Title;
    bool SummaryOnly = false;
};

// The print title as the Print Task keeps it: code page 437, at most 30
// characters, with no control byte to reach a terminal.
String30 PrintTitle(const std::string& utf8) {
    std::string cp = plat::Utf8ToCp437(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
    for (char& c : cp)
        if (static_cast<uint8_t>(c) < 32 || static_cast<uint8_t>(c) == 127) c = ' ';
    return String30(cp);
}

int RunSchedule(const ScheduleOptions& o, std::ostream& out, std::ostream& err) {
    static const char* kFormats[] = {"table", "csv", "json", "terse", "verbose"};
    bool known = false;
    for (const char* f : kFormats) known = known || o.Format == f;
    if (!known) {
        err << "vantrell: --format " << o.Format << ": one of table, csv, json, terse, verbose\n";
        return kExitUsage;
    }
    if (o.SummaryOnly && (o.Format == "terse" || o.Format == "verbose")) {
        err << "vantrell: --summary goes with --format table, csv or json\n";
        return kExitUsage;
    }

    AccountRecord records[kRecordCount + 1];
    const AccountRecord* record = nullptr;
    std::string recordName;
    if (int status = ChooseRecord(o.Account, records, record, recordName, err)) return status;
    ItemSet items;
    if (int status = BuildAccount(o.Account, record, recordName, items, err)) return status;

    // A run refused from the start writes nothing.
    EngineState probe;
    StepResult first = EngineStep(probe, items, true);
    if (first.Outcome == StepOutcome::Refused) {
        if (first.RefusalCode == kZeroBalances)
            err << "vantrell: --purchases and --advances are both 0: there is no balance to repay\n";
        else
            err << "vantrell: the account's items are out of range\n";
        return kExitUsage;
    }

    Output output;
    if (!OpenOutput(output, o.OutputPath, out, err)) return kExitFailure;
    ScheduleWriter writer = MakeScheduleWriter(o.Format, o.SummaryOnly, items, o.Title, output);
    ReportSettings report;
    const String30 title = PrintTitle(o.Title);
    const std::string today = TodayText();
    report.Title = title.View();
    report.Date = today;
    report.Terse = o.Format == "terse";
    report.Items = &items;
    const bool printed = o.Format == "terse" || o.Format == "verbose";
    std::string entry;

    EngineState s;
    StepResult step = EngineStep(s, items, true);
    writer.Begin();
    while (step.Outcome == StepOutcome::Cycle) {
        if (printed) {
            entry.clear();
            AppendReportEntry(s, report, entry);
            Emit(output, entry);
        } else {
            writer.Row(s);
        }
        if (!BalanceOpen(s)) break;
        step = EngineStep(s, items, false);
    }
    const bool failed = step.Outcome == StepOutcome::AccountError;
    if (failed) {
        // The failing cycle is a row of the table; the printed report ends
        // with its abort line instead.
        if (printed)
            Emit(output, kReportAbortText);
        else
            writer.Row(s);
    }
    writer.End(s, failed);
    int status = CloseOutput(output, true, failed ? kExitNeverPaid : kExitDone, err);
    if (failed) err << NeverPaidExplanation(items, s, SmallestPayoff(items));
    return status;
}

}  // namespace

void AddScheduleCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err) {
    auto options = std::make_shared<ScheduleOptions>();
    CLI::App* cmd = app.add_subcommand("schedule", "run one account and write its schedule, one row per cycle");
    cmd->footer(
        "The account is the program's default items, or record N of a data file, with the items given as\n"
        "options in place of its own. Exit status: 0 paid off, 1 a file could not be read or written,\n"
        "2 a usage error or a refused value, 3 never paid off (what would pay it off is on standard error).\n"
        "Example: vantrell schedule --purchases 3200 --apr-purchases 22.9 --fixed-payment 120 --format csv");
    AddAccountOptions(*cmd, options->Account, true);
    cmd->add_option("--format", options->Format,
                    "table (default), csv, json, or terse / verbose: the printed report's bytes")
        ->option_text("FORMAT");
    cmd->add_option("--output", options->OutputPath, "write to FILE (whole or not at all) instead of standard output")
        ->option_text("FILE");
    cmd->add_option("--title", options->Title, "the printed report's title (terse, verbose), at most 30 characters")
        ->option_text("TEXT");
    cmd->add_flag("--summary", options->SummaryOnly, "only the summary, without the rows");
    cmd->callback([&action, &out, &err, options] { action = [&out, &err, options] { return RunSchedule(*options, out, err); }; });
}
