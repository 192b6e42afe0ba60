// The chart of a run as SVG: axes with money and dates, a legend naming
// every line, and each line a polyline whose scale is stated on it
// (data-x0, data-x-per-cycle, data-y0, data-y-per-dollar) so that a reader
// can take every point back to its cycle and value. The same chart gives the
// same bytes on every machine: numbers are written without the locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/chart.h"

// Up to this many cycles a line keeps every point; a longer one keeps at
// most kPointsPerUnit points per unit of the plot's width.
constexpr int32_t kAllPointsCycles = 2000;
constexpr int kPointsPerUnit = 4;

// The plot's place in the SVG's coordinates.
struct SvgPlot {
    double Left = 90, Top = 70, Width = 680, Height = 320;
};

// The points of `line` that are drawn: all of them up to kAllPointsCycles
// cycles; past that, in each unit-wide column of the plot its first, its
// lowest, its highest and its last point (all real points of the run, so a
// payoff and every turn wider than a column stay).
std::vector<ChartPoint> ThinnedPoints(const ChartLine& line, int32_t lastCycle, const SvgPlot& plot);

// A standalone SVG document, or (inline) the <svg> element for an HTML page.
std::string ChartSvg(const ChartInput& chart, std::string_view title, bool inlineInHtml = false);

// Text for XML and HTML: &, <, >, " escaped, control bytes as spaces.
std::string XmlText(std::string_view text);
// A number with `decimals` places, or (decimals < 0) the shortest text that
// reads back as the same double; never "-0".
std::string SvgNumber(double value, int decimals);
