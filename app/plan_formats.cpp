/*
 * Turns a plan's months and result into CSV, JSON, a text table or a chart, sent through an
 * Output. A PlanWriter from MakePlanWriter is driven in a set order: Begin once, Month for each
 * month of the run, End once with the result and the comparisons. The text forms emit each month
 * as it arrives, so a long plan is not held in memory as text; the chart forms collect a trace and
 * write it in End. With a summary only, the text forms skip the months.
 */
#include "app/plan_formats.h"

#include <nlohmann/json.hpp>

#include "app/account_options.h"
#include "app/chart_formats.h"
#include "app/output.h"
#include "app/schedule_formats.h"
#include "model/format.h"
#include "engine/plan_chart.h"
#include "engine/schedule.h"

using nlohmann::ordered_json;

namespace {

// Shared by the headings and the rows so that the columns line up. A longer name is not cut, so it
// pushes the rest of its own row to the right.
constexpr int kNameWidth = 10;

// Left-aligned in `width` characters (UTF-8 code points), never cut.
std::string PadRight(const std::string& text, int width) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "Café" is five bytes
    // but four characters, so a width of 10 adds six spaces.
    int points = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++points;
    return text + std::string(points < width ? static_cast<size_t>(width - points) : 0, ' ');
}

std::string Money(double v, int width) { return FormatReal(v, width, 2); }

// Reads the date from the run's present state, not from the month's record, so it has to be called
// from Month, before the run moves on.
std::string CardDate(const PlanRun& run, int c) { return IsoCycleDate(run.Card[c].State.Items.CycleDate.View()); }

// The month's date: that of its first card, as YYYY-MM.
std::string MonthDate(const PlanRun& run, const PlanMonth& m) {
    for (int c = 0; c < run.CardCount; ++c)
        if (m.Cards[c].Taken) return IsoCycleMonth(run.Card[c].State.Items.CycleDate.View());
    return "";
}

std::string ShortOfText(const PlanMonth& m) {
    return "over budget: the minimums (" + Amount(m.Minimums) + ") are above the month's money (" + Amount(m.Money) +
           ")";
}

// One card's items under the keys a cards file uses: the option names with _ for -, so
// percent-payment becomes percent_payment. The goals are skipped because a plan has none, and item
// 13 because ResolvePlan reads the plan's single beginning date with it, which InputsJson gives as
// "begin".
ordered_json CardInputs(const PlanCard& card) {
    ordered_json j;
    j["position"] = card.Position;
    j["name"] = card.Name;
    for (const auto& o : ItemOptions()) {
        if (o.Item == Item::TargetGoal || o.Item == Item::AbsoluteInterest || o.Item == 13) continue;
        std::string key = o.Name;
        for (char& ch : key)
            if (ch == '-') ch = '_';
        // Up to kItemCount the item's number is an index into Items; the option beyond that has
        // its value in DueDay and must not be used as an index.
        if (o.Item <= kItemCount)
            j[key] = card.Items.Items[o.Item];
        else {
            // As schedule's inputs: the due day a number, or null with averaging.
            const bool averaging = card.Items.DueDay == AveragingDay;
            j[key] = averaging ? ordered_json(nullptr) : ordered_json(card.Items.DueDay);
            j["averaging"] = averaging;
        }
    }
    return j;
}

// ordered_json keeps the keys in the order they are set, so moving these lines changes the output.
ordered_json InputsJson(const PlanInputs& in) {
    ordered_json j;
    j["begin"] = in.Begin;
    j["strategy"] = in.Strategy;
    j["allocation"] = in.Allocation;
    j["budget"] = JsonMoney(in.Settings->Budget);
    j["statement_rounding"] = in.Settings->Cents;
    auto changes = [](const std::vector<PlanMoneyChange>& list) {
        ordered_json a = ordered_json::array();
        for (const auto& c : list) a.push_back({{"month", c.Month}, {"amount", JsonMoney(c.Amount)}});
        return a;
    };
    j["raises"] = changes(in.Settings->Raises);
    j["extras"] = changes(in.Settings->Extras);
    j["cards"] = ordered_json::array();
    for (const auto& card : *in.Cards) j["cards"].push_back(CardInputs(card));
    j["goals_left_out"] = in.GoalsDropped;
    return j;
}

