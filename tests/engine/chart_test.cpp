// The chart of a run: its trace, the text-screen grid and the SVG, from
// known lines and from runs of the engine alone.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/account_run.h"
#include "engine/chart.h"
#include "engine/chart_grid.h"
#include "engine/chart_svg.h"
#include "engine/schedule.h"

namespace {

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::vector<std::string> Rows(const ChartGrid& g) {
    std::vector<std::string> rows;
    for (int r = 0; r < g.Rows; ++r) {
        std::string line;
        for (int c = 0; c < g.Cols; ++c) line += Utf8(g.At(c, r).Glyph);
        rows.push_back(line);
    }
    return rows;
}

ChartLine Line(const char* name, std::vector<ChartPoint> points, bool interest = false) {
    return ChartLine{name, interest, std::move(points)};
}

// A balance falling by 25 a cycle from 100 to 0, dated a month apart.
ChartInput FallingRun() {
    ChartInput c;
    c.Lines.push_back(Line("Balance", {{0, 100}, {1, 75}, {2, 50}, {3, 25}, {4, 0}}));
    c.LastCycle = 4;
    for (int i = 0; i <= 4; ++i) c.Dates.push_back({i, "2027-0" + std::to_string(i + 1) + "-10"});
    c.Marks.push_back({4, 0, "2027-05-10", true});
    return c;
}

TEST(ChartGrid, KnownRowsGiveKnownCells) {
    const ChartGrid g = DrawChartGrid(FallingRun(), ChartGlyphs::Ascii, 40, 9);
    // 100 at the top row, 0 at the bottom, the quarters between; cycle k in
    // column round(k * 31 / 4) of the 32 plot columns; the payoff's words on
    // the row above its mark, ending there.
    const std::vector<std::string> expected = {
        "       *** Balance                      ",
        "100.00+****                             ",
        " 75.00+    ********                     ",
        " 50.00+            ******               ",
        "      |                  ****           ",
        " 25.00+             paid off 2027-05-10 ",
        "  0.00+                           ****@ ",
        "      ++---------------+--------------+ ",
        "       2027-01-10 2027-03-10 2027-05-10 ",
    };

    const auto rows = Rows(g);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
    // Inks: the line, the labels, the axis, the mark.
    EXPECT_EQ(g.At(7, 1).Ink, kInkLine);
    EXPECT_EQ(g.At(0, 1).Ink, kInkText);
    EXPECT_EQ(g.At(6, 2).Ink, kInkAxis);
    EXPECT_EQ(g.At(38, 6).Ink, kInkMark);
}

TEST(ChartGrid, ScaleRunsFromZeroToTheLargerOfBalanceAndInterest) {
    for (double interest : {40.0, 260.0}) {
        ChartInput c = FallingRun();
        c.Lines.push_back(Line("Interest to date", {{0, 0}, {2, interest / 2}, {4, interest}}, true));
        const double top = std::max(100.0, interest);
        EXPECT_DOUBLE_EQ(ChartTop(c), top);
        for (ChartGlyphs glyphs : {ChartGlyphs::Braille, ChartGlyphs::Blocks, ChartGlyphs::Ascii}) {
            const ChartGrid g = DrawChartGrid(c, glyphs, 80, 18);
            const ChartPlotArea a = PlotAreaOf(glyphs, 80, 18);
            const auto rows = Rows(g);
            const std::string topLabel = CsvMoney(top);
            // The top label on the plot's first row, 0.00 on its last.
            EXPECT_EQ(rows[static_cast<size_t>(a.Top)].find(topLabel), 0u) << rows[1];
            EXPECT_NE(rows[static_cast<size_t>(a.Top + a.Rows - 1)].find("0.00"), std::string::npos);
            // Both lines reach the top row where theirs is the largest value.
            bool interestOnTop = false, balanceOnTop = false;
            for (int col = 0; col < 80; ++col) {
                const ChartCell& cell = g.At(col, a.Top);
                interestOnTop |= cell.Ink == kInkLine + 1;
                balanceOnTop |= cell.Ink == kInkLine;
            }
            EXPECT_EQ(interestOnTop, interest > 100);
            EXPECT_EQ(balanceOnTop, interest < 100);
        }
    }
}

TEST(ChartGrid, CycleKStandsInTheColumnItsPlaceOnTheAxisGives) {
    // A flat line at the top, one point per cycle: each point's dot column
    // (and so cell) is k / last of the plot's dots across.
    ChartInput c;
    c.LastCycle = 997;
    ChartLine line{"Balance", false, {}};
    for (int32_t k = 0; k <= c.LastCycle; ++k) line.Points.push_back({k, 500});
    c.Lines.push_back(line);
    for (ChartGlyphs glyphs : {ChartGlyphs::Braille, ChartGlyphs::Blocks, ChartGlyphs::Ascii}) {
        const ChartGrid g = DrawChartGrid(c, glyphs, 80, 18);
        ChartPlotArea a = PlotAreaOf(glyphs, 80, 18);
        a.Left = 7;  // "500.00" and the axis
        a.Cols = 80 - a.Left - 1;
        const int dots = a.Cols * a.DotsAcross;
        for (int32_t k : {0, 1, 250, 498, 996, 997}) {
            const int x = DotColumn(k, c.LastCycle, dots);
            EXPECT_EQ(x, static_cast<int>(std::lround(double(k) * (dots - 1) / c.LastCycle)));
            const ChartCell& cell = g.At(a.Left + x / a.DotsAcross, a.Top);
            EXPECT_EQ(cell.Ink, kInkLine) << "cycle " << k;
            if (glyphs == ChartGlyphs::Braille) {  // the dot of its half of the cell, top row
                EXPECT_NE((cell.Glyph - 0x2800) & (x % 2 == 0 ? 0x01 : 0x08), 0u) << "cycle " << k;
            }
        }
        // Nothing right of the last cycle's column.
        EXPECT_EQ(g.At(80 - 1, a.Top).Glyph, U' ');
    }
}

TEST(ChartGrid, BrailleAndBlocksPutTwoLinesInOneCell) {
    ChartInput c;
    c.LastCycle = 1;
    c.Lines.push_back(Line("Caf\xC3\xA9", {{0, 100}, {1, 100}}));
    c.Lines.push_back(Line("Low", {{0, 0}, {1, 0}}));
    const ChartGrid braille = DrawChartGrid(c, ChartGlyphs::Braille, 20, 4);  // one plot row
    const ChartGrid blocks = DrawChartGrid(c, ChartGlyphs::Blocks, 20, 4);
    const int left = 7;
    // Braille: the top row of dots (1, 4) and the bottom (7, 8) in one cell.
    EXPECT_EQ(braille.At(left, 1).Glyph, char32_t(0x2800 + 0x01 + 0x08 + 0x40 + 0x80));
    EXPECT_EQ(blocks.At(left, 1).Glyph, U'█');
    // The legend: each name a cell a character, from its UTF-8.
    EXPECT_EQ(braille.At(left + 4, 0).Glyph, U'C');
    EXPECT_EQ(braille.At(left + 7, 0).Glyph, U'é');
    EXPECT_EQ(braille.At(left, 0).Ink, kInkLine);
}

TEST(ChartTrace, KeepsEveryPointUpToItsBucketsThenRealPointsInFixedSpace) {
    // A balance that falls and bumps up now and then.
    auto value = [](int32_t k) { return 1e6 - 3.0 * k + ((k % 977) == 0 ? 500.0 : 0.0); };
    for (int32_t last : {300, 4095, 250000}) {
        ChartTrace t;
        StartChartTrace(t, {"Balance"}, {false});
        for (int32_t k = 0; k <= last; ++k) {
            const double v = value(k);
            NoteChartCycle(t, k, "1/1/2000", &v);
        }
        EXPECT_LE(t.Dates.size(), kTraceBuckets);
        const ChartInput c = ChartFromTrace(t);
        EXPECT_EQ(c.LastCycle, last);
        const auto& pts = c.Lines[0].Points;
        if (last < static_cast<int32_t>(kTraceBuckets)) {
            EXPECT_EQ(pts.size(), size_t(last + 1));
        }
        ASSERT_FALSE(pts.empty());
        EXPECT_EQ(pts.front().Cycle, 0);
        EXPECT_EQ(pts.back().Cycle, last);
        for (size_t i = 0; i < pts.size(); ++i) {
            EXPECT_EQ(pts[i].Value, value(pts[i].Cycle));  // a point of the run, never an average
            if (i > 0) {
                EXPECT_GT(pts[i].Cycle, pts[i - 1].Cycle);
            }
        }
        // Every bump is the highest of its bucket, and so kept.
        std::set<int32_t> kept;
        for (const auto& p : pts) kept.insert(p.Cycle);
        for (int32_t k = 977; k <= last; k += 977) EXPECT_TRUE(kept.count(k)) << k;
    }
}

TEST(ChartTrace, AnAccountsChartEndsWithItsPayoffOrItsFailingCycle) {
    ItemSet set = StartItemSet("03/10/1988");
    for (int i = 1; i <= kItemCount; ++i) set.Items[i] = 0;
    set.Items[Item::BalancePur] = 1000;
    set.Items[Item::FixedPayment] = 100;
    set.Items[Item::AprPur] = 18;
    set.DueDay = AveragingDay;
    for (double payment : {100.0, 15.0}) {
        set.Items[Item::FixedPayment] = payment;
        ChartTrace t;
        StartAccountTrace(t, set);
        AccountRun run;
        std::vector<ScheduleRow> rows;
        const RunOutcome end = RunAccount(run, set, [&](const EngineState& e) {
            NoteAccountCycle(t, e);
            rows.push_back(MakeScheduleRow(e));
        });
        const bool failed = end == RunOutcome::AccountError;
        EXPECT_EQ(failed, payment < 20);
        const ChartInput c = AccountChart(t, run.State, failed);
        ASSERT_EQ(c.Lines.size(), 2u);
        const auto& balance = c.Lines[0].Points;
        ASSERT_EQ(balance.size(), rows.size() + 1);
        EXPECT_EQ(balance[0].Value, 1000);
        EXPECT_EQ(c.Dates[0].Date, "1988-03-10");
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(balance[i + 1].Value, rows[i].NewBalance);
            EXPECT_EQ(c.Lines[1].Points[i + 1].Value, rows[i].InterestToDate);
            EXPECT_EQ(c.Dates[i + 1].Date, rows[i].Date);
        }
        ASSERT_EQ(c.Marks.size(), 1u);
        EXPECT_EQ(c.Marks[0].PaidOff, !failed);
        EXPECT_EQ(c.Marks[0].Cycle, rows.back().Cycle);
        EXPECT_EQ(c.Marks[0].Date, rows.back().Date);
        EXPECT_EQ(MarkText(c.Marks[0]), (failed ? "fails " : "paid off ") + rows.back().Date);
    }
}

