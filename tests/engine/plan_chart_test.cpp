// The chart of a plan from the engine alone: a line per card ending at its
// payoff, the total's line and mark, and a legend of many cards on a grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/chart_grid.h"
#include "engine/plan_chart.h"
#include "engine/schedule.h"

namespace {

PlanCard Card(const char* name, double purchases, double apr, double fixed, int due) {
    PlanCard card;
    card.Name = name;
    card.Items.Items[Item::BalancePur] = purchases;
    card.Items.Items[Item::AprPur] = apr;
    card.Items.Items[Item::FixedPayment] = fixed;
    card.Items.DueDay = static_cast<int16_t>(due);
    card.Items.BeginDate = " 1/ 1/2027";
    return card;
}

TEST(PlanChart, ALinePerCardToItsPayoffAndTheTotalToTheLastMonth) {
    const std::vector<PlanCard> cards = {Card("Visa", 1500, 24, 40, 5), Card("Store", 400, 29, 25, 20)};
    PlanSettings s;
    s.Budget = 200;
    ChartTrace t;
    StartPlanTrace(t, cards, {"Visa", "Store"});
    std::vector<PlanMonth> months;
    PlanRun run;
    const PlanStep last = RunPlan(run, cards, s, [&](const PlanRun& r, const PlanMonth& m) {
        NotePlanMonth(t, r, m);
        months.push_back(m);
    });
    const PlanResult result = PlanResultOf(run, last);
    ASSERT_TRUE(result.PaidOff);
    const ChartInput chart = PlanChart(t, result);
    ASSERT_EQ(chart.Lines.size(), 3u);
    EXPECT_EQ(chart.Lines[2].Name, "Total");
    EXPECT_TRUE(chart.Lines[2].Total);
    EXPECT_FALSE(chart.Lines[0].Total || chart.Lines[0].Interest);
    EXPECT_EQ(chart.LastCycle, result.Months);
    for (size_t c = 0; c < 2; ++c) {
        const auto& points = chart.Lines[c].Points;
        ASSERT_EQ(points.size(), static_cast<size_t>(result.PayoffMonth[c]) + 1) << c;
        EXPECT_EQ(points.front().Value, cards[c].Items.Items[Item::BalancePur]);
        for (size_t k = 1; k < points.size(); ++k) EXPECT_EQ(points[k].Value, months[k - 1].Cards[c].Balance);
        EXPECT_EQ(points.back().Value, 0);
    }
    const auto& total = chart.Lines[2].Points;
    ASSERT_EQ(total.size(), months.size() + 1);
    EXPECT_EQ(total.front().Value, 1900);
    for (size_t k = 1; k < total.size(); ++k) EXPECT_EQ(total[k].Value, months[k - 1].Balance);
    // The store (due the 20th) dates each month: the later of the two.
    EXPECT_EQ(chart.Dates[1].Date, "2027-02-20");
    ASSERT_EQ(chart.Marks.size(), 1u);
    EXPECT_TRUE(chart.Marks[0].PaidOff);
    EXPECT_EQ(chart.Marks[0].Cycle, result.Months);
    EXPECT_EQ(chart.Marks[0].Date, IsoCycleDate(result.DebtFreeDate));
}

// Ten cards and the total do not fit on one row: a screen-sized grid gives
// the legend more rows and the plot moves down; a small grid keeps one row.
TEST(PlanChart, TheLegendOfManyCardsTakesMoreRowsOnTheScreen) {
    ChartInput chart;
    chart.LastCycle = 10;
    for (int i = 0; i < 11; ++i) {
        ChartLine line;
        line.Name = i == 10 ? "Total" : "Card " + std::string(1, char('A' + i)) + "xxxx";
        line.Total = i == 10;
        line.Points = {{0, 100.0 * (i + 1)}, {10, 0}};
        chart.Lines.push_back(line);
    }
    const ChartGrid g = DrawChartGrid(chart, ChartGlyphs::Ascii, 80, 18);
    std::string legend;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < g.Cols; ++col) legend += static_cast<char>(g.At(col, row).Glyph);
        legend += '\n';
    }
    for (const auto& line : chart.Lines) EXPECT_NE(legend.find(" " + line.Name), std::string::npos) << legend;
    // The scale's top label stands on the plot's first row, under the legend.
    EXPECT_EQ(g.At(7, 2).Glyph, U' ');
    EXPECT_EQ(g.At(7, 3).Glyph, U'+');  // the tick of 1100.00
    // Each line its own ASCII sample.
    EXPECT_NE(legend.find("*** Card Axxxx"), std::string::npos) << legend;
    EXPECT_NE(legend.find("ooo Card Bxxxx"), std::string::npos) << legend;
    const ChartGrid small = DrawChartGrid(chart, ChartGlyphs::Ascii, 80, 6);
    EXPECT_EQ(small.At(7, 1).Glyph, U'+');
}

}  // namespace