// Serves both the plan itself, through SummaryJson, and each compared strategy in End, so the two
// share their keys. r.Order holds indexes into `cards`, not card positions. A plan never paid off
// has a null date but keeps its months and totals.
ordered_json ResultJson(const std::string& strategy, const PlanResult& r, const std::vector<PlanCard>& cards) {
    ordered_json j;
    j["strategy"] = strategy;
    j["paid_off"] = r.PaidOff;
    j["months"] = r.Months;
    j["debt_free_date"] = r.PaidOff ? ordered_json(IsoCycleDate(r.DebtFreeDate)) : ordered_json(nullptr);
    j["total_interest"] = JsonMoney(r.Interest);
    j["total_paid"] = JsonMoney(r.Paid);
    ordered_json order = ordered_json::array();
    for (int c : r.Order) order.push_back(cards[c].Name);
    j["order"] = order;
    return j;
}

ordered_json SummaryJson(const PlanInputs& in, const PlanResult& r) {
    ordered_json j = ResultJson(in.Strategy, r, *in.Cards);
    j["cards"] = ordered_json::array();
    for (size_t c = 0; c < in.Cards->size(); ++c) {
        ordered_json card;
        card["name"] = (*in.Cards)[c].Name;
        // A payoff month of 0 means the card was not paid off; month and date are then both null.
        // The result's arrays run parallel to the cards.
        card["payoff_month"] = r.PayoffMonth[c] > 0 ? ordered_json(r.PayoffMonth[c]) : ordered_json(nullptr);
        card["payoff_date"] =
            r.PayoffMonth[c] > 0 ? ordered_json(IsoCycleDate(r.PayoffDate[c])) : ordered_json(nullptr);
        card["interest"] = JsonMoney(r.CardInterest[c]);
        j["cards"].push_back(card);
    }
    return j;
}

// The seven fields must stay in the order of the summary heading that Begin writes. The card names
// are joined with ";" so that the order stays a single field, as in Visa;Store.
std::string CsvResultLine(const std::string& strategy, const PlanResult& r, const std::vector<PlanCard>& cards) {
    std::string order;
    for (int c : r.Order) order += (order.empty() ? "" : ";") + cards[c].Name;
    return CsvField(strategy) + "," + (r.PaidOff ? "true" : "false") + "," + std::to_string(r.Months) + "," +
           (r.PaidOff ? IsoCycleDate(r.DebtFreeDate) : "") + "," + CsvMoney(r.Interest) + "," + CsvMoney(r.Paid) +
           "," + CsvField(order) + "\r\n";
}

// The three parts are the entries, the cards and the comparisons. A card row takes 10 + 9 + 2 + 10
// + 14 = 45 characters, as wide as its heading, so a change to one width needs the same change in
// the heading text.
std::string TableSummary(const PlanInputs& in, const PlanResult& r, const std::vector<PlanComparison>& others) {
    const auto& cards = *in.Cards;
    std::string t;
    for (const auto& [label, value] : PlanSummaryEntries(in, r)) t += PadRight(label + ":", 18) + value + "\n";
    t += "\n" + PadRight("Card", kNameWidth) + "    Month  Paid off        Interest\n";
    for (size_t c = 0; c < cards.size(); ++c) {
        t += PadRight(cards[c].Name, kNameWidth);
        if (r.PayoffMonth[c] > 0)
            t += FormatInt(r.PayoffMonth[c], 9) + "  " + PadRight(IsoCycleDate(r.PayoffDate[c]), 10);
        else
            t += "        -  " + PadRight("not paid", 10);
        t += Money(r.CardInterest[c], 14) + "\n";
    }
    if (others.empty()) return t;
    t += "\nCompared with    Months  Debt-free      Interest   Total paid      Plan saves\n";
    for (const auto& o : others) {
        t += PadRight(PlanComparisonName(o.Strategy), 14);
        if (!o.Result.PaidOff) {
            t += "  never paid off\n";
            continue;
        }
        t += FormatInt(o.Result.Months, 8) + "  " + PadRight(IsoCycleDate(o.Result.DebtFreeDate), 10) +
             Money(o.Result.Interest, 12) + Money(o.Result.Paid, 13);
        // Positive when the plan costs less: 1200.00 of interest for the other strategy against
        // 900.00 for the plan shows 300.00, and a cheaper strategy shows a negative figure. Blank
        // when the plan itself is never paid off, as its interest then has no end to compare.
        t += r.PaidOff ? Money(o.Result.Interest - r.Interest, 16) : std::string();
        t += "\n";
    }
    return t;
}

}  // namespace

