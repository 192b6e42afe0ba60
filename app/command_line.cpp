// The program's arguments: none starts the screen program; the rest are read
// here.
#include "app/command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/terminal.h"
#include "ui/startup.h"

namespace {

void PrintUsage(std::FILE* to) {
    std::fprintf(to,
                 "Usage: vantrell [--printer FILE]\n"
                 "       vantrell --help | --version\n"
                 "\n"
                 "Models the repayment of a credit-card account on an 80 x 25 terminal.\n"
                 "  --printer FILE  send printed reports to FILE (default VANTRELL.PRN)\n"
                 "  --help          show this text and exit\n"
                 "  --version       show the version and exit\n");
}

}  // namespace

int CommandLineMain(int argc, char** argv) {
    std::string printer = "VANTRELL.PRN";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintUsage(stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vantrell %s\n", VANTRELL_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--printer") == 0 && i + 1 < argc && argv[i + 1][0] != '\0') {
            printer = argv[++i];
            continue;
        }
        std::fprintf(stderr, "vantrell: unknown argument '%s'\n", argv[i]);
        PrintUsage(stderr);
        return 2;
    }
    if (!plat::InstallTerminal(printer)) return 1;
    ProgramMain();
    return 0;
}
