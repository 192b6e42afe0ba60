// vantrell plan on the command line: cards files and data files, the one-card
// plan against schedule, refusals, formats and the never-paid budget.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/account_options.h"
#include "app/command_line.h"
#include "app/commands.h"
#include "tests/cli_support.h"
#include "tests/file_test_support.h"

namespace {

using file_tests::ReadBytes;
using file_tests::WriteBytes;
using nlohmann::json;

using cli_tests::Cli;
using cli_tests::Result;

// Each test writes its own input files by bare name, and the command opens them under the same
// relative names.
class PlanCommand : public file_tests::InTempFolder {};

constexpr const char* kTwoCards = R"([[card]]
name = "Visa"
purchases = 2400
apr_purchases = 22.9
percent_payment = 2
smallest_payment = 25
due_day = 5

[[card]]
name = "Store"
purchases = 600
advances = 150
apr_purchases = 27.5
apr_advances = 29
fixed_payment = 30
due_day = "A"
)";

// A card with a fixed payment, planned alone on a budget B, is the account
// that schedule runs with B as its fixed payment: the same cycles, dates,
// payments, interest and balances, row by row.
TEST_F(PlanCommand, OneCardIsTheScheduleOfItsBudget) {
    // Toml is the card and Schedule the same account as options. The card's own fixed payment has
    // no option here, because the budget of 150 takes its place; it must stay below 150 or the
    // plan would be refused.
    struct Case {
        const char* Toml;
        std::vector<std::string> Schedule;
    } cases[] = {
        {"[[card]]\npurchases = 3200\napr_purchases = 22.9\nfixed_payment = 40\ndue_day = 15\n",
         {"--purchases", "3200", "--apr-purchases", "22.9", "--due-day", "15"}},
        {"[[card]]\npurchases = 1800\nadvances = 700\napr_purchases = 19.8\napr_advances = 26\nfixed_payment = 60\n"
         "due_day = \"A\"\n",
         {"--purchases", "1800", "--advances", "700", "--apr-purchases", "19.8", "--apr-advances", "26", "--due-day",
          "A"}},
        {"[[card]]\npurchases = 900\napr_purchases = 24\nfixed_payment = 25\ninsurance = 0.7\nrecurrent_charge = 30\n"
         "due_day = 28\n",
         {"--purchases", "900", "--apr-purchases", "24", "--insurance", "0.7", "--recurrent-charge", "30",
          "--due-day", "28"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Toml);
        WriteBytes("one.toml", c.Toml);
        // The two commands get the same day in different forms, 1988-03-10 here and 03/10/1988
        // below, so equal dates in the rows also show that both forms are read alike.
        Result plan = Cli({"plan", "--cards", "one.toml", "--budget", "150", "--begin", "1988-03-10", "--format", "json"});
        ASSERT_EQ(plan.status, 0) << plan.err;
        std::vector<std::string> args = {"schedule", "--fixed-payment", "150", "--begin", "03/10/1988",
                                         "--format", "json"};
        // The account's options go in behind the word "schedule", which has to stay the first
        // argument.
        args.insert(args.begin() + 1, c.Schedule.begin(), c.Schedule.end());
        Result schedule = Cli(args);
        ASSERT_EQ(schedule.status, 0) << schedule.err;
        const json p = json::parse(plan.out), s = json::parse(schedule.out);
        const auto& months = p["months"];
        const auto& rows = s["rows"];
        // The sizes must match before the loop, which indexes both arrays by the same i.
        ASSERT_EQ(months.size(), rows.size());
        // Without a lower bound, two empty or very short results would agree and prove nothing.
        ASSERT_GT(rows.size(), 5u);
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            // The plan has one card, so the first entry of the month is all of it.
            const auto& card = months[i]["cards"][0];
            const auto& row = rows[i];
            EXPECT_EQ(card["date"], row["date"]);
            EXPECT_EQ(card["balance"], row["new_balance"]);
            // Two balances are rounded one by one in the schedule.
            EXPECT_NEAR(card["payment"].get<double>(),
                        row["payment_purchases"].get<double>() + row["payment_advances"].get<double>(), 0.0101);
            // Both sides are whole cents and can differ by one: parts of 1.004 and 1.004 print as
            // 1.00 + 1.00 = 2.00, while their sum 2.008 prints as 2.01. The extra 0.0001 absorbs
            // the binary error of the subtraction.
            EXPECT_NEAR(card["interest"].get<double>(),
                        row["interest_purchases"].get<double>() + row["interest_advances"].get<double>(), 0.0101);
        }
        // The totals are compared exactly: the cent allowed in a single row must not build up into
        // them.
        EXPECT_EQ(p["summary"]["total_interest"], s["summary"]["total_interest"]);
        EXPECT_EQ(p["summary"]["total_paid"], s["summary"]["total_paid"]);
        // A plan counts months where a schedule counts cycles; for one card the two are the same
        // number.
        EXPECT_EQ(p["summary"]["months"], s["summary"]["cycles"]);
    }
}

