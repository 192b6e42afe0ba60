#include "app/chart_formats.h"

#include <algorithm>

#include "app/account_options.h"
#include "app/output.h"
#include "app/schedule_formats.h"
#include "engine/chart.h"
#include "engine/chart_html.h"
#include "engine/chart_svg.h"
#include "engine/schedule.h"

namespace {

std::string PageTitle(const std::string& given, const ItemSet& items, const char* what) {
    if (!given.empty()) return given;
    if (!items.RecordTitle.Empty()) return std::string(what) + ": " + ShownText(items.RecordTitle.View());
    return what;
}

// The account's items, as the options name them.
std::vector<std::pair<std::string, std::string>> AccountEntries(const ItemSet& items) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& o : ItemOptions()) {
        std::string value;
        if (o.Item <= kItemCount)
            value = SvgNumber(items.Items[o.Item], -1);
        else if (o.Item == 12)
            value = items.DueDay == AveragingDay ? "A (averaging)" : std::to_string(items.DueDay);
        else
            value = DateAsTyped(items.BeginDate.View());
        entries.push_back({o.Name, XmlText(value)});
    }
    return entries;
}

// A run of `items`, with statement rounding when `cents` and the payment
// split by `split`, each cycle to `onCycle`.
template <typename OnCycle>
RunOutcome RunLike(const ItemSet& items, bool cents, PaymentSplit split, OnCycle&& onCycle) {
    AccountRun run;
    StartAccountRun(run, items);
    run.Split = split;
    run.State.StatementRounding = cents;
    while (NextCycle(run)) onCycle(static_cast<const EngineState&>(run.State));
    return run.Outcome;
}

void WriteSchedulePage(const ItemSet& items, PaymentSplit split, const std::string& title, const ChartInput& chart,
                       const EngineState& last, bool failed, Output& out) {
    const ScheduleSummary m = MakeScheduleSummary(last);
    Emit(out, HtmlPageStart(title));
    std::vector<std::pair<std::string, std::string>> summary = {
        {"Cycles", std::to_string(m.Cycles)},
        {failed ? "Failing cycle" : "Last cycle", XmlText(m.LastDate)},
        {"Total interest", CsvMoney(m.TotalInterest)},
        {"Total paid", CsvMoney(m.TotalPaid)},
        {"Insurance to date", CsvMoney(m.InsuranceToDate)},
        {"Recurrent to date", CsvMoney(m.RecurrentToDate)},
        {"Interest", std::string(InterestMethodText(m.MonthlyRates))}};
    if (last.StatementRounding) summary.push_back({"Rounding", "to the cent, as a statement"});
    summary.push_back({"Paid off", failed ? "never" : "yes"});
    Emit(out, "<h2>Summary</h2>\n" + HtmlSummary(summary));
    Emit(out, "<figure class=\"chart\">\n" + ChartSvg(chart, title, true) + "</figure>\n");
    Emit(out, "<h2>Account</h2>\n" + HtmlSummary(AccountEntries(items)));
    Emit(out, HtmlTableStart({"Cycle", "Date", "Start balance", "Interest", "Insurance + charges", "Payment",
                              "New balance", "Interest to date", "Paid to date"},
                             2, "Schedule"));
    // The rows once more from the engine, written as they come.
    std::vector<std::string> cells(9);
    RunLike(items, last.StatementRounding, split, [&](const EngineState& t) {
        const ScheduleRow r = MakeScheduleRow(t);
        cells[0] = std::to_string(r.Cycle);
        cells[1] = XmlText(r.Date);
        cells[2] = CsvMoney(r.StartPur + r.StartAdv);
        cells[3] = CsvMoney(r.InterestPur + r.InterestAdv);
        cells[4] = CsvMoney(r.Insurance + r.Recurrent);
        cells[5] = CsvMoney(r.PaymentPur + r.PaymentAdv);
        cells[6] = CsvMoney(r.NewBalance);
        cells[7] = CsvMoney(r.InterestToDate);
        cells[8] = CsvMoney(r.PaymentsToDate);
        AppendHtmlRow(out.Buffer, cells, 2);
        EmitPending(out);
    });
    Emit(out, HtmlTableEnd() + HtmlPageEnd());
}

}  // namespace

void WriteScheduleChart(const std::string& format, AccountRun& run, const std::string& title, Output& out) {
    const ItemSet& items = run.Items;
    ChartTrace trace;
    StartAccountTrace(trace, items);
    do NoteAccountCycle(trace, run.State);
    while (NextCycle(run));
    const EngineState& last = run.State;
    const bool failed = run.Outcome == RunOutcome::AccountError;
    const ChartInput chart = AccountChart(trace, last, failed);
    const std::string name = PageTitle(title, items, "Vantrell schedule");
    if (format == "svg")
        Emit(out, ChartSvg(chart, name));
    else
        WriteSchedulePage(items, run.Split, name, chart, last, failed, out);
}

void WriteCompareChart(const std::string& format, const std::vector<Scenario>& scenarios, Output& out) {
    ChartInput chart;
    const ItemSet* first = nullptr;  // every run dated as this one's, or the axis counts cycles
    bool sameDates = true;
    int32_t longest = -1;
    for (const auto& c : scenarios) {
        if (!c.Ran) continue;
        ChartTrace trace;
        StartAccountTrace(trace, c.Items);
        EngineState last;
        const RunOutcome end = RunLike(c.Items, c.Cents, c.Split, [&](const EngineState& t) {
            NoteAccountCycle(trace, t);
            last = t;
        });
        ChartInput one = AccountChart(trace, last, end == RunOutcome::AccountError);
        one.Lines[0].Name = c.Title;
        chart.Lines.push_back(std::move(one.Lines[0]));
        chart.Marks.insert(chart.Marks.end(), one.Marks.begin(), one.Marks.end());
        if (!first) first = &c.Items;
        if (first->BeginDate.View() != c.Items.BeginDate.View() || first->DueDay != c.Items.DueDay) sameDates = false;
        if (one.LastCycle > longest) {
            longest = one.LastCycle;
            chart.Dates = std::move(one.Dates);
        }
        chart.LastCycle = std::max(chart.LastCycle, one.LastCycle);
    }
    // Runs from different dates share the axis by their cycle numbers.
    if (!sameDates) chart.Dates.clear();
    const std::string title = "Vantrell compare";
    if (format == "svg") {
        Emit(out, ChartSvg(chart, title));
        return;
    }
    Emit(out, HtmlPageStart(title));
    Emit(out, "<h2>Summary</h2>\n" + HtmlSummary({{"Scenarios", std::to_string(scenarios.size())},
                                                   {"Charted", std::to_string(chart.Lines.size())}}));
    Emit(out, "<figure class=\"chart\">\n" + ChartSvg(chart, title, true) + "</figure>\n");
    std::string table = HtmlTableStart(
        {"Title", "Cycles", "Last date", "Total interest", "Total paid", "First payment", "Status"}, 1, "Scenarios");
    for (const auto& c : scenarios) {
        AppendHtmlRow(table,
                      {XmlText(c.Title), std::to_string(c.Cycles), XmlText(c.LastDate), CsvMoney(c.TotalInterest),
                       CsvMoney(c.TotalPaid), CsvMoney(c.FirstPayment), XmlText(c.Status)},
                      1);
    }
    Emit(out, table + HtmlTableEnd() + HtmlPageEnd());
}
