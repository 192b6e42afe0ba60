// Running a subcommand in-process on string streams, with the headless
// clock's day as today, and splitting what it wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/account_options.h"
#include "app/command_line.h"

namespace cli_tests {

struct Result {
    int status;
    std::string out, err;
};

// The headless clock's day, which the screen program takes as today.
constexpr const char* kToday = "03/10/1988";

inline Result Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    std::string printer;
    SetTodayForTests(kToday);
    int status = RunCommandLine(args, out, err, printer);
    SetTodayForTests("");
    return {status, out.str(), err.str()};
}

inline std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
        parts.push_back(text.substr(from, at - from));
    if (from < text.size()) parts.push_back(text.substr(from));
    return parts;
}

}  // namespace cli_tests
