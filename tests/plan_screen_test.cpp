// The plan screen on the headless console: `L' at the main prompt with a
// data file loaded, the budget and the strategy in the lower panel, the
// plan's pages, the way back with the items as they were, and the colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_kit.h"
#include "console/state.h"
#include "engine/plan.h"
#include "engine/schedule.h"
#include "model/format.h"
#include "model/real48.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/plan/plan_screen.h"
#include "tests/file_test_support.h"
#include "tests/harness.h"

namespace {

using file_tests::MakeRecord;
using file_tests::WriteBytes;
using headless::Script;
using headless::Text;
using testing_support::Posted;
using testing_support::Row;
using testing_support::RunProgram;

class PlanScreenTest : public file_tests::InTempFolder {};

// Records 1, 3 and 4 hold cards; 2 and the rest are empty.
std::vector<AccountRecord> Records() {
    std::vector<AccountRecord> r(kRecordCount + 1);
    for (int n = 1; n <= kRecordCount; ++n) r[n] = MakeRecord("", {}, 1, "03/10/1988");
    r[1] = MakeRecord("Visa", {0, 2400, 0, 0, 2, 25, 22.9}, 5, "03/10/1988");
    r[3] = MakeRecord("Store", {0, 600, 150, 30, 0, 0, 27.5, 29}, AveragingDay, "03/10/1988");
    r[4] = MakeRecord("", {0, 900, 0, 40, 0, 0, 18}, 15, "01/01/1990");
    return r;
}

void WriteFile() {
    std::string bytes;
    const auto r = Records();
    for (int n = 1; n <= kRecordCount; ++n) bytes += EncodeAccountRecord(r[n]);
    WriteBytes("Z-Filer.Vtl", bytes);
}

// The same cards as the screen plans them: beginning today (the headless
// clock's 03/10/1988).
std::vector<PlanCard> Cards() {
    std::vector<PlanCard> cards;
    const auto r = Records();
    for (int n : {1, 3, 4}) {
        PlanCard c;
        c.Name = r[n].Title.Empty() ? std::to_string(n) : r[n].Title.Str();
        c.Position = n;
        c.Items = RecordItemSet(r[n]);
        c.Items.BeginDate = "03/10/1988";
        cards.push_back(c);
    }
    return cards;
}

Script Loaded() { return testing_support::ToMainScreen().Keys("FL").Enter().Enter(); }

// The file loaded, L, the budget and the strategy's key.
Script Planned(const std::string& budget, char strategy) {
    Script s = Loaded().Keys("L");
    s.Keys(budget).Enter().Key(static_cast<uint8_t>(strategy));
    return s;
}

TEST_F(PlanScreenTest, TheKeyIsNamedAndAnsweredOnlyWithAFileLoaded) {
    WriteFile();
    RunProgram(testing_support::ToMainScreen().Keys("L"));
    EXPECT_TRUE(Posted("Not Choice"));
    EXPECT_EQ(Text(51, 9, 28), std::string(28, ' '));
    RunProgram(Loaded());
    EXPECT_EQ(Text(51, 9, 28), " `L' Plan  the File's Cards ");
    EXPECT_EQ(headless::Fg(52, 9), LightCyan);
    // The File Task's record editor has no plan: the line goes, L is refused.
    RunProgram(Loaded().Keys("FE").Enter().Keys("L"));
    EXPECT_EQ(Text(51, 9, 28), std::string(28, ' '));
    EXPECT_TRUE(Posted("Not Choice"));
    RunProgram(Loaded().Keys("L"));
    EXPECT_FALSE(Posted("Not Choice"));
    EXPECT_EQ(Text(4, 20, 12), "»Plan Cards«");
    // The least budget is the first month's minimums: 48.00 + 30.00 + 40.00.
    EXPECT_NE(Row(21).find("3 cards: the records with a balance.   First minimums: $    118.00"), std::string::npos)
        << Row(21);
}

TEST_F(PlanScreenTest, TheBudgetIsHeldToItsLimitsAndAnEmptyOneQuits) {
    WriteFile();
    Script s = Loaded().Keys("L").Keys("100").Enter().Keys("12x").Enter();
    s.Enter();
    auto out = RunProgram(s);
    EXPECT_TRUE(Posted("Too  Small"));
    EXPECT_TRUE(Posted("ValErr@3"));
    // Back at the prompt with the lower panel as it was.
    EXPECT_TRUE(out.scriptEnded);
    EXPECT_EQ(Text(4, 20, 12), std::string("════════════"));
    EXPECT_EQ(Row(22), " ║" + std::string(76, ' ') + "║");
    EXPECT_EQ(Text(37, 4, 10), "    500.00");
}

TEST_F(PlanScreenTest, ShowsThePlanWithItsHeaderAndEveryCardsPayment) {
    WriteFile();
    RunProgram(Planned("400", 'A'));
    PlanSettings s;
    s.Budget = 400;
    const auto cards = Cards();
    const PlanResult r = PlanToEnd(cards, s);
    PlanSettings minimum = s;
    minimum.Strategy = PlanStrategy::Minimum;
    const PlanResult m = PlanToEnd(cards, minimum);
    ASSERT_TRUE(r.PaidOff);
    EXPECT_EQ(Text(57, 1, 24), "Plan of the File's Cards");
    EXPECT_EQ(Text(2, 2, 21), "Debt-free: " + IsoCycleDate(r.DebtFreeDate));
    EXPECT_EQ(Row(2).substr(39), "Months: " + std::to_string(r.Months));
    EXPECT_EQ(Text(2, 3, 30).substr(0, 16 + CsvMoney(r.Interest).size()), "Total interest: " + CsvMoney(r.Interest));
    // Visa's 2 % is too little for the minimums alone to pay the cards off.
    EXPECT_FALSE(m.PaidOff);
    EXPECT_EQ(Row(3).substr(39), "Minimums only: never paid off");
    EXPECT_EQ(Row(4).substr(0, 19), " Strategy: avalanch");
    EXPECT_EQ(Row(5), "Month Date       Card          Minimum    Extra  Payment Interest     Balance");
    // Month 1: each card's row, then the total. Store (29 %) takes the pool.
    PlanRun run;
    PlanStart(run, cards, s);
    PlanMonth first;
    PlanNextMonth(run, first);
    EXPECT_EQ(Row(6), "    1 1988-04-05 Visa      " + FormatReal(first.Cards[0].Minimum, 9, 2) +
                          FormatReal(first.Cards[0].Extra, 9, 2) + FormatReal(first.Cards[0].Payment, 9, 2) +
                          FormatReal(first.Cards[0].Interest, 9, 2) + FormatReal(first.Cards[0].Balance, 12, 2));
    EXPECT_EQ(Row(7).substr(0, 27), "    1 1988-04-10 Store     ");
    EXPECT_GT(first.Cards[1].Extra, 0);
    EXPECT_EQ(Row(8).substr(0, 27), "    1 1988-04-15 4         ");
    EXPECT_EQ(Row(9), "      1988-04    total     " + FormatReal(first.Minimums, 9, 2) +
                          FormatReal(first.Paid - first.Minimums, 9, 2) + FormatReal(400, 9, 2) +
                          FormatReal(first.Interest, 9, 2) + FormatReal(first.Balance, 12, 2));
    EXPECT_EQ(Row(10).substr(0, 6), "    2 ");
    EXPECT_NE(Row(23).find("Months 1-"), std::string::npos) << Row(23);
    EXPECT_NE(Row(24).find("Home End"), std::string::npos);
}

TEST_F(PlanScreenTest, PagesMoveByMonthsAndEscGoesBackWithTheItemsUnchanged) {
    WriteFile();
    PlanSettings s;
    s.Budget = 150;
    const PlanResult r = PlanToEnd(Cards(), s);
    ASSERT_TRUE(r.PaidOff);
    ASSERT_GT(r.Months, 12);
    const std::string months = " of " + std::to_string(r.Months);

    RunProgram(Planned("150", 'A').Ext(plat::kScanDown));
    EXPECT_EQ(Row(6).substr(0, 6), "    2 ");
    // Four lines a month while the three cards are open: four months a page.
    RunProgram(Planned("150", 'A').Ext(plat::kScanPgDn));
    EXPECT_EQ(Row(6).substr(0, 6), "    5 ");
    EXPECT_NE(Row(23).find("Months 5-8" + months), std::string::npos) << Row(23);
    RunProgram(Planned("150", 'A').Ext(plat::kScanPgDn).Ext(plat::kScanPgDn).Ext(plat::kScanPgUp));
    EXPECT_EQ(Row(6).substr(0, 6), "    5 ");
    RunProgram(Planned("150", 'A').Ext(plat::kScanEnd));
    EXPECT_NE(Row(23).find("-" + std::to_string(r.Months) + months), std::string::npos) << Row(23);
    // The last month's total is on the page, with a balance of 0.00.
    bool lastTotal = false;
    for (int row = 6; row <= 22; ++row)
        if (Row(row).find(" total ") != std::string::npos && Row(row).size() > 12 &&
            Row(row).substr(Row(row).size() - 4) == "0.00")
            lastTotal = true;
    EXPECT_TRUE(lastTotal);
    RunProgram(Planned("150", 'A').Ext(plat::kScanEnd).Ext(plat::kScanHome).Ext(plat::kScanUp));
    EXPECT_EQ(Row(6).substr(0, 6), "    1 ");

    // Esc: the main screen again, redrawn, the items as the Queue left them.
    auto out = RunProgram(Planned("150", 'A').Esc());
    EXPECT_TRUE(out.scriptEnded);
    EXPECT_EQ(Text(51, 9, 28), " `L' Plan  the File's Cards ");
    EXPECT_EQ(Text(37, 4, 10), "    500.00");
    EXPECT_EQ(Text(20, 20, 21), "< File: Z-FILER.VTL >");
    EXPECT_TRUE(St.FileLoaded);
}

// Fifty thousand months: the plan screen keeps a few hundred saved runs and
// replays from the nearest; every page must still show its own months.
TEST_F(PlanScreenTest, ALongPlanShowsEveryPageFromItsSavedRuns) {
    std::string bytes = EncodeAccountRecord(MakeRecord("Long", {0, 999999.99, 0, 20}, 15, "03/10/1988"));
    for (int n = 2; n <= kRecordCount; ++n) bytes += EncodeAccountRecord(MakeRecord("", {}, 1, "03/10/1988"));
    WriteBytes("Z-Filer.Vtl", bytes);
    RunProgram(Planned("20", 'A').Ext(plat::kScanEnd));
    // One card: two lines a month, eight months a page.
    EXPECT_NE(Row(23).find("Months 49993-50000 of 50000"), std::string::npos) << Row(23);
    EXPECT_EQ(Row(6).substr(0, 27), "49993 6154-04-15 Long      ");
    // 999999.99 less 20.00 for each of 49993 months.
    EXPECT_EQ(Row(6).substr(Row(6).size() - 12), FormatReal(999999.99 - 20.0 * 49993, 12, 2));
    RunProgram(Planned("20", 'A').Ext(plat::kScanEnd).Ext(plat::kScanUp).Ext(plat::kScanPgUp));
    EXPECT_EQ(Row(6).substr(0, 6), "49984 ");
    EXPECT_EQ(Row(6).substr(Row(6).size() - 12), FormatReal(999999.99 - 20.0 * 49984, 12, 2));
    EXPECT_EQ(Row(22).find("OVERBUDGET"), std::string::npos);
}

TEST_F(PlanScreenTest, BestAndTheStrategyMenusEsc) {
    WriteFile();
    RunProgram(Planned("400", 'B'));
    PlanSettings s;
    s.Budget = 400;
    s.Strategy = PlanStrategy::Best;
    const BestOrder b = PlanBest(Cards(), s);
    ASSERT_TRUE(b.Found);
    EXPECT_EQ(Row(4).substr(0, 15), " Strategy: best");
    EXPECT_EQ(Row(2).substr(39), "Months: " + std::to_string(b.Result.Months));
    // Esc at the strategy: back at the prompt.
    auto out = RunProgram(Loaded().Keys("L").Keys("400").Enter().Esc());
    EXPECT_TRUE(out.scriptEnded);
    EXPECT_EQ(Text(4, 20, 12), std::string("════════════"));
}

TEST_F(PlanScreenTest, ColoursAndMonochrome) {
    WriteFile();
    RunProgram(Planned("150", 'S'));
    EXPECT_EQ(headless::Fg(2, 1), Blue);
    EXPECT_EQ(headless::Bg(2, 1), Cyan);
    EXPECT_EQ(headless::Fg(13, 2), Black);  // a value of the header
    EXPECT_EQ(headless::Fg(3, 5), White);
    EXPECT_EQ(headless::Bg(3, 5), Blue);
    EXPECT_EQ(headless::Fg(7, 6), Black);  // a card's row
    EXPECT_EQ(headless::Fg(20, 9), Blue);  // the month's total
    EXPECT_EQ(headless::Fg(2, 24), Yellow);
    const std::string colourText = headless::ScreenText();
    headless::Options mono;
    mono.display = plat::DisplayKind::Monochrome;
    RunProgram(Planned("150", 'S'), mono);
    EXPECT_EQ(headless::ScreenText(), colourText);
    for (int row = 1; row <= plat::kRows; ++row)
        for (int col = 1; col <= plat::kCols; ++col)
            ASSERT_EQ(plat::CellAt(col, row).attr, plat::Attr(LightGrey, Black)) << col << "," << row;
}

}  // namespace
