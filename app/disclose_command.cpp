// vantrell disclose: the minimum payment warning of a card statement for
// one account (a box, JSON or CSV, with the months if asked), or for every
// row of a CSV file with --batch.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <thread>

#include "app/account_options.h"
#include "app/commands.h"
#include "app/disclose_batch.h"
#include "app/disclose_figures.h"
#include "app/output.h"
#include "app/resolve_account.h"
#include "model/format.h"
#include "engine/disclosure.h"
#include "engine/disclosure_text.h"
#include "engine/schedule.h"
#include "platform/command_line_io.h"

namespace {

// CLI11 fills these fields while it parses, and RunDisclose reads them afterwards. Minimum and
// Balances stay as typed until then, so that a bad value is refused with this program's own
// message and exit status.
struct DiscloseOptions {
    AccountOptions Account;
    std::vector<std::string> Balances;
    std::string Minimum = "2,20";
    std::string Format = "text";
    std::string OutputPath;
    bool Schedule = false;
    std::string Batch;
    int Jobs = 0;
    bool JobsGiven = false;  // else one per core
};

// The items that make a disclosure's balances.
const std::vector<int> kBalanceItems = {Item::BalancePur, Item::BalanceAdv, Item::AprPur, Item::AprAdv};

// ---- The account ------------------------------------------------------------

// An item as exact cents or millionths of a percent: the text as given, or
// the record's six-byte real (exact in a long double) rounded half away.
bool ExactItem(const AccountOptions& given, const ItemSet& items, int item, bool rate, int64_t& value,
               std::ostream& err) {
    // Text the user typed is parsed directly and never passes through floating point. Only an item
    // that was not given takes the numeric path below.
    if (given.IsGiven[item]) {
        std::string why;
        const bool ok = rate ? ReadRate(given.Given[item], value, why) : ReadAmount(given.Given[item], value, why);
        if (!ok) err << "vantrell: " << OptionName(item) << ": " << why << "\n";
        return ok;
    }
    // The factor turns a percentage into rate units or an amount into cents: a stored 500.25 times
    // 100 gives 50025. Rounding comes last, after the multiplication, so the fraction of a cent or
    // unit is dropped only once.
    value = std::llroundl(static_cast<long double>(items.Items[item]) * (rate ? kRateUnit : 100));
    return true;
}

// Builds one or two balances from the resolved account. The order of the reads decides which bad
// option is reported first, because the chain of || stops at the first one that fails.
int AccountFromItems(const DiscloseOptions& o, DisclosureInput& in, std::ostream& err) {
    ResolvedAccount account;
    if (int status = ResolveAccount(o.Account, account, err)) return status;
    const ItemSet& items = account.Items;
    DisclosureBalance purchases, advances;
    if (!ExactItem(o.Account, items, Item::BalancePur, false, purchases.Cents, err) ||
        !ExactItem(o.Account, items, Item::AprPur, true, purchases.Apr, err) ||
        !ExactItem(o.Account, items, Item::BalanceAdv, false, advances.Cents, err) ||
        !ExactItem(o.Account, items, Item::AprAdv, true, advances.Apr, err))
        return kExitUsage;
    if (advances.Apr == 0) advances.Apr = purchases.Apr;  // as the item means: the purchases' rate
    // Purchases take the first slot even when they are zero, while advances get a slot only when
    // they hold an amount. With purchases 0 and advances 200 the input has two balances, 0 and
    // 200; with purchases 200 and advances 0 it has one.
    in.Balances[in.Count++] = purchases;
    if (advances.Cents != 0) in.Balances[in.Count++] = advances;
    if (purchases.Cents == 0 && advances.Cents == 0) {
        err << "vantrell: --purchases and --advances are both 0: there is no balance to repay\n";
        return kExitUsage;
    }
    return kExitDone;
}

// Builds the balances from the repeated --balance texts, in the order given. Any other source of
// balances is refused first, so nothing has to be merged and no option is silently ignored.
int AccountFromBalances(const DiscloseOptions& o, DisclosureInput& in, std::ostream& err) {
    for (int item : kBalanceItems)
        if (o.Account.IsGiven[item]) {
            err << "vantrell: --balance and " << OptionName(item) << ": give the balances one way, not both\n";
            return kExitUsage;
        }
    if (!o.Account.File.empty() || !o.Account.Record.empty()) {
        err << "vantrell: --balance and --file: give the balances one way, not both\n";
        return kExitUsage;
    }
    // This has to come before the loop: the loop writes to the fixed array in.Balances and
    // advances Count without a bounds test of its own.
    if (o.Balances.size() > static_cast<size_t>(kDisclosureBalances)) {
        err << "vantrell: --balance is given " << o.Balances.size() << " times: at most five balances\n";
        return kExitUsage;
    }
    for (const std::string& text : o.Balances) {
        std::string why;
        // Count goes up even when the text is refused, leaving a slot that may be half filled.
        // That does no harm as long as the caller drops the input on a nonzero status, as
        // DiscloseOne does.
        if (!ReadBalance(text, in.Balances[in.Count++], why)) {
            err << "vantrell: --balance " << EchoedText(text) << ": " << why << "\n";
            return kExitUsage;
        }
    }
    // The minimum has not been put into the input yet, so only the zero total is acted on here,
    // where the message can name --balance. DiscloseOne checks again for the other refusals once
    // the minimum is set.
    if (CheckDisclosureInput(in) == DisclosureRefusal::ZeroTotal) {
        err << "vantrell: --balance: the balances total 0.00: there is no balance to repay\n";
        return kExitUsage;
    }
    return kExitDone;
}

// ---- The box ----------------------------------------------------------------

// Text wrapped at 78 columns.
std::string Wrapped(const std::string& text) {
    std::string out, line;
    size_t from = 0;
    while (from < text.size()) {
        size_t space = text.find(' ', from);
        std::string word = text.substr(from, space == std::string::npos ? std::string::npos : space - from);
        from = space == std::string::npos ? text.size() : space + 1;
        // The 1 counts the space between the words: a line of 70 characters takes a word of 7 (78
        // in all), but a word of 8 starts a new line. A single word longer than 78 is left whole
        // on its own line.
        if (!line.empty() && line.size() + 1 + word.size() > 78) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line + "\n";
}

// Lays out one line of the box with the columns starting at offsets 0, 27 and 58. Since resize
// also cuts, text for the first column may have at most 27 characters and for the second at most
// 31; longer text loses its end without notice.
std::string Columns(const std::string& a, const std::string& b, const std::string& c) {
    std::string line = a;
    line.resize(27, ' ');
    line += b;
    line.resize(58, ' ');
    line += c;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

// Gives either a warning that the balance is never paid off, with its reason, or the table of
// figures. Every ending except PaidOff returns inside the switch, so the code after it may use the
// payoff time and the totals. A new DisclosureEnd value needs its own case, or it would fall
// through to the table.
std::string BoxText(const Disclosure& d) {
    const std::string never =
        "Minimum Payment Warning: Even if you make no more charges using this card, if you make only the minimum "
        "payment each month we estimate you will never pay off the balance shown on this statement because ";
    switch (d.End) {
        case DisclosureEnd::NegativeAmortization:
            return Wrapped(never + "your payment will be less than the interest charged each month.");
        case DisclosureEnd::NoAmortization:
            return Wrapped(never + "your payment will be no more than the interest charged each month.");
        case DisclosureEnd::Over100Years:
            return Wrapped(never + "paying only the minimum would take more than 100 years.");
        case DisclosureEnd::BalanceCeiling:
            return Wrapped(never + "the balance would grow past $10,000,000,000,000.");
        case DisclosureEnd::PaidOff: break;
    }
    std::string box = Wrapped(
        "Minimum Payment Warning: If you make only the minimum payment each period, you will pay more in interest "
        "and it will take you longer to pay off your balance. For example:");
    box += "\n";
    box += Columns("If you make no additional", "You will pay off the balance", "And you will end up");
    box += Columns("charges using this card", "shown on this statement in", "paying an estimated");
    box += Columns("and each month you pay...", "about...", "total of...");
    box += "\n";
    box += Columns("Only the minimum payment", ShownTimeText(d), DollarsText(d.TotalDollars));
    // The three-year comparison is two lines: payment, time and total, then the savings under the
    // total alone. Shows36 decides on both together, so the savings never appear without the
    // payment they belong to.
    if (d.Shows36) {
        box += "\n";
        box += Columns(DollarsText(d.Payment36Dollars), "3 years", DollarsText(d.Total36Dollars));
        box += Columns("", "", "(Savings = " + DollarsText(d.SavingsDollars) + ")");
    }
    return box;
}

// ---- JSON and CSV ---------------------------------------------------------

double Money(int64_t cents) { return static_cast<double>(cents) / 100.0; }
// Goes through the decimal text instead of dividing, so the JSON number is the double read from
// the same digits that the CSV shows for this rate.
double Rate(int64_t rate) { return std::stod(RateText(rate)); }

nlohmann::ordered_json InputsJson(const DisclosureInput& in) {
    nlohmann::ordered_json balances = nlohmann::ordered_json::array();
    for (int i = 0; i < in.Count; ++i) {
        const DisclosureBalance& b = in.Balances[i];
        nlohmann::ordered_json j;
        j["amount"] = Money(b.Cents);
        j["apr"] = Rate(b.Apr);
        // Both promotional members are written for every balance, as null when there is no
        // promotion, so that a reader finds the same members in each entry.
        j["promo_apr"] = b.Promotional ? nlohmann::ordered_json(Rate(b.PromoApr)) : nullptr;
        j["promo_last_month"] = b.Promotional ? nlohmann::ordered_json(b.PromoLastMonth) : nullptr;
        balances.push_back(j);
    }
    nlohmann::ordered_json minimum;
    minimum["formula"] = MinimumText(in.Minimum);
    minimum["plus_interest"] = in.Minimum.PlusInterest;
    minimum["percent"] = Rate(in.Minimum.Percent);
    minimum["floor"] = Money(in.Minimum.FloorCents);
    nlohmann::ordered_json inputs;
    inputs["balances"] = balances;
    inputs["minimum"] = minimum;
    return inputs;
}

nlohmann::ordered_json ResultJson(const Disclosure& d) {
    const bool paid = d.End == DisclosureEnd::PaidOff;
    // The argument is built before the lambda chooses, so ShownTimeText and Money also run for an
    // account that is never paid off, and their results are then replaced by null. Whatever is
    // passed here must therefore be valid to compute in either case.
    auto ifPaid = [paid](nlohmann::ordered_json v) { return paid ? v : nlohmann::ordered_json(nullptr); };
    nlohmann::ordered_json j;
    j["months"] = ifPaid(d.Months);
    j["time_shown"] = ifPaid(ShownTimeText(d));
    j["total"] = ifPaid(Money(d.TotalCents));
    j["total_dollars"] = ifPaid(d.TotalDollars);
    // The 36-month payment is given for every account, as in the CSV figures, while the total and
    // savings that go with it are null unless the balance is paid off.
    j["payment_36"] = Money(d.Payment36Cents);
    j["payment_36_dollars"] = d.Payment36Dollars;
    j["total_36"] = ifPaid(Money(d.Total36Cents));
    j["total_36_dollars"] = ifPaid(d.Total36Dollars);
    j["savings_dollars"] = ifPaid(d.SavingsDollars);
    j["shows_36"] = d.Shows36;
    j["never_paid_off"] = paid ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(NeverPaidText(d.End));
    return j;
}

// The input columns of a batch row, all five balances, then the minimum.
std::string InputCsvHeader() {
    std::string head = "id";
    for (int n = 1; n <= kDisclosureBalances; ++n) {
        const std::string s = std::to_string(n);
        head += ",balance" + s + ",apr" + s + ",promo_apr" + s + ",promo_last_month" + s;
    }
    return head + ",minimum";
}

// Must give the same number of fields as InputCsvHeader has names: the id, four for each of the
// five possible balances, and the minimum, 22 in all. Unused balances are therefore written as
// empty fields and not skipped.
std::string InputCsvFields(const std::string& id, const DisclosureInput& in) {
    std::string line = CsvField(id);
    for (int i = 0; i < kDisclosureBalances; ++i) {
        if (i >= in.Count) {
            line += ",,,,";
            continue;
        }
        const DisclosureBalance& b = in.Balances[i];
        line += "," + CentsText(b.Cents) + "," + RateText(b.Apr) + ",";
        // Each balance adds exactly four commas. Three are already in the line, so the fourth
        // either separates the promotional rate from its last month or stands alone between two
        // empty fields.
        if (b.Promotional) line += RateText(b.PromoApr) + "," + std::to_string(b.PromoLastMonth);
        else line += ",";
    }
    return line + "," + CsvField(MinimumText(in.Minimum));
}

void WriteSchedule(const std::string& format, const DisclosureInput& in, const std::vector<DisclosureMonth>& months,
                   Output& out) {
    std::string text;
    if (format == "csv") {
        text = "month,payment,interest";
        for (int i = 1; i <= in.Count; ++i) text += ",balance" + std::to_string(i);
        text += "\r\n";
        // The header is still in `text` when the loop starts and goes out together with the first
        // month's row. An empty list of months would thus write nothing, not even the header.
        for (const auto& m : months) {
            text += std::to_string(m.Month) + "," + CentsText(m.Payment) + "," + CentsText(m.Interest);
            for (int i = 0; i < in.Count; ++i) text += "," + CentsText(m.Balances[i]);
            text += "\r\n";
            EmitPending(out);
            Emit(out, text);
            text.clear();
        }
        return;
    }
    // Fits 80 columns with five balances under ten million.
    text = "\n" + PadLeft("Month", 5) + PadLeft("Payment", 11) + PadLeft("Interest", 10);
    for (int i = 1; i <= in.Count; ++i) text += PadLeft("Balance " + std::to_string(i), 10);
    Emit(out, text + "\n");
    for (const auto& m : months) {
        // The space in front of each amount is part of the padded text, so neighbouring columns
        // stay apart even when an amount fills its whole width.
        text = FormatInt(m.Month, 5) + PadLeft(" " + CentsText(m.Payment), 11) + PadLeft(" " + CentsText(m.Interest), 10);
        for (int i = 0; i < in.Count; ++i) text += PadLeft(" " + CentsText(m.Balances[i]), 10);
        Emit(out, text + "\n");
    }
}

// Reads the balances, adds the minimum, checks the whole and computes, and only then opens the
// output. A refused account therefore returns before the output is touched.
int DiscloseOne(const DiscloseOptions& o, const MinimumFormula& minimum, std::ostream& out, std::ostream& err) {
    DisclosureInput in;
    int status = o.Balances.empty() ? AccountFromItems(o, in, err) : AccountFromBalances(o, in, err);
    if (status != kExitDone) return status;
    in.Minimum = minimum;
    if (DisclosureRefusal r = CheckDisclosureInput(in); r != DisclosureRefusal::None) {
        err << "vantrell: " << RefusalText(r) << "\n";  // the readers hold every value to its range first
        return kExitUsage;
    }
    std::vector<DisclosureMonth> months;
    // The months are collected only for --schedule; a null pointer asks for the figures alone.
    const Disclosure d = Disclose(in, o.Schedule ? &months : nullptr);

    Output output;
    if (int opened = OpenOutput(output, o.OutputPath, o.Account.File, out, err)) return opened;
    if (o.Format == "json") {
        nlohmann::ordered_json doc;
        doc["inputs"] = InputsJson(in);
        const nlohmann::ordered_json result = ResultJson(d);
        // The figures are copied to the top level, next to "inputs" and not nested under a name of
        // their own. Both objects are ordered, so the members keep the order in which ResultJson
        // set them.
        for (auto it = result.begin(); it != result.end(); ++it) doc[it.key()] = it.value();
        if (o.Schedule) {
            nlohmann::ordered_json rows = nlohmann::ordered_json::array();
            for (const auto& m : months) {
                nlohmann::ordered_json balances = nlohmann::ordered_json::array();
                for (int i = 0; i < in.Count; ++i) balances.push_back(Money(m.Balances[i]));
                nlohmann::ordered_json row;
                row["month"] = m.Month;
                row["payment"] = Money(m.Payment);
                row["interest"] = Money(m.Interest);
                row["balances"] = balances;
                rows.push_back(row);
            }
            doc["schedule"] = rows;
        }
        Emit(output, doc.dump(1) + "\n");
    } else if (o.Format == "csv" && o.Schedule) {
        // With --schedule the CSV holds the months alone, since the figures have other columns and
        // would need a second header. Text and JSON carry both.
        WriteSchedule(o.Format, in, months, output);
    } else if (o.Format == "csv") {
        // A single account has no id, but its empty field stays so that the row lines up with the
        // header. The comma added here is needed because AppendFigureFields starts without one.
        std::string line = InputCsvFields("", in) + ",";
        AppendFigureFields(line, d);
        Emit(output, InputCsvHeader() + "," + kFigureHeader + "\r\n" + line + "\r\n");
    } else {
        Emit(output, BoxText(d));
        if (o.Schedule) WriteSchedule(o.Format, in, months, output);
    }
    // An account that is never paid off still gets its full output; only the exit status differs.
    return CloseOutput(output, true, d.End == DisclosureEnd::PaidOff ? kExitDone : kExitNeverPaid, err);
}

// ---- The batch ----------------------------------------------------------------

int DiscloseBatch(const DiscloseOptions& o, const MinimumFormula& minimum, std::ostream& out, std::ostream& err) {
    for (int item : kBalanceItems)
        if (o.Account.IsGiven[item]) {
            err << "vantrell: --batch and " << OptionName(item) << ": a batch takes its balances from its rows\n";
            return kExitUsage;
        }
    if (!o.Balances.empty() || !o.Account.File.empty() || !o.Account.Record.empty()) {
        err << "vantrell: --batch and " << (o.Balances.empty() ? "--file" : "--balance")
            << ": a batch takes its balances from its rows\n";
        return kExitUsage;
    }
    // "text" is the default and cannot be told from a typed --format text, so it is let through
    // and gives CSV as well. Only json, or a request for the months, is refused.
    if (o.Schedule || (o.Format != "text" && o.Format != "csv")) {
        err << "vantrell: --batch writes CSV rows; " << (o.Schedule ? "--schedule" : "--format " + EchoedText(o.Format))
            << " is for one account\n";
        return kExitUsage;
    }
    BatchSettings settings;
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the floor of 1.
    // JobsGiven keeps a typed --jobs 0 from passing as the default: it stays 0 and fails the range
    // check below.
    settings.Jobs = o.JobsGiven ? o.Jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    if (settings.Jobs < 1 || settings.Jobs > 1024) {
        err << "vantrell: --jobs " << o.Jobs << ": 1 to 1024\n";
        return kExitUsage;
    }
    settings.Minimum = minimum;
    // The bar is drawn only on a terminal, so a log that captures standard error does not fill up
    // with it.
    settings.Progress = plat::StandardErrorIsTerminal();

    const std::string inputName = o.Batch == "-" ? "standard input" : EchoedText(o.Batch, std::string::npos);
    plat::InputFile input;
    if (!plat::InputOpen(input, o.Batch)) {
        err << "vantrell: " << inputName << ": " << input.reason << "\n";
        return kExitFailure;
    }
    settings.InputSize = input.size;
    Output output;
    // The batch file itself may be the output: it is read to its end before
    // the output replaces it.
    if (int status = OpenOutput(output, o.OutputPath, std::string(), out, err)) {
        // From InputOpen on, each way out has to close the input itself, as nothing here does so
        // automatically.
        plat::InputClose(input);
        return status;
    }
    BatchCounts counts;
    // The lambda holds `input` by reference, so the input must stay open until the batch returns.
    // A failed read leaves its reason in `input`, which is where the message below takes it from.
    const BatchEnd end = RunDisclosureBatch(
        settings, [&input](char* into, size_t most) { return plat::InputRead(input, into, most); }, output, err,
        counts);
    // The input is closed before any CloseOutput below, because the output may be about to replace
    // that very file.
    plat::InputClose(input);
    switch (end) {
        // No message here: the batch has already written the header's refusal to `err`.
        case BatchEnd::BadHeader: return CloseOutput(output, false, kExitUsage, err);
        case BatchEnd::ReadFailed:
            // The reason is read after InputClose, so closing must leave that text as it is.
            err << "vantrell: " << inputName << ": " << input.reason << "\n";
            return CloseOutput(output, false, kExitFailure, err);
        // A failed write leaves by the same path as a finished batch, so only the status from
        // CloseOutput can tell them apart.
        case BatchEnd::WriteFailed:
        case BatchEnd::Done: break;
    }
    const int status = CloseOutput(output, true, kExitDone, err);
    // The summary appears only once the output is closed with success, and on standard error, so
    // that it never mixes with CSV rows on standard output.
    if (status == kExitDone) err << BatchSummaryLine(counts) << "\n";
    return status;
}

// Checks what both modes share, the format and the minimum, before choosing one. In a batch the
// minimum serves as the fallback for rows without their own. An empty --batch value counts as no
// batch.
int RunDisclose(const DiscloseOptions& o, std::ostream& out, std::ostream& err) {
    if (o.Format != "text" && o.Format != "json" && o.Format != "csv") {
        err << "vantrell: --format " << EchoedText(o.Format) << ": one of text, json, csv\n";
        return kExitUsage;
    }
    MinimumFormula minimum;
    std::string why;
    if (!ReadMinimum(o.Minimum, minimum, why)) {
        err << "vantrell: --minimum " << EchoedText(o.Minimum) << ": " << why << "\n";
        return kExitUsage;
    }
    if (!o.Batch.empty()) return DiscloseBatch(o, minimum, out, err);
    if (o.JobsGiven) {
        err << "vantrell: --jobs goes with --batch\n";
        return kExitUsage;
    }
    return DiscloseOne(o, minimum, out, err);
}

}  // namespace

// Declares the options and arranges for the command to run later: parsing only stores an action,
// and the caller decides when to call it. `action`, `out` and `err` are captured by reference and
// must outlive the parse, and the two streams the action as well.
void AddDiscloseCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err) {
    // CLI11 keeps references to these fields and writes to them during the parse, after this
    // function has returned. The shared pointer held by the callback, and then by the action,
    // keeps them alive until the command has run.
    auto options = std::make_shared<DiscloseOptions>();
    CLI::App* cmd = app.add_subcommand(
        "disclose", "a card statement's minimum payment warning, for one account or a CSV file of many");
    cmd->footer(
        "The balances: --purchases and --advances with their APRs (the program's defaults, or record N of\n"
        "--file NAME), or up to five --balance AMOUNT@APR[,PROMO_APR@L], where the promotional APR applies\n"
        "in months 1 to L-1. Exit status: 0 paid off, 1 a file could not be read or written, 2 a usage\n"
        "error or a refused value, 3 never paid off. With --batch FILE (- for standard input), one CSV row\n"
        "per account in input order (the columns are in the man page), exit status 0 whatever the rows\n"
        "hold, and on standard error: N rows: P paid off, V never paid off, R refused.\n"
        "Example: vantrell disclose --balance 500@17,0@6 --balance 250@17 --balance 250@21 --minimum 2,20");
    AddAccountOptions(*cmd, options->Account, true, kBalanceItems);
    // A vector option would otherwise take every plain argument that follows it. With extra
    // arguments off, each --balance takes one value and has to be repeated for the next.
    cmd->add_option("--balance", options->Balances,
                    "a balance and its APR, with a promotional APR and its last month L; repeat for up to five")
        ->option_text("AMOUNT@APR[,PROMO_APR@L]")
        ->allow_extra_args(false);
    cmd->add_option("--minimum", options->Minimum,
                    "the minimum payment: the greater of PCT % of the balance and FLOOR, or with interest+ the "
                    "month's interest plus PCT %, at least FLOOR (default 2,20)")
        ->option_text("[interest+]PCT,FLOOR");
    cmd->add_option("--format", options->Format, "text (the box, the default), json or csv")->option_text("FORMAT");
    cmd->add_flag("--schedule", options->Schedule, "add the months of paying only the minimum");
    cmd->add_option("--output", options->OutputPath, "write to FILE (whole or not at all) instead of standard output")
        ->option_text("FILE");
    cmd->add_option("--batch", options->Batch, "disclose every row of the CSV FILE (- for standard input)")
        ->option_text("FILE");
    CLI::Option* jobs =
        cmd->add_option("--jobs", options->Jobs, "with --batch: threads that disclose rows (default: one per core)")
            ->option_text("N");
    cmd->callback([&action, &out, &err, options, jobs] {
        // Whether --jobs was typed is copied into the options here, so the stored action needs
        // only the options and not the CLI11 object.
        options->JobsGiven = jobs->count() > 0;
        action = [&out, &err, options] { return RunDisclose(*options, out, err); };
    });
}
