// vantrell disclose: the box, JSON and CSV of one account, its refusals, and
// the batch through the built program. Expected figures come from
// tests/disclosure_reference.py (exact fractions, written apart from the
// program), run once and pasted here, or run by the test on random rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "model/item_set.h"
#include "model/real48.h"
#include "tests/cli_support.h"
#include "tests/file_test_support.h"
#include "tests/shell.h"

namespace {

using file_tests::ReadBytes;
using file_tests::WriteBytes;
using test_shell::Quote;
using test_shell::Shell;

using cli_tests::Result;

// Puts the command's name before the options, so the tests list just what they vary. The result
// keeps the exit status, the output and the error text apart.
Result Disclose(std::vector<std::string> args) {
    args.insert(args.begin(), "disclose");
    return cli_tests::Cli(args);
}

// 500 at 17 % with a promotional 0 % through month 6, then 250 at 17 % and 250 at 21 %. The
// minimum is 2 % of the balance but not under 20.00, and on the total of 1000 both come to 20.00.
const std::vector<std::string> kWorkedExample = {"--balance", "500@17,0@6", "--balance", "250@17",
                                                 "--balance", "250@21",     "--minimum", "2,20"};

// Takes its first list by value, so adding options leaves the shared kWorkedExample as it is.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The box rounds what the JSON test below gives exactly: 94 months is 7.8 years and prints as 8,
// and 35.45 prints as $35. The savings are 1872 - 1276 = 596.
TEST(DiscloseCommand, TheWorkedExamplesBoxAsAStatementPrintsIt) {
    Result r = Disclose(kWorkedExample);
    EXPECT_EQ(r.status, kExitDone) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "Minimum Payment Warning: If you make only the minimum payment each period, you\n"
              "will pay more in interest and it will take you longer to pay off your balance.\n"
              "For example:\n"
              "\n"
              "If you make no additional  You will pay off the balance   And you will end up\n"
              "charges using this card    shown on this statement in     paying an estimated\n"
              "and each month you pay...  about...                       total of...\n"
              "\n"
              "Only the minimum payment   8 years                        $1,872\n"
              "\n"
              "$35                        3 years                        $1,276\n"
              "                                                          (Savings = $596)\n");
}

TEST(DiscloseCommand, JsonAndCsvGiveTheCentsTheMonthsAndTheInputs) {
    Result j = Disclose(With(kWorkedExample, {"--format", "json"}));
    ASSERT_EQ(j.status, kExitDone) << j.err;
    nlohmann::json doc = nlohmann::json::parse(j.out);
    EXPECT_EQ(doc["months"], 94);
    EXPECT_EQ(doc["time_shown"], "8 years");
    // dump() compares the number as written, so a tail of binary digits behind the cents would
    // fail here. JSON drops a final zero, which is why the 36-month total reads 1276.2 here and
    // 1276.20 in the CSV.
    EXPECT_EQ(doc["total"].dump(), "1872.38");
    EXPECT_EQ(doc["total_dollars"], 1872);
    EXPECT_EQ(doc["payment_36"].dump(), "35.45");
    // 36 payments of 35.45 make 1276.20.
    EXPECT_EQ(doc["total_36"].dump(), "1276.2");
    EXPECT_EQ(doc["savings_dollars"], 596);
    EXPECT_EQ(doc["shows_36"], true);
    EXPECT_TRUE(doc["never_paid_off"].is_null());
    ASSERT_EQ(doc["inputs"]["balances"].size(), 3u);
    EXPECT_EQ(doc["inputs"]["balances"][0]["promo_last_month"], 6);
    EXPECT_EQ(doc["inputs"]["balances"][2]["apr"], 21.0);
    EXPECT_EQ(doc["inputs"]["minimum"]["formula"], "2,20.00");

    Result c = Disclose(With(kWorkedExample, {"--format", "csv"}));
    ASSERT_EQ(c.status, kExitDone) << c.err;
    // The first line is the header. It is skipped, and the check covers the row of figures after
    // it.
    const size_t lineEnd = c.out.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos);
    // The row starts with an empty id, as a single account has none. Each of five balances has
    // four columns, amount, rate, promotional rate and its last month, and unused ones stay empty.
    // The minimum is quoted because it contains a comma.
    EXPECT_EQ(c.out.substr(lineEnd + 2),
              ",500.00,17,0,6,250.00,17,,,250.00,21,,,,,,,,,,,\"2,20.00\",94,8 years,1872.38,1872,35.45,35,1276.20,"
              "1276,596,yes,\r\n");
}

