// The cycle's totals at the end of each CSV and JSON row, and --cents:
// statement rounding, under which every column of the schedule foots to
// the cent, in schedule and compare alike.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "app/commands.h"
#include "tests/cli_support.h"

namespace {

using cli_tests::Cli;
using cli_tests::Split;

// A CSV row's money columns in cents, by the header's names.
struct CentsRow {
    // Whole cents, so that sums compare exactly and need no tolerance. The fields stand in the
    // order of the CSV columns from start_purchases on, because CentsRows fills them by position;
    // a column moved there must move here too.
    long long startPur, startAdv, intPur, intAdv, insurance, recurrent, payPur, payAdv, newBalance, intToDate,
        paidToDate, startBalance, interest, payment;
};

std::vector<CentsRow> CentsRows(const std::string& csv) {
    // The header is compared in full, which makes the fixed positions used below valid. The
    // function returns a value, so the fatal ASSERT macros cannot be used here; at() throws on a
    // missing line or field.
    std::vector<std::string> lines = Split(csv, "\r\n");
    EXPECT_EQ(lines.at(0),
              "cycle,date,days,start_purchases,start_advances,interest_purchases,interest_advances,insurance,"
              "recurrent_charge,payment_purchases,payment_advances,new_balance,interest_to_date,payments_to_date,"
              "start_balance,interest,payment");
    std::vector<CentsRow> rows;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> f = Split(lines[i], ",");
        EXPECT_EQ(f.size(), 17u) << lines[i];
        long long c[14];
        // Skips cycle, date and days, so c[0] is column 3 and c[13] is column 16. Rounding is
        // needed because a product can fall just short: 0.29 * 100 is slightly under 29, and
        // cutting it off would give 28.
        for (size_t k = 0; k < 14; ++k) c[k] = std::llround(std::stod(f.at(3 + k)) * 100);
        rows.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12], c[13]});
    }
    return rows;
}

// Where the schedule fails to foot: the first row whose figures do not add
// up to the cent, or "" when every one does.
std::string FootingFault(const std::vector<CentsRow>& rows) {
    // The -1 marks that no row has come before, so the first row's start balances are taken as
    // given. The interest and payment sums run from the first row on.
    long long interest = 0, paid = 0, balancePur = -1, balanceAdv = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CentsRow& r = rows[i];
        const std::string at = "row " + std::to_string(i + 1) + ": ";
        if (balancePur >= 0 && (r.startPur != balancePur || r.startAdv != balanceAdv))
            return at + "the start balances are not the balances the row before left";
        if (r.startBalance != r.startPur + r.startAdv) return at + "start_balance";
        if (r.interest != r.intPur + r.intAdv) return at + "interest";
        if (r.payment != r.payPur + r.payAdv) return at + "payment";
        // Checked from the totals, after the lines above have tied those totals to their parts.
        if (r.newBalance != r.startBalance + r.interest + r.insurance + r.recurrent - r.payment) return at + "new_balance";
        interest += r.interest;
        paid += r.payment;
        if (r.intToDate != interest) return at + "interest_to_date";
        if (r.paidToDate != paid) return at + "payments_to_date";
        // The CSV gives one new balance only, so the two sides are worked out here for the next
        // row's check. Insurance and the recurrent charge fall on purchases: 1500.00 + 20.00 +
        // 11.25 + 12.35 - 90.00 carries 1453.60 over.
        balancePur = r.startPur + r.intPur + r.insurance + r.recurrent - r.payPur;
        balanceAdv = r.startAdv + r.intAdv - r.payAdv;
    }
    return "";
}

// The accounts differ in due day, kinds of balance, charges and payment rule, and 12.345 is a
// charge given past the cent. The first one must stay a case that does not foot without --cents,
// since a test below relies on that.
const std::vector<std::vector<std::string>> kAccounts = {
    {"--purchases", "3200", "--apr-purchases", "22.9", "--fixed-payment", "120", "--due-day", "A", "--begin",
     "03/10/2027"},
    {"--purchases", "1500", "--advances", "700", "--apr-advances", "24.9", "--fixed-payment", "90", "--insurance",
     "0.75", "--recurrent-charge", "12.345"},
    {"--purchases", "2750.5", "--advances", "433.33", "--percent-payment", "3", "--smallest-payment", "25",
     "--due-day", "15"},
    {"--purchases", "800", "--absolute-interest", "40", "--fixed-payment", "30", "--target-goal", "4"},
};

