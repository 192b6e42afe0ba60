// The command line's subcommands, for scripts and spreadsheets. Each Add...
// registers its subcommand and options on the program's CLI11 app; when that
// subcommand is chosen, parsing sets `action` to the function that does the
// work and returns the exit status. Output goes to `out`, messages to `err`.
#pragma once

#include <functional>
#include <iosfwd>

namespace CLI {
class App;
}

// Exit status of every subcommand.
constexpr int kExitDone = 0;
constexpr int kExitFailure = 1;    // a file or system failure; the message names the file and the reason
constexpr int kExitUsage = 2;      // a usage error or a refused value
constexpr int kExitNeverPaid = 3;  // an account never paid off; a loan term or withdrawal count that never ends

using CommandAction = std::function<int()>;

void AddScheduleCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err);
void AddCompareCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err);
void AddPlanCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err);
void AddCalcCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err);
