// Looks up a terminal type before curses takes the terminal, so that a
// refusal leaves the terminal untouched (and curses allocates nothing).
#include "platform/terminal_internal.h"

// After our own headers: term.h defines macros with common names.
#include <curses.h>
#include <term.h>

namespace plat {

TermProbe TermProbeType(const char* termType, int fd) {
    int error = 0;
    if (setupterm(termType, fd, &error) != OK) return TermProbe::Unknown;
    char* cup = tigetstr("cup");
    bool placesCursor = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return placesCursor ? TermProbe::Usable : TermProbe::NoCursorAddressing;
}

}  // namespace plat
