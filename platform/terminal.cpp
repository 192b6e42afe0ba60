// Placeholder until the ncurses backend lands.
#include "platform/terminal.h"

#include <cstdio>

namespace plat {
bool InstallTerminal(const std::string&) {
    std::fprintf(stderr, "vantrell: no terminal backend yet\n");
    return false;
}
}  // namespace plat