TEST_F(PlanCommand, BadCardsFilesAreRefusedWithTheirReason) {
    // One card above the limit of ten. The cards are valid in themselves, so their number is the
    // only reason left to refuse the file.
    std::string eleven;
    for (int n = 0; n < 11; ++n) eleven += "[[card]]\npurchases = 100\nfixed_payment = 20\n";
    // Message is a piece of the expected error text, looked for anywhere in standard error. Where
    // it starts with the file name, it also fixes how the card is named: by position, with the
    // name in brackets when it has one.
    struct Case {
        const char* Name;
        std::string Text;
        int Status;
        const char* Message;
    } cases[] = {
        {"unknown key", "[[card]]\npurchases = 100\nfixed_payment = 20\ncolour = \"red\"\n", 2,
         "cards.toml: card 1: unknown key 'colour'"},
        {"goal key", "[[card]]\npurchases = 100\nfixed_payment = 20\ntarget_goal = 5\n", 2, "unknown key 'target_goal'"},
        {"top-level key", "budget = 5\n[[card]]\npurchases = 100\nfixed_payment = 20\n", 2,
         "cards.toml: unknown key 'budget' (a cards file holds [[card]] tables)"},
        {"wrong type", "[[card]]\nname = \"Visa\"\npurchases = \"lots\"\nfixed_payment = 20\n", 2,
         "cards.toml: card 1 (\"Visa\"): purchases: a number"},
        {"due day type", "[[card]]\npurchases = 100\nfixed_payment = 20\ndue_day = 5.5\n", 2,
         "due_day: an integer 1-28, or \"A\""},
        {"out of range", "[[card]]\npurchases = 100\nfixed_payment = 20\n[[card]]\nname = \"B\"\npurchases = 100\n"
                         "fixed_payment = 20\napr_purchases = 120\n", 2,
         "cards.toml: card 2 (\"B\"): apr_purchases 120: at most 100.00"},
        {"payment above the balance", "[[card]]\npurchases = 100\nfixed_payment = 150\n", 2,
         "cards.toml: card 1: fixed_payment 150: at most 100.00"},
        {"due day out of range", "[[card]]\npurchases = 100\nfixed_payment = 20\ndue_day = 31\n", 2,
         "due_day 31: at most 28"},
        {"not a number", "[[card]]\npurchases = nan\nfixed_payment = 20\n", 2, "purchases nan: at most 999999.99"},
        {"no payment rule", "[[card]]\npurchases = 100\n", 2,
         "no fixed_payment or percent_payment: a card sets exactly one of them"},
        {"both payment rules", "[[card]]\npurchases = 100\nfixed_payment = 20\npercent_payment = 3\n", 2,
         "a card pays one way, not both"},
        {"no balance", "[[card]]\nfixed_payment = 20\n", 2, "purchases and advances are both 0"},
        {"long name", "[[card]]\nname = \"Eleven char\"\npurchases = 100\nfixed_payment = 20\n", 2,
         "name: 1 to 10 characters"},
        {"control byte in name", "[[card]]\nname = \"a\\u001bb\"\npurchases = 100\nfixed_payment = 20\n", 2,
         "none of them a control character"},
        {"not TOML", "[[card]\npurchases = 100\n", 2, "cards.toml:1:"},
        {"empty", "", 2, "cards.toml: no cards"},
        {"eleven cards", eleven, 2, "cards.toml: 11 cards: a plan takes at most 10"},
        {"card not a table", "card = 5\n", 2, "card: one [[card]] table per card"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes("cards.toml", c.Text);
        // The file is written afresh for each case, so that a case which overwrote it cannot spoil
        // the next one.
        WriteBytes("old.txt", "keep");
        // The budget of 500 is ample for the small cards above, which leaves the cards file as the
        // cause of the refusal.
        Result r = Cli({"plan", "--cards", "cards.toml", "--budget", "500", "--output", "old.txt"});
        EXPECT_EQ(r.status, c.Status);
        EXPECT_NE(r.err.find(c.Message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // A refused plan must leave an existing output file as it was, so the cards have to be
        // checked before the file is opened for writing.
        EXPECT_EQ(ReadBytes("old.txt"), "keep");
    }
    // A file that cannot be opened ends with status 1 and the system's own reason; a file that is
    // read and refused ends with 2.
    Result missing = Cli({"plan", "--cards", "none.toml", "--budget", "500"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.toml: No such file or directory"), std::string::npos) << missing.err;
}

TEST_F(PlanCommand, BadOptionsAreRefusedNamingTheOptionAndItsLimit) {
    WriteBytes("two.toml", kTwoCards);
    // Nine cards lie between two limits: a plan takes up to ten, so the file is accepted, but
    // "best" takes at most eight. Their minimums of 9 x 20 = 180 fit the budget of 500, so only
    // the strategy is refused.
    std::string nine;
    for (int n = 0; n < 9; ++n) nine += "[[card]]\npurchases = 100\nfixed_payment = 20\n";
    WriteBytes("nine.toml", nine);
    // There is no status in the table, since a bad option ends with 2 in all these cases.
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{"plan", "--cards", "two.toml"}, "--strategy avalanche needs --budget AMOUNT"},
        {{"plan", "--budget", "500"}, "plan needs --file NAME or --cards FILE.toml"},
        {{"plan", "--cards", "two.toml", "--file", "x", "--budget", "5"}, "--file and --cards"},
        {{"plan", "--cards", "two.toml", "--budget", "lots"}, "--budget lots: not an amount"},
        {{"plan", "--cards", "two.toml", "--budget", "99999999"}, "--budget 99999999: at most 9999999.99"},
        {{"plan", "--cards", "two.toml", "--budget", "50"},
         "--budget 50.00: the first month's minimums come to 78.00, above its money of 50.00"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--strategy", "order=2,3"},
         "--strategy order=2,3: no card at position '3' (the cards are 1, 2)"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--strategy", "order=2,2"}, "card 2 is given twice"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--strategy", "fastest"},
         "one of avalanche, snowball, best, minimum, order=P,Q,..."},
        {{"plan", "--cards", "nine.toml", "--budget", "500", "--strategy", "best"},
         "--strategy best: at most 8 cards (the plan has 9)"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--allocation", "biggest"},
         "--allocation biggest: proportional or highest-apr"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--raise", "50"}, "--raise 50: AMOUNT@MONTH"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--extra", "50@1988-02"},
         "--extra 50@1988-02: before the plan's first month"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--extra", "0@3"}, "--extra 0@3: at least 0.01"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--begin", "1988-02-30"},
         "--begin 02/30/1988: the day must be 1 to 28 (no leap years)"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--begin", "soon"},
         "--begin soon: not a date as MM/DD/YYYY or YYYY-MM-DD"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--format", "xml"},
         "--format xml: one of table, csv, json, svg, html"},
        {{"plan", "--cards", "two.toml", "--budget", "500", "--format", "svg", "--summary"},
         "--summary goes with --format table, csv or json"},
    };
    for (const auto& c : cases) {
        // The last argument is enough to tell the cases apart in a failure report.
        SCOPED_TRACE(c.Args.back());
        Result r = Cli(c.Args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.Message), std::string::npos) << r.err;
        // The error goes to standard error alone; a reader of standard output must not receive
        // part of a plan.
        EXPECT_EQ(r.out, "");
    }
}

