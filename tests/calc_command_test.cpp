// `vantrell calc`, run in-process: parse a command line, run its action, read
// what it wrote.
#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "calc_cases.h"

namespace {

// What one command line left behind. After a refused parse only parseError is filled: status keeps
// -1 and both texts stay empty, so a test checks `parsed` before it reads the rest.
struct CalcRun {
    bool parsed = false;  // false: CLI11 refused the command line
    std::string parseError;
    int status = -1;
    std::string out, err;
};

// Builds the parser, the action and both streams afresh for each call, so no option value or
// output carries over from one case to the next. Parsing and running are separate steps: the parse
// chooses the action, and the action, run afterwards, gives the status and fills the streams.
CalcRun RunCalc(std::vector<std::string> args) {
    CLI::App app("vantrell");
    CommandAction action;
    std::ostringstream out, err;
    AddCalcCommand(app, action, out, err);
    // The pointers borrow the strings of `args`, which must not change before the parse is over.
    // The first entry stands for the program's name, which CLI11 does not treat as an argument.
    std::vector<const char*> argv{"vantrell"};
    for (const auto& a : args) argv.push_back(a.c_str());
    CalcRun run;
    try {
        // CLI11 throws for each command line it refuses, and a request for help is thrown as a
        // ParseError too, so `--help` would also come back with parsed false.
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        run.parseError = e.what();
        return run;
    }
    run.parsed = true;
    // A command line that parses without choosing an action leaves status at -1 instead of calling
    // an empty action.
    if (action) run.status = action();
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Row i belongs to kNames[i], and its columns follow the order of the `fields` in calc_cases.h.
// Both orders must be kept, or values go to the wrong options: loan-payment is row 4, so its
// fields 10000, 7, 36, 12 become --principal 10000 --apr 7 --payments 36 --per-year 12.
const char* kOptions[][4] = {
    {"--principal", "--apr", "--per-year", "--months"},
    {"--final-value", "--apr", "--per-year", "--months"},
    {"--principal", "--final-value", "--per-year", "--months"},
    {"--principal", "--final-value", "--apr", "--per-year"},
    {"--principal", "--apr", "--payments", "--per-year"},
    {"--payment", "--apr", "--payments", "--per-year"},
    {"--principal", "--payment", "--apr", "--per-year"},
    {"--deposit", "--apr", "--deposits", "--per-year"},
    {"--final-value", "--apr", "--deposits", "--per-year"},
    {"--deposit", "--final-value", "--apr", "--per-year"},
    {"--withdrawal", "--apr", "--withdrawals", "--per-year"},
    {"--principal", "--apr", "--withdrawals", "--per-year"},
    {"--principal", "--withdrawal", "--apr", "--per-year"},
};
// A name's position here selects its row in kOptions. The loops over the names count to 13, so a
// calculator added here needs a row there and a higher count in those loops.
const char* kNames[] = {
    "investment-final-value", "investment-principal", "investment-rate", "investment-term",
    "loan-payment", "loan-principal", "loan-term",
    "annuity-final-value", "annuity-deposit", "annuity-deposits",
    "withdrawal-principal", "withdrawal-maximum", "withdrawal-count",
};

// An unknown name marks the test as failed but does not stop it; the 0 returned only keeps the
// caller's index into kOptions within range.
int IndexOf(const std::string& name) {
    for (int i = 0; i < 13; ++i)
        if (name == kNames[i]) return i;
    ADD_FAILURE() << "no calculator " << name;
    return 0;
}

// Turns a row of the shared tables into a command line. Option and value are separate arguments,
// so an empty entry still reaches the command as an empty value.
std::vector<std::string> Args(const char* name, const char* const fields[4]) {
    std::vector<std::string> args{"calc", name};
    const int i = IndexOf(name);
    for (int k = 0; k < 4; ++k) {
        args.push_back(kOptions[i][k]);
        args.push_back(fields[k]);
    }
    return args;
}

TEST(CalcCommand, GivesTheCalculatorScreensResults) {
    for (const auto& c : calc_cases::kResults) {
        auto run = RunCalc(Args(c.calculator, c.fields));
        ASSERT_TRUE(run.parsed) << c.calculator << ": " << run.parseError;
        // Asked before IsNumber, which accepts any result but the two error texts and so would
        // take a 0.00 for an ordinary answer.
        if (calc_cases::NeverEnds(c)) {
            EXPECT_EQ(run.status, kExitNeverPaid) << c.calculator;
            EXPECT_EQ(run.out, "") << c.calculator;
            // rfind with position 0 can match only at the start, so a result of 0 means that the
            // message begins with this text. The later tests use the same check.
            EXPECT_EQ(run.err.rfind(std::string("vantrell calc ") + c.calculator + ": never", 0), 0u) << run.err;
        } else if (calc_cases::IsNumber(c)) {
            EXPECT_EQ(run.status, kExitDone) << c.calculator << " " << run.err;
            EXPECT_EQ(run.out, std::string(c.result) + " " + calc_cases::UnitOnCommandLine(c.unit) + "\n")
                << c.calculator;
            EXPECT_EQ(run.err, "") << c.calculator;
        } else {
            // The words that the screen shows, such as Out of Range, must open the message after
            // the calculator's name, and the status is that of a usage error.
            EXPECT_EQ(run.status, kExitUsage) << c.calculator;
            EXPECT_EQ(run.out, "") << c.calculator;
            EXPECT_EQ(run.err.rfind(std::string("vantrell calc ") + c.calculator + ": " + c.result + ":", 0), 0u)
                << run.err;
        }
    }
}

TEST(CalcCommand, JsonCarriesTheInputsTheResultAndItsUnit) {
    for (const auto& c : calc_cases::kResults) {
        if (!calc_cases::IsNumber(c) || calc_cases::NeverEnds(c)) continue;
        auto args = Args(c.calculator, c.fields);
        args.push_back("--format");
        args.push_back("json");
        auto run = RunCalc(args);
        ASSERT_TRUE(run.parsed) << run.parseError;
        ASSERT_EQ(run.status, kExitDone) << run.err;
        auto doc = nlohmann::json::parse(run.out);
        EXPECT_EQ(doc["calculator"], c.calculator);
        EXPECT_EQ(doc["unit"], calc_cases::UnitOnCommandLine(c.unit));
        // The JSON number must already be rounded to cents: 1000 at 12 percent for 12 months grows
        // to 1126.82503, which would not pass as 1126.83.
        EXPECT_DOUBLE_EQ(doc["result"].get<double>(), std::stod(c.result)) << c.calculator;
        const int i = IndexOf(c.calculator);
        // Stops the test unless there are exactly four inputs. As the loop then looks up four
        // different keys, this also rules out an extra one.
        ASSERT_EQ(doc["inputs"].size(), 4u);
        for (int k = 0; k < 4; ++k) {
            // The option's name in snake_case: --per-year is "per_year".
            std::string key = std::string(kOptions[i][k]).substr(2);
            for (char& ch : key)
                if (ch == '-') ch = '_';
            // The inputs are echoed as typed, not as used: a count of 12.9 is expected back as
            // 12.9, although the result is that of 12.
            EXPECT_DOUBLE_EQ(doc["inputs"][key].get<double>(), std::stod(c.fields[k]))
                << c.calculator << " " << kOptions[i][k];
        }
    }
}

TEST(CalcCommand, RefusesWhatTheFieldsRefuseNamingOptionValueAndRule) {
    for (const auto& c : calc_cases::kRefusals) {
        const char* fields[4] = {c.fields[0], c.fields[1], c.fields[2], c.fields[3]};
        // `refused` counts from 1. The other three fields keep acceptable entries, so the refusal
        // can only be about this one.
        fields[c.refused - 1] = c.entry;
        auto run = RunCalc(Args(c.calculator, fields));
        // The parser must let the bad value through: the refusal comes from the action, which
        // words the message and gives the usage status.
        ASSERT_TRUE(run.parsed) << c.calculator << ": " << run.parseError;
        EXPECT_EQ(run.status, kExitUsage) << c.calculator << " " << c.option;
        EXPECT_EQ(run.out, "");
        // For the first case this is "vantrell calc loan-payment: --principal 0: ", with the entry
        // repeated exactly as given.
        const std::string named = std::string("vantrell calc ") + c.calculator + ": " + c.option + " " + c.entry + ": ";
        EXPECT_EQ(run.err.rfind(named, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.rule), std::string::npos) << run.err;
        // The first line break must also be the last character, so the message is a single,
        // finished line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
}

TEST(CalcCommand, RefusesEntriesNoFieldCouldHold) {
    // The screen ends an entry at its 22nd character and discards one at a
    // sign, a letter or a space; the command line refuses such values whole.
    struct Case {
        const char* value;
        const char* rule;
    } cases[] = {
        {"12345678901234567890123", "at most 22 characters"},
        {"-5", "digits"}, {"+5", "digits"}, {"1e5", "digits"}, {"7%", "not a number"}, {" 7", "digits"},
        {"7 ", "digits"}, {"0x10", "digits"}, {"inf", "digits"}, {"nan", "digits"}, {"1,00", "not a number"},
    };
    for (const auto& c : cases) {
        auto run = RunCalc({"calc", "loan-payment", "--principal", c.value, "--apr", "7", "--payments", "36",
                            "--per-year", "12"});
        ASSERT_TRUE(run.parsed) << c.value << ": " << run.parseError;
        EXPECT_EQ(run.status, kExitUsage) << c.value;
        EXPECT_EQ(run.out, "") << c.value;
        EXPECT_EQ(run.err.rfind(std::string("vantrell calc loan-payment: --principal ") + c.value + ": ", 0), 0u)
            << run.err;
        EXPECT_NE(run.err.find(c.rule), std::string::npos) << run.err;
    }
    // 22 characters fit, as on the screen.
    auto run = RunCalc({"calc", "loan-term", "--principal", "0000000000000000001000", "--payment", "20", "--apr",
                        "12", "--per-year", "12"});
    EXPECT_EQ(run.status, kExitDone) << run.err;
    // Interest is 1 percent a period, 10 on the principal of 1000 and half the payment of 20, so
    // the term is ln 2 / ln 1.01 = 69.66. The leading zeros count towards the length but not the
    // value.
    EXPECT_EQ(run.out, "69.66 months\n");
}

// The screens show 0.00 for a term or count that never ends; the command
// line says so instead, with the never-paid status.
TEST(CalcCommand, ATermThatNeverEndsIsNoAnswer) {
    // The boundary case: 12 percent over 12 periods a year is 10.00 a period on 1000, exactly the
    // payment, so the principal never falls.
    auto run = RunCalc({"calc", "loan-term", "--principal", "1000", "--payment", "10", "--apr", "12", "--per-year", "12"});
    EXPECT_EQ(run.status, kExitNeverPaid);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vantrell calc loan-term: never repaid: a payment of 10.00 does not exceed one period's "
                       "interest on the principal\n");
    run = RunCalc({"calc", "withdrawal-count", "--principal", "1000", "--withdrawal", "5", "--apr", "12",
                   "--per-year", "12"});
    EXPECT_EQ(run.status, kExitNeverPaid);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("never used up: a withdrawal of 5.00"), std::string::npos) << run.err;
}

TEST(CalcCommand, CommandLineFaultsAreLeftToTheParser) {
    const std::vector<std::vector<std::string>> bad = {
        {"calc", "loan-payments"},                                    // no such calculator
        {"calc", "loan-payment", "--principal", "1000", "--payments", "36", "--per-year", "12"},  // a field missing
        {"calc", "loan-payment", "--principal", "1000", "--apr", "7", "--payments", "36", "--per-year"},
        {"calc", "loan-payment", "--principal", "1000", "--apr", "7", "--payments", "36", "--per-year", "12",
         "--deposit", "5"},                                           // another calculator's field
        {"calc", "loan-payment", "--principal", "1000", "--apr", "7", "--payments", "36", "--per-year", "12",
         "--format", "csv"},
        {"calc", "loan-payment", "--principal", "1000", "--apr", "7", "--payments", "36", "--per-year", "12",
         "--apr", "8"},                                               // a field given twice
        {"calc", "loan-payment", "--principal", "1000", "--apr", "7", "--payments", "36", "--months", "36",
         "--per-year", "12"},                                         // both names of one field
        {"calc", "loan-payment", "--principal", "1000", "--apr", "7", "--payments", "36", "--per-year", "12",
         "extra"},
    };
    // Only the refusal and the presence of a message are checked, since the wording belongs to
    // CLI11.
    for (const auto& args : bad) {
        auto run = RunCalc(args);
        EXPECT_FALSE(run.parsed) << args.back();
        EXPECT_FALSE(run.parseError.empty()) << args.back();
    }
}

TEST(CalcCommand, TheExampleAndTheMonthsNameOfTotalPayments) {
    // --months is accepted here as a second name for --payments and must give the same 308.77.
    auto run = RunCalc({"calc", "loan-payment", "--principal", "10000", "--apr", "7", "--months", "36", "--per-year", "12"});
    ASSERT_TRUE(run.parsed) << run.parseError;
    EXPECT_EQ(run.status, kExitDone);
    EXPECT_EQ(run.out, "308.77 dollars\n");
    // Options may come in any order, and --format before the fields.
    run = RunCalc({"calc", "loan-payment", "--format", "json", "--per-year", "12", "--payments", "36", "--apr", "7",
                   "--principal", "10000"});
    ASSERT_TRUE(run.parsed) << run.parseError;
    // Compared as text, not as parsed JSON, to fix the order of the keys as well: the inputs come
    // in field order although the options were given in reverse.
    EXPECT_EQ(run.out, R"({"calculator":"loan-payment","inputs":{"principal":10000.0,"apr":7.0,"payments":36.0,)"
                       R"("per_year":12.0},"result":308.77,"unit":"dollars"})" "\n");
}

TEST(CalcCommand, HelpListsEveryCalculatorAndItsFields) {
    CLI::App app("vantrell");
    CommandAction action;
    std::ostringstream out, err;
    AddCalcCommand(app, action, out, err);
    CLI::App* calc = app.get_subcommand("calc");
    const std::string help = calc->help();
    const size_t list = help.find("Calculators and their fields:");
    ASSERT_NE(list, std::string::npos) << help;
    for (int i = 0; i < 13; ++i) {
        // The search starts at the list's heading, so a name mentioned earlier in the help does
        // not count. The spaces around the name keep annuity-deposit from matching
        // annuity-deposits.
        const size_t at = help.find(std::string("  ") + kNames[i] + " ", list);
        ASSERT_NE(at, std::string::npos) << kNames[i] << "\n" << help;
        // Cut at the line's end, so that each option has to stand on its own calculator's line and
        // not on a neighbour's.
        const std::string line = help.substr(at, help.find('\n', at) - at);
        for (const char* option : kOptions[i]) EXPECT_NE(line.find(option), std::string::npos) << line;
        const std::string own = calc->get_subcommand(kNames[i])->help();
        for (const char* option : kOptions[i]) EXPECT_NE(own.find(option), std::string::npos) << own;
        EXPECT_NE(own.find("--format"), std::string::npos) << own;
    }
}

}  // namespace
