/*
 * Turns account, comparison and plan runs into a standalone SVG or an HTML report page, written
 * through Output. Each writer first builds a ChartInput from traced cycles or months and hands it
 * to ChartSvg; for svg that is all the output there is. The schedule and plan pages then run the
 * engine a second time to fill their long tables, so the rows need not be kept in memory. That
 * second run has to start from the same items and settings as the first, or the table would
 * disagree with the chart and summary above it.
 */
#include "app/chart_formats.h"

#include <algorithm>

#include "app/account_options.h"
#include "app/output.h"
#include "app/plan_formats.h"
#include "app/schedule_formats.h"
#include "engine/chart.h"
#include "engine/chart_html.h"
#include "engine/chart_svg.h"
#include "engine/plan_chart.h"
#include "engine/schedule.h"

namespace {

// Takes the first title there is: the one given, then `what` with the record's title after it,
// then `what` alone. A record titled Blue card with no title given yields "Vantrell schedule: Blue
// card".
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
        // Item numbers up to kItemCount index the numeric items; 12 is the due day, and whatever
        // else ItemOptions lists is shown as the begin date. A new option that is neither a number
        // nor a date needs a branch of its own here.
        if (o.Item <= kItemCount)
            value = SvgNumber(items.Items[o.Item], -1);
        else if (o.Item == 12)
            value = items.DueDay == AveragingDay ? "A (averaging)" : std::to_string(items.DueDay);
        else
            value = IsoCycleDate(DateAsTyped(items.BeginDate.View()));
        entries.push_back({o.Name, XmlText(value)});
    }
    return entries;
}

// A run of `items`, with statement rounding when `cents` and the payment
// split by `split`, each cycle to `onCycle`.
template <typename OnCycle>
RunOutcome RunLike(const ItemSet& items, bool cents, PaymentSplit split, OnCycle&& onCycle) {
    AccountRun run;
    // The split and the rounding are set after the start but before the first NextCycle, so the
    // first cycle is already computed under them. `onCycle` sees a state only when NextCycle
    // returns true; how the run ended comes back as the outcome.
    StartAccountRun(run, items);
    run.Split = split;
    run.State.StatementRounding = cents;
    while (NextCycle(run)) onCycle(static_cast<const EngineState&>(run.State));
    return run.Outcome;
}

// Writes the page from top to bottom: summary, chart, account items, then the table of cycles.
// `last` is the state the first run ended in and supplies the summary; `failed` changes its
// wording, so an account that ends in an error reads "Failing cycle" and "never" instead of "Last
// cycle" and "yes".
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
    // Rounding comes from `last` and the split from the caller, which makes this run repeat the
    // one behind the chart. The nine cells are reused for each row and all overwritten, in the
    // order of the nine headings; purchases and advances are added together to fit one column.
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
    // `run` arrives with its first cycle already computed, so that state is noted before NextCycle
    // is called. A plain while loop would lose the first cycle from the chart.
    do NoteAccountCycle(trace, run.State);
    while (NextCycle(run));
    // A reference to the run's own state, read once the loop is over, so it shows the cycle the
    // account ended on.
    const EngineState& last = run.State;
    const bool failed = run.Outcome == RunOutcome::AccountError;
    const ChartInput chart = AccountChart(trace, last, failed);
    const std::string name = PageTitle(title, items, "Vantrell schedule");
    if (format == "svg")
        Emit(out, ChartSvg(chart, name));
    else
        WriteSchedulePage(items, run.Split, name, chart, last, failed, out);
}

