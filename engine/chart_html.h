// The frame of a report page: one self-contained HTML file (its style
// inline, no script, nothing fetched: the page's own policy forbids it) that
// prints well, with the chart fitting the page's width, table rows kept
// whole and the table's header row repeated on every printed page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The page up to and including its <h1>.
std::string HtmlPageStart(std::string_view title);
std::string HtmlPageEnd();

// A summary as a two-column list of labels and values (already HTML text).
std::string HtmlSummary(const std::vector<std::pair<std::string, std::string>>& entries);

// A table's start with its header row, and one row; cells are HTML text.
// Columns after the first `textColumns` are right-aligned numbers.
std::string HtmlTableStart(const std::vector<std::string>& headers, size_t textColumns, std::string_view caption);
void AppendHtmlRow(std::string& out, const std::vector<std::string>& cells, size_t textColumns);
std::string HtmlTableEnd();
