/*
 * Turns a chart into SVG text, together with the escaping and number formatting this needs.
 * ChartSvg first breaks the legend into rows, because their number sets where the plot starts and
 * how tall the picture is; ScaleOf then fixes the mapping from cycles and values to coordinates
 * that the labels, marks and lines share. Elements are appended from back to front, since SVG
 * paints later ones over earlier ones. Long lines go through ThinnedPoints before they are
 * written.
 */
#include "engine/chart_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/schedule.h"

namespace {

// The title's x of 400 in ChartSvg is half of this width, and the plot's left edge and width must
// fit inside it.
constexpr double kSvgWidth = 800;
constexpr double kLegendRow = 18;
// A colour per balance line; the interest to date is dashed in its own.
constexpr const char* kLineColours[] = {"#1f5fbf", "#2e8b57", "#8e44ad", "#d35400", "#16a085",
                                        "#7d6608", "#2c3e50", "#c71585", "#4b6cb7", "#6e2c00"};
constexpr const char* kInterestColour = "#c0392b";
constexpr const char* kPlotFill = "#f4f6fa";
constexpr const char* kGridColour = "#d5dbe5";
constexpr const char* kAxisColour = "#333333";

// Places so that a coordinate written with them is within `step` / 4 of
// the exact one.
int DecimalsFor(double step) {
    // Written as a negation so that NaN takes this way out too, along with zero and negative
    // steps, whose logarithm is not finite.
    if (!(step > 0)) return 2;
    // A step of 0.01 allows an error of 0.0025; -log10 of that is 2.6, so 3 places are used, which
    // round by at most 0.0005.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step / 4))), 2, 15);
}

// Linear map from cycle and money to SVG coordinates. Y0 is the bottom edge of the plot and
// YPerDollar is negative, because y grows downwards in SVG.
struct Scale {
    double X0, XPerCycle, Y0, YPerDollar;
    int XDecimals, YDecimals;
    double X(int32_t cycle) const { return X0 + XPerCycle * cycle; }
    double Y(double value) const { return Y0 + YPerDollar * value; }
};

Scale ScaleOf(const ChartInput& chart, const SvgPlot& plot) {
    Scale s;
    s.X0 = plot.Left;
    // The max keeps a chart whose last cycle is 0 from dividing by zero.
    s.XPerCycle = plot.Width / std::max(chart.LastCycle, 1);
    s.Y0 = plot.Top + plot.Height;
    s.YPerDollar = -plot.Height / ChartTop(chart);
    // A cycle's place read back to the nearest cycle, a value to 0.01.
    s.XDecimals = DecimalsFor(s.XPerCycle);
    // The step is the height of 0.004 in money, so the error stays within 0.001, well under half a
    // cent. With a height of 320 and a top of 10000 the step is 0.000128, which gives 5 places.
    s.YDecimals = DecimalsFor(0.004 * plot.Height / ChartTop(chart));
    return s;
}

// The value is not escaped here; text that may hold markup has to pass through XmlText first, as
// the line names do.
std::string Attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

// How many legend rows the names take at the SVG's width.
std::vector<std::vector<size_t>> LegendRows(const ChartInput& chart) {
    // Starts with one empty row, so a chart without lines still reserves the height of one.
    std::vector<std::vector<size_t>> rows(1);
    double x = 0;
    for (size_t i = 0; i < chart.Lines.size(); ++i) {
        // An estimate: 36 for the sample stroke and its gap, 7.2 for each byte of the name, 18
        // before the next entry. ChartSvg advances x by the same sum, so change both together. A
        // 10-byte name takes 126, so five fit within 700 and the sixth starts a new row.
        const double w = 36 + 7.2 * static_cast<double>(chart.Lines[i].Name.size()) + 18;
        // The test for an empty row lets a name wider than the limit stand alone instead of
        // leaving a blank row before it.
        if (x + w > kSvgWidth - 100 && !rows.back().empty()) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(i);
        x += w;
    }
    return rows;
}

}  // namespace

