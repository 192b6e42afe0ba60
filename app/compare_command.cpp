// vantrell compare: one row per scenario, for every record of a data file
// or for one account with a list of values of one item.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/account_options.h"
#include "app/json_text.h"
#include "app/commands.h"
#include "app/output.h"
#include "app/payoff.h"
#include "app/schedule_formats.h"
#include "core/format.h"
#include "engine/schedule.h"

namespace {

struct CompareOptions {
    AccountOptions Account;
    std::string Format = "table";
    std::string OutputPath;
};

struct Scenario {
    std::string Title;
    std::string Status;  // "paid", "never paid off", "no balance" or "refused"
    int32_t Cycles = 0;
    std::string LastDate;
    double TotalInterest = 0, TotalPaid = 0, FirstPayment = 0;
};

Scenario RunScenario(const std::string& title, const ItemSet& items) {
    Scenario c;
    c.Title = title;
    RunEnd end = RunToEnd(items);
    if (end.Last.Outcome == StepOutcome::Refused) {
        c.Status = end.Last.RefusalCode == kZeroBalances ? "no balance" : "refused";
        return c;
    }
    const EngineState& s = end.State;
    c.Status = end.PaidOut ? "paid" : "never paid off";
    c.Cycles = s.CycleNumber;
    c.LastDate = IsoCycleDate(s.Items.CycleDate.View());
    c.TotalInterest = s.GrandTotInterest;
    c.TotalPaid = s.PaymentsToDate;
    c.FirstPayment = s.StartPaymentPur + s.StartPaymentAdv;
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

void WriteScenarios(const std::vector<Scenario>& rows, const std::string& format, Output& out) {
    if (format == "csv") {
        std::string text = "title,cycles,last_date,total_interest,total_paid,first_payment,status\r\n";
        for (const auto& r : rows)
            text += CsvField(r.Title) + "," + std::to_string(r.Cycles) + "," + CsvField(r.LastDate) + "," +
                    CsvMoney(r.TotalInterest) + "," + CsvMoney(r.TotalPaid) + "," + CsvMoney(r.FirstPayment) + "," +
                    r.Status + "\r\n";
        Emit(out, text);
    } else if (format == "json") {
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
    } else {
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
}

int RunCompare(const CompareOptions& o, std::ostream& out, std::ostream& err) {
    if (o.Format != "table" && o.Format != "csv" && o.Format != "json") {
        err << "vantrell: --format " << o.Format << ": one of table, csv, json\n";
        return kExitUsage;
    }
    int listItem = 0;
    for (int item = 1; item <= 13; ++item) {
        if (!o.Account.IsGiven[item] || o.Account.Given[item].find(',') == std::string::npos) continue;
        if (listItem != 0) {
            err << "vantrell: " << OptionName(listItem) << " and " << OptionName(item)
                << ": only one item takes a list of values\n";
            return kExitUsage;
        }
        listItem = item;
    }
    if (listItem == 0 && o.Account.File.empty() && !o.Account.Record.empty()) {
        err << "vantrell: --record goes with --file\n";
        return kExitUsage;
    }

    AccountRecord records[kRecordCount + 1];
    std::string shown;
    if (!o.Account.File.empty())
        if (int status = ReadRecords(o.Account.File, records, shown, err)) return status;
    long recordNumber = 0;
    if (!o.Account.Record.empty()) {
        char* end = nullptr;
        recordNumber = std::strtol(o.Account.Record.c_str(), &end, 10);
        if (*end != '\0' || recordNumber < 1 || recordNumber > kRecordCount) {
            err << "vantrell: --record " << o.Account.Record << ": a record number is 1 to 10\n";
            return kExitUsage;
        }
        if (o.Account.File.empty()) {
            err << "vantrell: --record goes with --file\n";
            return kExitUsage;
        }
    }
    auto nameOf = [&](int n) {
        return "record " + std::to_string(n) + " (\"" + ShownText(records[n].Title.View()) + "\") of " + shown;
    };

    std::vector<Scenario> rows;
    if (listItem != 0) {
        const AccountRecord* base = nullptr;
        if (!o.Account.File.empty()) {
            if (recordNumber == 0) {
                err << "vantrell: a list of values with --file needs --record N (1-10)\n";
                return kExitUsage;
            }
            base = &records[recordNumber];
        }
        ItemSet items;
        if (int status = BuildAccount(o.Account, base, base ? nameOf(static_cast<int>(recordNumber)) : "", items, err,
                                      listItem))
            return status;
        for (const std::string& text : SplitList(o.Account.Given[listItem])) {
            ItemValue value;
            std::string why;
            ItemSet scenario = items;
            if (!ParseItemValue(listItem, text, value, why)) {
                err << "vantrell: " << why << "\n";
                return kExitUsage;
            }
            StoreItemValue(listItem, value, scenario);
            if (!CheckItemValue(listItem, text, value, scenario, why)) {
                err << "vantrell: " << why << "\n";
                return kExitUsage;
            }
            rows.push_back(RunScenario(OptionName(listItem) + " " + text, scenario));
        }
    } else if (!o.Account.File.empty()) {
        for (int n = 1; n <= kRecordCount; ++n) {
            if (recordNumber != 0 && n != recordNumber) continue;
            ItemSet items;
            std::ostringstream why;
            std::string title = ShownText(records[n].Title.View());
            bool recordRefused = false;
            int status = BuildAccount(o.Account, &records[n], nameOf(n), items, why, 0, &recordRefused);
            if (status != kExitDone && !recordRefused) {
                err << why.str();  // a refused option, not a refused record
                return status;
            }
            if (status != kExitDone) {
                err << why.str();
                Scenario refused;
                refused.Title = title;
                refused.Status = "refused";
                rows.push_back(refused);
                continue;
            }
            rows.push_back(RunScenario(title, items));
        }
    } else {
        ItemSet items;
        if (int status = BuildAccount(o.Account, nullptr, "", items, err)) return status;
        rows.push_back(RunScenario("default", items));
    }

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
    cmd->add_option("--format", options->Format, "table (default), csv or json")->option_text("FORMAT");
    cmd->add_option("--output", options->OutputPath, "write to FILE (whole or not at all) instead of standard output")
        ->option_text("FILE");
    cmd->callback([&action, &out, &err, options] { action = [&out, &err, options] { return RunCompare(*options, out, err); }; });
}
