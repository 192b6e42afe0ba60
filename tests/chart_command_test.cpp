// The chart forms of schedule and compare: --format svg and html.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/account_options.h"
#include "app/command_line.h"
#include "app/commands.h"
#include "tests/cli_support.h"
#include "model/format.h"

namespace {

using cli_tests::Cli;
using cli_tests::Result;

// Matches may overlap, because the search resumes one character past the start of the last match
// and not past its end. "aa" is counted twice in "aaa". The tags and words counted below can't
// overlap themselves, so there the result is the plain number of occurrences.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The number of points of the first polyline of `css`.
size_t PolylinePoints(const std::string& svg, const std::string& css) {
    // The class must be the element's first attribute and its whole value, since the closing quote
    // is part of the text searched for. No such line gives 0, which no chart with a beginning
    // balance can match.
    size_t at = svg.find("<polyline class=\"" + css + "\"");
    if (at == std::string::npos) return 0;
    // 8 is the length of points=" so `at` lands on the first coordinate.
    at = svg.find("points=\"", at) + 8;
    // A point is written as x,y and holds one comma, so commas stand for points: "10,5 20,7"
    // counts 2. A change to space-separated coordinates would break this count.
    return Count(svg.substr(at, svg.find('"', at) - at), ",");
}

// The begin date is fixed, so dates can be checked as text: 38 monthly cycles from March 2027 end
// in May 2030, the paid-off date expected below.
const std::vector<std::string> kAccount = {"schedule", "--purchases", "3200", "--apr-purchases", "22.9",
                                           "--fixed-payment", "120", "--begin", "03/10/2027"};

// The list is taken by value, so the shared account stays as it is and a test can extend it again
// and again.
std::vector<std::string> With(std::vector<std::string> args, std::initializer_list<const char*> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(ChartCommand, ScheduleSvgHasAPointPerCycleALegendAndTheSameBytesEachTime) {
    Result csv = Cli(With(kAccount, {"--format", "csv"}));
    // Lines end in CR LF, the header's too, so one is taken off: 39 line ends give 38 cycles.
    const size_t cycles = Count(csv.out, "\r\n") - 1;
    Result svg = Cli(With(kAccount, {"--format", "svg"}));
    ASSERT_EQ(svg.status, kExitDone) << svg.err;
    EXPECT_EQ(svg.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=", 0), 0u);
    EXPECT_EQ(PolylinePoints(svg.out, "balance"), cycles + 1);  // the beginning balance, then each cycle
    EXPECT_EQ(PolylinePoints(svg.out, "interest"), cycles + 1);
    EXPECT_NE(svg.out.find(">Balance</text>"), std::string::npos);
    EXPECT_NE(svg.out.find(">Interest to date</text>"), std::string::npos);
    EXPECT_NE(svg.out.find(">paid off 2030-05-01</text>"), std::string::npos);
    EXPECT_NE(svg.out.find(">2027-03-10</text>"), std::string::npos);
    EXPECT_EQ(svg.out, Cli(With(kAccount, {"--format", "svg"})).out);
}

TEST(ChartCommand, NeverPaidOffStillWritesTheChartToTheFailingCycleAndExits3) {
    // 20.00 a month against 1.5 % of 2000 fails in its first cycle's reduction.
    const std::vector<std::string> account = {"schedule", "--purchases", "2000", "--apr-purchases", "18",
                                              "--fixed-payment", "29", "--due-day", "A"};
    // The payment of 29 is short of the first month's interest, 18 / 12 = 1.5 % of 2000 = 30. The
    // CSV run is the yardstick for the two chart forms: its row count includes the failing cycle,
    // and its messages must be repeated to the byte.
    Result csv = Cli(With(account, {"--format", "csv"}));
    ASSERT_EQ(csv.status, kExitNeverPaid);
    const size_t rows = Count(csv.out, "\r\n") - 1;
    for (const char* format : {"svg", "html"}) {
        Result r = Cli(With(account, {"--format", format}));
        EXPECT_EQ(r.status, kExitNeverPaid) << format;
        EXPECT_EQ(r.err, csv.err) << format;  // the figures and what would pay it off
        EXPECT_EQ(PolylinePoints(r.out, "balance"), rows + 1) << format;
        EXPECT_NE(r.out.find(">fails "), std::string::npos) << format;
        // The closing tag at the very end shows that the document was finished although the run
        // failed and the status is 3.
        EXPECT_TRUE(r.out.ends_with(std::string(format) == "svg" ? "</svg>\n" : "</html>\n")) << format;
    }
}

TEST(ChartCommand, HtmlPageHoldsSummaryChartAndEveryRowAndFetchesNothing) {
    Result csv = Cli(With(kAccount, {"--format", "csv"}));
    const size_t cycles = Count(csv.out, "\r\n") - 1;
    Result r = Cli(With(kAccount, {"--format", "html", "--title", "Card & <Co>"}));
    ASSERT_EQ(r.status, kExitDone) << r.err;
    const std::string& page = r.out;
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(page.find("<title>Card &amp; &lt;Co&gt;</title>"), std::string::npos);
    // The policy would stop a page from loading anything, and the searches after it check that
    // nothing is asked for. The space before src= and href= keeps them from matching the tail of a
    // longer attribute name such as data-src=.
    EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find(" src="), std::string::npos);
    EXPECT_EQ(page.find(" href="), std::string::npos);
    EXPECT_EQ(page.find("<?xml"), std::string::npos);  // the SVG inline
    EXPECT_NE(page.find("@media print"), std::string::npos);
    EXPECT_NE(page.find("thead{display:table-header-group}"), std::string::npos);
    EXPECT_NE(page.find("<dt>Total interest</dt><dd>1334.13</dd>"), std::string::npos);
    EXPECT_NE(page.find("<dt>begin</dt><dd>2027-03-10</dd>"), std::string::npos);  // every date printed is ISO
    EXPECT_EQ(Count(page, "<tr><td"), cycles);
    // The last row is the CSV's last line, in the table's columns.
    EXPECT_NE(page.find("<tr><td class=\"text\">38</td><td class=\"text\">2030-05-01</td>"), std::string::npos);
    EXPECT_EQ(page, Cli(With(kAccount, {"--format", "html", "--title", "Card & <Co>"})).out);
}

// Field `index` of every line of a CSV after its header.
std::vector<std::string> CsvColumn(const std::string& csv, size_t index) {
    std::vector<std::string> column;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string field;
        // The body is empty on purpose: the loop reads index + 1 fields over one another and
        // leaves the wanted one in `field`. Quotes aren't understood, so a quoted comma would
        // shift the columns. A last column would keep its CR, as lines are split at LF alone;
        // column 11 has others after it.
        for (size_t i = 0; i <= index && std::getline(fields, field, ','); ++i) {
        }
        column.push_back(field);
    }
    return column;
}

// The new balance of every row of the page's table.
std::vector<std::string> PageBalances(const std::string& page) {
    std::vector<std::string> column;
    for (size_t at = page.find("<tr><td"); at != std::string::npos; at = page.find("<tr><td", at + 1)) {
        size_t cell = at;
        // The first step finds the row's first cell, so seven steps reach the seventh, the new
        // balance. Moving a column of the page's table means changing this number. The text is
        // then taken from behind the tag's > up to the next <, whatever attributes the cell has.
        for (int i = 0; i < 7; ++i) cell = page.find("<td", cell + 1);
        cell = page.find('>', cell) + 1;
        column.push_back(page.substr(cell, page.find('<', cell) - cell));
    }
    return column;
}

TEST(ChartCommand, TheTableAndTheLineAreTheRunTheCsvGivesWithOrWithoutCents) {
    for (bool cents : {false, true}) {
        std::vector<std::string> account = {"schedule", "--purchases", "1000.37", "--apr-purchases", "19.9",
                                            "--fixed-payment", "33.33"};
        if (cents) account.push_back("--cents");
        const std::vector<std::string> csv = CsvColumn(Cli(With(account, {"--format", "csv"})).out, 11);
        // Thirty payments of 33.33 make 999.90, less than 1000.37 even without interest, so more
        // than 30 rows are certain. The check also keeps the comparison below from passing on two
        // empty lists.
        ASSERT_GT(csv.size(), 30u);
        EXPECT_EQ(PageBalances(Cli(With(account, {"--format", "html"})).out), csv) << cents;
        // The line: the beginning balance and a point per row.
        const std::string svg = Cli(With(account, {"--format", "svg"})).out;
        EXPECT_EQ(PolylinePoints(svg, "balance"), csv.size() + 1);
    }
}

TEST(ChartCommand, CompareDrawsALinePerScenarioThatRan) {
    // A month's interest on 3000 at 20 % is about 50, so the payment of 20 fails while the other
    // three pay off. The failing scenario still gets its line, hence four lines, three "paid off"
    // labels and one "fails".
    Result r = Cli({"compare", "--purchases", "3000", "--apr-purchases", "20", "--fixed-payment", "100,150,200,20",
                    "--format", "svg"});
    ASSERT_EQ(r.status, kExitDone) << r.err;
    EXPECT_EQ(Count(r.out, "<polyline class=\"balance\""), 4u);
    EXPECT_EQ(Count(r.out, "<polyline class=\"interest\""), 0u);
    for (const char* name : {"--fixed-payment 100", "--fixed-payment 150", "--fixed-payment 200"})
        EXPECT_NE(r.out.find(std::string(">") + name + "</text>"), std::string::npos) << name;
    EXPECT_EQ(Count(r.out, ">paid off "), 3u);
    EXPECT_EQ(Count(r.out, ">fails "), 1u);
    Result html = Cli({"compare", "--purchases", "3000", "--fixed-payment", "100,150", "--format", "html"});
    ASSERT_EQ(html.status, kExitDone) << html.err;
    EXPECT_EQ(Count(html.out, "<tr><td"), 2u);
    EXPECT_EQ(Count(html.out, "<polyline class=\"balance\""), 2u);
}

TEST(ChartCommand, SummaryGoesWithTheTextFormsOnly) {
    for (const char* format : {"svg", "html"}) {
        Result r = Cli(With(kAccount, {"--format", format, "--summary"}));
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("--summary goes with --format table, csv or json"), std::string::npos);
    }
}

TEST(ChartCommand, ChartGlyphsIsTheScreenProgramsOption) {
    for (const char* glyphs : {"braille", "blocks", "ascii"}) {
        std::ostringstream out, err;
        std::string printer, chosen;
        // Called directly and not through Cli, which passes no place for the chosen glyphs.
        EXPECT_EQ(RunCommandLine({"--chart-glyphs", glyphs}, out, err, printer, &chosen), kStartScreen);
        EXPECT_EQ(chosen, glyphs);
    }
    Result bad = Cli({"--chart-glyphs", "dots"});
    EXPECT_EQ(bad.status, kExitUsage);
    EXPECT_EQ(bad.err.rfind("vantrell: --chart-glyphs dots: one of braille, blocks, ascii\n", 0), 0u) << bad.err;
    Result withCommand = Cli({"--chart-glyphs", "ascii", "schedule"});
    EXPECT_EQ(withCommand.status, kExitUsage);
    EXPECT_EQ(withCommand.err, "vantrell: --chart-glyphs is for the screen program\n");
}

}  // namespace