std::string XmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Each continue moves the for loop on to the next byte; only bytes without an escape fall
        // out of the switch.
        switch (c) {
            case '&': out += "&amp;"; continue;
            case '<': out += "&lt;"; continue;
            case '>': out += "&gt;"; continue;
            case '"': out += "&quot;"; continue;
            default: break;
        }
        if (c < 0x80) {
            out += c < 32 || c == 127 ? ' ' : static_cast<char>(c);
            continue;
        }
        // A UTF-8 sequence goes through whole; a byte that starts none is "?",
        // so that the file stays well-formed whatever text it is given.
        const size_t extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
        bool whole = extra > 0;
        // The bounds test comes first, so a sequence cut off by the end of the text is not read
        // past it.
        for (size_t k = 1; whole && k <= extra; ++k)
            whole = i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (whole && extra >= 2) {  // no overlong form, no surrogate, nothing past U+10FFFF
            const auto next = static_cast<unsigned char>(text[i + 1]);
            whole = !(c == 0xE0 && next < 0xA0) && !(c == 0xED && next >= 0xA0) && !(c == 0xF0 && next < 0x90) &&
                    !(c == 0xF4 && next >= 0x90);
        }
        // Only the lead byte is replaced, and the bytes after it are examined afresh: E2 followed
        // by "(" gives "?(".
        if (!whole) {
            out += '?';
            continue;
        }
        out.append(text.substr(i, extra + 1));
        // Skips the continuation bytes; the loop's own increment accounts for the lead byte.
        i += extra;
    }
    return out;
}