// Amounts and dates as people paste them give the plan of the plain forms;
// a comma that does not group thousands is refused with the forms taken.
TEST_F(PlanCommand, PastedAmountsAndDatesAreTheirPlainForms) {
    WriteBytes("two.toml", kTwoCards);
    // The reference run. Its date is the 5th of April, which would become the 4th of May if one of
    // the two forms had day and month swapped, and the outputs would then differ.
    const Result plain = Cli({"plan", "--cards", "two.toml", "--budget", "1200", "--extra", "1500@3", "--raise",
                              "25.50@1988-07", "--begin", "04/05/1988", "--format", "csv"});
    // This has to stop the test: two failed runs with empty output would otherwise count as equal.
    ASSERT_EQ(plain.status, 0) << plain.err;
    // The same values with a dollar sign, with grouped thousands, with cents written out, and with
    // a month and day that have no leading zeros.
    const Result pasted = Cli({"plan", "--cards", "two.toml", "--budget", "$1,200", "--extra", "1,500.00@3",
                               "--raise", "$25.50@1988-07", "--begin", "1988-4-5", "--format", "csv"});
    EXPECT_EQ(pasted.status, 0) << pasted.err;
    EXPECT_EQ(pasted.out, plain.out);
    // Only two digits follow the comma. Dropping it would silently plan with 120, so the amount is
    // refused, and the message shows $3,200.50 as a form that is taken.
    const Result bad = Cli({"plan", "--cards", "two.toml", "--budget", "1,20"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--budget 1,20: "), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("$3,200.50"), std::string::npos) << bad.err;
}

// The plan's JSON inputs follow schedule's: a card's due day a number, or
// null beside "averaging": true; and whether statement rounding was used.
TEST_F(PlanCommand, JsonInputsGiveTheDueDayAndTheRoundingAsScheduleDoes) {
    WriteBytes("two.toml", kTwoCards);
    // Both settings are run, so the flag is seen to follow --cents while the due days of the cards
    // stay the same.
    for (bool cents : {false, true}) {
        std::vector<std::string> args = {"plan", "--cards", "two.toml", "--budget", "500", "--format", "json"};
        if (cents) args.push_back("--cents");
        const Result r = Cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const json in = json::parse(r.out)["inputs"];
        EXPECT_EQ(in["statement_rounding"], cents);
        EXPECT_EQ(in["cards"][0]["due_day"], 5);
        EXPECT_EQ(in["cards"][0]["averaging"], false);
        // Store has the due day "A", which has no number to give: null together with the averaging
        // flag stands for it.
        EXPECT_TRUE(in["cards"][1]["due_day"].is_null());
        EXPECT_EQ(in["cards"][1]["averaging"], true);
    }
}

// The records of a data file with a balance are the cards, named by their
// titles (the record number when empty) and placed by their numbers.
TEST_F(PlanCommand, TheRecordsOfADataFileAreTheCards) {
    using file_tests::MakeRecord;
    std::string bytes;
    for (int n = 1; n <= 10; ++n) {
        // The items are counted from 1, so index 0 stays 0 in each list. Record 2, for example,
        // has purchases 1500, a 3 % payment of at least 25 and a rate of 21. Records that keep all
        // zeros have no balance and are left out of the plan.
        std::array<double, 12> items{};
        if (n == 2) items = {0, 1500, 0, 0, 3, 25, 21};
        if (n == 5) items = {0, 700, 100, 40, 0, 0, 26, 29, 10};  // with an interest goal
        if (n == 7) items = {0, 2200, 0, 0, 2, 20, 17};
        bytes += EncodeAccountRecord(MakeRecord(n == 7 ? "" : "Card" + std::to_string(n), items, 10, "03/10/1988"));
    }
    WriteBytes("Wallet.Vtl", bytes);
    // The name is given in another case and without its extension, and must still find Wallet.Vtl.
    // The order lists only two of the three cards by record number; the one not named, 5, comes
    // after them.
    Result r = Cli({"plan", "--file", "wallet", "--budget", "400", "--strategy", "order=7,2", "--format", "json",
                    "--summary"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Only standard output is parsed. The note about the goals goes to standard error and so
    // cannot break the JSON.
    const json j = json::parse(r.out);
    ASSERT_EQ(j["inputs"]["cards"].size(), 3u);
    EXPECT_EQ(j["inputs"]["cards"][0]["name"], "Card2");
    // The position is the record number in the file, 5, and not the card's place among the three
    // planned. The inputs keep the order of the file; only the summary's order follows the
    // strategy.
    EXPECT_EQ(j["inputs"]["cards"][1]["position"], 5);
    EXPECT_EQ(j["inputs"]["cards"][2]["name"], "7");
    EXPECT_EQ(j["summary"]["order"], json::array({"7", "Card2", "Card5"}));
    EXPECT_EQ(j["inputs"]["goals_left_out"], json::array({"Card5"}));
    EXPECT_NE(r.err.find("note: the interest goals of Card5 take no part in a plan"), std::string::npos) << r.err;
    // The comparisons: the minimums, avalanche, snowball and best.
    ASSERT_EQ(j["compared"].size(), 4u);
    EXPECT_EQ(j["compared"][0]["strategy"], "minimum");
    EXPECT_EQ(j["compared"][3]["strategy"], "best");
    // Refused records are named as schedule names them.
    const Real48 rate = EncodeReal48(150);
    // Overwrites the purchases rate of the seventh record in place: six whole records are skipped,
    // then the 11 bytes ahead of the items, then six bytes for each item before this one. The new
    // value is also six bytes long, so nothing behind it moves.
    bytes.replace(kRecordBytes * 6 + 11 + 6 * (Item::AprPur - 1), 6, std::string(rate.bytes.begin(), rate.bytes.end()));
    WriteBytes("Wallet.Vtl", bytes);
    Result bad = Cli({"plan", "--file", "wallet", "--budget", "400"});
    EXPECT_EQ(bad.status, 2);
    // The record is named by number and by its empty title, and the item by schedule's option, not
    // by the key of a cards file.
    EXPECT_NE(bad.err.find("record 7 (\"\") of wallet.Vtl: --apr-purchases 150.00: at most 100.00"),
              std::string::npos)
        << bad.err;
}

TEST_F(PlanCommand, TheTableFitsEightyColumnsAndTheFormatsAgree) {
    WriteBytes("two.toml", kTwoCards);
    const std::vector<std::string> base = {"plan", "--cards", "two.toml", "--budget", "300", "--begin", "03/10/1988",
                                           "--raise", "50@1988-09", "--extra", "400@8"};
    // Appends to a copy of the base arguments, so the runs differ only in the options added here
    // and can be compared with one another.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = base;
        args.insert(args.end(), more.begin(), more.end());
        return Cli(args);
    };
    Result table = with({});
    ASSERT_EQ(table.status, 0) << table.err;
    std::istringstream lines(table.out);
    // The length is counted in bytes, without the line feed that getline removes.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_NE(table.out.find("Debt-free:"), std::string::npos);
    EXPECT_NE(table.out.find("minimums only"), std::string::npos);

    // The JSON is the yardstick for the other formats: the CSV's row count and the summary's
    // months below are taken from it.
    const json j = json::parse(with({"--format", "json"}).out);
    // Month 6 is dated 1988-09: the raise starts there; month 8 has the extra.
    EXPECT_EQ(j["months"][5]["date"], "1988-09");
    EXPECT_EQ(j["months"][4]["money"], 300);
    EXPECT_EQ(j["months"][5]["money"], 350);
    EXPECT_EQ(j["months"][7]["money"], 750);
    // An extra counts once and a raise stays. Month 6 has 300 + 50 = 350, month 8 has 350 + 400 =
    // 750, and month 9 is back at 350.
    EXPECT_EQ(j["months"][8]["money"], 350);
    Result csv = with({"--format", "csv"});
    size_t rows = 0;
    // The cards are counted month by month because their number need not be the same in each
    // month.
    for (const auto& m : j["months"]) rows += m["cards"].size();
    // One line for each card in each month, and one for the header.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), static_cast<long>(rows + 1));
    EXPECT_EQ(csv.out.rfind("month,date,card,minimum,extra,payment,interest,charges,balance,", 0), 0u);

    Result summary = with({"--summary", "--format", "csv"});
    // Searching backwards from position 0 can only match at the start, so this tests a prefix. No
    // strategy was given, so the first row is the default, avalanche.
    EXPECT_EQ(summary.out.rfind("strategy,paid_off,months,debt_free_date,total_interest,total_paid,order\r\n"
                                "avalanche,true," + std::to_string(j["summary"]["months"].get<int>()) + ",",
                                0),
              0u)
        << summary.out;

    Result file = with({"--output", "plan.txt"});
    EXPECT_EQ(file.status, 0);
    // A file receives exactly the bytes that standard output would.
    EXPECT_EQ(ReadBytes("plan.txt"), table.out);
}

// Never paid off: the months to the failing one, and on standard error the
// budget that pays it off, checked by running it and a cent less.
TEST_F(PlanCommand, NeverPaidOffSuggestsTheSmallestBudget) {
    // The first minimums are 2 % of 6000 = 120 plus 20, so a budget of 145 is accepted. A month's
    // interest is about 149.50 + 5.00, more than the budget, so the debt grows and the plan fails
    // later than the option checks.
    WriteBytes("deep.toml",
               "[[card]]\nname = \"Deep\"\npurchases = 6000\napr_purchases = 29.9\npercent_payment = 2\n"
               "smallest_payment = 25\n[[card]]\nname = \"Shop\"\npurchases = 300\napr_purchases = 20\n"
               "fixed_payment = 20\n");
    Result r = Cli({"plan", "--cards", "deep.toml", "--budget", "145", "--format", "csv"});
    // Status 3 means a valid plan that never pays off, apart from 2 for refused input.
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("the balances together must fall by at least 1.00 a month"), std::string::npos) << r.err;
    const std::string lead = "a budget of ";
    size_t at = r.err.find(lead);
    ASSERT_NE(at, std::string::npos) << r.err;
    // Cuts out the figure between the lead and the next space, to be passed back to the command as
    // it was printed.
    const std::string budget = r.err.substr(at + lead.size(), r.err.find(' ', at + lead.size()) - at - lead.size());
    EXPECT_EQ(Cli({"plan", "--cards", "deep.toml", "--budget", budget, "--summary"}).status, 0);
    const std::string less = Amount(std::stod(budget) - 0.01);
    EXPECT_NE(r.err.find(less + " does not"), std::string::npos);
    // The suggestion is the smallest budget only if both runs hold: the figure itself pays off,
    // and one cent less does not.
    EXPECT_EQ(Cli({"plan", "--cards", "deep.toml", "--budget", less, "--summary"}).status, 3);
    // The minimums alone never pay it off; no budget changes that.
    Result minimum = Cli({"plan", "--cards", "deep.toml", "--strategy", "minimum", "--summary"});
    EXPECT_EQ(minimum.status, 3);
    EXPECT_NE(minimum.err.find("no budget changes it"), std::string::npos) << minimum.err;
}

}  // namespace

namespace {

// schedule and compare split a fixed payment by --allocation; without it,
// or with proportional, every byte is as before; a percentage payment
// stays as the engine splits it.
TEST(PaymentAllocation, HighestAprPaysTheDearerBalanceOfAFixedPayment) {
    // The figures make both balances earn the same in cycle 1: 1000 at 12 % and 500 at 24 % are
    // 10.00 each a month. The payments then differ through the allocation alone.
    const std::vector<std::string> account = {"--purchases", "1000", "--advances", "500", "--apr-purchases", "12",
                                              "--apr-advances", "24", "--fixed-payment", "100", "--due-day", "A",
                                              "--begin", "03/10/1988"};
    auto schedule = [&](std::vector<std::string> more) {
        std::vector<std::string> args = {"schedule"};
        args.insert(args.end(), account.begin(), account.end());
        args.insert(args.end(), more.begin(), more.end());
        return Cli(args);
    };
    const Result plain = schedule({"--format", "json"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // Naming the default must not change a byte of the output.
    EXPECT_EQ(schedule({"--format", "json", "--allocation", "proportional"}).out, plain.out);
    const Result dear = schedule({"--format", "json", "--allocation", "highest-apr"});
    ASSERT_EQ(dear.status, 0) << dear.err;
    const json p = json::parse(plain.out), d = json::parse(dear.out);
    // Cycle 1: interest 10.00 on each balance; the whole 100 goes to the
    // advances (24 %), which owe 510.00; the proportional split is 2:1.
    EXPECT_EQ(d["rows"][0]["payment_advances"], 100);
    EXPECT_EQ(d["rows"][0]["payment_purchases"], 0);
    // 100 x 1000 / 1500 = 66.67: the shares follow the balances before interest. With interest
    // added, 1010 to 510, it would be 66.45.
    EXPECT_EQ(p["rows"][0]["payment_purchases"], 66.67);
    // Cycle 6: the advances owe less than 100: paid off, the rest to purchases.
    const auto& sixth = d["rows"][5];
    EXPECT_EQ(sixth["start_advances"].get<double>() + sixth["interest_advances"].get<double>(),
              sixth["payment_advances"].get<double>());
    EXPECT_GT(sixth["payment_purchases"].get<double>(), 0);
    EXPECT_LT(d["summary"]["total_interest"].get<double>(), p["summary"]["total_interest"].get<double>());

    // The first scenario is the fixed payment of 100, the account scheduled above, so compare must
    // reach the same total interest under the same allocation.
    const Result compared = Cli({"compare", "--purchases", "1000", "--advances", "500", "--apr-purchases", "12",
                                 "--apr-advances", "24", "--fixed-payment", "100,150", "--due-day", "A",
                                 "--allocation", "highest-apr", "--format", "json"});
    ASSERT_EQ(compared.status, 0) << compared.err;
    EXPECT_EQ(json::parse(compared.out)["scenarios"][0]["total_interest"], d["summary"]["total_interest"]);

    // A percentage payment: the same either way.
    const std::vector<std::string> percent = {"schedule", "--purchases", "1000", "--advances", "500",
                                              "--apr-advances", "24", "--percent-payment", "3", "--format", "csv",
                                              "--begin", "03/10/1988"};
    std::vector<std::string> withRule = percent;
    withRule.insert(withRule.end(), {"--allocation", "highest-apr"});
    EXPECT_EQ(Cli(withRule).out, Cli(percent).out);
    // The whole of standard error is compared: with no account given either, the bad allocation is
    // the one thing reported.
    EXPECT_EQ(Cli({"schedule", "--allocation", "largest"}).err,
              "vantrell: --allocation largest: proportional or highest-apr\n");
}

}  // namespace
