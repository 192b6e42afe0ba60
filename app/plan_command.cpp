// vantrell plan: several cards paid from one monthly budget, month by month,
// as a table, CSV or JSON, with what other strategies would cost.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "app/account_options.h"
#include "app/cards_file.h"
#include "app/commands.h"
#include "app/output.h"
#include "app/plan_formats.h"
#include "model/item_limits.h"
#include "model/pasted_input.h"
#include "engine/plan.h"
#include "platform/platform.h"

namespace {

// The options as typed, text still unchecked; ResolvePlan turns them into PlanSettings and
// PlanInputs. An empty string means the option was not given, which is how a missing --budget is
// told from a budget of 0.
struct PlanOptions {
    std::string File, CardsFile, Begin, Budget, Strategy = "avalanche", Allocation = "proportional";
    std::string Format = "table", OutputPath;
    std::vector<std::string> Raises, Extras;
    bool SummaryOnly = false;
    bool Cents = false;
};

constexpr double kMostBudget = kAbsoluteInterestLimit;

// Money as typed or pasted ("1200", "1,200.50", "$1,200"): digits with an
// optional fraction, within 0 and the limit. `head` names the option and
// its value in a refusal.
bool ParseMoney(const std::string& head, const std::string& typed, double lowest, double& value, std::string& why) {
    std::string text, pasted;
    if (!PlainNumberText(typed, PastedKind::Money, true, text, pasted)) {
        why = head + pasted;
        return false;
    }
    char* end = nullptr;
    // The character test comes first because strtod alone would also take "1e5", "0x10" or "inf".
    // It lets "1.2.3" through, but there strtod stops at the second point, so *end is not the end
    // of the text and the amount is refused. A lone "." fails for want of a digit. When the test
    // fails, `end` stays null and is not read.
    bool digits = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos &&
                  text.find_first_of("0123456789") != std::string::npos;
    value = digits ? std::strtod(text.c_str(), &end) : 0;
    if (!digits || *end != '\0') {
        why = head + "not an amount, " + PastedForms(PastedKind::Money, true);
        return false;
    }
    if (value > kMostBudget) {
        why = head + "at most " + Amount(kMostBudget);
        return false;
    }
    // The floor depends on the caller: 0 for --budget, so a budget of nothing parses, and 0.01 for
    // a raise or an extra, so a change of nothing is refused.
    if (value < lowest) {
        why = head + "at least " + Amount(lowest);
        return false;
    }
    return true;
}

// The beginning date as MM/DD/YYYY, from that form or YYYY-MM-DD (a month
// or day of one digit too); any other text as it is, for the date rules.
std::string TypedDate(const std::string& text) {
    // The fixed width matters, because ResolvePlan cuts month, day and year out by position:
    // 2025-3-5 has to become 03/05/2025.
    long month = 0, day = 0, year = 0;
    if (!PastedDateFields(text, month, day, year)) return text;
    char date[16];
    std::snprintf(date, sizeof date, "%02ld/%02ld/%04ld", month, day, year);
    return date;
}

// AMOUNT@M, M a month of the plan (1 on) or the YYYY-MM its cycles are dated.
bool ParseChange(const std::string& option, const std::string& text, int beginMonth, int beginYear,
                 PlanMoneyChange& change, std::string& why) {
    size_t at = text.find('@');
    if (at == std::string::npos) {
        why = option + " " + text + ": AMOUNT@MONTH, the month a number (1 is the first) or YYYY-MM";
        return false;
    }
    const std::string head = option + " " + text + ": ";
    if (!ParseMoney(head, text.substr(0, at), 0.01, change.Amount, why)) return false;
    const std::string month = text.substr(at + 1);
    auto number = [](const std::string& digits, long& v) {
        // Nine digits at most keep the value inside a 32-bit long, so strtol cannot overflow; the
        // range test at the end then refuses months past kMaxRunCycles.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        v = std::strtol(digits.c_str(), nullptr, 10);
        return true;
    };
    long m = 0, y = 0, mo = 0;
    if (month.size() == 7 && month[4] == '-' && number(month.substr(0, 4), y) && number(month.substr(5), mo)) {
        if (mo < 1 || mo > 12) {
            why = head + "the month must be 01 to 12";
            return false;
        }
        // Counting months as year * 12 + month needs no special case over New Year. For a plan
        // that begins in 11/2025 the start is 2025 * 12 + 11 = 24311; 2026-02 is 24314, so m is 3.
        // The beginning month itself gives 0 and is refused, as month 1 is the one after it.
        m = (y * 12 + mo) - (static_cast<long>(beginYear) * 12 + beginMonth);
        if (m < 1) {
            why = head + "before the plan's first month";
            return false;
        }
    } else if (!number(month, m)) {
        why = head + "the month is a number (1 is the first) or YYYY-MM";
        return false;
    }
    if (m < 1 || m > kMaxRunCycles) {
        why = head + "the month must be 1 to " + std::to_string(kMaxRunCycles);
        return false;
    }
    change.Month = static_cast<int32_t>(m);
    return true;
}

// Needs the loaded cards, because order= names them by Position while s.Order holds indexes into
// `cards`. On a refusal it returns false with the reason in `why`; s may then be partly filled,
// and ResolvePlan gives up the command.
bool ParseStrategy(const std::string& text, const std::vector<PlanCard>& cards, PlanSettings& s, std::string& why) {
    const std::string head = "--strategy " + text + ": ";
    if (text == "avalanche") s.Strategy = PlanStrategy::Avalanche;
    else if (text == "snowball") s.Strategy = PlanStrategy::Snowball;
    else if (text == "minimum") s.Strategy = PlanStrategy::Minimum;
    else if (text == "best") s.Strategy = PlanStrategy::Best;
    else if (text.rfind("order=", 0) == 0) {
        s.Strategy = PlanStrategy::Order;
        // The added comma lets the loop treat the last item like the others: order=3,1 becomes
        // "3,1," and gives "3" and "1". A doubled comma, or nothing after order=, gives an empty
        // item, which is refused.
        std::string list = text.substr(6) + ",";
        bool used[kMaxPlanCards] = {};
        for (size_t from = 0, comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1) {
            const std::string item = list.substr(from, comma - from);
            char* end = nullptr;
            long position = item.empty() ? -1 : std::strtol(item.c_str(), &end, 10);
            int index = -1;
            // An empty item leaves `end` null, and its position of -1 ends the condition before
            // *end is read. For "2x" *end is the x, so no card is looked at and index stays -1.
            for (size_t c = 0; c < cards.size() && position >= 0 && *end == '\0'; ++c)
                if (cards[c].Position == position) index = static_cast<int>(c);
            if (index < 0) {
                std::string positions;
                for (const auto& c : cards) positions += (positions.empty() ? "" : ", ") + std::to_string(c.Position);
                why = head + "no card at position '" + item + "' (the cards are " + positions + ")";
                return false;
            }
            // The flags go by card index and number kMaxPlanCards, so `cards` must not hold more
            // than that. A list that leaves cards out is accepted here.
            if (used[index]) {
                why = head + "card " + item + " is given twice";
                return false;
            }
            used[index] = true;
            s.Order.push_back(index);
        }
    } else {
        why = head + "one of avalanche, snowball, best, minimum, order=P,Q,...";
        return false;
    }
    if (s.Strategy == PlanStrategy::Best && cards.size() > static_cast<size_t>(kMaxBestCards)) {
        why = head + "at most " + std::to_string(kMaxBestCards) + " cards (the plan has " +
              std::to_string(cards.size()) + ")";
        return false;
    }
    return true;
}

// Options and cards into the plan's inputs; the exit status.
int ResolvePlan(const PlanOptions& o, PlanCards& cards, PlanSettings& s, PlanInputs& in, std::ostream& err) {
    auto refuse = [&err](const std::string& why) {
        err << "vantrell: " << why << "\n";
        return kExitUsage;
    };
    // The format and the source of the cards are checked before a file is read, and the date
    // before the cards, because both card loaders take `begin`. The strategy waits for the cards,
    // since order= and the card limit of best depend on them.
    if (o.Format != "table" && o.Format != "csv" && o.Format != "json" && o.Format != "svg" && o.Format != "html")
        return refuse("--format " + o.Format + ": one of table, csv, json, svg, html");
    if (o.SummaryOnly && (o.Format == "svg" || o.Format == "html"))
        return refuse("--summary goes with --format table, csv or json");
    if (o.File.empty() == o.CardsFile.empty())
        return refuse(o.File.empty() ? "plan needs --file NAME or --cards FILE.toml"
                                     : "--file and --cards: the cards come from one or the other");
    const std::string begin = o.Begin.empty() ? TodayText() : TypedDate(o.Begin);
    ItemValue date;
    std::string why;
    if (!ParseItemValue(13, begin, date, why)) {
        if (why.find("not a date") != std::string::npos) why = "--begin " + o.Begin + ": not a date as MM/DD/YYYY or YYYY-MM-DD";
        return refuse(why);
    }
    int status = o.File.empty() ? CardsFromTomlFile(o.CardsFile, begin, cards, err)
                                : CardsFromDataFile(o.File, begin, cards, err);
    if (status != kExitDone) return status;
    if (!ParseStrategy(o.Strategy, cards.Cards, s, why)) return refuse(why);
    if (!ParseAllocation(o.Allocation, s.Allocation, why)) return refuse(why);
    // Only the minimum strategy can do without a budget; one given with it is still checked and
    // stored.
    if (o.Budget.empty() && s.Strategy != PlanStrategy::Minimum)
        return refuse("--strategy " + o.Strategy + " needs --budget AMOUNT (what goes to the cards each month)");
    if (!o.Budget.empty() && !ParseMoney("--budget " + o.Budget + ": ", o.Budget, 0, s.Budget, why)) return refuse(why);
    // The slices rely on the MM/DD/YYYY layout: 03/15/2025 gives month 3 and year 2025 here, and
    // in.Begin below becomes 2025-03-15.
    const int beginMonth = std::atoi(begin.substr(0, 2).c_str()), beginYear = std::atoi(begin.substr(6).c_str());
    for (const auto& text : o.Raises) {
        PlanMoneyChange c;
        if (!ParseChange("--raise", text, beginMonth, beginYear, c, why)) return refuse(why);
        s.Raises.push_back(c);
    }
    for (const auto& text : o.Extras) {
        PlanMoneyChange c;
        if (!ParseChange("--extra", text, beginMonth, beginYear, c, why)) return refuse(why);
        s.Extras.push_back(c);
    }
    s.Cents = o.Cents;
    in.Begin = begin.substr(6) + "-" + begin.substr(0, 2) + "-" + begin.substr(3, 2);
    in.Strategy = PlanStrategyName(s, cards.Cards);
    in.Allocation = o.Allocation;
    // `in` only points to the cards and the settings, so both must outlive it. A later change to
    // s, such as the order RunPlanCommand sets for best, is seen through in.Settings.
    in.Cards = &cards.Cards;
    in.Settings = &s;
    in.GoalsDropped = cards.GoalsDropped;
    return kExitDone;
}

// The other strategies beside the one used: only the minimums, then those
// of avalanche, snowball and best it is not (best up to eight cards).
std::vector<PlanComparison> Comparisons(const std::vector<PlanCard>& cards, const PlanSettings& used) {
    std::vector<PlanComparison> out;
    const struct {
        const char* Name;
        PlanStrategy Strategy;
    } kOthers[] = {{"minimum", PlanStrategy::Minimum},
                   {"avalanche", PlanStrategy::Avalanche},
                   {"snowball", PlanStrategy::Snowball},
                   {"best", PlanStrategy::Best}};
    for (const auto& k : kOthers) {
        // A plan with order= matches none of these rows, so it is compared with all four, best
        // subject to its card limit.
        if (k.Strategy == used.Strategy) continue;
        if (k.Strategy == PlanStrategy::Best && cards.size() > static_cast<size_t>(kMaxBestCards)) continue;
        // The copy keeps the budget, raises, extras, allocation and cents, so the rows differ in
        // strategy alone. The plan's own order is cleared so that it does not carry over into
        // another strategy.
        PlanSettings s = used;
        s.Strategy = k.Strategy;
        s.Order.clear();
        out.push_back({k.Name, PlanToEnd(cards, s)});
    }
    return out;
}

// Explains a plan that ended unpaid: first what went wrong, then the budget that would do. `last`
// is the last month handed to the writer; when the result stopped in another month, or no month
// was shown, there are no figures to quote and the text speaks of the cycle limit instead.
std::string NeverPaidText(const PlanResult& r, const PlanMonth& last, bool lastShown, const PlanCards& cards,
                          const PlanSettings& s) {
    std::string text;
    if (!lastShown || last.Number != r.Months) {
        text = "month " + std::to_string(r.Months) + ": a card's run is still not paid off after " +
               std::to_string(kMaxRunCycles) + " cycles\n";
    } else {
        text = "month " + std::to_string(last.Number) + ": the balances went from " + Amount(last.StartBalance) +
               " to " + Amount(last.Balance) + ", interest and charges " + Amount(last.Interest + last.Charges) +
               " against payments of " + Amount(last.Paid) +
               " \u2014 the balances together must fall by at least 1.00 a month\n";
    }
    if (s.Strategy == PlanStrategy::Minimum)
        return text + "the minimum strategy pays only the minimums: no budget changes it\n";
    const BudgetSuggestion b = SmallestBudget(cards.Cards, s);
    if (!b.Found) return text + "no budget pays it off with this strategy\n";
    return text + "a budget of " + Amount(b.Budget) + " pays it off in " + std::to_string(b.Months) +
           " months with this strategy; " + Amount(b.Budget - 0.01) + " does not\n";
}

// Works in a fixed order: resolve the inputs, try the first month, open the output, write the
// months as they come, add the summary and comparisons, close. The checks on the inputs and the
// first month come before OpenOutput, so a refusal there leaves an existing output file alone.
int RunPlanCommand(const PlanOptions& o, std::ostream& out, std::ostream& err) {
    PlanCards cards;
    PlanSettings s;
    PlanInputs in;
    if (int status = ResolvePlan(o, cards, s, in, err)) return status;

    // The order has to be in s before PlanStart is given the settings. When none is found, s.Order
    // stays empty and the run goes on.
    if (s.Strategy == PlanStrategy::Best) {
        BestOrder best = PlanBest(cards.Cards, s);
        if (best.Found) s.Order = best.Order;
    }
    // A plan refused from its first month writes nothing.
    PlanRun run;
    PlanStart(run, cards.Cards, s);
    PlanMonth first;
    PlanStep probe = PlanNextMonth(run, first);
    // A card index of 0 or more names the card whose items were refused; a negative one means the
    // month's money does not cover the minimums, and both sums are quoted.
    if (probe.Outcome == PlanOutcome::Refused) {
        if (probe.Card >= 0)
            err << "vantrell: card " << cards.Cards[probe.Card].Position << " (\"" << cards.Cards[probe.Card].Name
                << "\"): the card's items are out of range\n";
        else
            err << "vantrell: --budget " << Amount(s.Budget) << ": the first month's minimums come to "
                << Amount(probe.Minimums) << ", above its money of " << Amount(probe.Money) << "\n";
        return kExitUsage;
    }
    if (!cards.GoalsDropped.empty()) {
        std::string names;
        for (const auto& n : cards.GoalsDropped) names += (names.empty() ? "" : ", ") + n;
        err << "vantrell: note: the interest goals of " << names << " take no part in a plan\n";
    }

    // OpenOutput compares the output with the data file only, so the cards file has to be checked
    // here, before anything is opened for writing.
    if (!o.OutputPath.empty() && !o.CardsFile.empty() && plat::IsSameFile(o.OutputPath, o.CardsFile)) {
        err << "vantrell: --output " << o.OutputPath << " is the cards file " << o.CardsFile
            << " that --cards reads; write the output to another file\n";
        return kExitUsage;
    }
    Output output;
    if (int status = OpenOutput(output, o.OutputPath, o.File, out, err)) return status;
    // The writer keeps pointers to `in` and `output`, so both must stay alive until End has run.
    PlanWriter writer = MakePlanWriter(o.Format, o.SummaryOnly, in, output);
    writer.Begin();
    PlanMonth last;
    bool lastShown = false;
    PlanStep step = RunPlan(run, cards.Cards, s, [&](const PlanRun& r, const PlanMonth& m) {
        writer.Month(r, m);
        last = m;
        lastShown = true;
    });
    const PlanResult result = PlanResultOf(run, step);
    writer.End(result, Comparisons(cards.Cards, s));
    const bool never = !result.PaidOff;
    // An unpaid plan still keeps its file and ends with kExitNeverPaid. A failed write outranks
    // that: CloseOutput then returns kExitFailure, and the explanation goes to `err` all the same.
    int status = CloseOutput(output, true, never ? kExitNeverPaid : kExitDone, err);
    if (never) err << NeverPaidText(result, last, lastShown, cards, s);
    return status;
}

}  // namespace