std::string SvgNumber(double value, int decimals) {
    char text[64];
    std::to_chars_result r = decimals < 0 ? std::to_chars(text, text + sizeof text, value)
                                          : std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminating zero, so the end of the text comes from r.ptr.
    std::string out(text, r.ptr);
    // "-0", "-0.00": zero has no sign.
    if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::vector<ChartPoint> ThinnedPoints(const ChartLine& line, int32_t lastCycle, const SvgPlot& plot) {
    if (lastCycle <= kAllPointsCycles) return line.Points;
    // One column per unit of width, at most four points each.
    static_assert(kPointsPerUnit == 4);
    const int columns = static_cast<int>(plot.Width);
    struct Column { size_t First, Low, High, Last; bool Any = false; };
    std::vector<Column> cols(static_cast<size_t>(columns));
    for (size_t i = 0; i < line.Points.size(); ++i) {
        const ChartPoint& p = line.Points[i];
        // With 680 columns and a last cycle of 3400, cycle 1700 falls in column 340. The last
        // cycle comes out as 680, one too many, and the clamp puts it in 679. Multiplying as
        // double avoids integer overflow.
        auto k = static_cast<size_t>(std::clamp(static_cast<int>(double(p.Cycle) * columns / lastCycle), 0, columns - 1));
        Column& c = cols[k];
        if (!c.Any) {
            c = Column{i, i, i, i, true};
            continue;
        }
        // Strict comparisons keep the earliest point when several share the lowest or highest
        // value.
        if (p.Value < line.Points[c.Low].Value) c.Low = i;
        if (p.Value > line.Points[c.High].Value) c.High = i;
        c.Last = i;
    }
    std::vector<ChartPoint> out;
    for (const auto& c : cols) {
        if (!c.Any) continue;
        size_t pick[4] = {c.First, c.Low, c.High, c.Last};
        // Sorting the indices restores the order of the line's points and brings equal ones
        // together, so the loop can drop repeats: 10, 10, 14, 17 yields three points. Without it
        // the polyline could run backwards within a column.
        std::sort(pick, pick + 4);
        for (int j = 0; j < 4; ++j)
            if (j == 0 || pick[j] != pick[j - 1]) out.push_back(line.Points[pick[j]]);
    }
    return out;
}

std::string ChartSvg(const ChartInput& chart, std::string_view title, bool inlineInHtml) {
    const auto legend = LegendRows(chart);
    SvgPlot plot;
    // One legend row puts the plot's top at 76, two at 94. The 56 added below the plot holds the
    // tick labels at 20 and the axis title at 42.
    plot.Top = 58 + kLegendRow * static_cast<double>(legend.size());
    const double height = plot.Top + plot.Height + 56;
    const Scale s = ScaleOf(chart, plot);
    const double top = ChartTop(chart);
    const std::string w = SvgNumber(kSvgWidth, 0), h = SvgNumber(height, 0);

    std::string o;
    // The XML declaration may only open a document, so it is left out when the element goes inside
    // a page.
    if (!inlineInHtml) o += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    o += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " +
         h + "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"12\">\n";
    o += "<title>" + XmlText(title) + "</title>\n";
    o += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
    o += "<text x=\"400\" y=\"26\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">" + XmlText(title) +
         "</text>\n";

    // The legend, a row of names at a time.
    o += "<g class=\"legend\">\n";
    // Counts balance lines only, so an interest line in between does not shift the colours of the
    // others. The eleventh balance line takes the first colour again.
    int balanceLines = 0;
    std::vector<std::string> colour(chart.Lines.size());
    for (size_t i = 0; i < chart.Lines.size(); ++i)
        colour[i] = chart.Lines[i].Interest ? kInterestColour : kLineColours[balanceLines++ % 10];
    for (size_t r = 0; r < legend.size(); ++r) {
        double x = plot.Left;
        const std::string y = SvgNumber(48 + kLegendRow * static_cast<double>(r), 0);
        for (size_t i : legend[r]) {
            const ChartLine& line = chart.Lines[i];
            o += "<line x1=\"" + SvgNumber(x, 1) + "\" y1=\"" + y + "\" x2=\"" + SvgNumber(x + 28, 1) + "\" y2=\"" + y +
                 "\" stroke=\"" + colour[i] + "\" stroke-width=\"3\"" +
                 (line.Interest ? " stroke-dasharray=\"6 4\"" : "") + "/>";
            o += "<text x=\"" + SvgNumber(x + 34, 1) + "\" y=\"" + SvgNumber(52 + kLegendRow * double(r), 0) + "\">" +
                 XmlText(line.Name) + "</text>\n";
            x += 36 + 7.2 * static_cast<double>(line.Name.size()) + 18;
        }
    }
    o += "</g>\n";

    // The plot, its grid and the money on the left.
    const std::string left = SvgNumber(plot.Left, 0), right = SvgNumber(plot.Left + plot.Width, 0);
    o += "<rect class=\"plot\" x=\"" + left + "\" y=\"" + SvgNumber(plot.Top, 0) + "\" width=\"" +
         SvgNumber(plot.Width, 0) + "\" height=\"" + SvgNumber(plot.Height, 0) + "\" fill=\"" + kPlotFill + "\"/>\n";
    o += "<g class=\"y-axis\" text-anchor=\"end\">\n";
    // Five labels at quarters of the top: for 10000 they are 0, 2500, 5000, 7500 and 10000. Zero
    // gets no grid line because the axis is drawn there.
    for (int q = 0; q <= 4; ++q) {
        const std::string y = SvgNumber(s.Y(top * q / 4), 2);
        if (q > 0)
            o += "<line x1=\"" + left + "\" y1=\"" + y + "\" x2=\"" + right + "\" y2=\"" + y + "\" stroke=\"" +
                 kGridColour + "\"/>";
        o += "<text x=\"" + SvgNumber(plot.Left - 8, 0) + "\" y=\"" + SvgNumber(s.Y(top * q / 4) + 4, 2) + "\">" +
             CsvMoney(top * q / 4) + "</text>\n";
    }
    o += "</g>\n";
    o += "<text x=\"" + SvgNumber(plot.Left - 8, 0) + "\" y=\"" + SvgNumber(plot.Top - 10, 0) +
         "\" text-anchor=\"end\" font-weight=\"bold\">Amount</text>\n";

    // The dates (or cycles) under the axis.
    o += "<g class=\"x-axis\" text-anchor=\"middle\">\n";
    const std::string base = SvgNumber(plot.Top + plot.Height, 0);
    std::vector<int32_t> shown;
    for (int q = 0; q <= 4; ++q) {
        int32_t at = 0;
        // The product is taken in 64 bits, as a large last cycle times 4 can exceed 32. The tick
        // is placed at the cycle left in `at`, which need not be the quarter asked for.
        const std::string text = AxisLabel(chart, static_cast<int32_t>(int64_t(chart.LastCycle) * q / 4), at);
        // On a short run quarters coincide: a last cycle of 2 asks for 0, 0, 1, 1 and 2. A cycle
        // that already has its label is skipped.
        if (std::find(shown.begin(), shown.end(), at) != shown.end()) continue;
        shown.push_back(at);
        const std::string x = SvgNumber(s.X(at), 2);
        o += "<line x1=\"" + x + "\" y1=\"" + base + "\" x2=\"" + x + "\" y2=\"" + SvgNumber(plot.Top + plot.Height + 6, 0) +
             "\" stroke=\"" + kAxisColour + "\"/>";
        // The ends' dates stay inside the picture.
        const char* anchor = q == 0 ? " text-anchor=\"start\"" : q == 4 ? " text-anchor=\"end\"" : "";
        o += "<text x=\"" + x + "\" y=\"" + SvgNumber(plot.Top + plot.Height + 20, 0) + "\"" + anchor + ">" +
             XmlText(text) + "</text>\n";
    }
    o += "</g>\n";
    o += "<text x=\"" + SvgNumber(plot.Left + plot.Width / 2, 0) + "\" y=\"" + SvgNumber(plot.Top + plot.Height + 42, 0) +
         "\" text-anchor=\"middle\" font-weight=\"bold\">" + (chart.Dates.empty() ? "Cycle" : "Cycle date") +
         "</text>\n";
    o += "<path d=\"M" + left + " " + SvgNumber(plot.Top, 0) + "V" + base + "H" + right + "\" fill=\"none\" stroke=\"" +
         kAxisColour + "\"/>\n";

    // The ends (paid off, or the cycle that failed), beneath the lines.
    struct Box { double Left, Right, Top, Bottom; };
    std::vector<Box> taken;
    for (const auto& m : chart.Marks) {
        const double x = s.X(m.Cycle), y = s.Y(m.Value);
        // In the right half the words go to the left of the mark, so that they run towards the
        // middle and not off the edge.
        const bool rightHalf = x > plot.Left + plot.Width / 2;
        const std::string text = MarkText(m);
        // The words above the mark, higher still where another end's stand.
        const double width = 7.0 * static_cast<double>(text.size());
        Box box{rightHalf ? x - 8 - width : x + 8, rightHalf ? x - 8 : x + 8 + width, y - 20, y - 6};
        // Repeats until a whole pass moves nothing, since a box lifted clear of one may now meet
        // another checked earlier. Each move goes strictly upwards, so the loop ends: against a
        // box from 100 to 114, the new one goes to 85 to 99.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Box& b : taken)
                if (box.Left < b.Right && b.Left < box.Right && box.Top < b.Bottom && b.Top < box.Bottom) {
                    box.Top = b.Top - 15;
                    box.Bottom = box.Top + 14;
                    moved = true;
                }
        }
        taken.push_back(box);
        o += "<g class=\"mark\"><circle cx=\"" + SvgNumber(x, 2) + "\" cy=\"" + SvgNumber(y, 2) + "\" r=\"4\" fill=\"" +
             (m.PaidOff ? "#2e8b57" : "#c0392b") + "\"/>";
        o += "<text x=\"" + SvgNumber(rightHalf ? x - 8 : x + 8, 2) + "\" y=\"" + SvgNumber(box.Bottom - 2, 2) +
             "\" text-anchor=\"" + (rightHalf ? "end" : "start") + "\">" + XmlText(text) + "</text></g>\n";
    }

    // The lines, the interest beneath the balances, each with its scale.
    const std::string scale = Attr("data-x0", SvgNumber(s.X0, -1)) + Attr("data-x-per-cycle", SvgNumber(s.XPerCycle, -1)) +
                              Attr("data-y0", SvgNumber(s.Y0, -1)) + Attr("data-y-per-dollar", SvgNumber(s.YPerDollar, -1));
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < chart.Lines.size(); ++i) {
            const ChartLine& line = chart.Lines[i];
            // The first pass takes the interest lines only and the second the balances only, which
            // puts the balances on top where they cross.
            if (line.Interest != (pass == 0)) continue;
            o += "<polyline class=\"" + std::string(line.Interest ? "interest" : "balance") + "\"" +
                 Attr("data-name", XmlText(line.Name)) + scale + " fill=\"none\" stroke=\"" + colour[i] +
                 "\" stroke-width=\"2\" stroke-linejoin=\"round\"" + (line.Interest ? " stroke-dasharray=\"6 4\"" : "") +
                 " points=\"";
            bool first = true;
            for (const auto& p : ThinnedPoints(line, chart.LastCycle, plot)) {
                if (!first) o += ' ';
                first = false;
                // The places chosen in ScaleOf let the scale attributes undo this: with 2000
                // cycles, cycle 100 is written as 124.00, and (124 - 90) / 0.34 gives 100 again.
                o += SvgNumber(s.X(p.Cycle), s.XDecimals);
                o += ',';
                o += SvgNumber(s.Y(p.Value), s.YDecimals);
            }
            o += "\"/>\n";
        }

    o += "</svg>\n";
    return o;
}
