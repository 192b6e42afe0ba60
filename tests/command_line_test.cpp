// The command line: the subcommands run in-process on string streams, a few
// through the built program, and agreement with the screen program run
// headless on the same items typed at the editor.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <thread>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "app/account_options.h"
#include "app/command_line.h"
#include "app/commands.h"
#include "app/never_paid.h"
#include "console/items.h"
#include "console/state.h"
#include "engine/schedule.h"
#include "platform/headless.h"
#include "tests/cli_support.h"
#include "tests/file_test_support.h"
#include "tests/harness.h"
#include "tests/shell.h"

namespace {

using file_tests::ReadBytes;
using file_tests::WriteBytes;
using headless::Script;
using testing_support::RunProgram;
using testing_support::ToMainScreen;

using cli_tests::Cli;
using cli_tests::kToday;
using cli_tests::Result;
using cli_tests::Split;

using test_shell::Quote;
using test_shell::Shell;
using RunResult = test_shell::ShellResult;

// Works on its own copy and takes off spaces alone, not tabs or line ends. A field of nothing but
// blanks becomes empty.
std::string Trim(std::string s) {
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// ---- One account on the screen and on the command line ---------------------

// An item's value as options and as the editor's keys.
struct Given {
    // The number does two jobs: OptionName turns it into the option, and KeysFor types it as the
    // editor's item number. One table of accounts can so drive both programs.
    int item;
    std::string value;
};

// An account with no items gives no arguments, which leaves the start-up values in force on the
// command line as on the screen.
std::vector<std::string> OptionsFor(const std::vector<Given>& items) {
    std::vector<std::string> args;
    for (const auto& g : items) {
        args.push_back(OptionName(g.item));
        args.push_back(g.value);
    }
    return args;
}

// The keys that give each item its value at the editor's prompt.
std::string KeysFor(const std::vector<Given>& items) {
    std::string keys;
    for (const auto& g : items) {
        // The date goes in without an Enter after it, unlike the other items: 06/05/9998 is typed
        // as 13 and then 06059998. That is why this branch skips the common ending below.
        if (g.item == 13) {
            // MM/DD/YYYY typed as its eight digits.
            std::string digits;
            for (char c : g.value)
                if (c != '/') digits += c;
            keys += "13" + digits;
            continue;
        }
        // Item 1 needs an Enter because a lone 1 could also begin 10 to 13. From 10 on, the two
        // digits are typed one after the other, and 2 to 9 are a single key. So {1, "1500"}
        // becomes 1, Enter, 1500, Enter, and {12, "A"} becomes 12A, Enter.
        keys += g.item == 1 ? "1\r" : g.item >= 10 ? "1" + std::to_string(g.item - 10) : std::to_string(g.item);
        keys += g.value + "\r";
    }
    return keys;
}

// The name is more than a label: the agreement tests compare it with "zero balances" and "account
// error" to pick what they expect. Renaming either account here without changing the tests would
// send it down the wrong branch.
struct Account {
    const char* name;
    std::vector<Given> items;
};

const std::vector<Account>& Accounts() {
    // Built on the first call and shared by the agreement tests. The "account error" account has
    // to get through at least one good cycle before it fails, as a test looks at the page before
    // the failure. The last account pays 600 at 25 a month, at least 24 cycles from June 9998, so
    // its dates run into the year 10000.
    static const std::vector<Account> kAccounts = {
        {"defaults", {}},
        {"both balances", {{1, "1500"}, {2, "700"}, {7, "24.9"}, {3, "90"}}},
        {"averaging", {{1, "2500"}, {12, "A"}, {3, "75"}}},
        {"percentage", {{1, "1800"}, {4, "3"}, {5, "25"}}},
        {"insurance", {{1, "900"}, {10, "0.75"}, {3, "40"}}},
        {"recurrent", {{1, "1200"}, {11, "15"}, {3, "60"}, {12, "15"}}},
        {"target goal", {{1, "800"}, {8, "10"}, {3, "30"}}},
        {"interest ceiling", {{1, "800"}, {9, "40"}, {3, "30"}}},
        {"both goals", {{1, "3000"}, {2, "500"}, {8, "5"}, {9, "900"}, {3, "150"}}},
        {"account error", {{4, "10"}, {11, "40"}}},
        {"zero balances", {{1, "0"}}},
        {"past the year 9999", {{1, "600"}, {3, "25"}, {13, "06/05/9998"}}},
    };
    return kAccounts;
}

std::vector<std::string> ScheduleArgs(const Account& a, const std::string& format) {
    std::vector<std::string> args = {"schedule", "--format", format};
    bool dated = false;
    for (const auto& g : a.items) dated = dated || g.item == 13;
    // The screen program starts with today's date; so does the command line.
    for (const auto& s : OptionsFor(a.items)) args.push_back(s);
    (void)dated;
    return args;
}

// What the report page shows, read off the screen.
struct PageFigures {
    std::string date, cycle, newBalance, interest, paid;
};

// The figures are read at fixed places, as column, row and width, through a function that fetches
// the text. The caller decides which screen that is; here it is a snapshot taken during the run.
// If the report page's layout moves, these numbers must move with it.
PageFigures ReadPage(const std::function<std::string(int, int, int)>& text) {
    // The count stands before the dashes of its label.
    std::string count = Trim(text(21, 20, 9));
    // Keeps what stands before the first space, so "107 ----" gives "107". With no space in it the
    // text stays whole, as substr then runs to the end.
    count = count.substr(0, count.find(' '));
    return {Trim(text(9, 2, 11)), count, Trim(text(69, 18, 10)), Trim(text(31, 7, 10)),
            Trim(text(31, 20, 10))};
}

PageFigures FromCsvRow(const std::string& line) {
    // The fields are put in the order of PageFigures, which isn't the CSV's: date, cycle, new
    // balance, interest to date, paid to date. at() throws on a row with too few fields, so a
    // short row fails the test and isn't read past its end. Commas inside quotes aren't handled.
    std::vector<std::string> f = Split(line, ",");
    return {f.at(1), f.at(0), f.at(11), f.at(12), f.at(13)};
}

TEST(CommandLineAgreement, TheLastCsvRowIsWhatTheFinalReportPageShows) {
    for (const auto& a : Accounts()) {
        SCOPED_TRACE(a.name);
        // Cli takes the headless clock's day as today, the day the screen program starts from as
        // well. An account without a begin date therefore runs over the same dates on both sides.
        Result csv = Cli(ScheduleArgs(a, "csv"));
        // Page Mode shows every cycle; the run's last page stays up at the
        // end bar, or is the one before the account error display.
        headless::Script s = testing_support::Typed(KeysFor(a.items) + "GP");
        RunProgram(s);
        // An account with nothing owed has no rows and no report page, so it is checked by the two
        // refusals and the loop goes on before the CSV is taken apart.
        if (std::string(a.name) == "zero balances") {
            EXPECT_EQ(csv.status, kExitUsage);
            EXPECT_EQ(csv.out, "");
            EXPECT_NE(headless::ScreenText().find("Calculations entered into with Zero Balance(s)."), std::string::npos);
            continue;
        }
        std::vector<std::string> lines = Split(csv.out, "\r\n");
        ASSERT_GE(lines.size(), 2u) << csv.err;
        EXPECT_EQ(lines[0] + "\r\n", ScheduleCsvHeader());
        // The run may end on another screen than a report page, such as the account error display.
        // So the snapshots are walked in order, and the last one with the report's heading at
        // column 3, row 5 is kept. The pointer stays null if the run showed no report page, which
        // the assertion after the loop catches.
        const headless::Snapshot* lastPage = nullptr;
        for (const auto& snap : headless::Snapshots())
            if (headless::SnapshotText(snap, 3, 5, 14) == "Overview Data:") lastPage = &snap;
        ASSERT_NE(lastPage, nullptr);
        PageFigures page = ReadPage([&](int c, int r, int n) { return headless::SnapshotText(*lastPage, c, r, n); });
        // The CSV holds ISO dates, so the date read off the page is put in that form before the
        // two are compared.
        page.date = IsoCycleDate(page.date);
        if (std::string(a.name) == "account error") {
            EXPECT_EQ(csv.status, kExitNeverPaid);
            EXPECT_NE(headless::ScreenText().find("Account Error Reporting Display"), std::string::npos);
            // The failing cycle is the table's last row; the screen's last
            // page is the cycle before it.
            ASSERT_GE(lines.size(), 3u);
            // The last line is the failing cycle, so the one before it is size - 2. The assertion
            // on three lines (header, a good cycle, the failing one) makes that index a data row
            // and not the header.
            PageFigures row = FromCsvRow(lines[lines.size() - 2]);
            EXPECT_EQ(row.cycle, page.cycle);
            EXPECT_EQ(row.newBalance, page.newBalance);
            EXPECT_EQ(row.interest, page.interest);
            EXPECT_EQ(row.paid, page.paid);
            // The failing cycle follows straight on the last page shown: if the page reads cycle
            // 4, the CSV must end with cycle 5.
            EXPECT_EQ(FromCsvRow(lines.back()).cycle, std::to_string(std::stoi(page.cycle) + 1));
            continue;
        }
        EXPECT_EQ(csv.status, kExitDone) << csv.err;
        PageFigures row = FromCsvRow(lines.back());
        EXPECT_EQ(row.date, page.date);
        EXPECT_EQ(row.cycle, page.cycle);
        EXPECT_EQ(row.newBalance, page.newBalance);
        EXPECT_EQ(row.interest, page.interest);
        EXPECT_EQ(row.paid, page.paid);
    }
}

// Takes each account through both print forms and compares the command's standard output with the
// bytes the screen program sent to its printer. The comparison is of whole strings, so spacing,
// line ends and page controls count as much as the figures do.
TEST(CommandLineAgreement, TerseAndVerboseAreThePrintTasksBytesOfAPrintOnlyRun) {
    for (bool terse : {true, false}) {
        for (const auto& a : Accounts()) {
            SCOPED_TRACE(std::string(a.name) + (terse ? " terse" : " verbose"));
            std::vector<std::string> args = ScheduleArgs(a, terse ? "terse" : "verbose");
            args.push_back("--title");
            args.push_back("Spring");
            Result cli = Cli(args);
            // P, T for terse, N and the title, then G and print-only Page Mode.
            headless::Script s = testing_support::Typed(KeysFor(a.items) + "P" + (terse ? "T" : "") + "NSpring||G P2");
            RunProgram(s);
            EXPECT_EQ(cli.out, headless::PrinterBytes());
            // Says two things at once: the zero-balance account prints nothing, and the others
            // print something. Without it the comparison above would also pass if both sides were
            // empty.
            EXPECT_EQ(cli.out.empty(), std::string(a.name) == "zero balances");
            if (std::string(a.name) == "account error") {
                EXPECT_EQ(cli.status, kExitNeverPaid);
                EXPECT_NE(cli.out.find("Print Job Abort"), std::string::npos);
            }
        }
    }
}

// ---- Read back by real parsers ------------------------------------------------

TEST(CommandLineFormats, PythonsCsvModuleReadsTheScheduleBack) {
    // The begin date is given to this run and to the built program's alike, so neither depends on
    // the day it takes for today. The two outputs can then be compared line by line.
    Result in = Cli({"schedule", "--format", "csv", "--purchases", "1500", "--advances", "700", "--fixed-payment", "90",
                     "--begin", "03/10/1988"});
    ASSERT_EQ(in.status, 0) << in.err;
    std::vector<std::string> lines = Split(in.out, "\r\n");
    std::string cmd = Quote(VANTRELL_BINARY) +
                      " schedule --format csv --purchases 1500 --advances 700 --fixed-payment 90 --begin 03/10/1988"
                      " | python3 -c " +
                      Quote("import csv,sys\n"
                            "rows=list(csv.reader(sys.stdin))\n"
                            "assert all(len(r)==len(rows[0]) for r in rows)\n"
                            "print(len(rows)); print(rows[0][11]); print(','.join(rows[-1]))");
    auto py = Shell(cmd);
    ASSERT_EQ(py.status, 0) << py.out;
    // The script prints three lines: the number of rows, the heading of the twelfth column, and
    // the last row joined with commas again. Its own assertion has already failed the command if a
    // row has another number of fields than the header.
    std::vector<std::string> got = Split(py.out, "\n");
    ASSERT_EQ(got.size(), 3u) << py.out;
    // Both counts include the header line, so nothing is taken off.
    EXPECT_EQ(got[0], std::to_string(lines.size()));
    EXPECT_EQ(got[1], "new_balance");
    EXPECT_EQ(got[2], lines.back());
}

TEST(CommandLineFormats, JsonParsersReadTheScheduleBack) {
    // The same account is written as CSV and as JSON, and the CSV's last row is the reference for
    // the figures in the JSON. The JSON goes through two independent parsers, the C++ library here
    // and Python's further down.
    Result csv = Cli({"schedule", "--format", "csv", "--purchases", "900", "--insurance", "0.75", "--fixed-payment", "40",
                      "--target-goal", "8"});
    Result json = Cli({"schedule", "--format", "json", "--purchases", "900", "--insurance", "0.75", "--fixed-payment",
                       "40", "--target-goal", "8"});
    ASSERT_EQ(json.status, 0) << json.err;
    nlohmann::json doc = nlohmann::json::parse(json.out);
    std::vector<std::string> lines = Split(csv.out, "\r\n");
    ASSERT_EQ(doc["rows"].size(), lines.size() - 1);
    const auto& last = doc["rows"].back();
    PageFigures row = FromCsvRow(lines.back());
    // JSON numbers are read as doubles and put back into money text before the comparison.
    // Equality then means the same cents, not the same binary fraction.
    EXPECT_EQ(CsvMoney(last["new_balance"].get<double>()), row.newBalance);
    EXPECT_EQ(CsvMoney(last["payments_to_date"].get<double>()), row.paid);
    EXPECT_EQ(doc["summary"]["cycles"].get<int>(), std::stoi(row.cycle));
    EXPECT_EQ(CsvMoney(doc["summary"]["total_interest"].get<double>()), row.interest);
    EXPECT_TRUE(doc["summary"]["paid_off"].get<bool>());
    EXPECT_EQ(doc["inputs"]["purchases"].get<double>(), 900);
    EXPECT_EQ(doc["inputs"]["begin"].get<std::string>(), "1988-03-10");

    auto py = Shell(Quote(VANTRELL_BINARY) +
                      " schedule --format json --purchases 900 --insurance 0.75 --fixed-payment 40 --target-goal 8"
                      " | python3 -c " +
                      Quote("import json,sys\nd=json.load(sys.stdin)\nprint(len(d['rows']), d['summary']['cycles'])"));
    EXPECT_EQ(py.status, 0);
    // The rows are compared with the CSV's lines less its header. The built program is given no
    // begin date here, and counts alone are checked.
    EXPECT_EQ(py.out, std::to_string(lines.size() - 1) + " " + row.cycle + "\n");
}

// ---- Values held to the editor's rules -------------------------------------

TEST(CommandLineValues, RefusalsNameTheItemTheValueAndTheLimit) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } kCases[] = {
        {{"--percent-payment", "5", "--smallest-payment", "720.01", "--purchases", "720"},
         "--smallest-payment 720.01: at most 720.00, the balances together"},
        {{"--fixed-payment", "600"}, "--fixed-payment 600: at most 500.00, the purchase balance"},
        {{"--purchases", "300", "--advances", "200", "--fixed-payment", "501"},
         "--fixed-payment 501: at most 500.00, the two balances together"},
        {{"--fixed-payment", "0"}, "--fixed-payment 0: at least 1.00"},
        {{"--purchases", "1000000"}, "--purchases 1000000: at most 999999.99"},
        {{"--purchases=-1"}, "--purchases -1: at least 0.00"},
        {{"--apr-purchases", "150"}, "--apr-purchases 150: at most 100.00"},
        {{"--apr-advances", "12a"}, "--apr-advances 12a: not a number"},
        {{"--insurance", "11"}, "--insurance 11: at most 10.00"},
        {{"--absolute-interest", "10000000"}, "--absolute-interest 10000000: at most 9999999.99"},
        {{"--due-day", "29"}, "--due-day 29: at most 28"},
        {{"--due-day", "0"}, "--due-day 0: at least 1"},
        {{"--due-day", "B"}, "--due-day B: not a number (1-28, or A)"},
        {{"--begin", "02/29/1988"}, "--begin 02/29/1988: the day must be 1 to 28 (no leap years)"},
        {{"--begin", "13/01/1988"}, "--begin 13/01/1988: the month must be 1 to 12"},
        {{"--begin", "1988/03/10"}, "--begin 1988/03/10: not a date as MM/DD/YYYY or YYYY-MM-DD"},
        {{"--fixed-payment", "30", "--percent-payment", "4"}, "an account pays one way, not both"},
        {{"--purchases", "0"}, "--purchases and --advances are both 0"},
        {{"--format", "xml"}, "--format xml: one of table, csv, json, terse, verbose"},
        {{"--record", "3"}, "--record goes with --file"},
    };
    // Cases that give no balance are held to the start-up purchase balance of 500.00, which is why
    // a fixed payment of 600 is refused "at most 500.00". The message names option and value with
    // a space between them even when they were typed with an equals sign, as in --purchases=-1. A
    // refusal leaves standard output empty.
    for (const auto& c : kCases) {
        std::vector<std::string> args = {"schedule"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.message);
        Result r = Cli(args);
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(CommandLineValues, AcceptedValuesAreStoredAsTheEditorStoresThem) {
    // 28.9 is day 28; a percentage payment clears the fixed payment; the
    // date is kept with spaces for its leading zeros.
    Result r = Cli({"schedule", "--format", "json", "--summary", "--due-day", "28.9", "--percent-payment", "4",
                    "--begin", "01/05/1988", "--purchases", ".5e3"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto in = nlohmann::json::parse(r.out)["inputs"];
    EXPECT_EQ(in["due_day"].get<int>(), 28);
    EXPECT_EQ(in["fixed_payment"].get<double>(), 0);
    EXPECT_EQ(in["percent_payment"].get<double>(), 4);
    // .5e3 is 0.5 times 1000, so forms with an exponent and without a leading zero are taken.
    EXPECT_EQ(in["purchases"].get<double>(), 500);
    EXPECT_EQ(in["begin"].get<std::string>(), "1988-01-05");
    Result a = Cli({"schedule", "--format", "json", "--summary", "--due-day", "A"});
    // Averaging has no day of its own, so the letter A shows as a null day and a true flag, not as
    // a special number a reader would have to know.
    EXPECT_TRUE(nlohmann::json::parse(a.out)["inputs"]["due_day"].is_null());
    EXPECT_TRUE(nlohmann::json::parse(a.out)["inputs"]["averaging"].get<bool>());
    EXPECT_EQ(nlohmann::json::parse(a.out)["summary"]["interest_method"].get<std::string>(),
              "monthly averages at APR/12");
}

// ---- The account that is never paid off --------------------------------------

TEST(CommandLineNeverPaid, TheSuggestedFixedPaymentPaysOffAndOneCentLessDoesNot) {
    // 8.46 is more than the 8.20 of interest and charges named in the message, yet it has to fail
    // in the first cycle too. A payment above the interest shown isn't enough, so the suggestion
    // can't be that figure plus a cent; it has to come out of runs that pay off.
    for (const char* fixed : {"5", "8.46", "1"}) {
        SCOPED_TRACE(fixed);
        Result r = Cli({"schedule", "--format", "csv", "--fixed-payment", fixed});
        EXPECT_EQ(r.status, kExitNeverPaid);
        std::vector<std::string> lines = Split(r.out, "\r\n");
        ASSERT_EQ(lines.size(), 2u);  // the header and the failing first cycle
        EXPECT_EQ(FromCsvRow(lines[1]).cycle, "1");
        EXPECT_NE(r.err.find("cycle 1: interest and charges 8.20 against a payment of " + CsvMoney(std::stod(fixed))), std::string::npos) << r.err;
        size_t at = r.err.find("(--fixed-payment ");
        ASSERT_NE(at, std::string::npos) << r.err;
        // 17 is the length of the text searched for, from the bracket to the space, so the number
        // starts right there. stod stops at the first character that can't belong to a number,
        // which leaves the rest of the message alone.
        double suggested = std::stod(r.err.substr(at + 17));
        // The suggestion is checked against the engine itself and not through another command.
        // StartItemSet with the same day gives the items the command started from, and the fixed
        // payment is then the one difference between the two runs.
        ItemSet items = StartItemSet(kToday);
        items.Items[Item::FixedPayment] = suggested;
        RunEnd pays = RunToEnd(items);
        EXPECT_TRUE(pays.PaidOut);
        EXPECT_NE(r.err.find("in " + std::to_string(pays.State.CycleNumber) + " cycles"), std::string::npos) << r.err;
        // Goes down by one cent in whole cents: 8.47 becomes 847, then 846, then 8.46. Taking 0.01
        // off the double could leave a value slightly beside the cent, and the test is about the
        // exact limit between paying off and not.
        items.Items[Item::FixedPayment] = std::round(suggested * 100 - 1) / 100;
        EXPECT_FALSE(RunToEnd(items).PaidOut);
    }
}

TEST(CommandLineNeverPaid, APercentagePaymentIsAnsweredWithTheSmallestPercentage) {
    // A smallest payment of 0 takes away the floor, so the percentage alone decides. In the first
    // month 1 % of 5000 is 50, against interest of about 2 %, or 100.
    Result r = Cli({"schedule", "--percent-payment", "1", "--smallest-payment", "0", "--purchases", "5000",
                    "--apr-purchases", "24", "--summary"});
    EXPECT_EQ(r.status, kExitNeverPaid);
    EXPECT_NE(r.out.find("Paid off:           never"), std::string::npos) << r.out;
    size_t at = r.err.find("(--percent-payment ");
    ASSERT_NE(at, std::string::npos) << r.err;
    // 19 is the length of the text searched for, two more than in the fixed-payment case.
    double pct = std::stod(r.err.substr(at + 19));
    ItemSet items = StartItemSet(kToday);
    items.Items[Item::BalancePur] = 5000;
    items.Items[Item::AprPur] = 24;
    // An account pays one way, so the start set's fixed payment is cleared before the percentage
    // is put in.
    items.Items[Item::FixedPayment] = 0;
    items.Items[Item::PercentPayment] = pct;
    EXPECT_TRUE(RunToEnd(items).PaidOut);
    // One hundredth of a percent less, stepped in whole hundredths for the same reason as the cent
    // in the fixed-payment test: 2.05 becomes 2.04.
    items.Items[Item::PercentPayment] = std::round(pct * 100 - 1) / 100;
    EXPECT_FALSE(RunToEnd(items).PaidOut);
}

// ---- Data files, output files and bad input ----------------------------------

class CommandLineFiles : public file_tests::InTempFolder {};

// Ten records made through the File Task on the screen.
void MakeFileOnScreen() {
    // Types the File Task's keys and leaves Z-Filer.Vtl in the current folder, so a caller must be
    // in its temporary folder first. The Enter after FM takes the name offered. Record n gets the
    // title "Acct n", purchases of 400 + 100n and a fixed payment of 20 + 5n: 500 and 25 for the
    // first, 1400 and 70 for the tenth. The tests work out what they expect from these formulas.
    headless::Script s = ToMainScreen();
    s.Keys("FM").Enter().Keys("10").Enter();
    for (int n = 1; n <= 10; ++n) {
        s.Keys("Acct " + std::to_string(n)).Enter();
        s.Keys("1\r" + std::to_string(400 + 100 * n) + "\r3" + std::to_string(20 + 5 * n) + "\r");
        s.Esc().Enter();
    }
    RunProgram(s);
}

TEST_F(CommandLineFiles, CompareListsTheTenRecordsOfAFileMadeOnTheScreen) {
    MakeFileOnScreen();
    // Ten records of 89 bytes each. The file has no header and no room for a count, so its size
    // says whether it is whole.
    ASSERT_EQ(ReadBytes("Z-Filer.Vtl").size(), 890u);
    // The name by the File Task's rules: another letter case, and ".Vtl"
    // in place of any extension.
    EXPECT_EQ(Cli({"schedule", "--file", "Z-FILER.dat", "--record", "1"}).status, 0);
    Result r = Cli({"compare", "--file", "z-filer", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = Split(r.out, "\r\n");
    ASSERT_EQ(lines.size(), 11u) << r.out;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> f = Split(lines[static_cast<size_t>(n)], ",");
        EXPECT_EQ(f[0], "Acct " + std::to_string(n));
        EXPECT_EQ(f[6], "paid");
        EXPECT_EQ(f[5], std::to_string(20 + 5 * n) + ".00");
        // The same record through schedule agrees on the totals.
        Result one = Cli({"schedule", "--file", "Z-Filer", "--record", std::to_string(n), "--format", "csv"});
        std::vector<std::string> rows = Split(one.out, "\r\n");
        PageFigures last = FromCsvRow(rows.back());
        EXPECT_EQ(f[1], last.cycle);
        EXPECT_EQ(f[3], last.interest);
        EXPECT_EQ(f[4], last.paid);
    }
}

TEST_F(CommandLineFiles, FilesThatCannotBeReadExitOneNamingTheFile) {
    // 100 bytes hold one record of 89 and a piece of the next, so the file opens but can't be read
    // as ten records.
    WriteBytes("short.Vtl", std::string(100, 'x'));
    std::filesystem::create_directory("folder.Vtl");
    // A pipe is refused for what it is. Opening one for reading normally waits for a writer, and
    // none ever comes here, so a plain open would hang the test.
    ASSERT_EQ(mkfifo("pipe.Vtl", 0600), 0);
    const struct {
        const char* name;
        const char* message;
    } kCases[] = {
        {"missing", "missing.Vtl: File not Found."},
        {"short", "short.Vtl: Disk Read Error."},
        {"folder", "folder.Vtl: File Access Denied."},
        {"pipe", "pipe.Vtl: File Access Denied."},
        {"nofolder/x", "nofolder/x.Vtl: Path not Found."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Both commands that read a data file must give the same message and status for the same
        // file, and neither may have begun its output by then.
        for (std::vector<std::string> args : {std::vector<std::string>{"compare", "--file", c.name},
                                              std::vector<std::string>{"schedule", "--file", c.name, "--record", "1"}}) {
            Result r = Cli(args);
            EXPECT_EQ(r.status, kExitFailure);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
    }
}

TEST_F(CommandLineFiles, AHostileRecordIsRefusedNamingTheRecord) {
    // The list is indexed by item number with place 0 unused: 500 at place 1 is the purchases, 20
    // at place 3 the fixed payment and 19.8 at place 6 the purchase rate. The due day and the
    // begin date follow as arguments of their own. The two bad records each differ from the good
    // one in a single value.
    AccountRecord good = file_tests::MakeRecord("Good", {0, 500, 0, 20, 0, 0, 19.8, 0, 0, 0, 0, 0}, 1, "03/10/1988");
    AccountRecord bad = file_tests::MakeRecord("Bad", {0, 500, 0, 20, 0, 0, 150, 0, 0, 0, 0, 0}, 1, "03/10/1988");
    AccountRecord badDay = file_tests::MakeRecord("Day", {0, 500, 0, 20, 0, 0, 19.8, 0, 0, 0, 0, 0}, 99, "03/10/1988");
    std::string bytes = EncodeAccountRecord(good) + EncodeAccountRecord(bad) + EncodeAccountRecord(badDay);
    // A data file holds ten records, so good ones fill it up; a shorter file would be refused as a
    // read error before any record was looked at.
    for (int n = 4; n <= 10; ++n) bytes += EncodeAccountRecord(good);
    bytes[0] = static_cast<char>(200);  // a title length beyond the field
    WriteBytes("odd.Vtl", bytes);
    Result r = Cli({"schedule", "--file", "odd", "--record", "2"});
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_NE(r.err.find("record 2 (\"Bad\") of odd.Vtl: --apr-purchases 150.00: at most 100.00"), std::string::npos)
        << r.err;
    r = Cli({"schedule", "--file", "odd", "--record", "3"});
    EXPECT_NE(r.err.find("record 3 (\"Day\") of odd.Vtl: --due-day 99"), std::string::npos) << r.err;
    // Given as an option, a value replaces the record's own.
    EXPECT_EQ(Cli({"schedule", "--file", "odd", "--record", "2", "--apr-purchases", "12"}).status, 0);
    EXPECT_EQ(Cli({"schedule", "--file", "odd", "--record", "1"}).status, 0);
    // One below the range, one above it, and no number at all: all three get the same message.
    for (const char* n : {"0", "11", "x"}) {
        r = Cli({"schedule", "--file", "odd", "--record", n});
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_NE(r.err.find("a record number is 1 to 10"), std::string::npos);
    }
    r = Cli({"compare", "--file", "odd", "--format", "csv"});
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> lines = Split(r.out, "\r\n");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(Split(lines[2], ",")[6], "refused");
    EXPECT_EQ(Split(lines[3], ",")[6], "refused");
    EXPECT_NE(r.err.find("record 2 (\"Bad\")"), std::string::npos);

    // Random bytes: whatever the records hold, a clear answer and no crash.
    std::mt19937 random(12);
    std::string noise(890, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    WriteBytes("noise.Vtl", noise);
    r = Cli({"compare", "--file", "noise"});
    EXPECT_EQ(r.status, 0) << r.err;
    // A header and a line for each of the ten records, whatever they hold.
    EXPECT_EQ(Split(r.out, "\n").size(), 11u);
    for (int n = 1; n <= 10; ++n) {
        int status = Cli({"schedule", "--file", "noise", "--record", std::to_string(n), "--format", "csv"}).status;
        // What the noise means as an account isn't known beforehand, so any of the three orderly
        // answers will do. A failure to read the file isn't among them, as its size is right.
        EXPECT_TRUE(status == kExitDone || status == kExitUsage || status == kExitNeverPaid) << n;
    }
}

TEST_F(CommandLineFiles, OutputIsWrittenWholeOrNotAtAll) {
    Result written = Cli({"schedule", "--format", "csv", "--output", "out.csv"});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(ReadBytes("out.csv"), Cli({"schedule", "--format", "csv"}).out);

    WriteBytes("keep.csv", "old contents");
    // Three failures at different stages: a value out of range, an account with nothing to pay,
    // and a data file that isn't there. In all three the named output already exists, and it has
    // to keep its old contents.
    for (std::vector<std::string> args : {std::vector<std::string>{"--apr-purchases", "101"},
                                          std::vector<std::string>{"--purchases", "0"},
                                          std::vector<std::string>{"--file", "missing", "--record", "1"}}) {
        std::vector<std::string> all = {"schedule", "--format", "csv", "--output", "keep.csv"};
        all.insert(all.end(), args.begin(), args.end());
        Result r = Cli(all);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(ReadBytes("keep.csv"), "old contents");
    }
    Result r = Cli({"compare", "--output", "no/such/folder.csv"});
    EXPECT_EQ(r.status, kExitFailure);
    EXPECT_NE(r.err.find("no/such/folder.csv: No such file or directory"), std::string::npos) << r.err;
    // The folder is listed after all the failed runs, so a temporary file that one of them left
    // behind would show up here.
    std::vector<std::string> names = file_tests::FolderNames(Dir());
    EXPECT_EQ(names, (std::vector<std::string>{"keep.csv", "out.csv"}));
}

// An output that is the data file read would replace it: refused, whatever
// name leads to it.
TEST_F(CommandLineFiles, AnOutputThatIsTheDataFileReadIsRefused) {
    MakeFileOnScreen();
    const std::string data = ReadBytes("Z-Filer.Vtl");
    std::filesystem::create_directory("sub");
    std::filesystem::create_symlink("../Z-Filer.Vtl", "sub/link.csv");
    // A hard link is the same file under a second name, with nothing in its path or type to tell.
    // Comparing paths, even with links resolved, wouldn't find it; the files themselves have to be
    // compared. The link in sub points to ../Z-Filer.Vtl, as a symbolic link's target is read from
    // the link's own folder.
    ASSERT_EQ(link("Z-Filer.Vtl", "hard.csv"), 0);
    const std::string absolute = (Dir() / "Z-Filer.Vtl").string();
    // The names in the braces must have one type for the loop to accept them, so the absolute path
    // is passed as a C string like the literals.
    for (const std::string output : {"Z-Filer.Vtl", "./Z-Filer.Vtl", "sub/../Z-Filer.Vtl", absolute.c_str(),
                                     "sub/link.csv", "hard.csv"}) {
        SCOPED_TRACE(output);
        for (std::vector<std::string> args :
             {std::vector<std::string>{"schedule", "--file", "z-filer", "--record", "2", "--format", "csv"},
              std::vector<std::string>{"compare", "--file", "Z-FILER.dat"}}) {
            args.insert(args.end(), {"--output", output});
            Result r = Cli(args);
            EXPECT_EQ(r.status, kExitUsage);
            EXPECT_NE(r.err.find("is the data file"), std::string::npos) << r.err;
            // Read again after each attempt, so a refusal that came after the file was opened for
            // writing would be noticed.
            EXPECT_EQ(ReadBytes("Z-Filer.Vtl"), data);
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink("sub/link.csv"));
    // Another file beside it is written as ever.
    EXPECT_EQ(Cli({"compare", "--file", "z-filer", "--output", "Z-Filer.csv"}).status, 0);
}

// Every file the program writes follows a symbolic link, also to a file
// not yet made: the link stays and its target gets the output.
TEST_F(CommandLineFiles, AnOutputLinkIsWrittenThroughToItsTarget) {
    // The expected text comes from a run to standard output, so a file written through a link is
    // held to the same bytes as output written without one.
    const std::string csv = Cli({"schedule", "--format", "csv"}).out;
    std::filesystem::create_directory("sub");
    std::filesystem::create_symlink("sub/new.csv", "L.csv");        // to no file yet, in another folder
    std::filesystem::create_symlink("L.csv", "LL.csv");             // a link to that link
    WriteBytes("old.csv", "old contents");
    std::filesystem::create_symlink("old.csv", "O.csv");            // to an existing file
    for (const char* output : {"L.csv", "O.csv"}) {
        SCOPED_TRACE(output);
        Result r = Cli({"schedule", "--format", "csv", "--output", output});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(std::filesystem::is_symlink(output));
    }
    EXPECT_EQ(ReadBytes("sub/new.csv"), csv);
    EXPECT_EQ(ReadBytes("old.csv"), csv);
    // With its target gone, LL.csv leads to L.csv and from there to a file that doesn't exist. The
    // output must follow both steps, make the file in sub and leave both links as links.
    std::filesystem::remove("sub/new.csv");
    EXPECT_EQ(Cli({"schedule", "--format", "csv", "--output", "LL.csv"}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink("LL.csv") && std::filesystem::is_symlink("L.csv"));
    EXPECT_EQ(ReadBytes("sub/new.csv"), csv);
    // Lists the target's folder, where a temporary file made beside the real target would be left
    // if it weren't renamed or removed.
    EXPECT_EQ(file_tests::FolderNames(Dir() / "sub"), (std::vector<std::string>{"new.csv"}));
}

// ---- The program as a Unix tool -------------------------------------------------

TEST(CommandLineUsage, HelpListsTheCommandsAndEachCommandItsOptions) {
    Result help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vantrell", 0), 0u);
    for (const char* c : {"schedule", "compare", "calc", "--printer", "--version"})
        EXPECT_NE(help.out.find(c), std::string::npos) << c;
    Result schedule = Cli({"schedule", "--help"});
    EXPECT_EQ(schedule.status, 0);
    EXPECT_EQ(schedule.out.rfind("Usage: vantrell schedule", 0), 0u) << schedule.out;
    // Goes through the program's own table of item options, so a new item is checked in the help
    // without a change here.
    for (const auto& o : ItemOptions()) EXPECT_NE(schedule.out.find(std::string("--") + o.Name), std::string::npos);
    for (const char* o : {"--file", "--record", "--format", "--output", "--title", "--summary", "0 to 999999.99"})
        EXPECT_NE(schedule.out.find(o), std::string::npos) << o;
    Result compare = Cli({"compare", "--help"});
    EXPECT_EQ(compare.out.rfind("Usage: vantrell compare", 0), 0u);
    EXPECT_EQ(Cli({"--version"}).out, "vantrell " VANTRELL_VERSION "\n");
}

TEST(CommandLineUsage, BadArgumentsGiveAMessageAndStatusTwo) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } kCases[] = {
        {{"frobnicate"}, "unknown command or argument 'frobnicate'"},
        {{"schedule", "--bogus"}, "unknown option '--bogus'"},
        {{"--printer"}, "--printer needs a file name"},
        {{"--printer="}, "--printer needs a file name"},
        {{"--printer", ""}, "--printer needs a file name"},
        {{"schedule", "--purchases"}, "--purchases needs a value"},
        {{"schedule", "--purchases="}, "--purchases needs a value"},
        {{"compare", "--format"}, "--format needs a value"},
        {{"schedule", "--purchases", "1", "--purchases", "2"}, "--purchases is given more than once"},
        {{"schedule", "stray"}, "unknown command or argument 'stray'"},
        {{"compare", "--fixed-payment", "20,abc"}, "--fixed-payment abc: not a number"},
        {{"compare", "--fixed-payment", "20,30", "--purchases", "1,2"}, "only one item takes a list"},
        {{"--printer", "x.prn", "schedule"}, "--printer is for the screen program"},
    };
    // The three --printer cases give nothing, an empty value after an equals sign, and an empty
    // argument; they must not be told apart. For compare's list, the message names the bad entry,
    // abc, and not the whole list.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        Result r = Cli(c.args);
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(CommandLineUsage, NoCommandStartsTheScreenWithItsPrinterFile) {
    for (const auto& c : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{}, "VANTRELL.PRN"}, {{"--printer", "a.prn"}, "a.prn"}, {{"--printer=b.prn"}, "b.prn"}}) {
        std::ostringstream out, err;
        // The printer name is passed in with a default and overwritten if the option is given, so
        // it has to be set before the call. The first case shows the default coming back
        // untouched.
        std::string printer = "VANTRELL.PRN";
        EXPECT_EQ(RunCommandLine(c.first, out, err, printer), kStartScreen);
        EXPECT_EQ(printer, c.second);
        EXPECT_EQ(out.str() + err.str(), "");
    }
}

TEST(CommandLineUsage, CompareListsOneRowPerValue) {
    // The start-up rate of 19.8 % makes about 49.50 of interest a month on 3000, so 100 and 150
    // pay off and 40 never does. A scenario that is never paid off is a result like the others
    // here: the status stays 0, unlike that of schedule.
    Result r = Cli({"compare", "--purchases", "3000", "--fixed-payment", "100,150,40", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = Split(r.out, "\r\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "title,cycles,last_date,total_interest,total_paid,first_payment,status");
    EXPECT_EQ(Split(lines[1], ",")[0], "--fixed-payment 100");
    EXPECT_EQ(Split(lines[1], ",")[6], "paid");
    EXPECT_EQ(Split(lines[3], ",")[6], "never paid off");
    // The middle scenario is run alone as well; its cycles and total paid must be the same, so
    // compare and schedule can't drift apart in how they run an account.
    Result one = Cli({"schedule", "--purchases", "3000", "--fixed-payment", "150", "--format", "csv"});
    PageFigures last = FromCsvRow(Split(one.out, "\r\n").back());
    EXPECT_EQ(Split(lines[2], ",")[1], last.cycle);
    EXPECT_EQ(Split(lines[2], ",")[4], last.paid);
}

TEST(CommandLineBinary, StatusesAndStreamsThroughTheBuiltProgram) {
    std::string bin = Quote(VANTRELL_BINARY);
    // Takes the last two bytes and has od spell them out, which shows that CR LF reaches a real
    // pipe unchanged. The status here is that of od, the last command of the pipeline, and says
    // nothing of the program; the next lines test that by echoing $?.
    auto ok = Shell(bin + " schedule --format csv 2>/dev/null | tail -c 2 | od -An -c");
    EXPECT_EQ(ok.status, 0);
    EXPECT_NE(ok.out.find("\\r  \\n"), std::string::npos) << ok.out;
    EXPECT_EQ(Shell(bin + " schedule --fixed-payment 5 >/dev/null 2>&1; echo $?").out, "3\n");
    EXPECT_EQ(Shell(bin + " schedule --apr-purchases 101 2>/dev/null; echo $?").out, "2\n");
    // The order of the redirections matters: 2>&1 first sends standard error to where standard
    // output goes now, the captured pipe, and then standard output alone is thrown away. The other
    // way round nothing would be captured.
    EXPECT_EQ(Shell(bin + " compare --file /nonexistent/x 2>&1 >/dev/null").out,
              "vantrell: /nonexistent/x.Vtl: Path not Found.\n");
    EXPECT_EQ(Shell(bin + " schedule --format table --apr-purchases 101 2>&1 >/dev/null").out,
              "vantrell: --apr-purchases 101: at most 100.00\n");
}

// ---- Pasted input, limits per scenario, the 80-column table -------------------

TEST(CommandLinePasted, PastedFormsRunAsTheirPlainValues) {
    const struct {
        std::vector<std::string> pasted, plain;
    } kCases[] = {
        {{"--purchases", "3,200"}, {"--purchases", "3200"}},
        {{"--purchases", "$3200"}, {"--purchases", "3200"}},
        {{"--purchases", "$103,200.50", "--fixed-payment", "30,000"},
         {"--purchases", "103200.50", "--fixed-payment", "30000"}},
        {{"--apr-purchases", "22.9%", "--percent-payment", "3%", "--smallest-payment", "$25"},
         {"--apr-purchases", "22.9", "--percent-payment", "3", "--smallest-payment", "25"}},
        {{"--begin", "2027-03-01"}, {"--begin", "03/01/2027"}},
        {{"--begin", "2027-3-9"}, {"--begin", "03/09/2027"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pasted[1]);
        // b copies a after a has been filled, since the declarators of one line are set up from
        // left to right. Both runs so start with the same arguments.
        std::vector<std::string> a = {"schedule", "--format", "json"}, b = a;
        a.insert(a.end(), c.pasted.begin(), c.pasted.end());
        b.insert(b.end(), c.plain.begin(), c.plain.end());
        Result pasted = Cli(a), plain = Cli(b);
        // Makes sure the plain form really runs. If both forms were refused, the equal statuses
        // and the equal outputs below would prove nothing.
        EXPECT_NE(plain.status, kExitUsage) << plain.err;
        EXPECT_EQ(pasted.status, plain.status) << pasted.err;
        // The JSON repeats the inputs, so equal text means the pasted value was stored as the same
        // number and not just close enough to give the same schedule.
        EXPECT_EQ(pasted.out, plain.out);
    }
    // In compare a comma separates the list's values.
    Result list = Cli({"compare", "--purchases", "3,200", "--format", "csv"});
    // 3,200 is one amount for schedule but two for compare, 3 and 200. The titles of the two rows
    // show where it was split.
    ASSERT_EQ(list.status, kExitDone) << list.err;
    std::vector<std::string> lines = Split(list.out, "\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Split(lines[1], ",")[0], "--purchases 3");
    EXPECT_EQ(Split(lines[2], ",")[0], "--purchases 200");
    EXPECT_EQ(Cli({"compare", "--purchases", "$3200,$4000", "--apr-purchases", "22.9%"}).status, kExitDone);
}

TEST(CommandLinePasted, AmbiguousFormsAreRefusedShowingTheAcceptedOnes) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } kCases[] = {
        {{"schedule", "--purchases", "3,20"}, "--purchases 3,20: not a number (such as 3200, 3,200.50 or $3,200.50)"},
        {{"schedule", "--purchases", "1.234,50"}, "--purchases 1.234,50: not a number (such as 3200"},
        {{"schedule", "--purchases", "22%"}, "--purchases 22%: not a number (such as 3200"},
        {{"schedule", "--apr-purchases", "$22.9"}, "--apr-purchases $22.9: not a number (such as 22.9 or 22.9%)"},
        {{"schedule", "--begin", "03-01-2027"}, "--begin 03-01-2027: not a date as MM/DD/YYYY or YYYY-MM-DD"},
        {{"schedule", "--begin", "2027-02-29"}, "--begin 2027-02-29: the day must be 1 to 28 (no leap years)"},
        {{"compare", "--fixed-payment", "20,$30%"}, "--fixed-payment $30%: not a number (such as 3200.50 or $3200.50)"},
        {{"calc", "loan-payment", "--principal", "10,00", "--apr", "7", "--payments", "36"},
         "calc loan-payment: --principal 10,00: not a number (such as 3200, 3,200.50 or $3,200.50)"},
        {{"calc", "loan-payment", "--principal", "1000", "--apr", "$7", "--payments", "36"},
         "--apr $7: not a number (such as 22.9 or 22.9%)"},
    };
    // A comma has to stand where thousands are grouped, so 3,20 is refused and not guessed at. A %
    // sign goes with rates and a $ sign with amounts, not the other way. The examples in the
    // message fit the command: for a list in compare they leave out 3,200.50, as the comma would
    // split it there.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        Result r = Cli(c.args);
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    Result calc = Cli({"calc", "loan-payment", "--principal", "$10,000", "--apr", "7%", "--payments", "36"});
    EXPECT_EQ(calc.status, kExitDone) << calc.err;
    // The rate is used as 7 / 12 % a month over 36 payments; $10,000 and 7% are read as 10000 and
    // 7.
    EXPECT_EQ(calc.out, "308.77 dollars\n");
}

TEST(CommandLineValues, TheSmallestPaymentMayBeAnythingUpToTheBalances) {
    // "2% or 25, whichever is greater" on a balance under 1250: every
    // cycle pays 25 until the balance is nearly paid.
    Result r = Cli({"schedule", "--purchases", "1000", "--percent-payment", "2", "--smallest-payment", "25",
                    "--format", "csv"});
    ASSERT_EQ(r.status, kExitDone) << r.err;
    std::vector<std::string> lines = Split(r.out, "\r\n");
    ASSERT_GE(lines.size(), 3u);
    // 2 % of 1000 is 20, less than the smallest payment of 25, so 25.00 is paid in the first
    // cycle. The percentage would win from a balance of 1250 up, where 2 % reaches 25.
    EXPECT_EQ(Split(lines[1], ",")[9], "25.00") << lines[1];
    EXPECT_EQ(Cli({"schedule", "--purchases", "300", "--advances", "200", "--percent-payment", "2", "--smallest-payment",
                   "500"}).status,
              kExitDone);
    // The limit is the two balances together, 300 + 200. 500 itself was accepted just before, and
    // one cent more is refused, which pins down the edge.
    Result over = Cli({"schedule", "--purchases", "300", "--advances", "200", "--percent-payment", "2",
                       "--smallest-payment", "500.01"});
    EXPECT_EQ(over.status, kExitUsage);
    EXPECT_NE(over.err.find("--smallest-payment 500.01: at most 500.00, the balances together"), std::string::npos)
        << over.err;
    EXPECT_NE(Cli({"schedule", "--help"}).out.find("0 to the balances together"), std::string::npos);
}

TEST(CommandLineUsage, CompareChecksEachScenarioAgainstItsOwnLimits) {
    // A fixed payment above one scenario's balance refuses that scenario alone.
    Result r = Cli({"compare", "--purchases", "100,5000", "--fixed-payment", "200", "--format", "csv"});
    ASSERT_EQ(r.status, kExitDone) << r.err;
    std::vector<std::string> lines = Split(r.out, "\r\n");
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // A refused scenario keeps its row, with 0 cycles, an empty date and zero amounts, so the rows
    // still match the list given. The run counts as done because the scenario of 5000 went
    // through.
    EXPECT_EQ(lines[1], "--purchases 100,0,,0.00,0.00,0.00,refused");
    EXPECT_EQ(Split(lines[2], ",")[6], "paid");
    EXPECT_NE(r.err.find("scenario --purchases 100: --fixed-payment 200: at most 100.00, the purchase balance"),
              std::string::npos)
        << r.err;
    Result json = Cli({"compare", "--purchases", "100,5000", "--fixed-payment", "200", "--format", "json"});
    auto rows = nlohmann::json::parse(json.out)["scenarios"];
    // In the JSON the reason stands in the scenario's own object and needs no name in front of it,
    // while on standard error the same reason is led by the scenario's title.
    EXPECT_EQ(rows[0]["message"], "--fixed-payment 200: at most 100.00, the purchase balance");
    EXPECT_TRUE(rows[1]["message"].is_null());
    // The percentage list is no longer held to a limit the options before it set.
    r = Cli({"compare", "--purchases", "3200", "--percent-payment", "2,3", "--smallest-payment", "25", "--format", "csv"});
    ASSERT_EQ(r.status, kExitDone) << r.err;
    lines = Split(r.out, "\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Split(lines[1], ",")[6], "paid");
    EXPECT_EQ(Split(lines[2], ",")[6], "paid");
    // A larger fixed payment than the default balance, fine for the larger scenario.
    r = Cli({"compare", "--purchases", "400,5000", "--fixed-payment", "600", "--format", "csv"});
    ASSERT_EQ(r.status, kExitDone) << r.err;
    // The second scenario is the one of interest: 600 is above the start-up balance of 500 and
    // above the first scenario's 400, but well under its own 5000. The limit must come from the
    // scenario being run.
    EXPECT_EQ(Split(Split(r.out, "\r\n")[2], ",")[6], "paid");
    // A list of one payment method replaces the other given once.
    r = Cli({"compare", "--percent-payment", "3", "--smallest-payment", "25", "--fixed-payment", "30,40", "--format",
             "csv"});
    ASSERT_EQ(r.status, kExitDone) << r.err;
    // A first payment of 30.00 shows that the fixed payments took the place of the percentage. At
    // 3 % with a floor of 25, the start-up balance would have paid 25.00. The next run does the
    // same the other way round.
    EXPECT_EQ(Split(Split(r.out, "\r\n")[1], ",")[5], "30.00");
    r = Cli({"compare", "--fixed-payment", "30", "--percent-payment", "3,4", "--format", "csv"});
    ASSERT_EQ(r.status, kExitDone) << r.err;
    EXPECT_EQ(Split(Split(r.out, "\r\n")[1], ",")[6], "paid");
    // Refused in every scenario: nothing ran, a usage error.
    r = Cli({"compare", "--purchases", "100,200", "--fixed-payment", "300"});
    // One usable scenario is enough for success, so this needs all of them refused: 300 is above
    // both 100 and 200.
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
}

TEST(CommandLineFormats, TheDefaultTableFitsEightyColumnsAndWideShowsEveryColumn) {
    // Both balances, insurance and recurrent charges: the widest table.
    std::vector<std::string> args = {"schedule", "--purchases", "900000", "--advances", "900000", "--insurance", "1",
                                     "--recurrent-charge", "10", "--fixed-payment", "90000"};
    Result narrow = Cli(args);
    ASSERT_EQ(narrow.status, kExitDone) << narrow.err;
    std::vector<std::string> lines = Split(narrow.out, "\n");
    // The amounts are chosen to be long, with a starting balance of 1,800,000.00 in all, so the
    // 80-column limit is tested at the table's widest and not on small figures.
    for (const auto& line : lines) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(lines[0], " Cycle       Date Start bal  Interest   Payment   New bal   Tot int  Tot paid");
    // Each figure stays apart from the next, a million or more too.
    std::istringstream first(lines[1]);
    // Splits the first row at white space. If a wide figure touched its neighbour, the two would
    // be read as one and the count would fall below the eight columns.
    std::vector<std::string> figures{std::istream_iterator<std::string>(first), std::istream_iterator<std::string>()};
    EXPECT_EQ(figures.size(), 8u) << lines[1];
    args.push_back("--wide");
    Result wide = Cli(args);
    ASSERT_EQ(wide.status, kExitDone);
    for (const char* column : {"Days", "Start pur", "Start adv", "Int pur", "Int adv", "Insurance", "Recurrent",
                               "Paid pur", "Paid adv", "New balance", "Int to date", "Paid to date"})
        EXPECT_NE(wide.out.find(column), std::string::npos) << column;
    EXPECT_GT(Split(wide.out, "\n")[0].size(), 80u);
    // The same rows and summary either way.
    EXPECT_EQ(Split(wide.out, "\n").size(), lines.size());
    // Compares everything from the summary to the end of the output, so --wide may change the
    // table's columns but not the totals under it.
    EXPECT_EQ(wide.out.substr(wide.out.find("\nCycles:")), narrow.out.substr(narrow.out.find("\nCycles:")));
}

// ---- JSON: one key style, nulls, and an object for every failure ---------------

void ExpectSnakeCaseKeys(const nlohmann::json& j) {
    // Walks the whole document: an array's elements and an object's values are visited in turn,
    // and plain values end the walk. A key may hold lower-case letters and underscores and nothing
    // else, so a capital, a digit or a dash fails and is named in the message.
    if (j.is_array())
        for (const auto& e : j) ExpectSnakeCaseKeys(e);
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        EXPECT_EQ(it.key().find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos) << it.key();
        ExpectSnakeCaseKeys(it.value());
    }
}

TEST(CommandLineJson, OneKeyStyleIsoDatesAndNullForWhatIsAbsent) {
    // The date has no leading zeros; it must come out padded, as 2027-03-09.
    Result r = Cli({"schedule", "--format", "json", "--due-day", "15", "--begin", "3/9/2027"});
    ASSERT_EQ(r.status, kExitDone) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    ExpectSnakeCaseKeys(doc);
    const auto& in = doc["inputs"];
    for (const char* key : {"fixed_payment", "percent_payment", "smallest_payment", "apr_purchases", "apr_advances",
                            "target_goal", "absolute_interest", "recurrent_charge", "due_day", "averaging", "begin"})
        EXPECT_TRUE(in.contains(key)) << key;
    EXPECT_EQ(in["due_day"], 15);
    EXPECT_EQ(in["averaging"], false);
    EXPECT_EQ(in["begin"], "2027-03-09");
    EXPECT_TRUE(in["title"].is_null());
    EXPECT_TRUE(in["record"].is_null());
    EXPECT_EQ(nlohmann::json::parse(Cli({"schedule", "--format", "json", "--title", "Visa"}).out)["inputs"]["title"],
              "Visa");
    EXPECT_EQ(doc["summary"]["statement_rounding"], false);
    EXPECT_EQ(nlohmann::json::parse(Cli({"schedule", "--format", "json", "--cents"}).out)["summary"]["statement_rounding"],
              true);
    // One scenario without a balance and one with it, so both shapes of a row are checked. Figures
    // that don't exist are null, where the CSV has zeros and empty fields, and the keys are
    // present either way.
    Result c = Cli({"compare", "--purchases", "0,500", "--format", "json"});
    auto rows = nlohmann::json::parse(c.out)["scenarios"];
    ExpectSnakeCaseKeys(rows);
    EXPECT_EQ(rows[0]["status"], "no balance");
    for (const char* key : {"cycles", "last_date", "total_interest", "total_paid", "first_payment", "message"})
        EXPECT_TRUE(rows[0][key].is_null()) << key;
    // Ten characters is the length of YYYY-MM-DD.
    EXPECT_EQ(rows[1]["last_date"].get<std::string>().size(), 10u);
    ExpectSnakeCaseKeys(nlohmann::json::parse(
        Cli({"calc", "investment-principal", "--final-value", "2000", "--apr", "5", "--months", "12", "--format",
             "json"}).out));
}

TEST(CommandLineJson, EveryFailureIsOneObjectWithItsStatusAndMessage) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } kCases[] = {
        {{"schedule", "--format", "json", "--apr-purchases", "101"}, kExitUsage, "--apr-purchases 101: at most 100.00"},
        {{"schedule", "--format=json", "--bogus"}, kExitUsage, "unknown option '--bogus'"},
        {{"compare", "--format", "json", "--file", "/nonexistent/x"}, kExitFailure, "/nonexistent/x.Vtl: Path not Found."},
        {{"schedule", "--format", "json", "--months", "0"}, kExitUsage, "--months 0: a whole number of cycles"},
        {{"calc", "loan-term", "--principal", "1000", "--payment", "10", "--apr", "12", "--format", "json"},
         kExitNeverPaid, "calc loan-term: never repaid: a payment of 10.00"},
        // The largest fixed payment, the balance, still leaves a cycle's interest.
        {{"schedule", "--format", "json", "--months", "1", "--purchases", "5000"}, kExitNeverPaid,
         "no fixed payment up to 5000.00 pays the account off within 1 cycle"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        Result r = Cli(c.args);
        EXPECT_EQ(r.status, c.status);
        // The parser takes the whole text as one document and throws if anything follows it, so a
        // second object or a stray line of text would fail here.
        auto doc = nlohmann::json::parse(r.out);  // one object, nothing after it
        ASSERT_EQ(doc.size(), 1u) << r.out;
        EXPECT_EQ(doc["error"]["status"], c.status);
        const std::string message = doc["error"]["message"];
        // Inside the JSON the message starts with the reason itself. On standard error the
        // program's name comes first, which is why the last check of the loop searches for the
        // text anywhere.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        EXPECT_EQ(message.find("Usage:"), std::string::npos) << message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // A run never paid off keeps its document, the error inside it.
    Result never = Cli({"schedule", "--format", "json", "--fixed-payment", "5"});
    // A failed run still has something to show, so the error is added to the full document, next
    // to the one failing row and the summary. In the cases above nothing had been run, and the
    // object holds the error alone.
    EXPECT_EQ(never.status, kExitNeverPaid);
    auto doc = nlohmann::json::parse(never.out);
    EXPECT_EQ(doc["rows"].size(), 1u);
    EXPECT_FALSE(doc["summary"]["paid_off"].get<bool>());
    EXPECT_EQ(doc["error"]["status"], kExitNeverPaid);
    EXPECT_EQ(doc["error"]["message"].get<std::string>().rfind("cycle 1: interest and charges 8.20", 0), 0u);
    EXPECT_NE(doc["error"]["message"].get<std::string>().find("\nthe smallest fixed payment"), std::string::npos);
    // Without --format json nothing but the message.
    EXPECT_EQ(Cli({"schedule", "--apr-purchases", "101"}).out, "");
    // Through the built program: status and one line of JSON on stdout.
    auto shell = Shell(Quote(VANTRELL_BINARY) + " calc loan-term --principal 1000 --payment 10 --apr 12 --format json"
                                                " 2>/dev/null; echo $?");
    // The first 20 characters run up to and including the status digit, so the error's status
    // comes first in the text as written. The last two are the 3 and the line end from echo, the
    // program's exit status.
    EXPECT_EQ(shell.out.substr(0, 20), "{\"error\":{\"status\":3");
    EXPECT_EQ(shell.out.substr(shell.out.size() - 2), "3\n");
}

// ---- The calculators' usage ------------------------------------------------------

TEST(CommandLineCalc, PerYearIsTwelveUnlessGivenAndUsageErrorsNameTheCalculator) {
    Result dflt = Cli({"calc", "loan-payment", "--principal", "10000", "--apr", "7", "--months", "36"});
    EXPECT_EQ(dflt.status, kExitDone) << dflt.err;
    // Giving 12 must change nothing, which shows it is the default. The run at 4 a year must
    // differ, which shows that the option is used at all.
    EXPECT_EQ(dflt.out, Cli({"calc", "loan-payment", "--principal", "10000", "--apr", "7", "--months", "36",
                             "--per-year", "12"}).out);
    EXPECT_NE(Cli({"calc", "loan-payment", "--principal", "10000", "--apr", "7", "--months", "36", "--per-year", "4"}).out,
              dflt.out);
    Result missing = Cli({"calc", "loan-payment", "--principal", "10000", "--apr", "7"});
    EXPECT_EQ(missing.status, kExitUsage);
    EXPECT_EQ(missing.err, "vantrell calc loan-payment: --payments is required\n"
                           "Usage: vantrell calc loan-payment --principal DOLLARS --apr PERCENT --payments COUNT "
                           "[--per-year COUNT] [--format text|json]\n"
                           "Run 'vantrell calc loan-payment --help' for more.\n");
    Result alone = Cli({"calc"});
    EXPECT_EQ(alone.status, kExitUsage);
    // This general sentence must not reach the user; the command answers with the list of
    // calculators in its place.
    EXPECT_EQ(alone.err.find("A subcommand is required"), std::string::npos) << alone.err;
    EXPECT_EQ(alone.err.rfind("vantrell calc: name a calculator\nCalculators and their fields:\n", 0), 0u) << alone.err;
    // The two spaces in front and the one behind tie the search to an entry at the start of its
    // line, so a name inside a longer one, or one mentioned in a sentence, doesn't count.
    for (const char* name : {"investment-final-value", "loan-term", "withdrawal-count"})
        EXPECT_NE(alone.err.find(std::string("  ") + name + " "), std::string::npos) << name;
    Result unknown = Cli({"calc", "loan-paymnt"});
    EXPECT_EQ(unknown.status, kExitUsage);
    EXPECT_NE(unknown.err.find("vantrell calc: unknown command or argument 'loan-paymnt'"), std::string::npos)
        << unknown.err;
    EXPECT_NE(unknown.err.find("  loan-payment "), std::string::npos) << unknown.err;
}

// ---- --months: the smallest fixed payment that pays off in time ---------------

TEST(CommandLineMonths, TheSmallestPaymentWithinNCyclesToTheCent) {
    const struct {
        std::vector<std::string> account;
        int32_t months;
    } kCases[] = {
        {{"--purchases", "3200", "--apr-purchases", "22.9"}, 24},
        {{"--purchases", "1500", "--advances", "700", "--apr-advances", "24.9", "--due-day", "A"}, 12},
        {{"--purchases", "900", "--insurance", "0.75", "--recurrent-charge", "15", "--percent-payment", "3"}, 36},
        {{"--purchases", "800"}, 2},
    };
    for (const auto& c : kCases) {
        // For each account the payment that --months finds is tested from both sides: a normal run
        // with it must be paid off in time, and a run with one cent less must not. The first
        // proves the payment is enough, the second that it is the smallest.
        SCOPED_TRACE(c.account[1] + " in " + std::to_string(c.months));
        std::vector<std::string> args = {"schedule", "--format", "json", "--months", std::to_string(c.months)};
        args.insert(args.end(), c.account.begin(), c.account.end());
        Result r = Cli(args);
        ASSERT_EQ(r.status, kExitDone) << r.err;
        auto doc = nlohmann::json::parse(r.out);
        const double payment = doc["fixed_payment"];
        EXPECT_EQ(doc["months"], c.months);
        // The account as the options give it, with that fixed payment.
        std::vector<std::string> fixed = {"schedule", "--format", "json", "--summary"};
        // The account is a list of option and value pairs, hence the step of 2. A percentage
        // payment is left out because the run gets a fixed payment, and giving both is refused.
        for (size_t k = 0; k < c.account.size(); k += 2)
            if (c.account[k] != "--percent-payment") fixed.insert(fixed.end(), {c.account[k], c.account[k + 1]});
        // Runs the account with one fixed payment and returns the summary. The payment passes
        // through CsvMoney, so the command gets it in cents as a user would type it and not as a
        // double with a long tail.
        auto run = [&](double p) {
            std::vector<std::string> a = fixed;
            a.insert(a.end(), {"--fixed-payment", CsvMoney(p)});
            return nlohmann::json::parse(Cli(a).out)["summary"];
        };
        auto pays = run(payment);
        EXPECT_TRUE(pays["paid_off"].get<bool>());
        EXPECT_LE(pays["cycles"].get<int>(), c.months);
        EXPECT_EQ(doc["cycles"], pays["cycles"]);
        EXPECT_EQ(doc["total_interest"], pays["total_interest"]);
        EXPECT_EQ(doc["total_paid"], pays["total_paid"]);
        auto less = run(std::round(payment * 100 - 1) / 100);
        // One cent less may fail in two ways: the account is never paid off, or it is paid off too
        // late. Either one proves the answer is the smallest. For a limit of 24, a run that ends
        // in cycle 25 is enough.
        EXPECT_TRUE(!less["paid_off"].get<bool>() || less["cycles"].get<int>() > c.months) << less.dump();
        // The table says the same.
        args[2] = "table";
        Result table = Cli(args);
        EXPECT_NE(table.out.find("Fixed payment:      " + CsvMoney(payment) + "\n"), std::string::npos) << table.out;
        EXPECT_NE(table.out.find("Cycles:             " + std::to_string(pays["cycles"].get<int>()) + "\n"),
                  std::string::npos);
    }
    // The 24-month answer of a 3200 card at 22.9%.
    Result r = Cli({"schedule", "--purchases", "3200", "--apr-purchases", "22.9", "--months", "24", "--format", "csv"});
    std::vector<std::string> lines = Split(r.out, "\r\n");
    // The answer is one line under the header, not a schedule with a line per cycle.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "months,fixed_payment,cycles,last_date,total_interest,total_paid");
    // Zero, a negative number, a fraction, a word, and one more than the largest count allowed.
    for (const char* bad : {"0", "-3", "2.5", "x", "2000001"}) {
        Result refused = Cli({"schedule", "--months", bad});
        EXPECT_EQ(refused.status, kExitUsage) << bad;
        EXPECT_NE(refused.err.find("a whole number of cycles, 1 to 2000000"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(Cli({"schedule", "--months", "12", "--format", "terse"}).status, kExitUsage);
}

TEST(CommandLineMonths, CompareGivesEachScenariosPaymentWithinNCycles) {
    Result r = Cli({"compare", "--purchases", "1000,3000,0", "--months", "12", "--format", "csv"});
    ASSERT_EQ(r.status, kExitDone) << r.err;
    std::vector<std::string> lines = Split(r.out, "\r\n");
    ASSERT_EQ(lines.size(), 4u);
    // The sixth column is headed fixed_payment here, where a plain comparison has first_payment,
    // since with --months the payment is the answer.
    EXPECT_EQ(lines[0], "title,cycles,last_date,total_interest,total_paid,fixed_payment,status");
    for (size_t n : {1u, 2u}) {
        std::vector<std::string> f = Split(lines[n], ",");
        // Each scenario is run alone through schedule as well. That output has other columns:
        // months, fixed payment, cycles, last date, interest, paid. So payment and cycles swap
        // places and the interest is field 4 there but field 3 here.
        Result one = Cli({"schedule", "--purchases", n == 1 ? "1000" : "3000", "--months", "12", "--format", "csv"});
        std::vector<std::string> g = Split(Split(one.out, "\r\n")[1], ",");
        EXPECT_EQ(f[5], g[1]);  // the payment
        EXPECT_EQ(f[1], g[2]);  // its cycles
        EXPECT_EQ(f[3], g[4]);
        EXPECT_EQ(f[6], "paid");
    }
    // Nothing is owed, so there is no payment to find; the row says so and the command still
    // succeeds.
    EXPECT_EQ(Split(lines[3], ",")[6], "no balance");
    r = Cli({"compare", "--purchases", "5000", "--fixed-payment", "100", "--months", "1,2", "--format", "csv"});
    EXPECT_EQ(r.status, kExitUsage);  // --months is no item: it takes no list
}

// ---- Data files: empty records, --output - ------------------------------------

TEST_F(CommandLineFiles, CompareListsTheRecordsWithABalanceAndCountsTheEmptyOnes) {
    std::string bytes;
    for (int n = 1; n <= 10; ++n) {
        // The remainder picks records 1, 4, 7 and 10, with balances of 401, 404, 407 and 410. The
        // other six get a balance of 0 and an empty title. They keep a rate and a fixed payment,
        // so it is the balance that makes a record count as empty.
        const double balance = n % 3 == 1 ? 400.0 + n : 0;  // records 1, 4, 7, 10 hold a balance
        bytes += EncodeAccountRecord(
            file_tests::MakeRecord(balance > 0 ? "Card " + std::to_string(n) : "", {0, balance, 0, 20, 0, 0, 19.8, 0, 0, 0, 0, 0}, 1,
                                   "03/10/1988"));
    }
    WriteBytes("plan.Vtl", bytes);
    Result table = Cli({"compare", "--file", "plan"});
    ASSERT_EQ(table.status, kExitDone) << table.err;
    std::vector<std::string> lines = Split(table.out, "\n");
    // The header, the four records with a balance, and the note on the six left out.
    ASSERT_EQ(lines.size(), 6u) << table.out;
    for (size_t k = 1; k <= 4; ++k) EXPECT_EQ(lines[k].rfind("Card ", 0), 0u) << lines[k];
    EXPECT_EQ(lines[5], "6 records with no balance not listed (--all lists every record)");
    Result csv = Cli({"compare", "--file", "plan", "--format", "csv"});
    // The header and four records. The note belongs to the table; a line of prose in the CSV would
    // be read as a record.
    EXPECT_EQ(Split(csv.out, "\r\n").size(), 5u) << csv.out;
    EXPECT_EQ(csv.out.find("no balance"), std::string::npos);
    Result json = Cli({"compare", "--file", "plan", "--format", "json"});
    EXPECT_EQ(nlohmann::json::parse(json.out)["scenarios"].size(), 4u);
    // Listed with --all, an empty record's missing title is null.
    auto every = nlohmann::json::parse(Cli({"compare", "--file", "plan", "--all", "--format", "json"}).out)["scenarios"];
    ASSERT_EQ(every.size(), 10u);
    // The list is in file order, so index 1 is record 2, the first empty one.
    EXPECT_TRUE(every[1]["title"].is_null());
    EXPECT_EQ(every[0]["title"], "Card 1");
    for (const char* format : {"table", "csv", "json"}) {
        Result all = Cli({"compare", "--file", "plan", "--all", "--format", format});
        EXPECT_EQ(all.status, kExitDone);
        size_t empty = 0;
        for (size_t at = 0; (at = all.out.find("no balance", at)) != std::string::npos; ++at) ++empty;
        // Six matches also show that the table's note is gone, because its words "no balance"
        // would make a seventh.
        EXPECT_EQ(empty, 6u) << format << "\n" << all.out;
        EXPECT_EQ(all.out.find("not listed"), std::string::npos);
    }
    // Options given to every record fill the empty ones too.
    EXPECT_EQ(Split(Cli({"compare", "--file", "plan", "--advances", "50", "--format", "csv"}).out, "\r\n").size(), 11u);
    // An empty record named alone is refused, naming it and its file.
    for (std::vector<std::string> args : {std::vector<std::string>{"schedule", "--file", "plan", "--record", "8"},
                                          std::vector<std::string>{"compare", "--file", "plan", "--record", "2"},
                                          std::vector<std::string>{"compare", "--file", "plan", "--record", "3",
                                                                   "--fixed-payment", "10,20"}}) {
        SCOPED_TRACE(args[0]);
        Result r = Cli(args);
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_EQ(r.out, "");
        // The record number is the fifth argument in all three commands, so the message is built
        // from args[4]. The whole text is compared: there is one line, with no usage text after
        // it.
        EXPECT_EQ(r.err, "vantrell: record " + args[4] + " of plan.Vtl has no balance\n");
    }
    // Given as options, the zero balances are the user's own.
    EXPECT_NE(Cli({"schedule", "--file", "plan", "--record", "1", "--purchases", "0"}).err.find("--purchases and --advances are both 0"),
              std::string::npos);
}

TEST_F(CommandLineFiles, AJsonDocumentWrittenToAFileCarriesItsErrorAndStandardOutputTheObject) {
    Result never = Cli({"schedule", "--format", "json", "--fixed-payment", "5", "--output", "never.json"});
    EXPECT_EQ(never.status, kExitNeverPaid);
    auto file = nlohmann::json::parse(ReadBytes("never.json"));
    // With --output the document goes to the file and standard output carries the error object by
    // itself. A script that reads standard output learns of the failure without opening the file,
    // and the file explains itself too.
    auto object = nlohmann::json::parse(never.out);
    EXPECT_EQ(file["error"], object["error"]);
    EXPECT_EQ(object.size(), 1u);
    EXPECT_EQ(file["rows"].size(), 1u);
    // An output that cannot be made: the object on standard output.
    Result failed = Cli({"compare", "--format", "json", "--output", "no/such/folder.json"});
    EXPECT_EQ(failed.status, kExitFailure);
    // The error can't go into a file that wasn't made, so standard output is the one place left
    // for it.
    EXPECT_EQ(nlohmann::json::parse(failed.out)["error"]["status"], kExitFailure);
}

TEST_F(CommandLineFiles, OutputDashIsStandardOutput) {
    for (const char* command : {"schedule", "compare"}) {
        SCOPED_TRACE(command);
        Result dash = Cli({command, "--format", "csv", "--output", "-"});
        EXPECT_EQ(dash.status, kExitDone) << dash.err;
        // A run with the dash must give the same bytes as one without --output, and the check
        // after it keeps two empty outputs from passing as equal.
        EXPECT_EQ(dash.out, Cli({command, "--format", "csv"}).out);
        EXPECT_FALSE(dash.out.empty());
    }
    EXPECT_EQ(Cli({"schedule", "--months", "6", "--output", "-"}).status, kExitDone);
    // Looked at before the next run, which makes a file named "-" on purpose. Until then the
    // folder must be empty, or the dash was taken for a file name.
    EXPECT_TRUE(file_tests::FolderNames(Dir()).empty());
    // A file named "-" is still reachable by its path.
    EXPECT_EQ(Cli({"schedule", "--format", "csv", "--output", "./-"}).status, kExitDone);
    EXPECT_EQ(file_tests::FolderNames(Dir()), std::vector<std::string>{"-"});
    auto shell = Shell("cd " + Quote(Dir().string()) + " && " + Quote(VANTRELL_BINARY) +
                       " schedule --format csv --output - | head -1");
    EXPECT_EQ(shell.out, ScheduleCsvHeader());
}

class CommandLineBinaryFiles : public file_tests::InTempFolder {};

// A named pipe as the output: refused at once when nobody reads it (the open
// never waits), written when a reader has it open.
TEST_F(CommandLineBinaryFiles, ANamedPipeNobodyReadsIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    std::string bin = Quote(VANTRELL_BINARY);
    // timeout turns a program that waits on the pipe into a failed check after 20 seconds and not
    // a test that hangs. The status is echoed into the captured text, so message and status are
    // compared together.
    RunResult alone = Shell("timeout 20 " + bin + " schedule --output pipe 2>&1 </dev/null; echo \"status $?\"");
    EXPECT_NE(alone.out.find("vantrell: pipe: a pipe that nobody reads (start its reader first)\nstatus 1\n"),
              std::string::npos)
        << alone.out;
    // A reader holds the pipe open (and takes the few kilobytes into its buffer).
    int reader = open("pipe", O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Shell("timeout 20 " + bin + " schedule --format csv --output pipe </dev/null; echo $?").out, "0\n");
    // 65536 bytes, the usual capacity of a Linux pipe, so one read can take all that the pipe
    // holds.
    std::string got(1 << 16, '\0');
    // The program has ended by now and its output sits in the pipe, so a single read gets it.
    // Reading on to the end of the file wouldn't work: this descriptor also holds the writing side
    // open, so the end is never reached.
    ssize_t n = read(reader, got.data(), got.size());
    close(reader);
    // An error gives -1, which must not be turned into a huge size; the text then becomes empty
    // and the comparison fails cleanly.
    got.resize(n > 0 ? static_cast<size_t>(n) : 0);
    EXPECT_EQ(got, Shell(bin + " schedule --format csv </dev/null").out);
}

// A signal while --output is written (a million cycles as JSON, some
// hundreds of megabytes) removes the hidden file before the program ends
// with 128 + the signal; the file named is never made.
TEST_F(CommandLineBinaryFiles, ASignalDuringTheOutputRemovesItsTemporaryFile) {
    // 999999.99 without interest, paid off at 1 a cycle, takes a million cycles, long enough to be
    // caught in the middle. The list has to end with a null pointer, as posix_spawn looks for it
    // to find the end of the arguments.
    const char* const args[] = {"vantrell", "schedule", "--purchases", "999999.99", "--apr-purchases", "0",
                                "--fixed-payment", "1", "--due-day", "15", "--begin", "03/10/1988",
                                "--format", "json", "--output", "big.json", nullptr};
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, VANTRELL_BINARY, nullptr, nullptr, const_cast<char* const*>(args), environ), 0);
        // Until the hidden file beside big.json has taken some of the output.
        auto writing = [&] {
            // The temporary file's name is a dot, the output's name, another dot and more. It has
            // to hold some bytes already, so that the signal arrives during the writing and not
            // before it has begun.
            for (const auto& name : file_tests::FolderNames(Dir()))
                if (name.rfind(".big.json.", 0) == 0 && std::filesystem::file_size(Dir() / name) > 0) return true;
            return false;
        };
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Stops for three reasons: output has begun, the program has ended, or 20 seconds are
        // over. WNOHANG makes waitpid return 0 while the program still runs, so the check doesn't
        // block.
        while (!writing() && waitpid(pid, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Asked again after the loop, because the loop also ends when the program finished early
        // or the time ran out; sending a signal would then test nothing.
        ASSERT_TRUE(writing()) << "no output under way";
        ASSERT_EQ(kill(pid, sig), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The program must catch the signal, clean up and leave through a normal exit. Killed by
        // the signal itself, it would have had no chance to remove its file.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        // For SIGINT, number 2, this is 130, for SIGTERM, 15, it is 143, and for SIGHUP, 1, it is
        // 129: the values a shell reports for a program ended by these signals.
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        // Neither the temporary file nor big.json may be there. An empty folder is also what the
        // next signal's round has to start from.
        EXPECT_EQ(file_tests::FolderNames(Dir()), std::vector<std::string>{});
    }
}

// Text that is not UTF-8 reaches the JSON as valid UTF-8: converted from
// the locale's code set, or each bad byte as U+FFFD. Nothing is left behind.
TEST_F(CommandLineBinaryFiles, TextThatIsNotUtf8ReachesTheJsonAsValidUtf8) {
    std::string bin = Quote(VANTRELL_BINARY);
    const struct {
        const char* locale;
        const char* title;  // as printf(1) gives it
        const char* json;   // the title in the JSON, as UTF-8
    } kCases[] = {
        {"C.UTF-8", "\\377", "\xef\xbf\xbd"},
        {"C.UTF-8", "Caf\\351!", "Caf\xef\xbf\xbd!"},
        {"C", "Caf\\351", "Caf\xef\xbf\xbd"},
        {"fr_FR.ISO-8859-1", "Caf\\351", "Caf\xc3\xa9"},  // named, installed or not
    };
    // printf turns the octal escapes into raw bytes: \377 is FF, which can't occur in UTF-8, and
    // \351 is E9, the letter é in ISO-8859-1. In that locale E9 must become C3 A9, the UTF-8 form
    // of é; in the others it becomes EF BF BD, which is U+FFFD.
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.title);
        RunResult r = Shell("LC_ALL=" + std::string(c.locale) + " " + bin +
                            " schedule --format json --title \"$(printf '" + c.title + "')\" --output t.json </dev/null 2>&1; echo $?");
        // Standard error is captured as well, so "0" alone means that the run succeeded and had
        // nothing to say about the title or the locale.
        EXPECT_EQ(r.out, "0\n");
        // The parser itself refuses text that isn't valid UTF-8, so reading the file back already
        // proves the encoding; the comparison after it checks which character came out.
        nlohmann::json doc = nlohmann::json::parse(ReadBytes("t.json"));
        EXPECT_EQ(doc["inputs"]["title"], c.json);
        EXPECT_EQ(file_tests::FolderNames(Dir()), (std::vector<std::string>{"t.json"}));
    }
}

// Under a locale that is not UTF-8 the messages on standard error are in
// its code set (an ASCII dash for the em dash); under UTF-8 they stay.
TEST(CommandLineBinary, MessagesFollowTheLocale) {
    const struct {
        const char* locale;
        const char* dash;
    } kCases[] = {{"C.UTF-8", "\u2014"}, {"C", "-"}, {"POSIX", "-"}, {"fr_FR.ISO-8859-1", "-"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.locale);
        // Standard output is thrown away and standard error captured. The payment of 5 makes the
        // run fail, which brings up a message with a dash in it.
        RunResult r = Shell("LC_ALL=" + std::string(c.locale) + " " + Quote(VANTRELL_BINARY) +
                            " schedule --fixed-payment 5 2>&1 >/dev/null </dev/null");
        EXPECT_NE(r.out.find(std::string(" ") + c.dash + " the balance "), std::string::npos) << r.out;
        if (std::string(c.dash) == "-") {
            // The cast is needed because plain char is signed on many platforms: a byte such as E2
            // would be negative there and pass as less than 0x80.
            for (char ch : r.out) EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << r.out;
        }
    }
}

}  // namespace
