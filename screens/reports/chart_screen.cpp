/*
 * Turns the history of a run into a grid of glyphs and inks and paints it under the summary
 * figures that the schedule screen also uses. ShowChart does the drawing, taking the glyph set
 * from ChosenChartGlyphs and a colour for each cell from InkColour. ChartScreen draws once and
 * then only waits for a key to leave, since no key changes the picture.
 */
#include "screens/reports/chart_screen.h"

#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "engine/chart.h"
#include "engine/engine.h"
#include "engine/schedule_history.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screens/reports/schedule_screen.h"

namespace {

constexpr int kChartTop = 5;    // screen rows 5-22
constexpr int kChartRows = 18;

// A colour per balance line; the interest to date in its own.
constexpr int kLineColours[] = {Yellow, LightCyan, LightMagenta, LightGreen, LightBlue,
                                White, Brown, Cyan, Magenta, Green};

int InkColour(const ChartInput& chart, uint8_t ink) {
    switch (ink) {
        case kInkNone:
        case kInkText: return LightGrey;
        case kInkAxis: return Cyan;
        case kInkMark: return LightGreen;
        default: break;
    }
    // Inks from kInkLine up stand for the chart's lines in order, so the ink must stay below
    // kInkLine plus the number of lines.
    const size_t line = ink - kInkLine;
    if (chart.Lines[line].Interest) return LightRed;
    int balance = 0;
    // Interest lines are not counted, so they use up no balance colour. With lines balance,
    // interest, balance, the third has a count of 1 and gets LightCyan; an eleventh balance starts
    // again at Yellow.
    for (size_t i = 0; i < line; ++i) balance += chart.Lines[i].Interest ? 0 : 1;
    return kLineColours[balance % 10];
}

// The half block nearest a braille cell: for a screen that cannot show it.
uint8_t BrailleFallback(char32_t glyph) {
    // The low eight bits are the braille dots: 0x1B covers the two upper rows and 0xE4 the two
    // lower ones. U+2809 has bits 0x09, upper only, and becomes the upper half block 223.
    const unsigned bits = glyph - 0x2800;
    const bool upper = (bits & 0x1B) != 0, lower = (bits & 0xE4) != 0;
    return upper && lower ? 219 : upper ? 223 : 220;
}

void PutChartCell(char32_t glyph) {
    // Bytes 1-31 are glyphs too (the mark's diamond is 4).
    const int byte = plat::UnicodeToCp437(glyph);
    // Zero or less is taken as no code page 437 match; braille then goes out wide with its
    // fallback byte.
    if (byte > 0)
        plat::WriteChar(static_cast<uint8_t>(byte));
    else if (glyph >= 0x2800 && glyph <= 0x28FF)
        plat::WriteWide(glyph, BrailleFallback(glyph));
    else
        plat::WriteChar('?');
}

}  // namespace

ChartGlyphs ChosenChartGlyphs() {
    switch (St.ChartGlyphChoice) {
        case 'b': return ChartGlyphs::Braille;
        case 'k': return ChartGlyphs::Blocks;
        case 'a': return ChartGlyphs::Ascii;
        default: break;
    }
    switch (plat::Glyphs()) {
        case plat::GlyphRange::Unicode: return ChartGlyphs::Braille;
        case plat::GlyphRange::Cp437: return ChartGlyphs::Blocks;
        case plat::GlyphRange::Narrow: return ChartGlyphs::Ascii;
    }
    return ChartGlyphs::Ascii;
}

void ShowChart(const EngineState& last, const RunHistory& history, bool failed) {
    // This comes first because it clears the whole screen before writing rows 1-4.
    ShowScheduleFigures(last, "Chart of the Run");
    const ChartInput chart = AccountChart(history.Chart, last, failed);
    const ChartGrid grid = DrawChartGrid(chart, ChosenChartGlyphs(), plat::kCols, kChartRows);
    for (int row = 0; row < grid.Rows; ++row) {
        At(1, kChartTop + row);
        for (int col = 0; col < grid.Cols; ++col) {
            const ChartCell& cell = grid.At(col, row);
            SetColours(InkColour(chart, cell.Ink), Black);
            PutChartCell(cell.Glyph);
        }
    }
    SetColours(Yellow, Black);
    At(1, 23);
    plat::ClrEol();
    At(1, 24);
    plat::ClrEol();
    PutAt(2, 24, "~~" + std::string(56, ' ') + "`C' `Esc' Back    ~~");
}

void ChartScreen(const EngineState& last, const RunHistory& history, bool failed) {
    ShowChart(last, history, failed);
    for (;;) {
        At(1, 25);
        const uint8_t key = plat::ReadKey();
        if (key == 0) {
            plat::ReadKey();  // a function or cursor key: nothing here
            continue;
        }
        if (key == plat::kEsc || key == 'C' || key == 'c') return;
    }
}
