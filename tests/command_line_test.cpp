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

std::string Trim(std::string s) {
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// ---- One account on the screen and on the command line ---------------------

// An item's value as options and as the editor's keys.
struct Given {
    int item;
    std::string value;
};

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
        if (g.item == 13) {
            // MM/DD/YYYY typed as its eight digits.
            std::string digits;
            for (char c : g.value)
                if (c != '/') digits += c;
            keys += "13" + digits;
            continue;
        }
        keys += g.item == 1 ? "1\r" : g.item >= 10 ? "1" + std::to_string(g.item - 10) : std::to_string(g.item);
        keys += g.value + "\r";
    }
    return keys;
}

struct Account {
    const char* name;
    std::vector<Given> items;
};

const std::vector<Account>& Accounts() {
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

PageFigures ReadPage(const std::function<std::string(int, int, int)>& text) {
    // The count stands before the dashes of its label.
    std::string count = Trim(text(21, 20, 9));
    count = count.substr(0, count.find(' '));
    return {Trim(text(9, 2, 11)), count, Trim(text(69, 18, 10)), Trim(text(31, 7, 10)),
            Trim(text(31, 20, 10))};
}

PageFigures FromCsvRow(const std::string& line) {
    std::vector<std::string> f = Split(line, ",");
    return {f.at(1), f.at(0), f.at(11), f.at(12), f.at(13)};
}

TEST(CommandLineAgreement, TheLastCsvRowIsWhatTheFinalReportPageShows) {
    for (const auto& a : Accounts()) {
        SCOPED_TRACE(a.name);
        Result csv = Cli(ScheduleArgs(a, "csv"));
        // Page Mode shows every cycle; the run's last page stays up at the
        // end bar, or is the one before the account error display.
        headless::Script s = testing_support::Typed(KeysFor(a.items) + "GP");
        RunProgram(s);
        if (std::string(a.name) == "zero balances") {
            EXPECT_EQ(csv.status, kExitUsage);
            EXPECT_EQ(csv.out, "");
            EXPECT_NE(headless::ScreenText().find("Calculations entered into with Zero Balance(s)."), std::string::npos);
            continue;
        }
        std::vector<std::string> lines = Split(csv.out, "\r\n");
        ASSERT_GE(lines.size(), 2u) << csv.err;
        EXPECT_EQ(lines[0] + "\r\n", ScheduleCsvHeader());
        const headless::Snapshot* lastPage = nullptr;
        for (const auto& snap : headless::Snapshots())
            if (headless::SnapshotText(snap, 3, 5, 14) == "Overview Data:") lastPage = &snap;
        ASSERT_NE(lastPage, nullptr);
        PageFigures page = ReadPage([&](int c, int r, int n) { return headless::SnapshotText(*lastPage, c, r, n); });
        page.date = IsoCycleDate(page.date);
        if (std::string(a.name) == "account error") {
            EXPECT_EQ(csv.status, kExitNeverPaid);
            EXPECT_NE(headless::ScreenText().find("Account Error Reporting Display"), std::string::npos);
            // The failing cycle is the table's last row; the screen's last
            // page is the cycle before it.
            ASSERT_GE(lines.size(), 3u);
            PageFigures row = FromCsvRow(lines[lines.size() - 2]);
            EXPECT_EQ(row.cycle, page.cycle);
            EXPECT_EQ(row.newBalance, page.newBalance);
            EXPECT_EQ(row.interest, page.interest);
            EXPECT_EQ(row.paid, page.paid);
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
    std::vector<std::string> got = Split(py.out, "\n");
    ASSERT_EQ(got.size(), 3u) << py.out;
    EXPECT_EQ(got[0], std::to_string(lines.size()));
    EXPECT_EQ(got[1], "new_balance");
    EXPECT_EQ(got[2], lines.back());
}

TEST(CommandLineFormats, JsonParsersReadTheScheduleBack) {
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
    EXPECT_EQ(CsvMoney(last["new_balance"].get<double>()), row.newBalance);
    EXPECT_EQ(CsvMoney(last["payments_to_date"].get<double>()), row.paid);
    EXPECT_EQ(doc["summary"]["cycles"].get<int>(), std::stoi(row.cycle));
    EXPECT_EQ(CsvMoney(doc["summary"]["total_interest"].get<double>()), row.interest);
    EXPECT_TRUE(doc["summary"]["paid_off"].get<bool>());
    EXPECT_EQ(doc["inputs"]["purchases"].get<double>(), 900);
    EXPECT_EQ(doc["inputs"]["begin"].get<std::string>(), kToday);

    auto py = Shell(Quote(VANTRELL_BINARY) +
                      " schedule --format json --purchases 900 --insurance 0.75 --fixed-payment 40 --target-goal 8"
                      " | python3 -c " +
                      Quote("import json,sys\nd=json.load(sys.stdin)\nprint(len(d['rows']), d['summary']['cycles'])"));
    EXPECT_EQ(py.status, 0);
    EXPECT_EQ(py.out, std::to_string(lines.size() - 1) + " " + row.cycle + "\n");
}

// ---- Values held to the editor's rules -------------------------------------

TEST(CommandLineValues, RefusalsNameTheItemTheValueAndTheLimit) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } kCases[] = {
        {{"--percent-payment", "5", "--smallest-payment", "40", "--purchases", "720"},
         "--smallest-payment 40: at most 36.00, the first cycle's percentage payment"},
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
        {{"--begin", "1988-03-10"}, "--begin 1988-03-10: not a date as MM/DD/YYYY"},
        {{"--fixed-payment", "30", "--percent-payment", "4"}, "an account pays one way, not both"},
        {{"--purchases", "0"}, "--purchases and --advances are both 0"},
        {{"--format", "xml"}, "--format xml: one of table, csv, json, terse, verbose"},
        {{"--record", "3"}, "--record goes with --file"},
    };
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
    EXPECT_EQ(in["due-day"].get<int>(), 28);
    EXPECT_EQ(in["fixed-payment"].get<double>(), 0);
    EXPECT_EQ(in["percent-payment"].get<double>(), 4);
    EXPECT_EQ(in["purchases"].get<double>(), 500);
    EXPECT_EQ(in["begin"].get<std::string>(), "01/05/1988");
    Result a = Cli({"schedule", "--format", "json", "--summary", "--due-day", "A"});
    EXPECT_EQ(nlohmann::json::parse(a.out)["inputs"]["due-day"].get<std::string>(), "A");
    EXPECT_EQ(nlohmann::json::parse(a.out)["summary"]["interest_method"].get<std::string>(),
              "monthly averages at APR/12");
}

// ---- The account that is never paid off --------------------------------------

TEST(CommandLineNeverPaid, TheSuggestedFixedPaymentPaysOffAndOneCentLessDoesNot) {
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
        double suggested = std::stod(r.err.substr(at + 17));
        ItemSet items = StartItemSet(kToday);
        items.Items[Item::FixedPayment] = suggested;
        RunEnd pays = RunToEnd(items);
        EXPECT_TRUE(pays.PaidOut);
        EXPECT_NE(r.err.find("in " + std::to_string(pays.State.CycleNumber) + " cycles"), std::string::npos) << r.err;
        items.Items[Item::FixedPayment] = std::round(suggested * 100 - 1) / 100;
        EXPECT_FALSE(RunToEnd(items).PaidOut);
    }
}

