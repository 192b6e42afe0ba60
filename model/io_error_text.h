// The sentence shown for a file or printer error number, on the screen's
// error box and in the command line's messages.
#pragma once

#include <string>

// Numbers from here on are system failures with no DOS number; the sentence
// names the system's own number (the platform's kUnknownErrorBase).
constexpr int kSystemErrorBase = 1000;

// The sentence shown for an error number.
std::string IoErrorMessage(int code);
