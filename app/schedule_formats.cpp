/*
 * Writes a schedule as a table, CSV, JSON or the printed report, one cycle at a time, so that no
 * list of rows is held. MakeScheduleWriter fixes the form and the columns from the items; then
 * Begin must be called once, Row after each computed cycle and End once, because the JSON document
 * is opened by the first and closed by the last. The CSV summary is built from the JSON one, which
 * keeps their fields alike. PaymentWithinText stands apart and returns its whole answer as one
 * string.
 */
#include "app/schedule_formats.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "app/account_options.h"
#include "app/commands.h"
#include "app/json_error.h"
#include "app/json_text.h"
#include "app/output.h"
#include "engine/schedule.h"
#include "model/format.h"
#include "platform/cp437.h"

using nlohmann::ordered_json;

// Goes through the CSV text and back, so that a JSON figure is the number the CSV shows and not
// the engine's unrounded double.
double JsonMoney(double value) { return std::strtod(CsvMoney(value).c_str(), nullptr); }

// Fills the blanks of a padded date with zeros: " 3/ 1/2027" becomes "03/01/2027". Text of another
// shape is returned as ShownText gave it.
std::string DateAsTyped(std::string_view stored) {
    std::string out = ShownText(stored);
    // Only a date in the item's MM/DD/YYYY places; "< NoDate >" stays.
    if (out.size() == 10 && out[2] == '/' && out[5] == '/')
        for (char& c : out)
            if (c == ' ') c = '0';
    return out;
}

namespace {

constexpr int kMoneyWidth = 12;
// The 80-column table: a space and nine characters a figure (the field
// grows for a figure of a million or more, keeping its space).
constexpr int kNarrowMoneyWidth = 9;

std::string Cell(double v) { return FormatReal(v, kMoneyWidth, 2); }

// An option's name as a JSON key: "fixed-payment" gives "fixed_payment".
std::string SnakeCase(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c == '-') c = '_';
    return key;
}

// An empty text becomes null, so a reader can tell a missing title from a real one.
ordered_json TextOrNull(const std::string& text) { return text.empty() ? ordered_json(nullptr) : ordered_json(text); }

}  // namespace

// The keys come out in the order of ItemOptions, since ordered_json keeps insertion order. An
// option added to that list appears here by itself if it is a numbered item; any other kind except
// the due day would fall into the last branch and be written as the begin date.
ordered_json InputsJson(const ItemSet& items, const std::string& title) {
    ordered_json in;
    in["title"] = TextOrNull(title);
    in["record"] = TextOrNull(ShownText(items.RecordTitle.View()));
    for (const auto& o : ItemOptions()) {
        if (o.Item <= kItemCount) {
            in[SnakeCase(o.Name)] = items.Items[o.Item];
        } else if (o.Item == Item::DueDay) {
            // AveragingDay is a marker held in the due day's place, not a day, so it is written as
            // a null due_day with averaging true.
            const bool averaging = items.DueDay == AveragingDay;
            in["due_day"] = averaging ? ordered_json(nullptr) : ordered_json(items.DueDay);
            in["averaging"] = averaging;
        } else {
            in["begin"] = IsoCycleDate(DateAsTyped(items.BeginDate.View()));
        }
    }
    return in;
}

