// vantrell schedule: one account's run, cycle by cycle, as a table, CSV,
// JSON or the printed report's bytes.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>

#include "app/account_options.h"
#include "app/chart_formats.h"
#include "app/commands.h"
#include "app/never_paid.h"
#include "app/output.h"
#include "app/resolve_account.h"
#include "app/schedule_formats.h"
#include "engine/account_run.h"
#include "platform/locale_text.h"

namespace {

struct ScheduleOptions {
    AccountOptions Account;
    std::string Format = "table";
    std::string OutputPath;
    std::string Title;
    std::string Allocation;
    bool SummaryOnly = false;
    bool Cents = false;
};

int CheckScheduleOptions(const ScheduleOptions& o, std::ostream& err) {
    if (!KnownScheduleFormat(o.Format) && !IsChartFormat(o.Format)) {
        err << "vantrell: --format " << o.Format << ": one of table, csv, json, terse, verbose, svg, html\n";
        return kExitUsage;
    }
    if (o.SummaryOnly && (IsPrintedFormat(o.Format) || IsChartFormat(o.Format))) {
        err << "vantrell: --summary goes with --format table, csv or json\n";
        return kExitUsage;
    }
    PaymentSplit split;
    std::string why;
    if (!ParseAllocation(o.Allocation, split, why)) {
        err << "vantrell: " << why << "\n";
        return kExitUsage;
    }
    return kExitDone;
}

// The refusal of a run that computed no cycle.
int RefusedRun(const AccountRun& run, std::ostream& err) {
    if (run.RefusalCode == kZeroBalances)
        err << "vantrell: --purchases and --advances are both 0: there is no balance to repay\n";
    else
        err << "vantrell: the account's items are out of range\n";
    return kExitUsage;
}

// Hands every cycle of the run, the first one already computed, to the
// writer; the failing cycle of an account that is never paid off is a row
// too (the printed report ends with its abort line instead).
void WriteRun(AccountRun& run, ScheduleWriter& writer) {
    writer.Begin();
    do writer.Row(run.State, run.Outcome == RunOutcome::AccountError);
    while (NextCycle(run));
    writer.End(run.State, run.Outcome == RunOutcome::AccountError);
}

int RunSchedule(const ScheduleOptions& o, std::ostream& out, std::ostream& err) {
    if (int status = CheckScheduleOptions(o, err)) return status;
    ResolvedAccount account;
    if (int status = ResolveAccount(o.Account, account, err)) return status;

    // A run refused from the start writes nothing.
    AccountRun run;
    StartAccountRun(run, account.Items);
    std::string why;
    ParseAllocation(o.Allocation, run.Split, why);
    run.State.StatementRounding = o.Cents;
    if (!NextCycle(run)) return RefusedRun(run, err);

    Output output;
    if (int status = OpenOutput(output, o.OutputPath, o.Account.File, out, err)) return status;
    // The title as typed under the user's locale, as UTF-8.
    const std::string title = plat::TextToUtf8(o.Title, plat::LocaleCodeset());
    if (IsChartFormat(o.Format)) {
        WriteScheduleChart(o.Format, run, title, output);
    } else {
        ScheduleWriter writer = MakeScheduleWriter(o.Format, o.SummaryOnly, account.Items, title, output);
        WriteRun(run, writer);
    }
    const bool failed = run.Outcome == RunOutcome::AccountError;
    int status = CloseOutput(output, true, failed ? kExitNeverPaid : kExitDone, err);
    if (failed) err << NeverPaidExplanation(account.Items, run.State, SmallestPayoff(account.Items, o.Cents, run.Split));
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
                    "table (default), csv, json, terse / verbose (the printed report's bytes), or svg / html: a chart\n"
                    "of the balance (html: a page with the summary, the chart and the table)")
        ->option_text("FORMAT");
    cmd->add_option("--output", options->OutputPath, "write to FILE (whole or not at all) instead of standard output")
        ->option_text("FILE");
    cmd->add_option("--title", options->Title, "the printed report's title (terse, verbose), at most 30 characters; the chart's (svg, html)")
        ->option_text("TEXT");
    AddAllocationOption(*cmd, options->Allocation,
                        "a fixed payment between the balances: proportional (default, by their shares) or "
                        "highest-apr (the dearer balance first)");
    cmd->add_flag("--summary", options->SummaryOnly, "only the summary, without the rows");
    AddCentsFlag(*cmd, options->Cents);
    cmd->callback([&action, &out, &err, options] { action = [&out, &err, options] { return RunSchedule(*options, out, err); }; });
}