std::vector<std::string> Args(const char* command, const std::vector<std::string>& account,
                              std::vector<std::string> more) {
    std::vector<std::string> args = {command};
    args.insert(args.end(), account.begin(), account.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(StatementRounding, EveryColumnFootsToTheCentWithCents) {
    for (const auto& account : kAccounts) {
        // Names the account in a failure by its purchases and its last argument, such as "3200
        // 03/10/2027".
        SCOPED_TRACE(account[1] + " " + account[account.size() - 1]);
        cli_tests::Result csv = Cli(Args("schedule", account, {"--format", "csv", "--cents"}));
        ASSERT_EQ(csv.status, kExitDone) << csv.err;
        std::vector<CentsRow> rows = CentsRows(csv.out);
        // An empty schedule has no footing fault, so a minimum of rows keeps the next check from
        // passing on nothing.
        ASSERT_GT(rows.size(), 3u);
        EXPECT_EQ(FootingFault(rows), "");
        EXPECT_EQ(rows.back().newBalance, 0);
    }
    // The engine's own figures, each rounded on its own, do not foot.
    std::vector<CentsRow> plain = CentsRows(Cli(Args("schedule", kAccounts[0], {"--format", "csv"})).out);
    // Also proves that FootingFault can find a fault at all.
    EXPECT_NE(FootingFault(plain), "");
}

// A fixed payment given past the cent and split by --allocation highest-apr
// is paid in whole cents too, so that the columns foot.
TEST(StatementRounding, AHighestAprSplitFootsToTheCent) {
    // Advances at 27 are dearer than purchases at 22.9, and their 500 is more than one payment, so
    // the first payment goes to them whole. 120.005 is rounded up to 120.01, which is 12001 cents.
    const std::vector<std::string> account = {"--purchases", "3200", "--advances", "500", "--apr-purchases", "22.9",
                                              "--apr-advances", "27", "--fixed-payment", "120.005", "--begin",
                                              "03/10/2027"};
    cli_tests::Result csv = Cli(Args("schedule", account, {"--allocation", "highest-apr", "--format", "csv", "--cents"}));
    ASSERT_EQ(csv.status, kExitDone) << csv.err;
    const std::vector<CentsRow> rows = CentsRows(csv.out);
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(FootingFault(rows), "");
    EXPECT_EQ(rows.front().payAdv, 12001);  // the dearer advances take the whole payment, to the cent
}

TEST(StatementRounding, JsonRowsAndCompareCarryTheSameFigures) {
    for (const auto& account : kAccounts) {
        SCOPED_TRACE(account[1] + " " + account[account.size() - 1]);
        for (bool cents : {false, true}) {
            std::vector<std::string> more = {"--format", "csv"};
            if (cents) more.push_back("--cents");
            std::vector<CentsRow> rows = CentsRows(Cli(Args("schedule", account, more)).out);
            // Only the format's value at index 1 changes; --cents, when present, stays behind it,
            // so all three commands run with the same rounding.
            more[1] = "json";
            nlohmann::json doc = nlohmann::json::parse(Cli(Args("schedule", account, more)).out);
            ASSERT_EQ(doc["rows"].size(), rows.size());
            for (size_t i = 0; i < rows.size(); ++i) {
                const auto& j = doc["rows"][i];
                EXPECT_EQ(std::llround(j["start_balance"].get<double>() * 100), rows[i].startBalance) << i;
                EXPECT_EQ(std::llround(j["interest"].get<double>() * 100), rows[i].interest) << i;
                EXPECT_EQ(std::llround(j["payment"].get<double>() * 100), rows[i].payment) << i;
            }
            nlohmann::json compare = nlohmann::json::parse(Cli(Args("compare", account, more)).out);
            const auto& scenario = compare["scenarios"].at(0);
            // The comparison gives totals only, so they are held against the running totals in the
            // schedule's last row, and its cycles against the number of rows.
            EXPECT_EQ(std::llround(scenario["total_interest"].get<double>() * 100), rows.back().intToDate);
            EXPECT_EQ(std::llround(scenario["total_paid"].get<double>() * 100), rows.back().paidToDate);
            EXPECT_EQ(scenario["cycles"].get<size_t>(), rows.size());
        }
    }
}

}  // namespace
