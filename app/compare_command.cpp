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
#include "app/json_text.h"
#include "app/output.h"
#include "app/resolve_account.h"
#include "app/schedule_formats.h"
#include "engine/payoff.h"
#include "engine/schedule.h"
#include "model/format.h"

namespace {

struct CompareOptions {
    AccountOptions Account;
    std::string Format = "table";
    std::string OutputPath;
    std::string Allocation;
    bool Cents = false;
};

Scenario RunScenario(const std::string& title, const ItemSet& items, bool cents, PaymentSplit split) {
    Scenario c;
    c.Title = title;
    RunEnd end = RunToEnd(items, cents, split);
    if (end.Outcome == RunOutcome::Refused) {
        c.Status = end.RefusalCode == kZeroBalances ? "no balance" : "refused";
        return c;
    }
    const EngineState& s = end.State;
    c.Ran = true;
    c.Items = items;
    c.Cents = cents;
    c.Split = split;
    c.Status = end.PaidOut ? "paid" : "never paid off";
    c.Cycles = s.CycleNumber;
    c.LastDate = IsoCycleDate(s.Items.CycleDate.View());
    c.TotalInterest = s.GrandTotInterest;
    c.TotalPaid = s.PaymentsToDate;
    c.FirstPayment = s.StartPaymentPur + s.StartPaymentAdv;
    return c;
}

Scenario RefusedScenario(const std::string& title) {
    Scenario c;
    c.Title = title;
    c.Status = "refused";
    return c;
}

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

void WriteCsv(const std::vector<Scenario>& rows, Output& out) {
    std::string text = "title,cycles,last_date,total_interest,total_paid,first_payment,status\r\n";
    for (const auto& r : rows)
        text += CsvField(r.Title) + "," + std::to_string(r.Cycles) + "," + CsvField(r.LastDate) + "," +
                CsvMoney(r.TotalInterest) + "," + CsvMoney(r.TotalPaid) + "," + CsvMoney(r.FirstPayment) + "," +
                r.Status + "\r\n";
    Emit(out, text);
}

void WriteJson(const std::vector<Scenario>& rows, Output& out) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& r : rows) {
        nlohmann::ordered_json j;
        j["title"] = r.Title;
        j["cycles"] = r.Cycles;
        j["last_date"] = r.LastDate;
        j["total_interest"] = JsonMoney(r.TotalInterest);
        j["total_paid"] = JsonMoney(r.TotalPaid);
        j["first_payment"] = JsonMoney(r.FirstPayment);
        j["status"] = r.Status;
        list.push_back(j);
    }
    Emit(out, JsonText(nlohmann::ordered_json{{"scenarios", list}}, 1) + "\n");
}

void WriteTable(const std::vector<Scenario>& rows, Output& out) {
    size_t width = 5;
    for (const auto& r : rows) width = std::max(width, r.Title.size());
    auto pad = [](const std::string& t, size_t w) { return t + std::string(w > t.size() ? w - t.size() : 0, ' '); };
    std::string text = pad("Title", width) + PadLeft("Cycles", 9) + PadLeft("Last date", 12) +
                       PadLeft("Interest", 13) + PadLeft("Paid", 13) + PadLeft("First pmt", 11) + "  Status\n";
    for (const auto& r : rows)
        text += pad(r.Title, width) + FormatInt(r.Cycles, 9) + PadLeft(r.LastDate, 12) +
                FormatReal(r.TotalInterest, 13, 2) + FormatReal(r.TotalPaid, 13, 2) +
                FormatReal(r.FirstPayment, 11, 2) + "  " + r.Status + "\n";
    Emit(out, text);
}

void WriteScenarios(const std::vector<Scenario>& rows, const std::string& format, Output& out) {
    if (IsChartFormat(format))
        WriteCompareChart(format, rows, out);
    else if (format == "csv")
        WriteCsv(rows, out);
    else if (format == "json")
        WriteJson(rows, out);
    else
        WriteTable(rows, out);
}

// ---- The scenarios the options name, resolved before any is run ----

// A scenario to run: its title and items, or a record the editor refuses.
struct ScenarioAccount {
    std::string Title;
    ItemSet Items;
    bool Refused = false;
};