// Runs each scenario again from the items, rounding and split kept in it, and gathers the lines
// into one chart. Scenarios that did not run have no line but still get a row in the html table.
void WriteCompareChart(const std::string& format, const std::vector<Scenario>& scenarios, Output& out) {
    ChartInput chart;
    const ItemSet* first = nullptr;  // every run dated as this one's, or the axis counts cycles
    bool sameDates = true;
    // Starts below zero so that the first scenario that ran supplies the dates, whatever its
    // length.
    int32_t longest = -1;
    for (const auto& c : scenarios) {
        if (!c.Ran) continue;
        ChartTrace trace;
        StartAccountTrace(trace, c.Items);
        // A copy of the latest state, because the run itself lives inside RunLike and is gone when
        // that returns.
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
        // Begin date and due day are compared with those of the first scenario that ran; one
        // difference anywhere is enough to give up dates on the axis.
        if (first->BeginDate.View() != c.Items.BeginDate.View() || first->DueDay != c.Items.DueDay) sameDates = false;
        // The axis takes its dates from the longest run so that they reach the end of every line.
        // With runs of 40, 62 and 35 cycles, the second one's dates replace the first's and the
        // third changes nothing; on a tie the earlier run's dates stay.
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
    // The first figure counts the rows handed in, the second the lines drawn. Three scenarios of
    // which one was refused show 3 and 2.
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

namespace {

// Works on its own copy, so the caller's entries stay unescaped. AccountEntries escapes its values
// itself and must not be passed through here, or they would be escaped twice.
std::vector<std::pair<std::string, std::string>> Escaped(std::vector<std::pair<std::string, std::string>> entries) {
    for (auto& [label, value] : entries) {
        label = XmlText(label);
        value = XmlText(value);
    }
    return entries;
}

// Each card's payoff and interest, and the other strategies beside the plan.
std::string PlanCardsAndComparisons(const PlanInputs& in, const PlanResult& r,
                                    const std::vector<PlanComparison>& comparisons) {
    const auto& cards = *in.Cards;
    std::string t = HtmlTableStart({"Card", "Paid off", "Month", "Interest"}, 2, "Cards");
    for (size_t c = 0; c < cards.size(); ++c) {
        // A payoff month of 0 marks a card the plan does not pay off; its payoff date is then not
        // read.
        const bool paid = r.PayoffMonth[c] > 0;
        AppendHtmlRow(t,
                      {XmlText(cards[c].Name), paid ? XmlText(IsoCycleDate(r.PayoffDate[c])) : "not paid",
                       paid ? std::to_string(r.PayoffMonth[c]) : "-", CsvMoney(r.CardInterest[c])},
                      2);
    }
    t += HtmlTableEnd();
    if (comparisons.empty()) return t;
    t += HtmlTableStart({"Compared with", "Debt-free", "Months", "Interest", "Total paid", "Plan saves"}, 2,
                        "Compared with");
    for (const auto& o : comparisons) {
        const PlanResult& k = o.Result;
        // A strategy that does not pay off shows dashes for its figures. The saving also needs the
        // plan itself to pay off: interest of 1250 against the plan's 900 gives 350, and a
        // negative figure means the plan costs more interest.
        AppendHtmlRow(t,
                      {XmlText(PlanComparisonName(o.Strategy)), k.PaidOff ? XmlText(IsoCycleDate(k.DebtFreeDate))
                                                                          : "never paid off",
                       k.PaidOff ? std::to_string(k.Months) : "-", k.PaidOff ? CsvMoney(k.Interest) : "-",
                       k.PaidOff ? CsvMoney(k.Paid) : "-",
                       k.PaidOff && r.PaidOff ? CsvMoney(k.Interest - r.Interest) : "-"},
                      2);
    }
    return t + HtmlTableEnd();
}

}  // namespace

// `trace` and `result` come from a plan run the caller has already made; only the html form runs
// the plan again, for its months.
void WritePlanChart(const std::string& format, const ChartTrace& trace, const PlanResult& result,
                    const PlanInputs& in, const std::vector<PlanComparison>& comparisons, Output& out) {
    const ChartInput chart = PlanChart(trace, result);
    const std::string title = "Vantrell plan";
    if (format == "svg") {
        Emit(out, ChartSvg(chart, title));
        return;
    }
    auto summary = PlanSummaryEntries(in, result);
    // Budget and begin date go in as second and third entries, so PlanSummaryEntries has to return
    // at least one entry. They are added before Escaped is called, which escapes them with the
    // rest.
    summary.insert(summary.begin() + 1,
                   {"Budget", in.Settings->Strategy == PlanStrategy::Minimum ? "not used" : CsvMoney(in.Settings->Budget)});
    summary.insert(summary.begin() + 2, {"Begins", in.Begin});
    Emit(out, HtmlPageStart(title));
    Emit(out, "<h2>Summary</h2>\n" + HtmlSummary(Escaped(std::move(summary))) +
                  PlanCardsAndComparisons(in, result, comparisons));
    Emit(out, "<figure class=\"chart\">\n" + ChartSvg(chart, title, true) + "</figure>\n");
    Emit(out, HtmlTableStart({"Month", "Date", "Card", "Minimum", "Extra", "Payment", "Interest", "Charges", "Balance"},
                             3, "Months"));
    // The months once more from the plan, written as they come: a row per
    // card that ran, then the month's total.
    const auto& cards = *in.Cards;
    std::vector<std::string> cells(9);
    PlanRun run;
    // Runs the plan again with the same cards and settings. Each card's date is read from the
    // run's state during the callback, while that state still stands at the month being written.
    RunPlan(run, cards, *in.Settings, [&](const PlanRun& r, const PlanMonth& m) {
        for (int c = 0; c < r.CardCount; ++c) {
            const PlanCardMonth& k = m.Cards[c];
            // A card that took no part in this month gets no row.
            if (!k.Taken) continue;
            cells[0] = std::to_string(m.Number);
            cells[1] = XmlText(IsoCycleDate(r.Card[c].State.Items.CycleDate.View()));
            cells[2] = XmlText(cards[static_cast<size_t>(c)].Name);
            cells[3] = CsvMoney(k.Minimum);
            cells[4] = CsvMoney(k.Extra);
            cells[5] = CsvMoney(k.Payment);
            cells[6] = CsvMoney(k.Interest);
            cells[7] = CsvMoney(k.Charges);
            cells[8] = CsvMoney(k.Balance);
            AppendHtmlRow(out.Buffer, cells, 3);
        }
        // The extra is what was paid above the minimums: 500 paid with minimums of 320 gives 180.
        // These six totals follow the last six headings and land in cells 3 to 8; cells 0 to 2 are
        // set separately, since they still hold the last card's text.
        const std::vector<double> total = {m.Minimums, m.Paid - m.Minimums, m.Paid, m.Interest, m.Charges, m.Balance};
        cells[0] = std::to_string(m.Number);
        cells[1] = "";
        cells[2] = m.OverBudget ? "<strong>total, over budget</strong>" : "<strong>total</strong>";
        for (size_t i = 0; i < total.size(); ++i) cells[3 + i] = "<strong>" + CsvMoney(total[i]) + "</strong>";
        AppendHtmlRow(out.Buffer, cells, 3);
        EmitPending(out);
    });
    Emit(out, HtmlTableEnd() + HtmlPageEnd());
}