// Gives label and value apart, with no padding or colon, so the layout is left to the caller;
// TableSummary adds both.
std::vector<std::pair<std::string, std::string>> PlanSummaryEntries(const PlanInputs& in, const PlanResult& r) {
    std::vector<std::pair<std::string, std::string>> e;
    e.push_back({"Strategy", in.Strategy + " (" + in.Allocation + ")"});
    if (r.PaidOff)
        e.push_back({"Debt-free", IsoCycleDate(r.DebtFreeDate) + ", after " + std::to_string(r.Months) +
                                      (r.Months == 1 ? " month" : " months")});
    else
        e.push_back({"Paid off", "never (month " + std::to_string(r.Months) + " did not lower the balances by 1.00)"});
    e.push_back({"Total interest", Amount(r.Interest)});
    e.push_back({"Total paid", Amount(r.Paid)});
    // With order= or best the order steered the payments and is labelled as such; with the other
    // strategies it is shown as the turn in which cards were paid off.
    const bool used = in.Settings->Strategy == PlanStrategy::Order || in.Settings->Strategy == PlanStrategy::Best;
    if (!r.Order.empty()) e.push_back({used ? "Order" : "Paid off in turn", OrderNames(r.Order, *in.Cards)});
    if (!in.GoalsDropped.empty()) {
        std::string names;
        for (const auto& n : in.GoalsDropped) names += (names.empty() ? "" : ", ") + n;
        e.push_back({"Left out", "the interest goals of " + names + " (a plan has none)"});
    }
    if (in.Settings->Cents) e.push_back({"Rounding", "to the cent, as a statement"});
    return e;
}

// For display only: CSV and JSON keep the plain name "minimum", so programs reading them see the
// --strategy value.
std::string PlanComparisonName(const std::string& strategy) {
    return strategy == "minimum" ? "minimums only" : strategy;
}

std::string OrderNames(const std::vector<int>& order, const std::vector<PlanCard>& cards) {
    std::string text;
    for (int c : order) text += (text.empty() ? "" : ", ") + cards[c].Name;
    return text;
}

// Any name not listed falls to the table; ResolvePlan has refused unknown formats by then.
// `inputs` and `out` are kept as pointers and must outlive the writer.
PlanWriter MakePlanWriter(const std::string& format, bool summaryOnly, const PlanInputs& inputs, Output& out) {
    PlanWriter w;
    w.Form = format == "csv"    ? PlanWriter::Kind::Csv
             : format == "json" ? PlanWriter::Kind::Json
             : format == "svg"  ? PlanWriter::Kind::Svg
             : format == "html" ? PlanWriter::Kind::Html
                                : PlanWriter::Kind::Table;
    w.SummaryOnly = summaryOnly;
    w.Inputs = &inputs;
    w.Out = &out;
    return w;
}

void PlanWriter::Begin() {
    switch (Form) {
        case Kind::Csv:
            Emit(*Out, SummaryOnly ? "strategy,paid_off,months,debt_free_date,total_interest,total_paid,order\r\n"
                                   : "month,date,card,minimum,extra,payment,interest,charges,balance,month_paid,"
                                     "month_balance,over_budget\r\n");
            break;
        case Kind::Json:
            // Leaves the object open, and the months array too unless only the summary is wanted.
            // The output is valid JSON only once End has closed both.
            Emit(*Out, "{\"inputs\":" + InputsJson(*Inputs).dump() + (SummaryOnly ? "" : ",\"months\":["));
            break;
        case Kind::Svg:
        case Kind::Html: {
            std::vector<std::string> names;
            for (const auto& card : *Inputs->Cards) names.push_back(card.Name);
            StartPlanTrace(Chart, *Inputs->Cards, names);
            break;
        }
        case Kind::Table:
            if (SummaryOnly) break;
            Emit(*Out, "Month Date       " + PadRight("Card", kNameWidth) +
                           " Minimum    Extra  Payment Interest Charges   Balance\n");
            break;
    }
}

