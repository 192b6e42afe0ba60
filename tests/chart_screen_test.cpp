// The run's chart on the headless console: C at the end bar, on the
// schedule screen and on the Account Error Reporting Display; the way back;
// the glyphs chosen and their defaults; colour and monochrome.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "console/console_kit.h"
#include "console/items.h"
#include "console/state.h"
#include "engine/account_run.h"
#include "engine/schedule.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/frame/main_screen.h"
#include "screens/run/run_modes.h"
#include "tests/harness.h"

namespace {

using headless::Script;
using testing_support::RunOperation;

// A fixed payment of 10 on the start-up 500.00 at 19.8 %: 107 cycles.
void LongerRun() { St.Set.Items[Item::FixedPayment] = 10; }
// A fixed payment of 5 falls short of the first cycle's interest.
void FailingRun() { St.Set.Items[Item::FixedPayment] = 5; }

headless::Outcome Go(const Script& script, const std::function<void()>& setup, headless::Options options = {},
                     char glyphs = 0) {
    return RunOperation(
        script,
        [&] {
            InitDefaults();
            LoadItemSet();
            setup();
            St.ChartGlyphChoice = glyphs;
            if (options.display == plat::DisplayKind::Monochrome) St.ColourMode = false;
            DrawMainScreen();
            St.StartNewRun = true;
            ModeMenu();
        },
        options);
}

// The last row of the run's CSV, as fields.
std::vector<std::string> LastRow(const std::function<void()>& setup) {
    headless::Install(Script());
    InitDefaults();
    LoadItemSet();
    setup();
    const ItemSet items = St.Set;
    AccountRun run;
    ScheduleRow last;
    RunAccount(run, items, [&](const EngineState& t) { last = MakeScheduleRow(t); });
    return {last.Date, CsvMoney(last.InterestToDate), CsvMoney(last.NewBalance)};
}

// Which glyphs the plot rows (6-20) hold.
struct PlotGlyphs {
    int braille = 0, blocks = 0, other = 0;
};
PlotGlyphs GlyphsShown() {
    PlotGlyphs g;
    for (int row = 6; row <= 20; ++row)
        for (int col = 1; col <= plat::kCols; ++col) {
            const char32_t c = plat::GlyphAt(col, row);
            if (c >= 0x2800 && c <= 0x28FF)
                ++g.braille;
            else if (c == U'▀' || c == U'▄' || c == U'█')
                ++g.blocks;
            else if (c > 0x7F && c != U'│' && c != U'┤' && c != U'♦')
                ++g.other;
        }
    return g;
}

std::string Screen() { return headless::ScreenText(); }

TEST(ChartScreen, EndBarCShowsTheRunsChartUnderTheSchedulesFigures) {
    const auto last = LastRow(LongerRun);
    Go(Script().Keys("AS"), LongerRun);
    std::vector<std::string> figures;
    for (int row = 2; row <= 4; ++row) figures.push_back(headless::RowText(row));

    auto outcome = Go(Script().Keys("AC"), LongerRun);
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(headless::Text(65, 1, 16), "Chart of the Run");
    for (int row = 2; row <= 4; ++row) EXPECT_EQ(headless::RowText(row), figures[size_t(row - 2)]) << row;
    const std::string legend = headless::RowText(5);
    EXPECT_NE(legend.find("Balance"), std::string::npos) << legend;
    EXPECT_NE(legend.find("Interest to date"), std::string::npos) << legend;
    // The scale's top: the interest to date, 579.24, is larger than the
    // beginning balance here.
    EXPECT_EQ(last[1], "579.24");
    EXPECT_EQ(headless::RowText(6).rfind("579.24", 0), 0u) << headless::RowText(6);
    EXPECT_NE(Screen().find("paid off " + last[0]), std::string::npos) << Screen();
    EXPECT_NE(headless::RowText(22).find(last[0]), std::string::npos);
    EXPECT_NE(headless::RowText(24).find("`C' `Esc' Back"), std::string::npos);
    const PlotGlyphs g = GlyphsShown();
    EXPECT_GT(g.braille, 40);
    EXPECT_EQ(g.blocks + g.other, 0);
    // Colours: the balance yellow, the interest light red, on black.
    bool yellow = false, red = false;
    for (int row = 6; row <= 21; ++row)
        for (int col = 1; col <= plat::kCols; ++col) {
            if (plat::GlyphAt(col, row) < 0x2800) continue;
            EXPECT_EQ(headless::Bg(col, row), Black);
            yellow |= headless::Fg(col, row) == Yellow;
            red |= headless::Fg(col, row) == LightRed;
        }
    EXPECT_TRUE(yellow);
    EXPECT_TRUE(red);
}

TEST(ChartScreen, COrEscGoesBackToTheScreenAsItWas) {
    for (const char* from : {"A", "AS"}) {
        Go(Script().Keys(from), LongerRun);
        const std::string before = Screen();
        for (uint8_t back : {uint8_t('C'), uint8_t('c'), plat::kEsc}) {
            Go(Script().Keys(from).Key('C').Key(back), LongerRun);
            EXPECT_EQ(Screen(), before) << from << " then C, " << int(back);
        }
    }
    // Back at the bar, its keys still work.
    Go(Script().Keys("ACCS"), LongerRun);
    EXPECT_NE(headless::RowText(1).find("Schedule of the Run"), std::string::npos);
}

TEST(ChartScreen, GlyphsAsChosenOrAsTheTerminalShowsThem) {
    struct Case {
        plat::GlyphRange terminal;
        char chosen;
        int braille, blocks, other;  // 1: some, 0: none
    };
    const Case kCases[] = {
        {plat::GlyphRange::Unicode, 0, 1, 0, 0},   {plat::GlyphRange::Cp437, 0, 0, 1, 0},
        {plat::GlyphRange::Narrow, 0, 0, 0, 0},    {plat::GlyphRange::Unicode, 'k', 0, 1, 0},
        {plat::GlyphRange::Unicode, 'a', 0, 0, 0}, {plat::GlyphRange::Narrow, 'b', 1, 0, 0},
    };
    for (const auto& c : kCases) {
        headless::Options options;
        options.glyphs = c.terminal;
        Go(Script().Keys("AC"), LongerRun, options, c.chosen);
        const PlotGlyphs g = GlyphsShown();
        SCOPED_TRACE(std::string("chosen ") + (c.chosen ? c.chosen : '0') + ", terminal " +
                     std::to_string(static_cast<int>(c.terminal)));
        EXPECT_EQ(g.braille > 0, c.braille == 1);
        EXPECT_EQ(g.blocks > 0, c.blocks == 1);
        EXPECT_EQ(g.other, 0);
        if (c.braille == 0 && c.blocks == 0) {  // ASCII: the line in stars
            int stars = 0;
            for (int row = 6; row <= 20; ++row) {
                const std::string text = headless::RowText(row);
                stars += static_cast<int>(std::count(text.begin(), text.end(), '*'));
            }
            EXPECT_GT(stars, 20);
            EXPECT_EQ(headless::Text(7, 6, 1), "+");
        }
    }
    // A braille cell's byte is its nearest half block, for whatever reads bytes.
    Go(Script().Keys("AC"), LongerRun);
    for (int row = 6; row <= 21; ++row)
        for (int col = 1; col <= plat::kCols; ++col)
            if (plat::GlyphAt(col, row) >= 0x2800) {
                const uint8_t byte = plat::CellAt(col, row).ch;
                EXPECT_TRUE(byte == 219 || byte == 220 || byte == 223) << int(byte);
            }
}

TEST(ChartScreen, MonochromeDrawsEveryCellLightGreyOnBlack) {
    headless::Options options;
    options.display = plat::DisplayKind::Monochrome;
    Go(Script().Keys("AC"), LongerRun, options);
    for (int row = 5; row <= 22; ++row)
        for (int col = 1; col <= plat::kCols; ++col) {
            EXPECT_EQ(headless::Fg(col, row), LightGrey) << col << "," << row;
            EXPECT_EQ(headless::Bg(col, row), Black) << col << "," << row;
        }
    EXPECT_GT(GlyphsShown().braille, 40);
}

TEST(ChartScreen, TheErrorDisplayOfARunNeverPaidOffShowsTheFailingCycle) {
    const auto failed = LastRow(FailingRun);
    Go(Script().Keys("A"), FailingRun);
    const std::string display = Screen();
    ASSERT_NE(display.find("Account Error Reporting Display"), std::string::npos);

    Go(Script().Keys("AC"), FailingRun);
    EXPECT_EQ(headless::Text(65, 1, 16), "Chart of the Run");
    EXPECT_NE(Screen().find("fails " + failed[0]), std::string::npos) << Screen();
    EXPECT_EQ(Screen().find("paid off"), std::string::npos);
    // Back to the display as it was; it still waits for its key.
    Go(Script().Keys("AC").Esc(), FailingRun);
    EXPECT_EQ(Screen(), display);
    // Any other key ends the display and is left for the editor, as before.
    auto outcome = Go(Script().Keys("AX"), FailingRun);
    EXPECT_FALSE(outcome.scriptEnded);  // the run went back to its caller
    EXPECT_EQ(plat::PeekKey(), 'X');
}

}  // namespace
