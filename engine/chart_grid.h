// The chart of a run as a grid of text cells, for a text screen: the lines
// drawn with braille dots (2 x 4 a cell), half blocks (1 x 2) or plain ASCII
// (1 x 1), money on the left axis, dates under the bottom one, a legend on
// top and each balance line's end marked with its date. Pure: the screen
// puts the cells where it wants them and gives each ink its colour.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/chart.h"

enum class ChartGlyphs { Braille, Blocks, Ascii };

// What a cell is drawn with; line i of the input is kInkLine + i.
enum ChartInk : uint8_t { kInkNone = 0, kInkAxis, kInkText, kInkMark, kInkLine };

struct ChartCell {
    char32_t Glyph = U' ';
    uint8_t Ink = kInkNone;
    bool operator==(const ChartCell&) const = default;
};

struct ChartGrid {
    int Cols = 0, Rows = 0;
    std::vector<ChartCell> Cells;  // row-major
    const ChartCell& At(int col, int row) const { return Cells[static_cast<size_t>(row * Cols + col)]; }
};

// Where the plot stands in a grid of cols x rows: the money labels take the
// columns left of the axis, the legend the top row, the axis line and the
// dates the two bottom rows.
struct ChartPlotArea {
    int Left = 0, Top = 0, Cols = 0, Rows = 0;  // cells
    int DotsAcross = 1, DotsDown = 1;            // dots per cell
};
ChartPlotArea PlotAreaOf(ChartGlyphs glyphs, int cols, int rows);

// The dot column of cycle `cycle` (0 .. last) across a plot `dots` wide,
// and the dot row (0 the top) of `value` on a scale 0 .. top, `dots` high.
int DotColumn(int32_t cycle, int32_t last, int dots);
int DotRow(double value, double top, int dots);

ChartGrid DrawChartGrid(const ChartInput& chart, ChartGlyphs glyphs, int cols, int rows);