// The chart forms come first and return, since their months are collected for End. For the others
// a summary needs no months at all.
void PlanWriter::Month(const PlanRun& run, const PlanMonth& m) {
    if (Form == Kind::Svg || Form == Kind::Html) {
        NotePlanMonth(Chart, run, m);
        return;
    }
    if (SummaryOnly) return;
    const auto& cards = *Inputs->Cards;
    switch (Form) {
        case Kind::Csv:
            // One row for each card that took part in the month. The last three fields are the
            // month's own and repeat on each of its rows, so adding up month_paid over rows counts
            // it more than once.
            for (int c = 0; c < run.CardCount; ++c) {
                const PlanCardMonth& k = m.Cards[c];
                if (!k.Taken) continue;
                Emit(*Out, std::to_string(m.Number) + "," + CardDate(run, c) + "," + CsvField(cards[c].Name) + "," +
                               CsvMoney(k.Minimum) + "," + CsvMoney(k.Extra) + "," + CsvMoney(k.Payment) + "," +
                               CsvMoney(k.Interest) + "," + CsvMoney(k.Charges) + "," + CsvMoney(k.Balance) + "," +
                               CsvMoney(m.Paid) + "," + CsvMoney(m.Balance) + "," +
                               (m.OverBudget ? "true" : "false") + "\r\n");
            }
            break;
        case Kind::Json: {
            ordered_json j;
            j["month"] = m.Number;
            j["date"] = MonthDate(run, m);
            j["money"] = JsonMoney(m.Money);
            j["minimums"] = JsonMoney(m.Minimums);
            j["paid"] = JsonMoney(m.Paid);
            j["interest"] = JsonMoney(m.Interest);
            j["charges"] = JsonMoney(m.Charges);
            j["balance"] = JsonMoney(m.Balance);
            j["over_budget"] = m.OverBudget;
            j["cards"] = ordered_json::array();
            for (int c = 0; c < run.CardCount; ++c) {
                const PlanCardMonth& k = m.Cards[c];
                if (!k.Taken) continue;
                j["cards"].push_back({{"card", cards[c].Name},
                                      {"date", CardDate(run, c)},
                                      {"minimum", JsonMoney(k.Minimum)},
                                      {"extra", JsonMoney(k.Extra)},
                                      {"payment", JsonMoney(k.Payment)},
                                      {"interest", JsonMoney(k.Interest)},
                                      {"charges", JsonMoney(k.Charges)},
                                      {"balance", JsonMoney(k.Balance)},
                                      {"paid_off", k.PaidOff}});
            }
            // The comma goes before every month but the first, because the writer does not know
            // which month is the last.
            Emit(*Out, (FirstMonth ? "\n" : ",\n") + j.dump());
            break;
        }
        case Kind::Table: {
            std::string lines;
            for (int c = 0; c < run.CardCount; ++c) {
                const PlanCardMonth& k = m.Cards[c];
                if (!k.Taken) continue;
                lines += FormatInt(m.Number, 5) + " " + PadRight(CardDate(run, c), 10) + " " +
                         PadRight(cards[c].Name, kNameWidth) + Money(k.Minimum, 8) + Money(k.Extra, 9) +
                         Money(k.Payment, 9) + Money(k.Interest, 9) + Money(k.Charges, 8) + Money(k.Balance, 10) +
                         "\n";
            }
            // The total's extra is what was paid above the minimums: 600.00 paid with minimums of
            // 150.00 shows 450.00.
            lines += "      " + PadRight(MonthDate(run, m), 10) + " " + PadRight("total", kNameWidth) +
                     Money(m.Minimums, 8) + Money(m.Paid - m.Minimums, 9) + Money(m.Paid, 9) + Money(m.Interest, 9) +
                     Money(m.Charges, 8) + Money(m.Balance, 10) + "\n";
            if (m.OverBudget) lines += "      " + ShortOfText(m) + "\n";
            Emit(*Out, lines);
            break;
        }
        case Kind::Svg:
        case Kind::Html: break;
    }
    FirstMonth = false;
}

void PlanWriter::End(const PlanResult& r, const std::vector<PlanComparison>& others) {
    const auto& cards = *Inputs->Cards;
    switch (Form) {
        case Kind::Csv:
            // With the months written, the CSV ends there: result lines have other columns and
            // would not fit under the same heading.
            if (!SummaryOnly) break;
            Emit(*Out, CsvResultLine(Inputs->Strategy, r, cards));
            for (const auto& o : others) Emit(*Out, CsvResultLine(o.Strategy, o.Result, cards));
            break;
        case Kind::Json: {
            ordered_json compared = ordered_json::array();
            for (const auto& o : others) {
                ordered_json j = ResultJson(o.Strategy, o.Result, cards);
                // Null unless both plans are paid off, since the interest of a run that was cut
                // short is no full cost.
                j["interest_saved"] =
                    o.Result.PaidOff && r.PaidOff ? ordered_json(JsonMoney(o.Result.Interest - r.Interest)) : ordered_json(nullptr);
                compared.push_back(j);
            }
            // Closes what Begin opened. After months the text goes on with "]" and then the
            // summary; without them the comma follows the inputs directly.
            Emit(*Out, std::string(SummaryOnly ? "" : "\n]") + ",\"summary\":" + SummaryJson(*Inputs, r).dump() +
                           ",\"compared\":" + compared.dump() + "}\n");
            break;
        }
        case Kind::Table:
            Emit(*Out, (SummaryOnly ? "" : "\n") + TableSummary(*Inputs, r, others));
            break;
        case Kind::Svg:
        case Kind::Html:
            WritePlanChart(Form == Kind::Svg ? "svg" : "html", Chart, r, *Inputs, others, *Out);
            break;
    }
}
