// `vantrell calc NAME --field VALUE ...`: one Mervane calculator, its four
// values checked by the calculator fields' own rule, its result written as a
// number with its unit or as JSON.
#include <CLI/CLI.hpp>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "app/commands.h"
#include "app/json_text.h"
#include "model/calculators.h"
#include "model/format.h"
#include "model/pasted_input.h"

namespace {

// The texts of all the calculators' options, indexed by the calculator's place in kCalculators
// and, for the values, by the field's place in that calculator. The parser writes into these
// strings directly, so they must not move while it is in use.
struct CalcOptions {
    std::array<std::array<std::string, 4>, kCalculatorCount> values;
    std::array<std::string, kCalculatorCount> format;
};

// The first of an option's names: "--payments,--months" gives "--payments".
std::string PrimaryName(const char* names) {
    std::string s(names);
    // Without a comma, find gives npos and substr returns the whole text.
    return s.substr(0, s.find(','));
}

// --per-year, which every calculator but the loan term asks for, is most
// often monthly.
constexpr const char* kPerYearDefault = "12";
// Recognised by its option name, so a change of that name in the field table also takes away the
// default and the brackets in the usage texts.
bool IsPerYear(FinField field) { return PrimaryName(FieldInfo(field).option) == "--per-year"; }

std::string OptionHelp(FinField field) {
    std::string help = FieldInfo(field).meaning;
    help += IsCountField(field) ? " (1 to 32767, the fraction dropped)" : " (greater than zero)";
    if (IsPerYear(field)) help += std::string(" (default ") + kPerYearDefault + ")";
    return help;
}

// The kind of value a field takes, for its sign: "$" money, "%" a rate.
PastedKind FieldKind(FinField field) {
    // The sign stands at index 20 of the screen label, counted from 0. The labels must keep that
    // layout, or a field would be read as the wrong kind.
    const char sign = FieldInfo(field).label[20];
    return sign == '$' ? PastedKind::Money : sign == '%' ? PastedKind::Percent : PastedKind::Plain;
}

const char* TypeName(FinField field) {
    // A count is tested first, so its sign is not looked at; a field that is neither a count nor a
    // percentage is taken as dollars.
    return IsCountField(field) ? "COUNT" : FieldInfo(field).label[20] == '%' ? "PERCENT" : "DOLLARS";
}

std::string Description(const Calculator& calc) { return std::string(calc.summary) + "; the result in " + UnitWord(calc.unit); }

// The rule of every value, as the calculator screens apply it.
constexpr const char* kValueRule =
    "Every value is digits with an optional point and decimals (such as 1200 or 7.5),\n"
    "greater than zero and at most 22 characters; a count (# on the screen) uses its\n"
    "whole part, 1 to 32767. The APR is in percent: 7.5 for 7.5%. A value may be pasted\n"
    "with thousands commas (10,000), money with a leading $, the APR with a trailing %.\n"
    "--per-year is 12 unless given. Results are written with two decimals and their unit.";

std::string CalculatorList() {
    std::string text = "Calculators and their fields:\n";
    for (const Calculator& calc : kCalculators) {
        std::string line = "  " + std::string(calc.name);
        // Pads the name so that the fields line up in column 27. It would also cut a name longer
        // than 24 characters, as two places go to the indent.
        line.resize(26, ' ');
        for (FinField f : calc.fields)
            line += IsPerYear(f) ? " [--per-year N]" : " " + PrimaryName(FieldInfo(f).option) + " N";
        text += line + "\n";
    }
    return text + kValueRule;
}

// Checks the four entries in field order, computes, and writes to `out` only once a presentable
// result exists. A refusal therefore leaves `out` empty and puts its message on `err`.
int RunCalculator(const Calculator& calc, const std::array<std::string, 4>& entries, const std::string& format,
                  std::ostream& out, std::ostream& err) {
    const std::string who = std::string("vantrell calc ") + calc.name + ": ";
    // The formulas count their fields from 1, so entry k goes to fields[k + 1] and fields[0] stays
    // 0.
    double fields[5] = {};
    for (int k = 0; k < 4; ++k) {
        const FinField f = calc.fields[k];
        const std::string given = PrimaryName(FieldInfo(f).option) + " " + entries[k] + ": ";
        std::string plain, why;
        // First takes off what pasting may bring, the sign and the thousands commas; CheckFinEntry
        // then applies the calculator's rule to the plain digits and stores the number.
        if (!PlainNumberText(entries[k], FieldKind(f), true, plain, why)) {
            err << who << given << why << "\n";
            return kExitUsage;
        }
        EntryVerdict verdict = CheckFinEntry(plain, IsCountField(f), fields[k + 1]);
        if (verdict != EntryVerdict::Accepted) {
            err << who << given << EntryRule(verdict) << "\n";
            return kExitUsage;
        }
    }
    const double value = calc.formula(fields);
    // The term and count formulas give 0 for a payment that never gets past
    // a period's interest: the screens show it as 0.00, but a script must not
    // read it as an answer.
    if (value == 0 && std::string_view(calc.name) == "loan-term") {
        err << who << "never repaid: a payment of " << FormatReal(fields[2], 0, 2)
            << " does not exceed one period's interest on the principal\n";
        return kExitNeverPaid;
    }
    // The same case for withdrawals, with fields[2] as the amount withdrawn. Both have an exit
    // status of their own, so a script can tell them from a mistyped value.
    if (value == 0 && std::string_view(calc.name) == "withdrawal-count") {
        err << who << "never used up: a withdrawal of " << FormatReal(fields[2], 0, 2)
            << " does not exceed one period's interest on the principal, so withdrawals can go on for ever\n";
        return kExitNeverPaid;
    }
    FinResultText result = DescribeFinResult(value, calc.unit);
    if (result.kind == FinResultKind::CannotCompute) {
        err << who << "Cannot Compute: these values give no number (a rate too small to change a period's "
                      "growth, or a result beyond the range of a real)\n";
        return kExitUsage;
    }
    if (result.kind == FinResultKind::OutOfRange) {
        err << who << "Out of Range: the result is too large to show (at most 31 characters with its unit)\n";
        return kExitUsage;
    }
    if (format == "json") {
        // The ordered kind of object keeps the keys as they are added; the plain kind would sort
        // them.
        nlohmann::ordered_json doc;
        doc["calculator"] = calc.name;
        nlohmann::ordered_json inputs = nlohmann::ordered_json::object();
        for (int k = 0; k < 4; ++k) {
            // Drops the two dashes and turns the others into underscores: "--per-year" becomes
            // "per_year".
            std::string key = PrimaryName(FieldInfo(calc.fields[k]).option).substr(2);
            for (char& c : key)
                if (c == '-') c = '_';
            // The number the formula used, not the text given, so "10,000" is written as a number
            // without its comma.
            inputs[key] = fields[k + 1];
        }
        doc["inputs"] = inputs;
        // Read back from the formatted text, so that JSON carries the same rounded figure as the
        // text output.
        doc["result"] = std::stod(result.number);
        doc["unit"] = UnitWord(calc.unit);
        out << JsonText(doc) << "\n";
    } else {
        out << result.number << " " << UnitWord(calc.unit) << "\n";
    }
    return kExitDone;
}

}  // namespace

