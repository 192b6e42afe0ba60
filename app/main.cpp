// vantrell: models the repayment of a credit-card account, cycle by cycle.
// The subcommands run without a screen; no command (or only --printer)
// starts the screen program.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/terminal.h"
#include "screens/program/startup.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string printer = "VANTRELL.PRN";
    int status = RunCommandLine(args, std::cout, std::cerr, printer);
    if (status != kStartScreen) return status;
    if (!plat::InstallTerminal(printer)) return 1;
    ProgramMain();
    return 0;
}
