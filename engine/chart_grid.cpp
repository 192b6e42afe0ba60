/*
 * Draws a chart into a grid of character cells, each with a glyph and an ink. DrawChartGrid lays
 * out the money scale first, since the width of its labels decides where the plot begins, then the
 * axis with its dates, the lines, the end marks and the legend. Each line is rasterised into a map
 * of dots finer than or equal to the cells, and CellGlyph packs the dots of a cell into one glyph.
 * Later drawing overwrites earlier, so the order of these steps decides what stays visible.
 */
#include "engine/chart_grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/schedule.h"

namespace {

// Box-drawing glyphs, or their ASCII stand-ins.
struct AxisGlyphs {
    char32_t Vertical, Tick, Corner, Horizontal, Under, Mark, Solid, Dotted;
};
constexpr AxisGlyphs kBoxAxis{U'│', U'┤', U'└', U'─', U'┬', U'♦', U'─', U'∙'};
constexpr AxisGlyphs kAsciiAxis{U'|', U'+', U'+', U'-', U'+', U'@', U'*', U'.'};
// The ASCII line of balance line n; the interest is dotted.
constexpr char32_t kAsciiLines[] = {U'*', U'o', U'x', U'#', U'%', U'&', U'=', U'~', U'$', U'^'};

constexpr int kLines = static_cast<int>(sizeof kAsciiLines / sizeof kAsciiLines[0]);

// Braille dot bits of the dot at (column 0-1, row 0-3) of a cell.
constexpr uint8_t kBrailleBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

struct Canvas {
    ChartGrid Grid;
    // Writes outside the grid are dropped, so callers may let text or marks run past an edge.
    void Put(int col, int row, char32_t glyph, uint8_t ink) {
        if (col < 0 || row < 0 || col >= Grid.Cols || row >= Grid.Rows) return;
        Grid.Cells[static_cast<size_t>(row * Grid.Cols + col)] = ChartCell{glyph, ink};
    }
    // Text in UTF-8 (a line's name may be a card's title), a cell a character.
    void Text(int col, int row, const std::string& text, uint8_t ink) {
        for (size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            // The lead byte tells how many bytes follow, and the mask on the next line keeps its
            // payload bits. For C3 A9, extra is 1, C3 leaves 3, and the loop makes 3 * 64 + 0x29 =
            // 0xE9.
            const size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
            bool whole = c < 0x80 || extra > 0;
            for (size_t k = 1; k <= extra; ++k) {
                const auto b = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
                whole = whole && (b & 0xC0) == 0x80;
                cp = (cp << 6) | (b & 0x3F);
            }
            Put(col++, row, whole ? cp : U'?', ink);
            // A broken sequence is drawn as one question mark and skips a single byte, so reading
            // picks up again at the next byte and the loop keeps advancing.
            i += whole ? extra + 1 : 1;
        }
    }
};

// The dots of one line over the plot.
struct DotMap {
    int Width = 0, Height = 0;
    std::vector<uint8_t> On;
    void Set(int x, int y) {
        if (x >= 0 && y >= 0 && x < Width && y < Height) On[static_cast<size_t>(y * Width + x)] = 1;
    }
    // Unlike Set, this does no range check: x and y must lie within the map, as they do in
    // CellGlyph when the map was made from the same plot area.
    bool At(int x, int y) const { return On[static_cast<size_t>(y * Width + x)] != 0; }
};

DotMap Rasterise(const ChartLine& line, int32_t last, double top, int width, int height) {
    DotMap map{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height), 0)};
    int px = -1, py = -1;
    for (const auto& p : line.Points) {
        const int x = DotColumn(p.Cycle, last, width), y = DotRow(p.Value, top, height);
        if (px < 0) {
            px = x;
            py = y;
        }
        // The segment from the point before, every dot it passes.
        const int n = std::max(std::abs(x - px), std::abs(y - py));
        for (int i = 0; i <= n; ++i) {
            const int dx = n == 0 ? x : px + static_cast<int>(std::lround(double(x - px) * i / n));
            const int dy = n == 0 ? y : py + static_cast<int>(std::lround(double(y - py) * i / n));
            // Interest keeps just the even dot columns, which makes its line look dotted.
            if (!line.Interest || dx % 2 == 0) map.Set(dx, dy);
        }
        px = x;
        py = y;
    }
    return map;
}

// The glyph of cell (cx, cy) of the plot for the dots of `map`: 0 when the
// cell has none.
char32_t CellGlyph(const DotMap& map, ChartGlyphs glyphs, const ChartPlotArea& a, int cx, int cy, char32_t ascii) {
    unsigned bits = 0;
    for (int dy = 0; dy < a.DotsDown; ++dy)
        for (int dx = 0; dx < a.DotsAcross; ++dx)
            if (map.At(cx * a.DotsAcross + dx, cy * a.DotsDown + dy))
                bits |= glyphs == ChartGlyphs::Braille ? kBrailleBit[dx][dy] : 1u << dy;
    if (bits == 0) return 0;
    switch (glyphs) {
        case ChartGlyphs::Braille: return static_cast<char32_t>(0x2800 + bits);
        // Bit 0 is the upper half of the cell and bit 1 the lower, so 3 is a full block, 1 the
        // upper half and 2 the lower.
        case ChartGlyphs::Blocks: return bits == 3 ? U'█' : bits == 1 ? U'▀' : U'▄';
        case ChartGlyphs::Ascii: return ascii;
    }
    return 0;
}

