// The shared calculator cases driven through the calculator screens.
#include <gtest/gtest.h>

#include <string>

#include "calc_cases.h"
#include "harness.h"

using namespace testing_support;
using headless::Text;

namespace {

// W on the main screen leads to the calculators; the letters in `keys` then choose the sub-menu
// and the calculator in it.
headless::Script Calculator(const char* keys) {
    auto s = ToMainScreen();
    s.Keys("W").Keys(keys);
    return s;
}

TEST(CalcCasesOnScreen, EveryCalculatorShowsTheTablesResult) {
    for (const auto& c : calc_cases::kResults) {
        auto s = Calculator(c.keys);
        for (const char* f : c.fields) s.Keys(f).Enter();
        auto out = RunProgram(s);
        ASSERT_TRUE(out.scriptEnded) << c.calculator;
        std::string shown = c.result;
        if (calc_cases::IsNumber(c)) {
            // The screen right-aligns numbers in eight columns, so 308.77 appears as "  308.77
            // Dollars"; longer numbers are not cut, and the two messages get neither padding nor
            // unit.
            if (shown.size() < 8) shown = std::string(8 - shown.size(), ' ') + shown;
            shown += calc_cases::UnitOnScreen(c.unit);
        }
        // Comparing all 31 columns also proves that nothing is left over behind the result.
        EXPECT_EQ(Text(17, 16, 31), shown + std::string(31 - shown.size(), ' '))
            << c.calculator << " " << c.fields[0] << " " << c.fields[1] << " " << c.fields[2] << " " << c.fields[3];
        // Back at the sub-menu, waiting for the next letter.
        EXPECT_EQ(Text(52, 13, 26), " Item:      <Escape> Quits") << c.calculator;
    }
}

TEST(CalcCasesOnScreen, EveryRefusedEntryLeavesItsFieldBlankAndWaiting) {
    for (const auto& c : calc_cases::kRefusals) {
        auto s = Calculator(c.keys);
        // The fields before the refused one get acceptable entries, so the cursor reaches it.
        for (int k = 1; k < c.refused; ++k) s.Keys(c.fields[k - 1]).Enter();
        s.Keys(c.entry).Enter();
        RunProgram(s);
        // Field 1 is on row 6, so a refused third field is looked for on row 8.
        const int row = 5 + c.refused;
        EXPECT_EQ(Text(27, row, 22), std::string(22, ' ')) << c.calculator << " " << c.option << " '" << c.entry << "'";
        EXPECT_EQ(headless::CursorCol(), 27) << c.calculator << " " << c.option;
        EXPECT_EQ(headless::CursorRow(), row) << c.calculator << " " << c.option;
        EXPECT_EQ(Text(17, 16, 31), std::string(31, ' ')) << c.calculator << " " << c.option;
        // The refusal has to be silent as well.
        EXPECT_TRUE(headless::Tones().empty()) << c.calculator << " " << c.option;
    }
}

}  // namespace
