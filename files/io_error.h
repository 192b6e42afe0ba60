#pragma once

#include <string>

// The box that reports a file or printer error by its number (0 shows nothing).
void ReportIoError(int code);
// The sentence shown for an error number.
std::string IoErrorMessage(int code);