// The one item given a comma list of values (0 for none).
int FindListItem(const AccountOptions& o, int& listItem, std::ostream& err) {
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

// The account (the default items, or the record) with each value of the list.
int ListScenarios(const AccountOptions& o, int listItem, const RecordFile* file, long recordNumber,
                  std::vector<ScenarioAccount>& scenarios, std::ostream& err) {
    const AccountRecord* base = nullptr;
    std::string baseName;
    if (file) {
        if (recordNumber == 0) {
            err << "vantrell: a list of values with --file needs --record N (1-10)\n";
            return kExitUsage;
        }
        base = &file->Records[recordNumber];
        baseName = RecordName(*file, static_cast<int>(recordNumber));
    }
    ItemSet items;
    if (int status = BuildAccount(o, base, baseName, items, err, listItem)) return status;
    for (const std::string& text : SplitList(o.Given[listItem])) {
        ItemValue value;
        std::string why;
        ScenarioAccount scenario{OptionName(listItem) + " " + text, items};
        if (!ParseItemValue(listItem, text, value, why)) {
            err << "vantrell: " << why << "\n";
            return kExitUsage;
        }
        StoreItemValue(listItem, value, scenario.Items);
        if (!CheckItemValue(listItem, text, value, scenario.Items, why)) {
            err << "vantrell: " << why << "\n";
            return kExitUsage;
        }
        scenarios.push_back(scenario);
    }
    return kExitDone;
}

// Every record of the file (or record N alone) with the options given; a
// record the editor would refuse is a refused scenario, a refused option
// ends the command.
int RecordScenarios(const AccountOptions& o, const RecordFile& file, long recordNumber,
                    std::vector<ScenarioAccount>& scenarios, std::ostream& err) {
    for (int n = 1; n <= kRecordCount; ++n) {
        if (recordNumber != 0 && n != recordNumber) continue;
        ScenarioAccount scenario;
        scenario.Title = ShownText(file.Records[n].Title.View());
        std::ostringstream why;
        bool recordRefused = false;
        int status = BuildAccount(o, &file.Records[n], RecordName(file, n), scenario.Items, why, 0, &recordRefused);
        err << why.str();
        if (status != kExitDone && !recordRefused) return status;
        scenario.Refused = status != kExitDone;
        scenarios.push_back(scenario);
    }
    return kExitDone;
}

int ResolveScenarios(const AccountOptions& o, std::vector<ScenarioAccount>& scenarios, std::ostream& err) {
    int listItem = 0;
    if (int status = FindListItem(o, listItem, err)) return status;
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
    std::vector<ScenarioAccount> scenarios;
    if (int status = ResolveScenarios(o.Account, scenarios, err)) return status;

    std::vector<Scenario> rows;
    for (const ScenarioAccount& s : scenarios)
        rows.push_back(s.Refused ? RefusedScenario(s.Title) : RunScenario(s.Title, s.Items, o.Cents, split));

    Output output;
    if (int status = OpenOutput(output, o.OutputPath, o.Account.File, out, err)) return status;
    WriteScenarios(rows, o.Format, output);
    return CloseOutput(output, true, kExitDone, err);
}

}  // namespace

void AddCompareCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err) {
    auto options = std::make_shared<CompareOptions>();
    CLI::App* cmd = app.add_subcommand("compare", "one row per scenario: every record of a data file, or a list of values");
    cmd->footer(
        "Scenarios: every record of --file NAME, or the account (the default items, or --file NAME --record N)\n"
        "with one item option given a comma list. Each row: title, cycles, last date, total interest,\n"
        "total paid, first payment and status (paid, never paid off, no balance, refused).\n"
        "Example: vantrell compare --purchases 3000 --fixed-payment 100,150,200");
    AddAccountOptions(*cmd, options->Account, true);
    cmd->add_option("--format", options->Format,
                    "table (default), csv, json, or svg / html: a chart with a line per scenario (html: and the table)")
        ->option_text("FORMAT");
    AddCentsFlag(*cmd, options->Cents);
    cmd->add_option("--output", options->OutputPath, "write to FILE (whole or not at all) instead of standard output")
        ->option_text("FILE");
    AddAllocationOption(*cmd, options->Allocation,
                        "a fixed payment between the balances: proportional (default) or highest-apr");
    cmd->callback([&action, &out, &err, options] { action = [&out, &err, options] { return RunCompare(*options, out, err); }; });
}