TEST(CommandLineNeverPaid, APercentagePaymentIsAnsweredWithTheSmallestPercentage) {
    Result r = Cli({"schedule", "--percent-payment", "1", "--smallest-payment", "0", "--purchases", "5000",
                    "--apr-purchases", "24", "--summary"});
    EXPECT_EQ(r.status, kExitNeverPaid);
    EXPECT_NE(r.out.find("Paid off:           never"), std::string::npos) << r.out;
    size_t at = r.err.find("(--percent-payment ");
    ASSERT_NE(at, std::string::npos) << r.err;
    double pct = std::stod(r.err.substr(at + 19));
    ItemSet items = StartItemSet(kToday);
    items.Items[Item::BalancePur] = 5000;
    items.Items[Item::AprPur] = 24;
    items.Items[Item::FixedPayment] = 0;
    items.Items[Item::PercentPayment] = pct;
    EXPECT_TRUE(RunToEnd(items).PaidOut);
    items.Items[Item::PercentPayment] = std::round(pct * 100 - 1) / 100;
    EXPECT_FALSE(RunToEnd(items).PaidOut);
}

// ---- Data files, output files and bad input ----------------------------------

class CommandLineFiles : public file_tests::InTempFolder {};

// Ten records made through the File Task on the screen.
void MakeFileOnScreen() {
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
    WriteBytes("short.Vtl", std::string(100, 'x'));
    std::filesystem::create_directory("folder.Vtl");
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
    AccountRecord good = file_tests::MakeRecord("Good", {0, 500, 0, 20, 0, 0, 19.8, 0, 0, 0, 0, 0}, 1, "03/10/1988");
    AccountRecord bad = file_tests::MakeRecord("Bad", {0, 500, 0, 20, 0, 0, 150, 0, 0, 0, 0, 0}, 1, "03/10/1988");
    AccountRecord badDay = file_tests::MakeRecord("Day", {0, 500, 0, 20, 0, 0, 19.8, 0, 0, 0, 0, 0}, 99, "03/10/1988");
    std::string bytes = EncodeAccountRecord(good) + EncodeAccountRecord(bad) + EncodeAccountRecord(badDay);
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
    EXPECT_EQ(Split(r.out, "\n").size(), 11u);
    for (int n = 1; n <= 10; ++n) {
        int status = Cli({"schedule", "--file", "noise", "--record", std::to_string(n), "--format", "csv"}).status;
        EXPECT_TRUE(status == kExitDone || status == kExitUsage || status == kExitNeverPaid) << n;
    }
}

