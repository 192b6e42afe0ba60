// The command line's subcommands, for scripts and spreadsheets. Each lives
// in its own file (app/NAME_command.cpp) with one Add...Command that
// registers the subcommand and its options on the program's CLI11 app; when
// that subcommand is chosen, parsing sets `action` to the function that does
// the work and returns the exit status. Output goes to `out`, messages to
// `err`. A new subcommand is declared here and listed in kCommands
// (command_line.cpp); its work takes three steps, as schedule's does:
// resolve the options into an account (resolve_account.h), run it
// (engine/account_run.h), render what the run gives.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

// Exit status of every subcommand.
constexpr int kExitDone = 0;
constexpr int kExitFailure = 1;    // a file or system failure; the message names the file and the reason
constexpr int kExitUsage = 2;      // a usage error or a refused value
constexpr int kExitNeverPaid = 3;  // an account never paid off; a loan term or withdrawal count that never ends

using CommandAction = std::function<int()>;
using AddCommandFunction = void (*)(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err);

void AddScheduleCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err);
void AddCompareCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err);
void AddPlanCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err);
void AddCalcCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err);
void AddDiscloseCommand(CLI::App& app, CommandAction& action, std::ostream& out, std::ostream& err);

// The usage of one calculator with its fields ("" or an unknown name: every
// calculator), for its usage errors.
std::string CalculatorUsage(const std::string& name);
