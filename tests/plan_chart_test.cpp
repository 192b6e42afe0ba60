// vantrell plan's chart forms (--format svg and html) and its statement
// rounding (--cents): every point of the chart read back to the month's
// balance the CSV gives, the never-paid plan drawn to its failing month,
// the page's parts and bytes, and every column footing to the cent.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/commands.h"
#include "tests/cli_support.h"
#include "tests/file_test_support.h"

namespace {

using cli_tests::Cli;
using cli_tests::Result;
using cli_tests::Split;
using file_tests::WriteBytes;
using nlohmann::json;

class PlanChart : public file_tests::InTempFolder {};

// kPlan copies this string while the file's globals are being initialized, which happens in the
// order they are defined, so kCards has to stay above it.
const std::string kCards = std::string(VANTRELL_SOURCE_DIR) + "/examples/cards.toml";
const std::vector<std::string> kPlan = {"plan", "--cards", kCards, "--budget", "600", "--begin", "2027-03-01"};

// The arguments are taken by value, so the base command that several runs share is not changed by
// the options added here.
std::vector<std::string> With(std::vector<std::string> args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The search moves on by one character after each hit, so overlapping occurrences would count
// separately.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The leading space keeps a short name from matching the end of a longer one: "name" is not found
// inside data-name. The 3 added to the length covers that space, the equals sign and the opening
// quote. A missing attribute gives an empty string, on which std::stod throws in DrawnLines.
// Entities in the value are not decoded.
std::string Attribute(const std::string& element, const std::string& name) {
    const size_t at = element.find(" " + name + "=\"");
    if (at == std::string::npos) return "";
    const size_t from = at + name.size() + 3;
    return element.substr(from, element.find('"', from) - from);
}

// Every polyline of the SVG: its name and its points read back through the
// scale it states, as (cycle, balance).
struct DrawnLine {
    std::string Css, Name;
    std::vector<std::pair<double, double>> Points;
};
std::vector<DrawnLine> DrawnLines(const std::string& svg) {
    std::vector<DrawnLine> lines;
    for (size_t at = svg.find("<polyline "); at != std::string::npos; at = svg.find("<polyline ", at + 1)) {
        // The element is cut at the next "/>", so each polyline has to be self-closing; otherwise
        // the text would run on into later elements.
        const std::string e = svg.substr(at, svg.find("/>", at) - at);
        DrawnLine line{Attribute(e, "class"), Attribute(e, "data-name"), {}};
        const double x0 = std::stod(Attribute(e, "data-x0")), xpc = std::stod(Attribute(e, "data-x-per-cycle"));
        const double y0 = std::stod(Attribute(e, "data-y0")), ypd = std::stod(Attribute(e, "data-y-per-dollar"));
        for (const auto& p : Split(Attribute(e, "points"), " ")) {
            const size_t comma = p.find(',');
            // Undoes the drawing's linear scale. With x0 at 50 and 10 units a cycle, x = 70 is
            // cycle 2; with y0 at 400 and -0.05 units a dollar, y = 190 is (190 - 400) / -0.05 =
            // 4200. The sign of the scale takes care of SVG's y axis, which grows downward.
            line.Points.push_back({(std::stod(p.substr(0, comma)) - x0) / xpc, (std::stod(p.substr(comma + 1)) - y0) / ypd});
        }
        lines.push_back(line);
    }
    return lines;
}

// The balances the CSV gives: [line name][month], month 0 the beginning
// balance; the total under "Total".
using Balances = std::map<std::string, std::map<int, double>>;
// Rows are split at plain commas, so a card's name must not hold one, and no card may be called
// Total, because its balances would mix with the sum's. The beginning balances have to be passed
// in, as they supply month 0.
Balances CsvBalances(const std::string& csv, const std::map<std::string, double>& begin) {
    Balances b;
    double total = 0;
    for (const auto& [name, v] : begin) {
        b[name][0] = v;
        total += v;
    }
    b["Total"][0] = total;
    const auto rows = Split(csv, "\r\n");
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto f = Split(rows[i], ",");
        const int month = std::atoi(f[0].c_str());
        b[f[2]][month] = std::stod(f[8]);
        // Each card's row carries the month's total, so the same entry is written once per card
        // and the last row's value stands.
        b["Total"][month] = std::stod(f[10]);
    }
    return b;
}

// Each drawn line is the CSV's: a point for every month it holds, each read
// back to its month and balance within 0.01.
void ExpectLinesAreTheCsvs(const std::vector<DrawnLine>& lines, const Balances& csv, size_t expectedLines) {
    // An assertion in this helper returns from the helper only; the calling test goes on with its
    // later checks.
    ASSERT_EQ(lines.size(), expectedLines);
    for (const auto& line : lines) {
        SCOPED_TRACE(line.Name);
        EXPECT_EQ(line.Css, line.Name == "Total" ? "total" : "balance");
        const auto& months = csv.at(line.Name);
        // The loop below moves through both sequences in step, so unequal sizes must stop here or
        // the month iterator would run past the end. The map is ordered by month, so the points
        // have to be drawn in that order too.
        ASSERT_EQ(line.Points.size(), months.size());
        auto month = months.begin();
        for (const auto& [cycle, balance] : line.Points) {
            EXPECT_NEAR(cycle, month->first, 0.01);
            EXPECT_NEAR(balance, month->second, 0.01) << "month " << month->first;
            ++month;
        }
    }
}

// These have to agree with the card file that kPlan names, because the first point of each drawn
// line is compared with them.
const std::map<std::string, double> kBegin = {{"Visa", 4200}, {"Store", 850}, {"Bank", 3000}, {"Travel", 1500}};

TEST_F(PlanChart, SvgDrawsEveryCardAndTheTotalPointByPointWithALegend) {
    const Result csv = Cli(With(kPlan, {"--format", "csv"}));
    ASSERT_EQ(csv.status, kExitDone) << csv.err;
    const Result svg = Cli(With(kPlan, {"--format", "svg"}));
    ASSERT_EQ(svg.status, kExitDone) << svg.err;
    // Searching backward from position 0 can match only at the start, so this checks that the
    // output begins with the declaration and the svg element, with nothing before them.
    EXPECT_EQ(svg.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=", 0), 0u);
    // Five lines are expected: four cards and the total.
    ExpectLinesAreTheCsvs(DrawnLines(svg.out), CsvBalances(csv.out, kBegin), 5);
    for (const char* name : {"Visa", "Store", "Bank", "Travel", "Total"})
        EXPECT_NE(svg.out.find(std::string(">") + name + "</text>"), std::string::npos) << name;
    // The total's end is the debt-free date of the summary.
    const json summary = json::parse(Cli(With(kPlan, {"--format", "json", "--summary"})).out)["summary"];
    EXPECT_NE(svg.out.find(">paid off " + summary["debt_free_date"].get<std::string>() + "</text>"), std::string::npos);
    // A second run has to give the same bytes, so nothing that varies between runs, such as the
    // time of day, may get into the drawing.
    EXPECT_EQ(Cli(With(kPlan, {"--format", "svg"})).out, svg.out);
}

TEST_F(PlanChart, APlanNeverPaidOffIsDrawnToItsFailingMonthAndExits3) {
    // At 29.9 % the first card earns about 6000 x 29.9 / 1200 = 149.50 in its first month, more
    // than the whole budget of 145, so the debt cannot be paid off.
    WriteBytes("deep.toml",
               "[[card]]\nname = \"Deep\"\npurchases = 6000\napr_purchases = 29.9\npercent_payment = 2\n"
               "smallest_payment = 25\n[[card]]\nname = \"Shop\"\npurchases = 300\napr_purchases = 20\n"
               "fixed_payment = 20\n");
    const std::vector<std::string> plan = {"plan", "--cards", "deep.toml", "--budget", "145", "--begin", "2027-03-01"};
    const Result csv = Cli(With(plan, {"--format", "csv"}));
    ASSERT_EQ(csv.status, kExitNeverPaid);
    const Result svg = Cli(With(plan, {"--format", "svg"}));
    EXPECT_EQ(svg.status, kExitNeverPaid);
    EXPECT_NE(svg.err.find("a budget of "), std::string::npos) << svg.err;
    ExpectLinesAreTheCsvs(DrawnLines(svg.out), CsvBalances(csv.out, {{"Deep", 6000}, {"Shop", 300}}), 3);
    // The second column of the last CSV row is the date of the month the plan fails in, and the
    // chart's label has to show the same date.
    const std::string lastDate = Split(Split(csv.out, "\r\n").back(), ",")[1];
    EXPECT_NE(svg.out.find(">fails " + lastDate + "</text>"), std::string::npos) << lastDate;
    const Result html = Cli(With(plan, {"--format", "html"}));
    EXPECT_EQ(html.status, kExitNeverPaid);
    EXPECT_NE(html.out.find("<dt>Paid off</dt><dd>never"), std::string::npos);
    // The status reports the failure, yet the page has to be whole down to its closing tag.
    EXPECT_EQ(html.out.substr(html.out.size() - 8), "</html>\n");
}

// A plan of thousands of months keeps at most four real points per unit of
// the plot's width, its first and its last among them.
TEST_F(PlanChart, ALongPlanIsThinnedToRealMonths) {
    // The first card has no interest, so its balance alone takes 99999.99 / 45, or more than 2222
    // months, even if it got the whole budget. That carries the plan well past the 2001 entries
    // asserted below.
    WriteBytes("long.toml", "[[card]]\nname = \"Long\"\npurchases = 99999.99\napr_purchases = 0\nfixed_payment = 20\n"
                            "[[card]]\nname = \"Short\"\npurchases = 500\napr_purchases = 10\nfixed_payment = 25\n");
    const std::vector<std::string> plan = {"plan", "--cards", "long.toml", "--budget", "45", "--begin", "2027-03-01"};
    const Result csv = Cli(With(plan, {"--format", "csv"}));
    ASSERT_EQ(csv.status, kExitDone) << csv.err;
    const Balances months = CsvBalances(csv.out, {{"Long", 99999.99}, {"Short", 500}});
    ASSERT_GT(months.at("Total").size(), 2001u);
    for (const auto& line : DrawnLines(Cli(With(plan, {"--format", "svg"})).out)) {
        SCOPED_TRACE(line.Name);
        const auto& real = months.at(line.Name);
        EXPECT_LE(line.Points.size(), 4u * 680u);
        EXPECT_NEAR(line.Points.front().second, real.begin()->second, 0.01);
        // A month's place reads back to the nearest month; a balance to 0.01.
        EXPECT_EQ(std::lround(line.Points.back().first), real.rbegin()->first);
        EXPECT_NEAR(line.Points.back().second, 0, 0.01);
        for (const auto& [cycle, balance] : line.Points) {
            // Points are looked up by their month and not by their position, because a thinned
            // line may leave months out. A point that falls on no month of the CSV stops the test.
            const auto at = real.find(static_cast<int>(std::lround(cycle)));
            ASSERT_NE(at, real.end()) << cycle;
            EXPECT_NEAR(balance, at->second, 0.01) << cycle;
        }
    }
}

TEST_F(PlanChart, HtmlPageHoldsTheSummaryTheComparisonsTheChartAndEveryMonth) {
    const Result csv = Cli(With(kPlan, {"--format", "csv"}));
    const Result page = Cli(With(kPlan, {"--format", "html"}));
    ASSERT_EQ(page.status, kExitDone) << page.err;
    const std::string& h = page.out;
    EXPECT_EQ(h.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(h.find("@media print{"), std::string::npos);
    EXPECT_NE(h.find("thead{display:table-header-group}"), std::string::npos);
    // Self-contained: nothing fetched, no script; the one address is the
    // SVG's namespace.
    EXPECT_EQ(Count(h, "http"), Count(h, "http-equiv") + Count(h, "xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_EQ(h.find("<script"), std::string::npos);
    EXPECT_EQ(Count(h, "<svg "), 1u);
    const json summary = json::parse(Cli(With(kPlan, {"--format", "json", "--summary"})).out);
    EXPECT_NE(h.find("<dt>Total interest</dt><dd>" + Amount(summary["summary"]["total_interest"].get<double>())),
              std::string::npos);
    for (const auto& c : summary["compared"]) {
        // The JSON calls this strategy "minimum" while the page's table words it as "minimums
        // only"; the other strategies keep their names.
        const std::string name = c["strategy"] == "minimum" ? "minimums only" : c["strategy"].get<std::string>();
        EXPECT_NE(h.find("<tr><td class=\"text\">" + name + "</td>"), std::string::npos) << name;
    }
    // The months: a row per card and month, then the month's total.
    const size_t months = summary["summary"]["months"].get<size_t>();
    const size_t cardRows = Split(csv.out, "\r\n").size() - 1;
    const size_t at = h.find("<caption>Months</caption>");
    ASSERT_NE(at, std::string::npos);
    // The count runs from the caption to the end of the page, so a table with rows placed after
    // this one would break it. The rows are one header, one for each CSV row and one total a
    // month.
    EXPECT_EQ(Count(h.substr(at), "<tr>"), 1 + cardRows + months);  // with the header row
    EXPECT_EQ(Count(h.substr(at), "<strong>total</strong>"), months);
    EXPECT_EQ(Cli(With(kPlan, {"--format", "html"})).out, h);
}

// Four cards with two rates, insurance, a recurrent charge, averaging and a
// budget with a fraction of a cent: under --cents every month's figures
// foot to the cent, card by card and across the cards, and the summary's
// totals are the columns' sums. Without it the same checks fail.
TEST_F(PlanChart, CentsMakesEveryColumnFootExactly) {
    WriteBytes("mixed.toml",
               "[[card]]\nname = \"Two\"\npurchases = 2417.33\nadvances = 811.47\napr_purchases = 21.37\n"
               "apr_advances = 27.99\npercent_payment = 2.7\nsmallest_payment = 25\ndue_day = 7\n"
               "[[card]]\nname = \"Ins\"\npurchases = 1333.33\napr_purchases = 17.77\nfixed_payment = 41.13\n"
               "insurance = 0.67\ndue_day = \"A\"\n"
               "[[card]]\nname = \"Club\"\npurchases = 901.01\nadvances = 97.5\napr_purchases = 24.49\n"
               "fixed_payment = 37.77\nrecurrent_charge = 3.33\ndue_day = 19\n"
               "[[card]]\nname = \"Low\"\npurchases = 640.4\napr_purchases = 11.11\npercent_payment = 3.3\n"
               "smallest_payment = 20\ndue_day = 28\n");
    // Rounds to whole cents so that sums can be compared exactly. Plain truncation would lose a
    // cent on values such as 0.29, which times 100 is 28.999999999999996 in binary.
    auto cents = [](const json& v) { return std::llround(v.get<double>() * 100); };
    // The beginning balances in cents, purchases and advances together: for "Two" 2417.33 + 811.47
    // = 3228.80, so 322880. They have to follow any change to the card file above.
    const std::map<std::string, int64_t> begin = {{"Two", 322880}, {"Ins", 133333}, {"Club", 99851}, {"Low", 64040}};
    // Returns the number of broken sums instead of failing on the spot, so the same checks can be
    // required to give 0 for one run and more than 0 for the other. Each comparison adds 0 or 1.
    auto faults = [&](const json& plan) {
        int n = 0;
        // The balances are copied from begin on each call, so the second plan starts fresh. A
        // card's interest starts at 0 when it is first looked up.
        std::map<std::string, int64_t> balance = begin, interest;
        int64_t totalInterest = 0, totalPaid = 0;
        for (const auto& m : plan["months"]) {
            int64_t paid = 0, owed = 0, interestOfMonth = 0;
            for (const auto& c : m["cards"]) {
                const std::string name = c["card"];
                n += cents(c["minimum"]) + cents(c["extra"]) != cents(c["payment"]);
                n += balance[name] + cents(c["interest"]) + cents(c["charges"]) - cents(c["payment"]) !=
                     cents(c["balance"]);
                // This has to follow the check above, which still needs the balance of the month
                // before.
                balance[name] = cents(c["balance"]);
                interest[name] += cents(c["interest"]);
                paid += cents(c["payment"]);
                owed += cents(c["balance"]);
                interestOfMonth += cents(c["interest"]);
            }
            n += paid != cents(m["paid"]);
            n += owed != cents(m["balance"]);
            n += interestOfMonth != cents(m["interest"]);
            // A month may pay less than its money, as the last one can, so only paying more counts
            // as a fault.
            n += paid > cents(m["money"]);
            totalInterest += interestOfMonth;
            totalPaid += paid;
        }
        n += totalInterest != cents(plan["summary"]["total_interest"]);
        n += totalPaid != cents(plan["summary"]["total_paid"]);
        for (const auto& c : plan["summary"]["cards"]) n += interest[c["name"].get<std::string>()] != cents(c["interest"]);
        return n;
    };
    const std::vector<std::string> plan = {"plan", "--cards", "mixed.toml", "--budget", "517.625", "--begin",
                                           "2027-03-01", "--format", "json"};
    const Result rounded = Cli(With(plan, {"--cents"}));
    ASSERT_EQ(rounded.status, kExitDone) << rounded.err;
    const json r = json::parse(rounded.out);
    // An empty plan could come out with no faults, so a fair number of months is required before
    // the count below means anything.
    ASSERT_GT(r["months"].size(), 6u);
    EXPECT_EQ(faults(r), 0);
    const Result plain = Cli(plan);
    ASSERT_EQ(plain.status, kExitDone) << plain.err;
    // Shows that the checks can fail: without --cents each figure is rounded here on its own, and
    // rounded parts need not add up to the rounded whole. Parts of 0.004 and 0.004 round to 0
    // cents, while their sum of 0.008 rounds to 1.
    EXPECT_GT(faults(json::parse(plain.out)), 0);
    // The table says how it was rounded.
    EXPECT_NE(Cli({"plan", "--cards", "mixed.toml", "--budget", "517.625", "--cents", "--summary"})
                  .out.find("Rounding:         to the cent, as a statement"),
              std::string::npos);
}

// A one-card plan of a single balance under --cents is schedule --cents with
// the budget as the fixed payment, row by row.
TEST_F(PlanChart, OneCardWithCentsIsTheRoundedScheduleOfItsBudget) {
    // The card's own payment of 40 differs from the schedule's 151.37 on purpose: the rest of the
    // budget, 111.37, has no other card to go to, so the two runs should pay alike.
    WriteBytes("one.toml", "[[card]]\npurchases = 3217.77\napr_purchases = 22.9\nfixed_payment = 40\n"
                           "insurance = 0.7\nrecurrent_charge = 2.5\ndue_day = 15\n");
    const Result plan = Cli({"plan", "--cards", "one.toml", "--budget", "151.37", "--begin", "2027-03-10", "--cents",
                             "--format", "json"});
    ASSERT_EQ(plan.status, kExitDone) << plan.err;
    const Result schedule = Cli({"schedule", "--purchases", "3217.77", "--apr-purchases", "22.9", "--fixed-payment",
                                 "151.37", "--insurance", "0.7", "--recurrent-charge", "2.5", "--due-day", "15",
                                 "--begin", "03/10/2027", "--cents", "--format", "json"});
    ASSERT_EQ(schedule.status, kExitDone) << schedule.err;
    // Both arrays are copied out of temporary documents. A reference in place of the copy would be
    // left dangling at the end of the statement.
    const json months = json::parse(plan.out)["months"], rows = json::parse(schedule.out)["rows"];
    // Equal lengths are asserted first because the loop uses one index for both arrays.
    ASSERT_EQ(months.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& c = months[i]["cards"][0];
        // The figures are compared exactly, without a tolerance, so the plan and the schedule have
        // to round at the same steps and not merely come close.
        EXPECT_EQ(c["payment"], rows[i]["payment"]) << i;
        EXPECT_EQ(c["interest"], rows[i]["interest"]) << i;
        EXPECT_EQ(c["balance"], rows[i]["new_balance"]) << i;
    }
}

}  // namespace