// Unions two glyphs of one cell (braille dots, half blocks).
char32_t Combined(char32_t a, char32_t b) {
    if (a == 0) return b;
    // Braille glyphs are 0x2800 plus their dot bits, so the offsets can be joined with a bitwise
    // or.
    if (a >= 0x2800 && a <= 0x28FF && b >= 0x2800 && b <= 0x28FF) return 0x2800 + ((a - 0x2800) | (b - 0x2800));
    if ((a == U'▀' && b == U'▄') || (a == U'▄' && b == U'▀')) return U'█';
    // What is left is two equal halves or a pair with a full block, and a full block on either
    // side wins.
    return a == U'█' ? a : b;
}

}  // namespace

ChartPlotArea PlotAreaOf(ChartGlyphs glyphs, int cols, int rows) {
    ChartPlotArea a;
    a.DotsAcross = glyphs == ChartGlyphs::Braille ? 2 : 1;
    a.DotsDown = glyphs == ChartGlyphs::Braille ? 4 : glyphs == ChartGlyphs::Blocks ? 2 : 1;
    a.Top = 1;
    // Three rows lie outside the plot: the legend above it, the axis and the date labels below. A
    // grid of 24 rows leaves 21, and a tiny grid still gets one.
    a.Rows = std::max(rows - 3, 1);
    a.Left = 0;  // set from the labels' width
    a.Cols = cols;
    return a;
}

int DotColumn(int32_t cycle, int32_t last, int dots) {
    if (last <= 0 || dots <= 1) return 0;
    // Cycle 0 lands on the first dot and `last` on the final one: over 21 dots with a last cycle
    // of 10, cycle 5 falls on dot 10.
    return static_cast<int>(std::lround(static_cast<double>(cycle) * (dots - 1) / last));
}

int DotRow(double value, double top, int dots) {
    if (top <= 0 || dots <= 1) return dots - 1;
    double up = std::clamp(value / top, 0.0, 1.0) * (dots - 1);
    // Rows count downwards, so the height is taken from the bottom row. With 41 dots and a top of
    // 1000, a value of 250 is 10 dots up, which is row 30.
    return dots - 1 - static_cast<int>(std::lround(up));
}