TEST_F(CommandLineFiles, OutputIsWrittenWholeOrNotAtAll) {
    Result written = Cli({"schedule", "--format", "csv", "--output", "out.csv"});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(ReadBytes("out.csv"), Cli({"schedule", "--format", "csv"}).out);

    WriteBytes("keep.csv", "old contents");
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
    ASSERT_EQ(link("Z-Filer.Vtl", "hard.csv"), 0);
    const std::string absolute = (Dir() / "Z-Filer.Vtl").string();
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
    std::filesystem::remove("sub/new.csv");
    EXPECT_EQ(Cli({"schedule", "--format", "csv", "--output", "LL.csv"}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink("LL.csv") && std::filesystem::is_symlink("L.csv"));
    EXPECT_EQ(ReadBytes("sub/new.csv"), csv);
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
        std::string printer = "VANTRELL.PRN";
        EXPECT_EQ(RunCommandLine(c.first, out, err, printer), kStartScreen);
        EXPECT_EQ(printer, c.second);
        EXPECT_EQ(out.str() + err.str(), "");
    }
}

TEST(CommandLineUsage, CompareListsOneRowPerValue) {
    Result r = Cli({"compare", "--purchases", "3000", "--fixed-payment", "100,150,40", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = Split(r.out, "\r\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "title,cycles,last_date,total_interest,total_paid,first_payment,status");
    EXPECT_EQ(Split(lines[1], ",")[0], "--fixed-payment 100");
    EXPECT_EQ(Split(lines[1], ",")[6], "paid");
    EXPECT_EQ(Split(lines[3], ",")[6], "never paid off");
    Result one = Cli({"schedule", "--purchases", "3000", "--fixed-payment", "150", "--format", "csv"});
    PageFigures last = FromCsvRow(Split(one.out, "\r\n").back());
    EXPECT_EQ(Split(lines[2], ",")[1], last.cycle);
    EXPECT_EQ(Split(lines[2], ",")[4], last.paid);
}

TEST(CommandLineBinary, StatusesAndStreamsThroughTheBuiltProgram) {
    std::string bin = Quote(VANTRELL_BINARY);
    auto ok = Shell(bin + " schedule --format csv 2>/dev/null | tail -c 2 | od -An -c");
    EXPECT_EQ(ok.status, 0);
    EXPECT_NE(ok.out.find("\\r  \\n"), std::string::npos) << ok.out;
    EXPECT_EQ(Shell(bin + " schedule --fixed-payment 5 >/dev/null 2>&1; echo $?").out, "3\n");
    EXPECT_EQ(Shell(bin + " schedule --apr-purchases 101 2>/dev/null; echo $?").out, "2\n");
    EXPECT_EQ(Shell(bin + " compare --file /nonexistent/x 2>&1 >/dev/null").out,
              "vantrell: /nonexistent/x.Vtl: Path not Found.\n");
    EXPECT_EQ(Shell(bin + " schedule --format table --apr-purchases 101 2>&1 >/dev/null").out,
              "vantrell: --apr-purchases 101: at most 100.00\n");
}

class CommandLineBinaryFiles : public file_tests::InTempFolder {};

// A named pipe as the output: refused at once when nobody reads it (the open
// never waits), written when a reader has it open.
TEST_F(CommandLineBinaryFiles, ANamedPipeNobodyReadsIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    std::string bin = Quote(VANTRELL_BINARY);
    RunResult alone = Shell("timeout 20 " + bin + " schedule --output pipe 2>&1 </dev/null; echo \"status $?\"");
    EXPECT_NE(alone.out.find("vantrell: pipe: a pipe that nobody reads (start its reader first)\nstatus 1\n"),
              std::string::npos)
        << alone.out;
    // A reader holds the pipe open (and takes the few kilobytes into its buffer).
    int reader = open("pipe", O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Shell("timeout 20 " + bin + " schedule --format csv --output pipe </dev/null; echo $?").out, "0\n");
    std::string got(1 << 16, '\0');
    ssize_t n = read(reader, got.data(), got.size());
    close(reader);
    got.resize(n > 0 ? static_cast<size_t>(n) : 0);
    EXPECT_EQ(got, Shell(bin + " schedule --format csv </dev/null").out);
}

// A signal while --output is written (a million cycles as JSON, some
// hundreds of megabytes) removes the hidden file before the program ends
// with 128 + the signal; the file named is never made.
TEST_F(CommandLineBinaryFiles, ASignalDuringTheOutputRemovesItsTemporaryFile) {
    const char* const args[] = {"vantrell", "schedule", "--purchases", "999999.99", "--apr-purchases", "0",
                                "--fixed-payment", "1", "--due-day", "15", "--begin", "03/10/1988",
                                "--format", "json", "--output", "big.json", nullptr};
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, VANTRELL_BINARY, nullptr, nullptr, const_cast<char* const*>(args), environ), 0);
        // Until the hidden file beside big.json has taken some of the output.
        auto writing = [&] {
            for (const auto& name : file_tests::FolderNames(Dir()))
                if (name.rfind(".big.json.", 0) == 0 && std::filesystem::file_size(Dir() / name) > 0) return true;
            return false;
        };
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!writing() && waitpid(pid, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(writing()) << "no output under way";
        ASSERT_EQ(kill(pid, sig), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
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
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.title);
        RunResult r = Shell("LC_ALL=" + std::string(c.locale) + " " + bin +
                            " schedule --format json --title \"$(printf '" + c.title + "')\" --output t.json </dev/null 2>&1; echo $?");
        EXPECT_EQ(r.out, "0\n");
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
        RunResult r = Shell("LC_ALL=" + std::string(c.locale) + " " + Quote(VANTRELL_BINARY) +
                            " schedule --fixed-payment 5 2>&1 >/dev/null </dev/null");
        EXPECT_NE(r.out.find(std::string(" ") + c.dash + " the balance "), std::string::npos) << r.out;
        if (std::string(c.dash) == "-") {
            for (char ch : r.out) EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << r.out;
        }
    }
}

}  // namespace