// Parsing only chooses what to do: the callbacks put a function in `action`, and the caller runs
// it afterwards for the exit status. `action`, `out` and `err` are held by reference and must
// outlive both steps.
void AddCalcCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err) {
    // Shared with the callbacks and the chosen action, because the option strings are still needed
    // after this function has returned.
    auto options = std::make_shared<CalcOptions>();
    CLI::App* calc = app.add_subcommand("calc", "the thirteen financial calculators of the Mervane Functions menu");
    // No calculator at all is accepted by the parser, so that `calc` alone reaches the callback at
    // the end and gets the list instead of a parser error.
    calc->require_subcommand(0, 1);
    for (int i = 0; i < kCalculatorCount; ++i) {
        const Calculator& c = kCalculators[i];
        CLI::App* sub = calc->add_subcommand(c.name, Description(c));
        for (int k = 0; k < 4; ++k) {
            const FinField f = c.fields[k];
            CLI::Option* option = sub->add_option(FieldInfo(f).option, options->values[i][k], OptionHelp(f))
                                      ->type_name(TypeName(f));
            // The default is placed in the bound string, so RunCalculator checks it like a typed
            // value. Fields without a default must be given.
            if (IsPerYear(f))
                options->values[i][k] = kPerYearDefault;
            else
                option->required();
        }
        options->format[i] = "text";
        sub->add_option("--format", options->format[i], "text (a number and its unit, the default) or json")
            ->check(CLI::IsMember({"text", "json"}));
        sub->footer(kValueRule);
        // `i` is copied, since the loop has moved on by the time the callback runs.
        sub->callback([options, i, &action, &out, &err] {
            action = [options, i, &out, &err] {
                return RunCalculator(kCalculators[i], options->values[i], options->format[i], out, err);
            };
        });
    }
    // Set after the calculators, which would otherwise take it as their own.
    calc->footer(CalculatorList());
    // `calc` alone: the calculators to choose from (a calculator's own
    // callback runs first and sets the action).
    calc->callback([calc, &action, &err] {
        // Without this return, the list would replace the action of the calculator that was named.
        if (!calc->get_subcommands().empty()) return;
        action = [&err] {
            err << "vantrell calc: name a calculator\n" << CalculatorList() << "\n";
            return kExitUsage;
        };
    });
}

// Gives one calculator's usage when the name matches exactly, otherwise the general form with the
// whole list.
std::string CalculatorUsage(const std::string& name) {
    for (const Calculator& c : kCalculators) {
        if (name != c.name) continue;
        std::string usage = "Usage: vantrell calc " + name;
        for (FinField f : c.fields) {
            std::string field = PrimaryName(FieldInfo(f).option) + " " + TypeName(f);
            // Brackets mark the field that may be left out because it has a default.
            usage += IsPerYear(f) ? " [" + field + "]" : " " + field;
        }
        return usage + " [--format text|json]\nRun 'vantrell calc " + name + " --help' for more.\n";
    }
    return "Usage: vantrell calc CALCULATOR --FIELD VALUE ...\n" + CalculatorList() + "\n";
}