ChartGrid DrawChartGrid(const ChartInput& chart, ChartGlyphs glyphs, int cols, int rows) {
    Canvas c;
    c.Grid.Cols = cols;
    c.Grid.Rows = rows;
    c.Grid.Cells.assign(static_cast<size_t>(cols * rows), ChartCell{});
    const AxisGlyphs& g = glyphs == ChartGlyphs::Ascii ? kAsciiAxis : kBoxAxis;
    const double top = ChartTop(chart);

    // The money labels at the scale's ends and its quarters.
    ChartPlotArea a = PlotAreaOf(glyphs, cols, rows);
    std::string labels[5];
    size_t width = 0;
    for (int q = 0; q <= 4; ++q) {
        labels[q] = CsvMoney(top * q / 4);
        width = std::max(width, labels[q].size());
    }
    const int axis = static_cast<int>(width);
    a.Left = axis + 1;
    // One column is left free at the right edge, and the plot keeps at least one column however
    // narrow the grid is.
    a.Cols = std::max(cols - a.Left - 1, 1);
    const int dotsW = a.Cols * a.DotsAcross, dotsH = a.Rows * a.DotsDown;
    for (int row = a.Top; row < a.Top + a.Rows; ++row) c.Put(axis, row, g.Vertical, kInkAxis);
    for (int q = 0; q <= 4; ++q) {
        // DotRow answers in dots, and dividing by the dots per cell gives the text row.
        const int row = a.Top + DotRow(top * q / 4, top, dotsH) / a.DotsDown;
        c.Text(axis - static_cast<int>(labels[q].size()), row, labels[q], kInkText);
        c.Put(axis, row, g.Tick, kInkAxis);
    }
    const int axisRow = a.Top + a.Rows;
    c.Put(axis, axisRow, g.Corner, kInkAxis);
    for (int col = a.Left; col < a.Left + a.Cols; ++col) c.Put(col, axisRow, g.Horizontal, kInkAxis);

    // The dates at the axis's ends and quarters, as many as fit apart.
    struct Placed { int From, To; };
    std::vector<Placed> placed;
    const int labelRow = axisRow + 1;
    // The two ends are placed first, then the middle, then the quarters, so when space is short
    // the inner labels give way.
    for (int q : {0, 4, 2, 1, 3}) {
        int32_t at = 0;
        // The product is formed in 64 bits because a large LastCycle times 4 could overflow 32.
        const std::string text = AxisLabel(chart, static_cast<int32_t>(int64_t(chart.LastCycle) * q / 4), at);
        const int col = a.Left + DotColumn(at, chart.LastCycle, dotsW) / a.DotsAcross;
        const int len = static_cast<int>(text.size());
        // The first label starts at its column, the last ends there and the others are centred on
        // it.
        int from = q == 0 ? col : q == 4 ? col - len + 1 : col - len / 2;
        from = std::clamp(from, 0, cols - len);
        bool clear = true;
        // Keeps at least one blank between labels: beside one on columns 10-19, the next must
        // start at 21 or later, or end at 8 or earlier.
        for (const auto& p : placed) clear = clear && (from + len < p.From || from > p.To + 1);
        if (!clear) continue;
        placed.push_back({from, from + len - 1});
        c.Text(from, labelRow, text, kInkText);
        // The tick stands at the cycle whose date is shown, which may not be the exact quarter.
        c.Put(col, axisRow, g.Under, kInkAxis);
    }

    // The lines, the interest beneath the balances.
    std::vector<size_t> order;
    for (size_t i = 0; i < chart.Lines.size(); ++i)
        if (chart.Lines[i].Interest) order.push_back(i);
    for (size_t i = 0; i < chart.Lines.size(); ++i)
        if (!chart.Lines[i].Interest) order.push_back(i);
    std::vector<char32_t> glyph(static_cast<size_t>(a.Cols * a.Rows), 0);
    std::vector<uint8_t> ink(glyph.size(), kInkNone);
    int balanceLines = 0;
    for (size_t i : order) {
        const ChartLine& line = chart.Lines[i];
        // Balance lines are counted apart from interest lines, in chart order, and the glyphs
        // repeat after ten. The legend counts the same way, so its samples match the plot.
        const char32_t ascii = line.Interest ? g.Dotted : kAsciiLines[balanceLines % kLines];
        if (!line.Interest) ++balanceLines;
        const DotMap map = Rasterise(line, chart.LastCycle, top, dotsW, dotsH);
        for (int cy = 0; cy < a.Rows; ++cy)
            for (int cx = 0; cx < a.Cols; ++cx) {
                const char32_t here = CellGlyph(map, glyphs, a, cx, cy, ascii);
                if (here == 0) continue;
                const size_t k = static_cast<size_t>(cy * a.Cols + cx);
                // Braille and block lines sharing a cell both stay visible, while in ASCII the
                // later line replaces the earlier.
                glyph[k] = glyphs == ChartGlyphs::Ascii ? here : Combined(glyph[k], here);
                // A cell has one ink, so the line drawn last colours it. The number comes from the
                // line's place in the chart, not in the drawing order, to agree with the legend.
                ink[k] = static_cast<uint8_t>(kInkLine + i);
            }
    }
    for (int cy = 0; cy < a.Rows; ++cy)
        for (int cx = 0; cx < a.Cols; ++cx) {
            const size_t k = static_cast<size_t>(cy * a.Cols + cx);
            if (glyph[k] != 0) c.Put(a.Left + cx, a.Top + cy, glyph[k], ink[k]);
        }

    // Each end: its mark on the line, its words beside it on the row above
    // (below, at the top), ending at the mark's column.
    for (const auto& m : chart.Marks) {
        const int col = a.Left + DotColumn(m.Cycle, chart.LastCycle, dotsW) / a.DotsAcross;
        const int row = a.Top + DotRow(m.Value, top, dotsH) / a.DotsDown;
        // Marks come after the lines so that the plot does not cover them.
        c.Put(col, row, g.Mark, kInkMark);
        const std::string text = MarkText(m);
        const int len = static_cast<int>(text.size());
        const int textRow = row > a.Top ? row - 1 : row + 1;
        // A 19-character text for a mark at column 60 starts at 42. The inner max keeps the upper
        // limit from dropping below the lower one when the text is wider than the plot.
        c.Text(std::clamp(col - len + 1, a.Left + 1, std::max(a.Left + 1, a.Left + a.Cols - len)), textRow, text,
               kInkMark);
    }

    // The legend: each line's sample and name.
    int col = a.Left;
    balanceLines = 0;
    for (size_t i = 0; i < chart.Lines.size(); ++i) {
        const ChartLine& line = chart.Lines[i];
        char32_t sample = line.Interest ? g.Dotted : g.Solid;
        if (glyphs == ChartGlyphs::Ascii && !line.Interest) sample = kAsciiLines[balanceLines % kLines];
        if (!line.Interest) ++balanceLines;
        // An entry is three sample cells, a blank and the name, with three blanks before the next.
        // The first that does not fit ends the legend, though its line is still plotted.
        if (col + 4 + static_cast<int>(line.Name.size()) > cols) break;
        for (int k = 0; k < 3; ++k) c.Put(col++, 0, sample, static_cast<uint8_t>(kInkLine + i));
        c.Text(col + 1, 0, line.Name, kInkText);
        col += static_cast<int>(line.Name.size()) + 4;
    }
    return c.Grid;
}
