// TEMPORARY: stands in for `vantrell calc` until its own code is merged;
// delete this file then.
#include <CLI/CLI.hpp>

#include <ostream>

#include "app/commands.h"

void AddCalcCommand(CLI::App& app, CommandAction& action, std::ostream& /*out*/, std::ostream& err) {
    CLI::App* cmd = app.add_subcommand("calc", "the financial calculators (not built yet)");
    cmd->allow_extras();
    cmd->callback([&action, &err] {
        action = [&err] {
            err << "calc: not built yet\n";
            return kExitUsage;
        };
    });
}