namespace {

ordered_json RowJson(const ScheduleRow& r) {
    ordered_json j;
    j["cycle"] = r.Cycle;
    j["date"] = r.Date;
    // A count of zero or less means there is no day count to show, and is written as null rather
    // than as a number.
    j["days"] = r.Days > 0 ? ordered_json(r.Days) : ordered_json(nullptr);
    j["start_purchases"] = JsonMoney(r.StartPur);
    j["start_advances"] = JsonMoney(r.StartAdv);
    j["interest_purchases"] = JsonMoney(r.InterestPur);
    j["interest_advances"] = JsonMoney(r.InterestAdv);
    j["insurance"] = JsonMoney(r.Insurance);
    j["recurrent_charge"] = JsonMoney(r.Recurrent);
    j["payment_purchases"] = JsonMoney(r.PaymentPur);
    j["payment_advances"] = JsonMoney(r.PaymentAdv);
    j["new_balance"] = JsonMoney(r.NewBalance);
    j["interest_to_date"] = JsonMoney(r.InterestToDate);
    j["payments_to_date"] = JsonMoney(r.PaymentsToDate);
    j["start_balance"] = JsonMoney(r.StartBalance);
    j["interest"] = JsonMoney(r.Interest);
    j["payment"] = JsonMoney(r.Payment);
    return j;
}

// The goal is a percentage of the balance at the start of the run: a goal of 25 on a beginning
// balance of 2000 gives 500. The excess is added only when the engine has flagged the goal as
// exceeded.
std::string GoalText(const EngineState& s) {
    std::string text = FormatReal(s.Items.TargetGoal, 1, 2) + "% of the beginning balance = " +
                       Amount(s.Items.TargetGoal / 100 * s.BeginBalance);
    if (s.TargetExceeded) text += ", exceeded by " + Amount(s.GoalExcess);
    return text;
}

// Also the source of the CSV summary's columns, so a key added, renamed or moved here changes that
// form too. The goal and ceiling keys are present only when the account sets them, so the set of
// columns varies between accounts.
ordered_json SummaryJson(const EngineState& s, bool neverPaid) {
    const ScheduleSummary m = MakeScheduleSummary(s);
    ordered_json j;
    j["cycles"] = m.Cycles;
    j["last_date"] = m.LastDate;
    j["total_interest"] = JsonMoney(m.TotalInterest);
    j["total_paid"] = JsonMoney(m.TotalPaid);
    j["insurance_to_date"] = JsonMoney(m.InsuranceToDate);
    j["recurrent_to_date"] = JsonMoney(m.RecurrentToDate);
    j["interest_method"] = InterestMethodText(m.MonthlyRates);
    j["statement_rounding"] = s.StatementRounding;
    if (m.TargetGoal > 0) {
        j["target_goal_percent"] = m.TargetGoal;
        j["target_interest"] = JsonMoney(m.TargetGoal / 100 * s.BeginBalance);
        j["target_exceeded"] = s.TargetExceeded;
    }
    if (m.AbsoluteInterest > 0) j["interest_ceiling"] = JsonMoney(m.AbsoluteInterest);
    // Needs both: the state must say paid out, and the caller must not have seen the run fail.
    j["paid_off"] = m.PaidOut && !neverPaid;
    return j;
}

}  // namespace

