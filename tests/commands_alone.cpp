// The command line linked with the commands library alone, no screens: it
// fails to link when a subcommand reaches into the screens, and runs one
// subcommand of each kind to show they work without them.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

int main() {
    const std::vector<std::vector<std::string>> lines = {
        {"schedule", "--purchases", "1000", "--fixed-payment", "100", "--begin", "03/10/1988", "--summary"},
        {"compare", "--fixed-payment", "50,100", "--begin", "03/10/1988"},
        {"calc", "loan-payment", "--principal", "10000", "--apr", "7.5", "--months", "36", "--per-year", "12"},
        {"disclose", "--balance", "500@17,0@6", "--balance", "250@17", "--balance", "250@21"},
    };
    for (const auto& args : lines) {
        std::ostringstream out, err;
        std::string printer;
        int status = RunCommandLine(args, out, err, printer);
        if (status != 0 || out.str().empty()) {
            std::cerr << args[0] << ": status " << status << "\n" << err.str();
            return 1;
        }
    }
    std::string printer;
    std::ostringstream out, err;
    if (RunCommandLine({}, out, err, printer) != kStartScreen) {
        std::cerr << "no arguments did not ask for the screen program\n";
        return 1;
    }
    std::cout << "the commands run without the screens\n";
    return 0;
}
