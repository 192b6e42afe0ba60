// vantrell compare: one row per scenario, for every record of a data file
// or for one account with a list of values of one item.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>
#include <sstream>

#include "app/account_options.h"
#include "app/chart_formats.h"
#include "app/commands.h"
#include "app/json_error.h"
#include "app/json_text.h"
#include "app/output.h"
#include "app/resolve_account.h"
#include "app/schedule_formats.h"
#include "engine/payoff.h"
#include "engine/schedule.h"
#include "model/format.h"

namespace {

// The options as CLI11 fills them in. Months and Allocation stay text until RunCompare parses
// them, so a bad value gets the program's own message.
struct CompareOptions {
    AccountOptions Account;
    std::string Format = "table";
    std::string OutputPath;
    std::string Months;  // --months N as given; empty when not given
    bool All = false;
    std::string Allocation;
    bool Cents = false;
};

// The figures of a run, and the items it ran from (for its chart line).
void TakeRun(Scenario& c, const RunEnd& end, const ItemSet& items, bool cents, PaymentSplit split) {
    const EngineState& s = end.State;
    // Marks the scenario as having figures: the JSON writes null for one that did not run, and the
    // chart leaves it out.
    c.Ran = true;
    // Items, Cents and Split are kept together because WriteCompareChart runs the account again
    // from them to draw its line.
    c.Items = items;
    c.Cents = cents;
    c.Split = split;
    c.Cycles = s.CycleNumber;
    c.LastDate = IsoCycleDate(s.Items.CycleDate.View());
    c.TotalInterest = s.GrandTotInterest;
    c.TotalPaid = s.PaymentsToDate;
    // The two parts of the first payment, on purchases and on advances, make one figure.
    c.FirstPayment = s.StartPaymentPur + s.StartPaymentAdv;
}

// RunCompare looks for the words "no balance" to decide which records to count instead of list, so
// a change of this text must be made there too.
std::string RefusalStatus(const RunEnd& end) { return end.RefusalCode == kZeroBalances ? "no balance" : "refused"; }

// A refused run gives a row with title and status alone. An account that is never paid off still
// ran, so it keeps its figures as far as the run got.
Scenario RunScenario(const std::string& title, const ItemSet& items, bool cents, PaymentSplit split) {
    Scenario c;
    c.Title = title;
    RunEnd end = RunToEnd(items, cents, split);
    if (end.Outcome == RunOutcome::Refused) {
        c.Status = RefusalStatus(end);
        return c;
    }
    TakeRun(c, end, items, cents, split);
    c.Status = end.PaidOut ? "paid" : "never paid off";
    return c;
}

// With --months: the run of the smallest fixed payment that pays off in time.
Scenario RunWithinScenario(const std::string& title, const ItemSet& items, int32_t months, bool cents,
                           PaymentSplit split) {
    Scenario c;
    c.Title = title;
    const PaymentWithin found = SmallestPaymentWithin(items, months, cents, split);
    // The refusal is tested before Found, so an account with no balance says so instead of
    // claiming that no payment was enough.
    if (found.Run.Outcome == RunOutcome::Refused) {
        c.Status = RefusalStatus(found.Run);
        return c;
    }
    if (!found.Found) {
        c.Status = "not within " + std::to_string(months) + (months == 1 ? " cycle" : " cycles");
        return c;
    }
    // The found payment is written into a copy of the items, with the percentage and smallest
    // payment cleared, so that the chart draws the run with this payment and not the one the
    // scenario came with.
    ItemSet paying = items;
    paying.Items[Item::FixedPayment] = found.Payment;
    paying.Items[Item::PercentPayment] = paying.Items[Item::SmallestPayment] = 0;
    TakeRun(c, found.Run, paying, cents, split);
    // Replaces the first payment TakeRun has just stored with the fixed payment found, which is
    // what the column shows under --months.
    c.FirstPayment = found.Payment;
    c.Status = "paid";
    return c;
}

// Splits at each comma and keeps empty parts, without trimming. For "100,150" the comma is at 3,
// so the first part is the three characters from 0; the search goes on from 4, finds no comma and
// takes "150" as the last part. "100," gives "100" and an empty part, and text without a comma
// comes back as a single part.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}

// How the rows are written: with --months the payment column is the fixed
// payment found; records with no balance left out unless --all.
struct CompareLayout {
    bool Months = false;
    int Unlisted = 0;  // records with no balance left out
};

// One header line and one line per row, each ended by CR LF. The payment column changes its name
// with --months but keeps its place. The message of a refused scenario has no column here.
void WriteCsv(const std::vector<Scenario>& rows, const CompareLayout& layout, Output& out) {
    std::string text = std::string("title,cycles,last_date,total_interest,total_paid,") +
                       (layout.Months ? "fixed_payment" : "first_payment") + ",status\r\n";
    for (const auto& r : rows)
        text += CsvField(r.Title) + "," + std::to_string(r.Cycles) + "," + CsvField(r.LastDate) + "," +
                CsvMoney(r.TotalInterest) + "," + CsvMoney(r.TotalPaid) + "," + CsvMoney(r.FirstPayment) + "," +
                CsvField(r.Status) + "\r\n";
    Emit(out, text);
}

void WriteJson(const std::vector<Scenario>& rows, const CompareLayout& layout, Output& out) {
    using nlohmann::ordered_json;
    // An ordered_json keeps the keys in the order they are assigned below; the plain json type
    // would sort them by name.
    ordered_json list = ordered_json::array();
    // Gives null in place of a figure that does not exist, so a script can tell a scenario that
    // did not run from one whose figure is zero.
    auto figure = [](bool ran, ordered_json value) { return ran ? value : ordered_json(nullptr); };
    for (const auto& r : rows) {
        ordered_json j;
        j["title"] = figure(!r.Title.empty(), r.Title);
        j["cycles"] = figure(r.Ran, r.Cycles);
        j["last_date"] = figure(r.Ran && !r.LastDate.empty(), r.LastDate);
        j["total_interest"] = figure(r.Ran, JsonMoney(r.TotalInterest));
        j["total_paid"] = figure(r.Ran, JsonMoney(r.TotalPaid));
        j[layout.Months ? "fixed_payment" : "first_payment"] = figure(r.Ran, JsonMoney(r.FirstPayment));
        j["status"] = r.Status;
        j["message"] = figure(!r.Message.empty(), r.Message);
        list.push_back(j);
    }
    Emit(out, JsonText(ordered_json{{"scenarios", list}}, 1) + "\n");
}

// Headings and rows must use the same widths or the columns drift apart. With the narrowest title
// column of 5, the numbers take 9, 12, 13, 13 and 11 more, and after two spaces the status starts
// past column 65.
void WriteTable(const std::vector<Scenario>& rows, const CompareLayout& layout, Output& out) {
    // The length of the heading "Title", so the column is wide enough for it even when each title
    // is shorter.
    size_t width = 5;
    for (const auto& r : rows) width = std::max(width, r.Title.size());
    // The size is compared before subtracting because both are unsigned: text longer than `w`
    // would otherwise wrap round to a huge count of spaces.
    auto pad = [](const std::string& t, size_t w) { return t + std::string(w > t.size() ? w - t.size() : 0, ' '); };
    std::string text = pad("Title", width) + PadLeft("Cycles", 9) + PadLeft("Last date", 12) +
                       PadLeft("Interest", 13) + PadLeft("Paid", 13) +
                       PadLeft(layout.Months ? "Payment" : "First pmt", 11) + "  Status\n";
    for (const auto& r : rows)
        text += pad(r.Title, width) + FormatInt(r.Cycles, 9) + PadLeft(r.LastDate, 12) +
                FormatReal(r.TotalInterest, 13, 2) + FormatReal(r.TotalPaid, 13, 2) +
                FormatReal(r.FirstPayment, 11, 2) + "  " + r.Status + "\n";
    if (layout.Unlisted > 0)
        text += std::to_string(layout.Unlisted) + (layout.Unlisted == 1 ? " record" : " records") +
                " with no balance not listed (--all lists every record)\n";
    Emit(out, text);
}

// RunCompare has already refused unknown formats, so the last branch stands for table alone.
void WriteScenarios(const std::vector<Scenario>& rows, const std::string& format, const CompareLayout& layout,
                    Output& out) {
    if (IsChartFormat(format))
        WriteCompareChart(format, rows, out);
    else if (format == "csv")
        WriteCsv(rows, layout, out);
    else if (format == "json")
        WriteJson(rows, layout, out);
    else
        WriteTable(rows, layout, out);
}

// ---- The scenarios the options name, resolved before any is run ----

// A scenario to run: its title and items, or a refusal and its message.
struct ScenarioAccount {
    std::string Title;
    ItemSet Items;
    // When set, Items is not to be run; RunCompare makes a row of the title and Message instead.
    bool Refused = false;
    std::string Message;
    bool FromFile = false;  // one of the records of --file, not a value of a list
};

// The one item given a comma list of values (0 for none).
int FindListItem(const AccountOptions& o, int& listItem, std::ostream& err) {
    // Looks through the items for a comma in the text given. A second item with a comma is
    // refused, since the rows would then have to combine two lists: --purchases 1000,2000 with
    // --fixed-payment 50,60 ends the command here.
    listItem = 0;
    for (int item = 1; item <= kAllItems; ++item) {
        if (!o.IsGiven[item] || o.Given[item].find(',') == std::string::npos) continue;
        if (listItem != 0) {
            err << "vantrell: " << OptionName(listItem) << " and " << OptionName(item)
                << ": only one item takes a list of values\n";
            return kExitUsage;
        }
        listItem = item;
    }
    return kExitDone;
}

// The account (the default items, or the record) with each value of the
// list, each held to its own limits: a value that breaks one is a refused
// scenario, a value that is no value ends the command.
int ListScenarios(const AccountOptions& o, int listItem, const RecordFile* file, long recordNumber,
                  std::vector<ScenarioAccount>& scenarios, std::ostream& err) {
    // Stays null without a file, and the account is then built on the default items.
    const AccountRecord* base = nullptr;
    std::string baseName;
    if (file) {
        // 0 means that no record number was given. Records are numbered from 1, so the number
        // serves directly as the index below.
        if (recordNumber == 0) {
            err << "vantrell: a list of values with --file needs --record N (1-10)\n";
            return kExitUsage;
        }
        base = &file->Records[recordNumber];
        baseName = RecordName(*file, static_cast<int>(recordNumber));
        // Asked once before the list is split, so an empty record gives one message and not one
        // for each value.
        if (NoBalanceFromRecord(o, RecordItemSet(*base))) {
            err << "vantrell: " << EmptyRecordText(*file, static_cast<int>(recordNumber)) << "\n";
            return kExitUsage;
        }
    }
    for (const std::string& text : SplitList(o.Given[listItem])) {
        // Each value works on a fresh copy of the options, so nothing switched off for one value
        // carries over to the next.
        AccountOptions one = o;
        one.Given[listItem] = text;
        // A list of one payment method replaces the other, as entering it does.
        if (listItem == Item::FixedPayment) one.IsGiven[Item::PercentPayment] = one.IsGiven[Item::SmallestPayment] = false;
        // A list of percentages switches off the fixed payment only; a smallest payment that was
        // given stays in force beside it.
        if (listItem == Item::PercentPayment) one.IsGiven[Item::FixedPayment] = false;
        ScenarioAccount scenario;
        scenario.Title = OptionName(listItem) + " " + text;
        // Catches BuildAccount's message, because what becomes of it depends on the kind of
        // refusal: a usage error goes out as it is and ends the command, while a broken limit is
        // written with the scenario's title and kept for its row.
        std::ostringstream why;
        AccountRefusal refusal = AccountRefusal::None;
        if (BuildAccount(one, base, baseName, scenario.Items, why, &refusal) != kExitDone) {
            if (refusal == AccountRefusal::Usage) {
                err << why.str();
                return kExitUsage;
            }
            scenario.Refused = true;
            scenario.Message = ErrorMessageText(why.str());
            err << "vantrell: scenario " << scenario.Title << ": " << scenario.Message << "\n";
        }
        scenarios.push_back(scenario);
    }
    // A value refused in every scenario is no limit of the list's own.
    for (const ScenarioAccount& s : scenarios)
        if (!s.Refused) return kExitDone;
    // Reached when no scenario is left to run. Each refusal has been written to `err` by then, so
    // only the status remains to be returned.
    return kExitUsage;
}

// Every record of the file (or record N alone) with the options given; a
// record the editor would refuse is a refused scenario, a refused option
// ends the command, and so does record N when it has no balance.
int RecordScenarios(const AccountOptions& o, const RecordFile& file, long recordNumber,
                    std::vector<ScenarioAccount>& scenarios, std::ostream& err) {
    for (int n = 1; n <= kRecordCount; ++n) {
        // A record number of 0 takes every record; otherwise the loop passes over all but the one
        // named.
        if (recordNumber != 0 && n != recordNumber) continue;
        ScenarioAccount scenario;
        scenario.Title = ShownText(file.Records[n].Title.View());
        // A record asked for by number does not count as one of the file's, so RunCompare would
        // list it whatever its status.
        scenario.FromFile = recordNumber == 0;
        std::ostringstream why;
        AccountRefusal refusal = AccountRefusal::None;
        int status = BuildAccount(o, &file.Records[n], RecordName(file, n), scenario.Items, why, &refusal);
        // Passed on before the status is looked at, so a message that comes with a successful
        // build is shown as well.
        err << why.str();
        // Only a refusal that lies in the record itself lets the loop go on. A refused option
        // would fail for the other records too, so it ends the command.
        if (status != kExitDone && refusal != AccountRefusal::Record) return status;
        // Applies to a named record alone. When the whole file is read, an empty record goes on to
        // be run and gets the status "no balance" there.
        if (status == kExitDone && recordNumber != 0 && NoBalanceFromRecord(o, scenario.Items)) {
            err << "vantrell: " << EmptyRecordText(file, n) << "\n";
            return kExitUsage;
        }
        scenario.Refused = status != kExitDone;
        scenario.Message = ErrorMessageText(why.str());
        scenarios.push_back(scenario);
    }
    return kExitDone;
}

// Chooses where the scenarios come from: a comma list first, then the records of a file, then the
// account the options describe as a single scenario called "default". The status tests rely on
// kExitDone being 0, so a status that is not zero returns at once.
int ResolveScenarios(const AccountOptions& o, std::vector<ScenarioAccount>& scenarios, std::ostream& err) {
    int listItem = 0;
    if (int status = FindListItem(o, listItem, err)) return status;
    // Tested ahead of the number itself, so --record without --file gets this message even when
    // its value is no number. With a comma list the number is parsed first and the same refusal
    // follows further down.
    if (listItem == 0 && o.File.empty() && !o.Record.empty()) {
        err << "vantrell: --record goes with --file\n";
        return kExitUsage;
    }
    RecordFile file;
    if (!o.File.empty())
        if (int status = ReadRecords(o.File, file.Records, file.Shown, err)) return status;
    long recordNumber = 0;
    if (!o.Record.empty()) {
        if (int status = ParseRecordNumber(o.Record, recordNumber, err)) return status;
        if (o.File.empty()) {
            err << "vantrell: --record goes with --file\n";
            return kExitUsage;
        }
    }
    if (listItem != 0)
        return ListScenarios(o, listItem, o.File.empty() ? nullptr : &file, recordNumber, scenarios, err);
    if (!o.File.empty()) return RecordScenarios(o, file, recordNumber, scenarios, err);
    ScenarioAccount account;
    account.Title = "default";
    if (int status = BuildAccount(o, nullptr, "", account.Items, err)) return status;
    scenarios.push_back(account);
    return kExitDone;
}

// Works in a fixed order: check the options, resolve all scenarios, run them, and only then open
// the output. A refused option or an unreadable data file therefore ends the command before the
// output file is touched.
int RunCompare(const CompareOptions& o, std::ostream& out, std::ostream& err) {
    if (o.Format != "table" && o.Format != "csv" && o.Format != "json" && !IsChartFormat(o.Format)) {
        err << "vantrell: --format " << o.Format << ": one of table, csv, json, svg, html\n";
        return kExitUsage;
    }
    PaymentSplit split;
    std::string why;
    if (!ParseAllocation(o.Allocation, split, why)) {
        err << "vantrell: " << why << "\n";
        return kExitUsage;
    }
    // Stays 0 without --months, and that 0 selects the plain run and the "first payment" heading
    // below.
    int32_t months = 0;
    if (!o.Months.empty() && !ParseMonths(o.Months, months, why)) {
        err << "vantrell: " << why << "\n";
        return kExitUsage;
    }
    std::vector<ScenarioAccount> scenarios;
    if (int status = ResolveScenarios(o.Account, scenarios, err)) return status;

    CompareLayout layout;
    layout.Months = months > 0;
    std::vector<Scenario> rows;
    for (const ScenarioAccount& s : scenarios) {
        Scenario row;
        if (s.Refused) {
            // A refused scenario is not run, but it still takes a row, in its place among the
            // others.
            row.Title = s.Title;
            row.Status = "refused";
            row.Message = s.Message;
        } else {
            row = months > 0 ? RunWithinScenario(s.Title, s.Items, months, o.Cents, split)
                               : RunScenario(s.Title, s.Items, o.Cents, split);
        }
        // A file's empty records are counted, not listed, unless --all.
        if (s.FromFile && !o.All && row.Status == "no balance") {
            // With a file of ten records, four of them empty, six rows are written and this ends
            // at 4, which the table reports in its last line. Records refused for another reason
            // have the status "refused" and stay listed.
            ++layout.Unlisted;
            continue;
        }
        rows.push_back(row);
    }

    Output output;
    if (int status = OpenOutput(output, o.OutputPath, o.Account.File, out, err)) return status;
    WriteScenarios(rows, o.Format, layout, output);
    // The status is kExitDone even when some scenarios were refused or are never paid off; the
    // rows tell which.
    return CloseOutput(output, true, kExitDone, err);
}

}  // namespace

void AddCompareCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err) {
    // Shared because CLI11 writes into these fields while parsing, after this function has
    // returned; the callback and the action each hold a reference that keeps them alive.
    auto options = std::make_shared<CompareOptions>();
    // Set before AddAccountOptions is given the options, so that commas are taken as separating a
    // list's values from the start.
    options->Account.ListCommas = true;
    CLI::App* cmd = app.add_subcommand("compare", "one row per scenario: every record of a data file, or a list of values");
    cmd->footer(
        "Scenarios: every record of --file NAME, or the account (the default items, or --file NAME --record N)\n"
        "with one item option given a comma list. Each row: title, cycles, last date, total interest,\n"
        "total paid, first payment and status (paid, never paid off, no balance, refused). A value that breaks\n"
        "its own limit is a refused scenario; the others run. Records with no balance are counted under the\n"
        "table, not listed (--all lists them). A comma always separates the list's values here.\n"
        "Example: vantrell compare --purchases 3000 --fixed-payment 100,150,200");
    AddAccountOptions(*cmd, options->Account, true);
    cmd->add_option("--format", options->Format,
                    "table (default), csv, json, or svg / html: a chart with a line per scenario (html: and the table)")
        ->option_text("FORMAT");
    AddCentsFlag(*cmd, options->Cents);
    cmd->add_option("--output", options->OutputPath,
                    "write to FILE (whole or not at all) instead of standard output; - is standard output")
        ->option_text("FILE");
    cmd->add_option("--months", options->Months,
                    "instead of each scenario's own payment, the smallest fixed payment that pays it off within N cycles")
        ->option_text("N");
    cmd->add_flag("--all", options->All, "with --file, list the records with no balance too");
    AddAllocationOption(*cmd, options->Allocation,
                        "a fixed payment between the balances: proportional (default) or highest-apr");
    // Parsing only stores the work in `action`. RunCommands calls it afterwards, once it has
    // refused options that belong to the screen program.
    cmd->callback([&action, &out, &err, options] { action = [&out, &err, options] { return RunCompare(*options, out, err); }; });
}
