// The program's command line: the options and subcommands, with no screen.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The command line without the screen: `args` without the program's name,
// output and messages to `out` and `err`. Returns the exit status, or
// kStartScreen when the arguments ask for the screen program (with the
// printer file in `printer`, and in `chartGlyphs` the chart's glyphs as
// --chart-glyphs names them, or "" when not given).
constexpr int kStartScreen = -1;
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::string& printer,
                   std::string* chartGlyphs = nullptr);
