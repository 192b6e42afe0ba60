#pragma once

// The box that reports a file or printer error by its number (0 shows nothing).
void ReportIoError(int code);