// Declares the subcommand; no plan is run here. CLI11 fills the fields through references when it
// parses, after this function has returned, so the options sit in a shared_ptr that the callback
// and the action both hold. `out` and `err` are held by reference and must last until the action
// has run.
void AddPlanCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err) {
    auto options = std::make_shared<PlanOptions>();
    CLI::App* cmd = app.add_subcommand("plan", "pay several cards from one monthly budget and compare strategies");
    cmd->footer(
        "The cards are the records of a data file that hold a balance, or the [[card]] tables of a cards\n"
        "file (keys as the item options of schedule, with _ for -; see examples/cards.toml). Each month\n"
        "every card pays its minimum; the budget above the minimums goes to the cards in the strategy's\n"
        "order. The summary compares paying only the minimums and the other strategies. Exit status:\n"
        "0 paid off, 1 a file could not be read or written, 2 a usage error or a refused value, 3 never\n"
        "paid off (the smallest budget that pays it off is on standard error).\n"
        "Example: vantrell plan --cards cards.toml --budget 600 --strategy avalanche --summary");
    cmd->add_option("--file", options->File, "data file: every record with a balance is a card")->option_text("NAME");
    cmd->add_option("--cards", options->CardsFile, "cards file (TOML), 1 to 10 [[card]] tables")
        ->option_text("FILE.toml");
    cmd->add_option("--begin", options->Begin, "the plan's beginning date, MM/DD/YYYY or YYYY-MM-DD (default today)")
        ->option_text("DATE");
    cmd->add_option("--budget", options->Budget, "money for the cards each month, 0 to 9999999.99")
        ->option_text("AMOUNT");
    // A CLI11 option bound to a vector may take several values in a row; expected(1) with TakeAll
    // makes each --raise take one value and gathers the repeats. --extra works the same way.
    cmd->add_option("--raise", options->Raises, "raise the budget by AMOUNT from month M on (M a number or YYYY-MM); repeatable")
        ->option_text("AMOUNT@M")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd->add_option("--extra", options->Extras, "add AMOUNT to month M alone; repeatable")
        ->option_text("AMOUNT@M")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd->add_option("--strategy", options->Strategy,
                    "avalanche (default: highest rate first), snowball (smallest balance first), best (the order "
                    "with the least interest, up to 8 cards), minimum, or order=P,Q,... (card positions)")
        ->option_text("NAME");
    AddAllocationOption(*cmd, options->Allocation,
                        "a card's extra between its balances: proportional (default) or highest-apr");
    cmd->add_option("--format", options->Format,
                    "table (default), csv, json, or svg / html: a chart with a line per card and the total\n"
                    "(html: a page with the summary, the comparisons, the chart and every month)")
        ->option_text("FORMAT");
    cmd->add_option("--output", options->OutputPath, "write to FILE (whole or not at all) instead of standard output")
        ->option_text("FILE");
    cmd->add_flag("--summary", options->SummaryOnly,
                  "only the summary and the comparisons, without the months (table, csv, json)");
    cmd->add_flag("--cents", options->Cents,
                  "statement rounding, as schedule --cents, for every card; the month's money, each card's extra\n"
                  "and its split are whole cents too (the purchases' share rounded half-up, the advances the rest)");
    // The callback stores the command instead of running it, so the exit status can come back as
    // the action's return value.
    cmd->callback([&action, &out, &err, options] {
        action = [&out, &err, options] { return RunPlanCommand(*options, out, err); };
    });
}