// The months of paying only the minimum: 94 rows that add up to the total
// and end with nothing owing.
TEST(DiscloseCommand, TheScheduleListsEveryMonth) {
    Result r = Disclose(With(kWorkedExample, {"--schedule", "--format", "csv"}));
    ASSERT_EQ(r.status, kExitDone) << r.err;
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "month,payment,interest,balance1,balance2,balance3\r");
    int rows = 0;
    long long paid = 0;
    while (std::getline(in, line)) {
        ++rows;
        std::vector<std::string> f;
        // Rows end in \r\n and getline removes just the \n, so the last character is cut off
        // before the fields are split.
        std::stringstream fields(line.substr(0, line.size() - 1));
        for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
        ASSERT_EQ(f.size(), 6u) << line;
        EXPECT_EQ(f[0], std::to_string(rows));
        // Summing whole cents keeps the total exact, where 94 additions of doubles could drift
        // from it.
        paid += std::llround(std::stod(f[1]) * 100);
        if (rows == 1) {
            // In month 1 the first balance bears 0 %, the second 250 * 0.17 / 12 = 3.54 and the
            // third 250 * 0.21 / 12 = 4.38, together 7.92. The whole payment of 20.00 goes to the
            // first balance, which falls to 480.00, while the other two grow by their interest.
            EXPECT_EQ(line, "1,20.00,7.92,480.00,253.54,254.38\r");
        }
        if (rows == 94) {
            // The last 16 characters are the three balances at zero and the \r.
            EXPECT_EQ(line.substr(line.size() - 16), ",0.00,0.00,0.00\r");
        }
    }
    EXPECT_EQ(rows, 94);
    // 187238 cents is the 1872.38 that the JSON form gives as the total.
    EXPECT_EQ(paid, 187238);
    // The text form: the box, then the same months as columns.
    Result text = Disclose(With(kWorkedExample, {"--schedule"}));
    EXPECT_NE(text.out.find("\nMonth    Payment  Interest Balance 1 Balance 2 Balance 3\n"
                            "    1      20.00      7.92    480.00    253.54    254.38\n"),
              std::string::npos)
        << text.out;
}