// The polylines of an SVG: their scale attributes and points.
struct Polyline {
    std::map<std::string, double> Scale;
    std::vector<std::pair<double, double>> Points;
};

std::vector<Polyline> Polylines(const std::string& svg) {
    std::vector<Polyline> out;
    for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) {
        const std::string body = svg.substr(at, svg.find("/>", at) - at);
        Polyline p;
        for (const char* name : {"data-x0", "data-x-per-cycle", "data-y0", "data-y-per-dollar"}) {
            const size_t v = body.find(std::string(name) + "=\"");
            if (v != std::string::npos) p.Scale[name] = std::stod(body.substr(v + std::string(name).size() + 2));
        }
        const size_t list = body.find("points=\"") + 8;
        const char* c = body.c_str() + list;
        while (*c != '"') {
            char* end = nullptr;
            const double x = std::strtod(c, &end);
            const double y = std::strtod(end + 1, &end);
            p.Points.push_back({x, y});
            c = *end == ' ' ? end + 1 : end;
        }
        out.push_back(p);
    }
    return out;
}

TEST(ChartSvg, EveryPointMapsBackToItsCycleAndBalanceAndLongRunsAreThinned) {
    // Balances up to a million, with turns; up to 2000 cycles every point,
    // past that at most four a unit of width, the ends and turns kept.
    for (int32_t last : {37, 2000, 2001, 1000000}) {
        std::vector<double> truth(static_cast<size_t>(last) + 1);
        ChartTrace t;
        StartChartTrace(t, {"Card"}, {false});
        for (int32_t k = 0; k <= last; ++k) {
            double v = 999999.99 - 0.97 * k + (k == last / 3 ? 123456.78 : 0);
            v = std::round(std::max(v, 0.0) * 100) / 100;
            truth[static_cast<size_t>(k)] = v;
            NoteChartCycle(t, k, "1/1/2000", &v);
        }
        ChartInput c = ChartFromTrace(t);
        c.Marks.push_back({last, truth.back(), "2100-01-01", true});
        const std::string svg = ChartSvg(c, "Test");
        EXPECT_EQ(svg, ChartSvg(c, "Test"));
        const auto lines = Polylines(svg);
        ASSERT_EQ(lines.size(), 1u);
        const Polyline& p = lines[0];
        ASSERT_EQ(p.Scale.size(), 4u);
        const double x0 = p.Scale.at("data-x0"), xpc = p.Scale.at("data-x-per-cycle");
        const double y0 = p.Scale.at("data-y0"), ypd = p.Scale.at("data-y-per-dollar");
        if (last <= kAllPointsCycles) {
            EXPECT_EQ(p.Points.size(), size_t(last + 1));
        }
        std::map<long, int> perUnit;
        std::set<int32_t> cycles;
        for (const auto& [x, y] : p.Points) {
            const double cycle = (x - x0) / xpc;
            const auto k = static_cast<int32_t>(std::lround(cycle));
            EXPECT_NEAR(cycle, k, 0.25);
            ASSERT_TRUE(k >= 0 && k <= last);
            EXPECT_NEAR((y - y0) / ypd, truth[static_cast<size_t>(k)], 0.01) << "cycle " << k;
            cycles.insert(k);
            ++perUnit[static_cast<long>(std::floor(x - x0))];
        }
        if (last > kAllPointsCycles) {
            for (const auto& [unit, n] : perUnit) EXPECT_LE(n, kPointsPerUnit) << "unit " << unit;
            EXPECT_LE(svg.size(), 1000000u);
        }
        EXPECT_TRUE(cycles.count(0));
        EXPECT_TRUE(cycles.count(last));
        EXPECT_TRUE(cycles.count(last / 3));  // the turn up
        EXPECT_NE(svg.find("paid off 2100-01-01"), std::string::npos);
    }
}

TEST(ChartSvg, TextOfAnyBytesStaysWellFormed) {
    const struct { std::string in, out; } kCases[] = {
        {"Card & <Co> \"1\"", "Card &amp; &lt;Co&gt; &quot;1&quot;"},
        {"tab\there\x7f", "tab here "},
        {"caf\xC3\xA9 \xE2\xA3\xBF", "caf\xC3\xA9 \xE2\xA3\xBF"},  // é and a braille cell, whole
        {"\xFF\xC3 x\xE2\xA3", "?? x??"},                       // bytes that start nothing, cut sequences
        {"\xED\xA0\x80\xC0\xAF", "?????"},                        // a surrogate and an overlong "/"
    };
    for (const auto& c : kCases) EXPECT_EQ(XmlText(c.in), c.out) << c.in;
}

}  // namespace
