/*
 * Assembles the text of a report page from pieces that the caller joins in order: HtmlPageStart,
 * the parts of the body, then HtmlPageEnd, which closes the tags the start left open. A table
 * works the same way, with HtmlTableStart, AppendHtmlRow for each row and HtmlTableEnd. The title
 * and the caption are escaped here through XmlText, while labels, values, headers and cells go in
 * as they come and must already be HTML.
 */
#include "engine/chart_html.h"

#include "engine/chart_svg.h"

namespace {

constexpr const char* kStyle = R"(body{font-family:"DejaVu Sans",Verdana,Arial,sans-serif;margin:1.5em;color:#222}
h1{font-size:1.4em;margin:0 0 .6em}
h2{font-size:1.1em;margin:1.2em 0 .4em}
dl.summary{display:grid;grid-template-columns:max-content auto;gap:.2em 1.2em;margin:0}
dl.summary dt{font-weight:bold}
dl.summary dd{margin:0}
figure.chart{margin:1em 0}
figure.chart svg{max-width:100%;height:auto}
table{border-collapse:collapse;font-size:.85em}
caption{text-align:left;font-weight:bold;padding:.3em 0}
th,td{padding:.15em .6em;border-bottom:1px solid #ddd}
th{background:#eef1f6;text-align:right}
th.text,td.text{text-align:left}
td{text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
@media print{body{margin:0}figure.chart svg{width:100%;height:auto}thead{display:table-header-group}tr{break-inside:avoid;page-break-inside:avoid}}
)";

}  // namespace

std::string HtmlPageStart(std::string_view title) {
    // The policy lets nothing load except inline style, so a script, font file or picture added to
    // the page would be blocked until the policy names it.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           XmlText(title) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n<h1>" + XmlText(title) +
           "</h1>\n";
}

std::string HtmlPageEnd() { return "</body>\n</html>\n"; }

std::string HtmlSummary(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out = "<dl class=\"summary\">\n";
    for (const auto& [label, value] : entries) out += "<dt>" + label + "</dt><dd>" + value + "</dd>\n";
    return out + "</dl>\n";
}

// Give the same textColumns here and to AppendHtmlRow, or headers and cells align differently:
// with 2, columns 0 and 1 are left-aligned in both.
std::string HtmlTableStart(const std::vector<std::string>& headers, size_t textColumns, std::string_view caption) {
    std::string out = "<table>\n<caption>" + XmlText(caption) + "</caption>\n<thead><tr>";
    for (size_t i = 0; i < headers.size(); ++i)
        out += std::string(i < textColumns ? "<th class=\"text\">" : "<th>") + headers[i] + "</th>";
    return out + "</tr></thead>\n<tbody>\n";
}

void AppendHtmlRow(std::string& out, const std::vector<std::string>& cells, size_t textColumns) {
    out += "<tr>";
    for (size_t i = 0; i < cells.size(); ++i) {
        out += i < textColumns ? "<td class=\"text\">" : "<td>";
        out += cells[i];
        out += "</td>";
    }
    out += "</tr>\n";
}

std::string HtmlTableEnd() { return "</tbody>\n</table>\n"; }