// Figures of tests/disclosure_reference.py; what the box shows of them.
TEST(DiscloseCommand, BoxesOfOtherAccounts) {
    // Each case lists pieces the box must contain and pieces it must not. The absent ones matter
    // for accounts with no 36-month row and for those with no payoff, where a dollar figure or a
    // number of years would mislead.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> shown, absent;
    } kCases[] = {
        {"one balance from the item options",
         {"--purchases", "3000", "--apr-purchases", "19.99", "--minimum", "2,25"},
         kExitDone,
         {"Only the minimum payment   31 years                       $13,181\n",
          "$111                       3 years                        $4,013\n", "(Savings = $9,168)"},
         {}},
        {"under two years: months, and no 36-month row",
         {"--balance", "400@15", "--minimum", "2,25"},
         kExitDone,
         {"Only the minimum payment   18 months                      $449\n"},
         {"3 years", "Savings"}},
        {"a promotional rate ending in month 12",
         {"--balance", "2000@19.99,0@12", "--minimum", "2,25"},
         kExitDone,
         {"16 years                       $5,209", "$68                        3 years                        $2,437",
          "(Savings = $2,772)"},
         {}},
        {"the interest+ formula",
         {"--balance", "5000@22.9", "--balance", "1500@27.24", "--minimum", "interest+1,25"},
         kExitDone,
         {"22 years                       $19,636", "$255 ", "$9,168", "(Savings = $10,468)"},
         {}},
        {"never paid off: less than the interest",
         {"--balance", "10000@29.99"},
         kExitNeverPaid,
         {"we estimate you will never pay\n", "because your payment will be less than\nthe interest charged each month."},
         {"$", "years"}},
        {"never paid off: the promotional rate ends and 2 % is less than 24.99 % / 12",
         {"--balance", "2000@24.99,0@12", "--minimum", "2,25"},
         kExitNeverPaid,
         {"would\ntake more than 100 years."},
         {"$"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Result r = Disclose(c.args);
        // An account that is never paid off has an exit status of its own, so a script can tell it
        // from both success and failure.
        EXPECT_EQ(r.status, c.status) << r.err;
        for (const auto& s : c.shown) EXPECT_NE(r.out.find(s), std::string::npos) << s << "\n" << r.out;
        for (const auto& s : c.absent) EXPECT_EQ(r.out.find(s), std::string::npos) << s << "\n" << r.out;
        std::istringstream lines(r.out);
        // No line may be wider than 80 characters, whatever the size of the figures.
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    }
    // The first month's interest on 10000 at 29.99 % is 249.92, more than the minimum payment. The
    // months and totals are then null rather than 0, but the payment that clears the debt in 36
    // months is still given.
    Result never = Disclose({"--balance", "10000@29.99", "--format", "json"});
    nlohmann::json doc = nlohmann::json::parse(never.out);
    EXPECT_EQ(doc["never_paid_off"], "negative amortization");
    EXPECT_TRUE(doc["months"].is_null());
    EXPECT_TRUE(doc["total"].is_null());
    EXPECT_EQ(doc["payment_36"].dump(), "424.46");
    EXPECT_TRUE(doc["total_36"].is_null());
}

// The record files are named without a folder, so each test works in a temporary one.
class DiscloseFiles : public file_tests::InTempFolder {};

// A record's balances and rates; an advance rate of 0 is the purchases'
// rate, as the item means.
TEST_F(DiscloseFiles, ARecordsBalancesAndRates) {
    AccountRecord r;
    r.Title = "Card";
    r.Items[Item::BalancePur] = EncodeReal48(2000);
    r.Items[Item::BalanceAdv] = EncodeReal48(1000);
    // The run with options below has no fixed payment and must print the same, so this value has
    // no part in the disclosure.
    r.Items[Item::FixedPayment] = EncodeReal48(20);
    r.Items[Item::AprPur] = EncodeReal48(19.99);
    r.Date = "03/10/1988";
    std::string bytes;
    // The file holds kRecordCount records one after another, numbered from 1. The others are
    // blank, so reading the wrong one would show at once.
    for (int n = 1; n <= kRecordCount; ++n) bytes += EncodeAccountRecord(n == 2 ? r : AccountRecord{});
    WriteBytes("cards.Vtl", bytes);
    Result fromFile = Disclose({"--file", "cards", "--record", "2", "--format", "json"});
    ASSERT_EQ(fromFile.status, kExitDone) << fromFile.err;
    Result given = Disclose({"--balance", "2000@19.99", "--balance", "1000@19.99", "--format", "json"});
    // The whole output is compared, including the inputs it repeats, so the purchases must come
    // first and the advances second, at 19.99 like the purchases.
    EXPECT_EQ(fromFile.out, given.out);
    // An option in place of the record's value.
    Result changed = Disclose({"--file", "cards", "--record", "2", "--apr-advances", "24.99", "--format", "json"});
    // Index 1 is the advances. The option replaces the record's rate for this run.
    EXPECT_EQ(nlohmann::json::parse(changed.out)["inputs"]["balances"][1]["apr"], 24.99);
    Result missing = Disclose({"--file", "none", "--record", "1"});
    EXPECT_EQ(missing.status, kExitFailure);
    // The command adds .Vtl to the name it is given and reports the full name.
    EXPECT_EQ(missing.err, "vantrell: none.Vtl: File not Found.\n");
}

TEST(DiscloseCommand, RefusalsSayWhatAndExitTwo) {
    // The messages are pieces to be found in the error text, several of them cut short. The last
    // two cases hold control characters, which must come back as ? so that a message can't send
    // commands to the terminal.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } kCases[] = {
        {{"--balance", "500"}, "vantrell: --balance 500: not a balance (AMOUNT@APR or AMOUNT@APR,PROMO_APR@L"},
        {{"--balance", "500@x"}, "vantrell: --balance 500@x: the APR: x is not a rate"},
        {{"--balance", "500@17,0"}, "vantrell: --balance 500@17,0: the promotional term 0 is not PROMO_APR@L"},
        {{"--balance", "500@17,0@1201"}, "the promotional last month: 1201 is not a month (1 to 1200)"},
        {{"--balance", "5.001@17"}, "the amount: 5.001 is not an amount (digits with at most two decimals"},
        {{"--balance", "0@10", "--balance", "0@12"}, "vantrell: --balance: the balances total 0.00"},
        {{"--balance", "1@1", "--balance", "1@1", "--balance", "1@1", "--balance", "1@1", "--balance", "1@1",
          "--balance", "1@1"},
         "vantrell: --balance is given 6 times: at most five balances"},
        {{"--balance", "1@1", "--purchases", "20"}, "vantrell: --balance and --purchases: give the balances one way"},
        {{"--purchases", "0"}, "vantrell: --purchases and --advances are both 0: there is no balance to repay"},
        {{"--purchases", "12.345"}, "vantrell: --purchases: 12.345 is not an amount (digits with at most two"},
        {{"--purchases", "2000000"}, "vantrell: --purchases 2000000: at most 999999.99"},
        {{"--apr-purchases", "1e1"}, "vantrell: --apr-purchases: 1e1 is not a rate"},
        {{"--minimum", "2"}, "vantrell: --minimum 2: not a minimum formula (PCT,FLOOR or interest+PCT,FLOOR"},
        {{"--minimum", "101,20"}, "vantrell: --minimum 101,20: the percentage: 101 is above 100"},
        {{"--minimum", "interest+2,-1"}, "the floor: -1 is not an amount"},
        {{"--format", "xml"}, "vantrell: --format xml: one of text, json, csv"},
        {{"--jobs", "2"}, "vantrell: --jobs goes with --batch"},
        {{"--record", "2"}, "vantrell: --record goes with --file"},
        {{"--file", "x"}, "vantrell: --file needs --record N (1-10)"},
        {{"--batch", "x.csv", "--balance", "1@1"}, "vantrell: --batch and --balance: a batch takes its balances"},
        {{"--batch", "x.csv", "--purchases", "10"}, "vantrell: --batch and --purchases: a batch takes its balances"},
        {{"--batch", "x.csv", "--format", "json"}, "vantrell: --batch writes CSV rows; --format json is for one"},
        {{"--batch", "x.csv", "--schedule"}, "vantrell: --batch writes CSV rows; --schedule is for one account"},
        {{"--batch", "x.csv", "--jobs", "0"}, "vantrell: --jobs 0: 1 to 1024"},
        {{"--balance", "1@1\x1b[2J"}, "vantrell: --balance 1@1?[2J: the APR: 1?[2J is not a rate"},
        {{"--minimum", "\x07"}, "vantrell: --minimum ?: not a minimum formula"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.message);
        Result r = Disclose(c.args);
        // Each refusal is a usage error, whether one option is malformed or two do not go
        // together.
        EXPECT_EQ(r.status, kExitUsage);
        // Under --format json the refusal is also the one error object.
        if (std::find(c.args.begin(), c.args.end(), "json") != c.args.end())
            EXPECT_EQ(nlohmann::json::parse(r.out)["error"]["status"], kExitUsage) << r.out;
        else
            EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// ---- The batch, through the built program ------------------------------------

class DiscloseBatch : public file_tests::InTempFolder {
protected:
    // The path is quoted for the shell, so a build folder with a blank in its name still works.
    std::string Bin() const { return Quote(VANTRELL_BINARY); }
};

// One row for each outcome: three that are paid off, one that never is and four that are refused.
// The empty line between them is skipped and not counted, which leaves 8 rows. The first row has
// no minimum and takes the one of the command.
constexpr const char* kMixedBatch =
    "id,balance1,apr1,promo_apr1,promo_last_month1,balance2,apr2,minimum\r\n"
    "m2,500,17,0,6,250,17,\r\n"
    "\"a, \"\"quoted\"\" id\",3000,19.99,,,,,\"2,25\"\r\n"
    "never,10000,29.99,,,,,\r\n"
    "\r\n"
    "bad amount,12.345,10,,,,,\r\n"
    "short,1\r\n"
    "no apr,100,,,,,,\r\n"
    "plus,5000,22.9,,,1500,27.24,\"interest+1,25\"\r\n"
    "zero,0,10,,,0,12,\r\n";

// With three jobs the rows may be finished in another order than they were read, but they must be
// written in input order. Refused rows carry their reason in the error column and do not change
// the exit status.
TEST_F(DiscloseBatch, GoodBadAndNeverPaidRowsInInputOrder) {
    WriteBytes("in.csv", kMixedBatch);
    auto r = Shell(Bin() + " disclose --batch in.csv --jobs 3 --output out.csv 2>err.txt");
    EXPECT_EQ(r.status, kExitDone);
    EXPECT_EQ(ReadBytes("err.txt"), "8 rows: 3 paid off, 1 never paid off, 4 refused\n");
    // Row m2 shows that the savings come from the rounded dollars: 1012 - 937 = 75, while the
    // cents, 1011.58 - 937.44, would give 74. Years are rounded to the nearest, so 51 months are 4
    // years and 370 are 31.
    EXPECT_EQ(ReadBytes("out.csv"),
              "id,months,time_shown,total,total_dollars,payment_36,payment_36_dollars,total_36,total_36_dollars,"
              "savings_dollars,shows_36,never_paid_off,error\r\n"
              "m2,51,4 years,1011.58,1012,26.04,26,937.44,937,75,yes,,\r\n"
              "\"a, \"\"quoted\"\" id\",370,31 years,13181.19,13181,111.48,111,4013.28,4013,9168,yes,,\r\n"
              "never,,,,,424.46,424,,,,no,negative amortization,\r\n"
              "bad amount,,,,,,,,,,,,\"balance1: 12.345 is not an amount (digits with at most two decimals, "
              "such as 1250.75)\"\r\n"
              "short,,,,,,,,,,,,2 fields where the header has 8\r\n"
              "no apr,,,,,,,,,,,,balance1 has no apr1\r\n"
              "plus,266,22 years,19636.31,19636,254.68,255,9168.48,9168,10468,yes,,\r\n"
              "zero,,,,,,,,,,,,the balances total 0.00: there is nothing to repay\r\n");
    // The same from standard input, one job, and --minimum for rows without one.
    auto piped = Shell("cat in.csv | " + Bin() + " disclose --batch - --jobs 1 2>/dev/null");
    // The file from the run with three jobs is the expected text, so this also compares the two
    // job counts.
    EXPECT_EQ(piped.out, ReadBytes("out.csv"));
    // The example file that ships with the program.
    auto example = Shell(Bin() + " disclose --batch " + Quote(std::string(VANTRELL_SOURCE_DIR) +
                         "/examples/disclose_batch.csv") + " 2>&1 >/dev/null");
    // The order of the redirections counts: 2>&1 first sends the error text to the captured
    // output, and after that the rows go to /dev/null.
    EXPECT_EQ(example.out, "7 rows: 5 paid off, 1 never paid off, 1 refused\n");
    auto floor = Shell(Bin() + " disclose --batch in.csv --minimum 3,30 2>/dev/null | sed -n 2p");
    EXPECT_EQ(floor.out.substr(0, 3), "m2,");
    EXPECT_NE(floor.out, "m2,51,4 years,1011.58,1012,26.04,26,937.44,937,75,yes,,\r\n");
}

// Random accounts, checked row by row against the reference in exact
// fractions, and the same bytes whatever the number of jobs.
TEST_F(DiscloseBatch, RandomRowsAgreeWithTheReferenceWithAnyNumberOfJobs) {
    // The seed is fixed, so a failing row comes back on the next run.
    std::mt19937 random(1026);
    std::string csv = "id";
    for (int n = 1; n <= 5; ++n) {
        const std::string s = std::to_string(n);
        csv += ",balance" + s + ",apr" + s + ",promo_apr" + s + ",promo_last_month" + s;
    }
    csv += ",minimum\n";
    const int kRows = 600;
    for (int row = 0; row < kRows; ++row) {
        csv += "r" + std::to_string(row);
        const int count = 1 + static_cast<int>(random() % 5);
        for (int n = 0; n < 5; ++n) {
            // Unused balances still need their four empty columns, or the minimum would land in
            // the wrong one.
            if (n >= count) {
                csv += ",,,,";
                continue;
            }
            // 10 to 99 for the cents keeps two digits after the point.
            csv += "," + std::to_string(random() % 20000) + "." + std::to_string(10 + random() % 90);
            // The number after the point has no leading zeros, so 5 gives a rate of .5 and not
            // .005. The rates stay below 30 with at most three decimals.
            csv += "," + std::to_string(random() % 30) + "." + std::to_string(random() % 1000);
            if (random() % 4 == 0)
                csv += "," + std::to_string(random() % 5) + ".99," + std::to_string(1 + random() % 40);
            else
                csv += ",,";
        }
        // With interest+ the percentage is one less, so interest+0, a minimum of interest alone or
        // the floor, is among the cases.
        const int pct = 1 + static_cast<int>(random() % 4);
        csv += random() % 2 ? ",\"interest+" + std::to_string(pct - 1) + "," + std::to_string(10 + random() % 30) + "\""
                            : ",\"" + std::to_string(pct) + "," + std::to_string(10 + random() % 30) + "\"";
        // The x stands behind the closing quote and spoils the row. Rows 7, 107 and so on to 507
        // get it, 6 of the 600.
        csv += row % 100 == 7 ? "x\n" : "\n";  // now and then a row refused
    }
    WriteBytes("in.csv", csv);
    // One job and seven must give identical files. ASSERT stops the test here, since the
    // comparisons below need both files.
    ASSERT_EQ(Shell(Bin() + " disclose --batch in.csv --jobs 1 --output one.csv 2>/dev/null").status, 0);
    ASSERT_EQ(Shell(Bin() + " disclose --batch in.csv --jobs 7 --output seven.csv 2>/dev/null").status, 0);
    EXPECT_EQ(ReadBytes("one.csv"), ReadBytes("seven.csv"));
    // The script gets the input and the results and works out each row anew.
    auto check = Shell("python3 " + Quote(std::string(VANTRELL_SOURCE_DIR) + "/tests/disclosure_reference.py") +
                       " in.csv one.csv");
    EXPECT_EQ(check.status, 0) << check.out;
    // The refused rows are not checked against figures, so the count expected is 600 - 6 = 594.
    EXPECT_NE(check.out.find(std::to_string(kRows - kRows / 100) + " rows checked, 0 faults"), std::string::npos)
        << check.out;
}

TEST_F(DiscloseBatch, FailuresAndUnreadableHeaders) {
    const struct {
        const char* input;
        const char* message;
    } kHeaders[] = {
        {"", "vantrell: --batch: the input is empty; it needs a header row"},
        {"id,balance1,apr1,colour\n1,2,3,4\n", "unknown column \"colour\""},
        {"balance1,apr1\n", "the header row has no id column"},
        {"id,balance1\n", "balance1 and apr1 go together"},
        {"id,balance1,apr1,balance1,apr2\n", "column balance1 is given twice"},
        {"id,\"balance1,apr1\n", "opens a quote that is not closed"},
    };
    // This file stands for earlier results. A run refused for its header must not empty or replace
    // it, which is checked after each case.
    WriteBytes("keep.csv", "old\n");
    for (const auto& h : kHeaders) {
        SCOPED_TRACE(h.message);
        WriteBytes("in.csv", h.input);
        auto r = Shell(Bin() + " disclose --batch in.csv --output keep.csv 2>&1");
        // A bad header counts as wrong usage, while an input that can't be read, further down, is
        // a failure.
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_NE(r.out.find(h.message), std::string::npos) << r.out;
        EXPECT_EQ(ReadBytes("keep.csv"), "old\n");
    }
    auto missing = Shell(Bin() + " disclose --batch no-such.csv 2>&1");
    EXPECT_EQ(missing.status, kExitFailure);
    EXPECT_EQ(missing.out, "vantrell: no-such.csv: No such file or directory\n");
    // On Linux a folder can be opened for reading and fails at the first read, so this covers an
    // error that comes after the opening.
    std::filesystem::create_directory("folder");
    EXPECT_EQ(Shell(Bin() + " disclose --batch folder 2>&1").out, "vantrell: folder: Is a directory\n");
    WriteBytes("in.csv", kMixedBatch);
    // Writing to /dev/full fails as if the disk were full. The rows themselves are good, so the
    // failure status must come from the output.
    auto full = Shell(Bin() + " disclose --batch in.csv --output /dev/full 2>&1");
    EXPECT_EQ(full.status, kExitFailure);
    EXPECT_NE(full.out.find("vantrell: /dev/full: "), std::string::npos) << full.out;
}

// A long row is refused without being held; a quoted line end belongs to
// its row; a control byte in an id is not written back.
TEST_F(DiscloseBatch, OddRowsAreRefusedOneByOne) {
    std::string csv = "id,balance1,apr1\n";
    // 10000 digits are more than the 8192 bytes a row may have.
    csv += "long," + std::string(10000, '1') + ",10\n";
    csv += "\"two\nlines\",100,10\n";
    // The comma ends the hex escape. A hex digit in its place would be read as part of it.
    csv += "bell\x07,100,10\n";
    csv += "last,100,10";  // no line end
    WriteBytes("in.csv", csv);
    auto r = Shell(Bin() + " disclose --batch in.csv 2>/dev/null");
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> lines;
    // Splits on \r\n, the line end of the output, so a bare \n let through from an id would stay
    // inside a line and show in the comparison.
    for (size_t from = 0, at; (at = r.out.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(r.out.substr(from, at - from));
    // The header and one line for each of the four input rows: the quoted line end must not make
    // two rows of one.
    ASSERT_EQ(lines.size(), 5u) << r.out;
    // The id is empty too, because nothing of the long row is kept.
    EXPECT_EQ(lines[1], ",,,,,,,,,,,,the row is longer than 8192 bytes");
    EXPECT_EQ(lines[2], "two?lines,,,,,,,,,,,,the id holds a control character");
    EXPECT_EQ(lines[3], "bell?,,,,,,,,,,,,the id holds a control character");
    // The last row has no line end in the input and is still worked out, in 6 months.
    EXPECT_EQ(lines[4].substr(0, 7), "last,6,");
}

// Standard error on a terminal shows a progress bar, which it clears before
// the closing line; not on a file, and never in the output.
TEST_F(DiscloseBatch, AProgressBarOnlyOnATerminal) {
    WriteBytes("in.csv", kMixedBatch);
    // A pseudo-terminal plays the user's terminal, and the test reads from its master end what the
    // program draws. O_NOCTTY keeps it from becoming the controlling terminal of the test itself.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // grantpt and unlockpt must both succeed before the other end can be opened.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // ptsname returns a pointer to a static buffer, so the name is copied before the fork.
    const std::string slaveName = ptsname(master);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int slave = open(slaveName.c_str(), O_RDWR);
        // Just standard error goes to the terminal. The rows go to out.csv.
        dup2(slave, 2);
        close(slave);
        close(master);
        execl(VANTRELL_BINARY, VANTRELL_BINARY, "disclose", "--batch", "in.csv", "--output", "out.csv",
              static_cast<char*>(nullptr));
        // Reached if execl fails. _exit leaves without running the exit handlers and buffer
        // flushes copied from the test process.
        _exit(127);
    }
    std::string shown;
    char buffer[4096];
    // Reading goes on until the closing line, whose last word is "refused". Once the program has
    // closed its end, read returns 0 or an error, and both end the loop.
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, static_cast<size_t>(n));
        if (shown.find("refused") != std::string::npos) break;
    }
    int status = 0;
    // The wait comes after the reading, since a program blocked on a full terminal buffer would
    // not end.
    waitpid(pid, &status, 0);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The full bar is 30 characters wide.
    EXPECT_NE(shown.find("\rdisclose [##############################] 100% 8 rows"), std::string::npos) << shown;
    // The bar line is 53 characters long, so 60 blanks between two carriage returns cover it
    // before the closing line is written in its place.
    EXPECT_NE(shown.find("\r" + std::string(60, ' ') + "\r8 rows: 3 paid off"), std::string::npos) << shown;
    EXPECT_EQ(ReadBytes("out.csv").find('\r' + std::string("disclose")), std::string::npos);
    // Here standard error is a pipe, so the closing line must be all there is.
    auto onFile = Shell(Bin() + " disclose --batch in.csv 2>&1 >/dev/null");
    EXPECT_EQ(onFile.out, "8 rows: 3 paid off, 1 never paid off, 4 refused\n");
}

// Interrupted while it reads, the batch leaves --output as it was: the rows
// written so far were in a temporary file that never takes the name and is
// removed on the way out, with the status of the signal.
TEST_F(DiscloseBatch, AnInterruptedRunLeavesNoPartialOutput) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        WriteBytes("out.csv", "old\n");
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(pipeFds[0], 0);
            close(pipeFds[0]);
            // If the program kept this copy of the write end, it would hold its own input open and
            // never see the end of it.
            close(pipeFds[1]);
            int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, 2);
            execl(VANTRELL_BINARY, VANTRELL_BINARY, "disclose", "--batch", "-", "--jobs", "2", "--output", "out.csv",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // With the read end closed here, a program that dies early makes the write below fail
        // instead of block.
        close(pipeFds[0]);
        // Enough rows for the output to have reached its temporary file,
        // then the input stays open while the program waits for more.
        std::string rows = "id,balance1,apr1\n";
        // The rows come to about 289 kB, more than the 64 kB a Linux pipe holds by default. The
        // write therefore returns after the program has taken most of them.
        for (int i = 0; i < 20000; ++i) rows += "a" + std::to_string(i) + ",1500,18\n";
        ASSERT_EQ(write(pipeFds[1], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
        // The temporary file is in the folder of the output, under a name that starts with
        // ".out.csv.". A size above 0 shows that rows have reached it.
        auto temporaryHasRows = [&] {
            for (const auto& name : file_tests::FolderNames(Dir()))
                if (name.rfind(".out.csv.", 0) == 0 && std::filesystem::file_size(Dir() / name) > 0) return true;
            return false;
        };
        // Looks every 5 ms and gives up after 2000 tries, about 10 seconds. A signal sent before
        // the file exists would prove nothing about its removal.
        for (int wait = 0; wait < 2000 && !temporaryHasRows(); ++wait) usleep(5000);
        EXPECT_TRUE(temporaryHasRows());
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        // The write end is closed after the program has ended. Closed earlier, it would end the
        // input, and the batch could finish normally and replace out.csv.
        close(pipeFds[1]);
        // The program must catch the signal, clean up and exit by itself. Death by the signal
        // would make WIFEXITED false.
        ASSERT_TRUE(WIFEXITED(status));
        // 128 plus the signal's number, as shells report it: 130 for SIGINT and 143 for SIGTERM.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(ReadBytes("out.csv"), "old\n");
        for (const auto& name : file_tests::FolderNames(Dir())) EXPECT_EQ(name.rfind(".out.csv.", 0), std::string::npos) << name;
    }
}

}  // namespace