namespace {

// The print title as the Print Task keeps it: code page 437, at most 30
// characters, with no control byte to reach a terminal.
String30 PrintTitle(const std::string& utf8) {
    std::string cp = plat::Utf8ToCp437(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
    // Cleaned after the conversion, when one byte is one character. The cast matters where char is
    // signed: without it the accented letters and other bytes from 128 up would be negative, pass
    // the "below 32" test and be blanked.
    for (char& c : cp)
        if (static_cast<uint8_t>(c) < 32 || static_cast<uint8_t>(c) == 127) c = ' ';
    return String30(cp);
}

}  // namespace

// Covers the forms the writer itself produces. The chart formats are left out, so callers test for
// them separately.
bool KnownScheduleFormat(const std::string& format) {
    for (const char* f : {"table", "csv", "json", "terse", "verbose"})
        if (format == f) return true;
    return false;
}

bool IsPrintedFormat(const std::string& format) { return format == "terse" || format == "verbose"; }

// The writer borrows `items` and `out`, which must stay alive and in place until End. The column
// flags are settled here once, so the header and every row agree.
ScheduleWriter MakeScheduleWriter(const std::string& format, bool summaryOnly, const ItemSet& items,
                                  const std::string& title, Output& out, bool wide) {
    ScheduleWriter w;
    w.Wide = wide;
    if (IsPrintedFormat(format)) {
        w.PrintTitle = PrintTitle(title);
        w.Today = TodayText();
        w.TerseReport = format == "terse";
    }
    // Whatever is not csv, json or table becomes Printed, the chart names included; the schedule
    // command makes a writer for those too but does not call it.
    w.Form = format == "csv"    ? ScheduleWriter::Kind::Csv
             : format == "json" ? ScheduleWriter::Kind::Json
             : format == "table" ? ScheduleWriter::Kind::Table
                                 : ScheduleWriter::Kind::Printed;
    w.SummaryOnly = summaryOnly;
    w.Items = &items;
    w.Title = title;
    w.Out = &out;
    const double* it = items.Items;
    // With an averaging account there is no due day, so the wide table drops its Days column.
    w.Days = items.DueDay != AveragingDay;
    // Insurance and recurrent charges are added to the purchase balance.
    w.Purchases = it[Item::BalancePur] > 0 || it[Item::InsurancePer100] > 0 || it[Item::RecurrentCharge] > 0;
    w.Advances = it[Item::BalanceAdv] > 0;
    w.Insurance = it[Item::InsurancePer100] > 0;
    w.Recurrent = it[Item::RecurrentCharge] > 0;
    return w;
}

// For JSON this leaves the object open, and the rows array too unless only the summary is wanted;
// Row and End complete it. The printed report writes nothing here.
void ScheduleWriter::Begin() {
    switch (Form) {
        case Kind::Csv:
            if (!SummaryOnly) Emit(*Out, ScheduleCsvHeader());
            break;
        case Kind::Json:
            Emit(*Out, "{\"inputs\":" + JsonText(InputsJson(*Items, Title)) + (SummaryOnly ? "" : ",\"rows\":["));
            break;
        case Kind::Table: {
            if (SummaryOnly) break;
            if (!Wide) {
                // The widths add up to 6 + 11 + 6 x 10 = 77 characters, which keeps the line
                // within 80 columns.
                std::string head = PadLeft("Cycle", 6) + PadLeft("Date", 11);
                for (const char* label : {"Start bal", "Interest", "Payment", "New bal", "Tot int", "Tot paid"})
                    head += PadLeft(label, kNarrowMoneyWidth + 1);
                Emit(*Out, head + "\n");
                break;
            }
            // The order and the conditions of these columns must match those in Row, or headings
            // and figures part ways. The last column is one wider because Row puts a space before
            // its 12-character figure.
            std::string head = PadLeft("Cycle", 7) + PadLeft("Date", 12);
            if (Days) head += PadLeft("Days", 5);
            if (Purchases) head += PadLeft("Start pur", kMoneyWidth);
            if (Advances) head += PadLeft("Start adv", kMoneyWidth);
            if (Purchases) head += PadLeft("Int pur", kMoneyWidth);
            if (Advances) head += PadLeft("Int adv", kMoneyWidth);
            if (Insurance) head += PadLeft("Insurance", kMoneyWidth);
            if (Recurrent) head += PadLeft("Recurrent", kMoneyWidth);
            if (Purchases) head += PadLeft("Paid pur", kMoneyWidth);
            if (Advances) head += PadLeft("Paid adv", kMoneyWidth);
            head += PadLeft("New balance", kMoneyWidth) + PadLeft("Int to date", kMoneyWidth) +
                    PadLeft("Paid to date", kMoneyWidth + 1);
            Emit(*Out, head + "\n");
            break;
        }
        case Kind::Printed: break;
    }
}

void ScheduleWriter::Row(const EngineState& s, bool failing) {
    // Handled before the SummaryOnly test, so that setting has no effect on the printed report. A
    // failing cycle writes the abort text in place of its entry; the other forms ignore `failing`
    // and write the cycle as an ordinary row.
    if (Form == Kind::Printed) {
        if (failing) {
            Emit(*Out, kReportAbortText);
            return;
        }
        const ReportSettings report{PrintTitle.View(), Today, TerseReport, Items};
        // Entry is emptied and reused for each cycle, while Pages is a member so that it carries
        // over from one entry to the next.
        Entry.clear();
        AppendReportEntry(s, Pages, report, Entry);
        Emit(*Out, Entry);
        return;
    }
    if (SummaryOnly) return;
    const ScheduleRow r = MakeScheduleRow(s);
    switch (Form) {
        case Kind::Csv:
            // The line is appended straight to the output's buffer, so EmitPending follows instead
            // of Emit.
            AppendScheduleCsvLine(Out->Buffer, r);
            EmitPending(*Out);
            break;
        case Kind::Json:
            // The comma is written before each row but the first, because when a row is written
            // nobody knows yet whether another will come. That leaves no trailing comma for End to
            // remove.
            Emit(*Out, (FirstRow ? "\n" : ",\n") + JsonText(RowJson(r)));
            break;
        case Kind::Table: {
            if (!Wide) {
                // The cycle's totals as the engine summed them.
                std::string line = FormatInt(r.Cycle, 6) + " " + PadLeft(r.Date, 10);
                for (double v : {r.StartBalance, r.Interest, r.Payment, r.NewBalance, r.InterestToDate,
                                 r.PaymentsToDate})
                    line += " " + FormatReal(v, kNarrowMoneyWidth, 2);
                Emit(*Out, line + "\n");
                break;
            }
            std::string line = FormatInt(r.Cycle, 7) + PadLeft(r.Date, 12);
            if (Days) line += FormatInt(r.Days, 5);
            if (Purchases) line += Cell(r.StartPur);
            if (Advances) line += Cell(r.StartAdv);
            if (Purchases) line += Cell(r.InterestPur);
            if (Advances) line += Cell(r.InterestAdv);
            if (Insurance) line += Cell(r.Insurance);
            if (Recurrent) line += Cell(r.Recurrent);
            if (Purchases) line += Cell(r.PaymentPur);
            if (Advances) line += Cell(r.PaymentAdv);
            line += Cell(r.NewBalance) + Cell(r.InterestToDate) + " " + Cell(r.PaymentsToDate);
            Emit(*Out, line + "\n");
            break;
        }
        case Kind::Printed: break;
    }
    FirstRow = false;
}

// Closes what Begin opened and adds the summary. For a run that never paid off in JSON,
// NeverPaidMessage must already be set.
void ScheduleWriter::End(const EngineState& s, bool neverPaid) {
    const ScheduleSummary m = MakeScheduleSummary(s);
    switch (Form) {
        case Kind::Csv:
            // After rows nothing more is written, so the CSV stays one table with one header. Only
            // in summary mode does it hold two lines, the names and their values.
            if (!SummaryOnly) break;
            {
                const ordered_json j = SummaryJson(s, neverPaid);
                std::string head, line;
                for (auto it = j.begin(); it != j.end(); ++it) {
                    head += (head.empty() ? "" : ",") + it.key();
                    // Strings are taken raw, since their JSON text would carry quotes; CsvField
                    // then deals with what CSV needs. Floating-point values, the goal percentage
                    // among them, go through CsvMoney, while counts and true or false keep their
                    // JSON text.
                    std::string v = it->is_string() ? it->get<std::string>()
                                    : it->is_number_float() ? CsvMoney(it->get<double>())
                                                            : JsonText(*it);
                    line += (line.empty() ? "" : ",") + CsvField(v);
                }
                Emit(*Out, head + "\r\n" + line + "\r\n");
            }
            break;
        case Kind::Json:
            // With rows the whole document reads {"inputs":...,"rows":[...],"summary":{...}}; in
            // summary mode the rows key is absent, not empty. A never-paid run adds an error
            // object beside the summary, so the rows and figures reached are still there.
            Emit(*Out, std::string(SummaryOnly ? "" : "\n]") + ",\"summary\":" + JsonText(SummaryJson(s, neverPaid)) +
                           (neverPaid ? ",\"error\":" + JsonText(JsonError(kExitNeverPaid, NeverPaidMessage)) : "") +
                           "}\n");
            break;
        case Kind::Table: {
            // A blank line parts the summary from the rows, and is not needed when there are none.
            std::string t = SummaryOnly ? "" : "\n";
            auto add = [&t](const char* label, const std::string& value) {
                t += label;
                t += value + "\n";
            };
            add("Cycles:             ", std::to_string(m.Cycles));
            add("Last cycle:         ", m.LastDate);
            add("Total interest:     ", Amount(m.TotalInterest));
            add("Total paid:         ", Amount(m.TotalPaid));
            // The line appears when something was charged or when the item is set, so an account
            // with insurance shows its total even if that is 0. The recurrent charge below follows
            // the same rule.
            if (m.InsuranceToDate > 0 || (*Items).Items[Item::InsurancePer100] > 0)
                add("Insurance to date:  ", Amount(m.InsuranceToDate));
            if (m.RecurrentToDate > 0 || (*Items).Items[Item::RecurrentCharge] > 0)
                add("Recurrent to date:  ", Amount(m.RecurrentToDate));
            add("Interest:           ", std::string(InterestMethodText(m.MonthlyRates)));
            if (m.TargetGoal > 0) add("Interest goal:      ", GoalText(s));
            if (m.AbsoluteInterest > 0) add("Interest ceiling:   ", Amount(m.AbsoluteInterest));
            add("Paid off:           ", neverPaid ? "never" : "yes");
            Emit(*Out, t);
            break;
        }
        case Kind::Printed: break;
    }
}

// Formats a search that has succeeded: the figures come from the final state of the run made with
// the found payment. Any format other than json and csv gets the labelled lines.
std::string PaymentWithinText(const std::string& format, const ItemSet& items, const std::string& title,
                              int32_t months, const PaymentWithin& found) {
    const EngineState& s = found.Run.State;
    const std::string lastDate = IsoCycleDate(s.Items.CycleDate.View());
    if (format == "json") {
        ordered_json j;
        // These are the account's items as resolved, so a fixed_payment inside them is the
        // account's own; the payment found is the separate key beside them.
        j["inputs"] = InputsJson(items, title);
        j["months"] = months;
        j["fixed_payment"] = JsonMoney(found.Payment);
        j["cycles"] = s.CycleNumber;
        j["last_date"] = lastDate;
        j["total_interest"] = JsonMoney(s.GrandTotInterest);
        j["total_paid"] = JsonMoney(s.PaymentsToDate);
        return JsonText(j) + "\n";
    }
    if (format == "csv")
        return "months,fixed_payment,cycles,last_date,total_interest,total_paid\r\n" + std::to_string(months) + "," +
               CsvMoney(found.Payment) + "," + std::to_string(s.CycleNumber) + "," + CsvField(lastDate) + "," +
               CsvMoney(s.GrandTotInterest) + "," + CsvMoney(s.PaymentsToDate) + "\r\n";
    return "Within:             " + std::to_string(months) + (months == 1 ? " cycle" : " cycles") +
           "\nFixed payment:      " + Amount(found.Payment) + "\nCycles:             " + std::to_string(s.CycleNumber) +
           "\nLast cycle:         " + lastDate + "\nTotal interest:     " + Amount(s.GrandTotInterest) +
           "\nTotal paid:         " + Amount(s.PaymentsToDate) + "\n";
}
