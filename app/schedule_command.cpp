// vantrell schedule: one account's run, cycle by cycle, as a table, CSV,
// JSON or the printed report's bytes.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>

#include "app/account_options.h"
#include "app/chart_formats.h"
#include "app/commands.h"
#include "app/json_error.h"
#include "app/never_paid.h"
#include "app/output.h"
#include "app/resolve_account.h"
#include "app/schedule_formats.h"
#include "engine/account_run.h"
#include "engine/payoff.h"
#include "model/item_limits.h"
#include "platform/locale_text.h"

namespace {

// Filled by the option parser and read when the command runs. Format, Months and Allocation stay
// as typed, so that their refusals are worded here rather than by the parser.
struct ScheduleOptions {
    AccountOptions Account;
    std::string Format = "table";
    std::string OutputPath;
    std::string Title;
    std::string Months;  // --months N as given; empty when not given
    std::string Allocation;
    bool SummaryOnly = false;
    bool Wide = false;
    bool Cents = false;
};

// Refuses bad combinations before any data file is read or output opened. The parsed split is
// thrown away: the call only proves that the text is valid, which is why the later ParseAllocation
// calls can ignore their result.
int CheckScheduleOptions(const ScheduleOptions& o, std::ostream& err) {
    if (!KnownScheduleFormat(o.Format) && !IsChartFormat(o.Format)) {
        err << "vantrell: --format " << o.Format << ": one of table, csv, json, terse, verbose, svg, html\n";
        return kExitUsage;
    }
    if (o.SummaryOnly && (IsPrintedFormat(o.Format) || IsChartFormat(o.Format))) {
        err << "vantrell: --summary goes with --format table, csv or json\n";
        return kExitUsage;
    }
    if (!o.Months.empty() && (IsPrintedFormat(o.Format) || IsChartFormat(o.Format))) {
        err << "vantrell: --months goes with --format table, csv or json\n";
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

// The title as typed under the user's locale, as UTF-8.
std::string TitleAsUtf8(const ScheduleOptions& o) { return plat::TextToUtf8(o.Title, plat::LocaleCodeset()); }

// The refusal of a run that computed no cycle.
int RefusedRun(const AccountRun& run, const ScheduleOptions& o, const ResolvedAccount& account, std::ostream& err) {
    // The order of the tests matters: the record is blamed only when the account came from one and
    // no balance option was given. With the default items account.Name is empty, so the message
    // names the two options instead. The exit status is the same in all three cases.
    if (run.RefusalCode == kZeroBalances && !account.Name.empty() && NoBalanceFromRecord(o.Account, account.Items))
        err << "vantrell: " << account.EmptyText << "\n";
    else if (run.RefusalCode == kZeroBalances)
        err << "vantrell: --purchases and --advances are both 0: there is no balance to repay\n";
    else
        err << "vantrell: the account's items are out of range\n";
    return kExitUsage;
}

// --months N: the smallest fixed payment that pays the account off in time.
int RunPaymentWithin(const ScheduleOptions& o, const ResolvedAccount& account, int32_t months, std::ostream& out,
                     std::ostream& err) {
    PaymentSplit split;
    std::string why;
    ParseAllocation(o.Allocation, split, why);  // checked with the other options
    const PaymentWithin found = SmallestPaymentWithin(account.Items, months, o.Cents, split);
    if (found.Run.Outcome == RunOutcome::Refused) {
        // RefusedRun reads nothing of the run but its refusal code, so a fresh run carrying that
        // code is enough to share its messages.
        AccountRun run;
        run.RefusalCode = found.Run.RefusalCode;
        return RefusedRun(run, o, account, err);
    }
    // The limit quoted is the entry limit of the fixed payment for these items, so the message
    // names the largest payment a user could have given. The output has not been opened yet and is
    // left alone.
    if (!found.Found) {
        err << "vantrell: no fixed payment up to " << Amount(EntryLimits(Item::FixedPayment, account.Items).Upper)
            << " pays the account off within " << months << (months == 1 ? " cycle" : " cycles") << "\n";
        return kExitNeverPaid;
    }
    Output output;
    if (int status = OpenOutput(output, o.OutputPath, o.Account.File, out, err)) return status;
    Emit(output, PaymentWithinText(o.Format, account.Items, TitleAsUtf8(o), months, found));
    return CloseOutput(output, true, kExitDone, err);
}

// Checks the options, resolves the account, then either searches for a payment or runs the
// schedule. Refusals come before OpenOutput, so a usage error does not touch the output file.
int RunSchedule(const ScheduleOptions& o, std::ostream& out, std::ostream& err) {
    if (int status = CheckScheduleOptions(o, err)) return status;
    // Stays 0 when --months is not given, and 0 selects the ordinary schedule below.
    int32_t months = 0;
    std::string why;
    if (!o.Months.empty() && !ParseMonths(o.Months, months, why)) {
        err << "vantrell: " << why << "\n";
        return kExitUsage;
    }
    ResolvedAccount account;
    if (int status = ResolveAccount(o.Account, account, err)) return status;
    if (months > 0) return RunPaymentWithin(o, account, months, out, err);

    // A run refused from the start writes nothing.
    AccountRun run;
    StartAccountRun(run, account.Items);
    // The split and the rounding must be in place before the first NextCycle, or the first cycle
    // would be computed under other rules than the rest.
    ParseAllocation(o.Allocation, run.Split, why);  // checked with the other options
    run.State.StatementRounding = o.Cents;
    if (!NextCycle(run)) return RefusedRun(run, o, account, err);

    Output output;
    if (int status = OpenOutput(output, o.OutputPath, o.Account.File, out, err)) return status;
    const std::string title = TitleAsUtf8(o);
    const bool chart = IsChartFormat(o.Format);
    // The writer keeps the addresses of account.Items and output, so both must outlive it.
    ScheduleWriter writer = MakeScheduleWriter(o.Format, o.SummaryOnly, account.Items, title, output, o.Wide);
    if (chart) {
        WriteScheduleChart(o.Format, run, title, output);
    } else {
        writer.Begin();
        // The first cycle was already computed by the refusal check above, so its row is written
        // before NextCycle is called again; a plain while loop would lose cycle 1. Each row must
        // be written before the next call, since the run holds a single state that moves on.
        do writer.Row(run.State, run.Outcome == RunOutcome::AccountError);
        while (NextCycle(run));
    }
    const bool failed = run.Outcome == RunOutcome::AccountError;
    // SmallestPayoff is worked out only for a failed run, and under the same rounding and split,
    // so that the advice fits the run the user saw.
    const std::string explanation =
        failed ? NeverPaidExplanation(account.Items, run.State, SmallestPayoff(account.Items, o.Cents, run.Split))
               : std::string();
    if (!chart) {
        // Must be set before End, which puts the message into the JSON document's error object.
        writer.NeverPaidMessage = ErrorMessageText(explanation);
        writer.End(run.State, failed);
    }
    // A run that never pays off still has its output closed as a finished one, rows included; only
    // the exit status tells it apart. The explanation follows on the error stream whatever
    // CloseOutput returns, and is empty for a run that did not fail.
    int status = CloseOutput(output, true, failed ? kExitNeverPaid : kExitDone, err);
    err << explanation;
    return status;
}

}  // namespace

// Registers the options and leaves the work for later: parsing only stores a closure in `action`,
// which the caller runs. The shared pointer is copied into the callback and the closure, keeping
// the options alive after this function returns. `action`, `out` and `err` are captured by
// reference and must outlive those uses.
void AddScheduleCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err) {
    auto options = std::make_shared<ScheduleOptions>();
    CLI::App* cmd = app.add_subcommand("schedule", "run one account and write its schedule, one row per cycle");
    cmd->footer(
        "The account is the program's default items, or record N of a data file, with the items given as\n"
        "options in place of its own. Exit status: 0 paid off, 1 a file could not be read or written,\n"
        "2 a usage error or a refused value, 3 never paid off (what would pay it off is on standard error).\n"
        "Values may be pasted: 3,200.50 or $3200 for money, 22.9% for a rate, 2027-03-01 for the date.\n"
        "Under --format json a failure is one object {\"error\": {\"status\": N, \"message\": \"...\"}}.\n"
        "Example: vantrell schedule --purchases 3200 --apr-purchases 22.9 --fixed-payment 120 --format csv");
    AddAccountOptions(*cmd, options->Account, true);
    cmd->add_option("--format", options->Format,
                    "table (default), csv, json, terse / verbose (the printed report's bytes), or svg / html: a chart\n"
                    "of the balance (html: a page with the summary, the chart and the table)")
        ->option_text("FORMAT");
    cmd->add_option("--output", options->OutputPath,
                    "write to FILE (whole or not at all) instead of standard output; - is standard output")
        ->option_text("FILE");
    cmd->add_option("--title", options->Title, "the printed report's title (terse, verbose), at most 30 characters; the chart's (svg, html)")
        ->option_text("TEXT");
    AddAllocationOption(*cmd, options->Allocation,
                        "a fixed payment between the balances: proportional (default, by their shares) or "
                        "highest-apr (the dearer balance first)");
    cmd->add_flag("--summary", options->SummaryOnly, "only the summary, without the rows");
    cmd->add_flag("--wide", options->Wide,
                  "the table with every column (each balance's part, insurance, recurrent charges, days)");
    cmd->add_option("--months", options->Months,
                    "instead of the schedule: the smallest fixed payment, to the cent, that pays the account off "
                    "within N cycles, with its cycles, total interest and total paid")
        ->option_text("N");
    AddCentsFlag(*cmd, options->Cents);
    cmd->callback([&action, &out, &err, options] { action = [&out, &err, options] { return RunSchedule(*options, out, err); }; });
}
