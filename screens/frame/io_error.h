// The box that reports a file or printer error on the lower panel.
#pragma once

#include <string_view>

// The box that reports a file or printer error by its number (0 shows nothing).
void ReportIoError(int code);
// The same with a line on what became of the work (row 23, centred).
void ReportIoError(int code, std::string_view note);
