// The cards of a plan: the records of a data file that hold a balance, or
// the [[card]] tables of a cards file (TOML), each held to the limits and
// messages of `schedule`'s item options.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plan.h"

struct PlanCards {
    std::vector<PlanCard> Cards;
    std::vector<std::string> GoalsDropped;  // names of the cards whose interest goals the plan leaves out
};

// Every record of the data file whose balances are not both zero, named by
// its title (its record number when the title is empty), beginning on
// `begin` (MM/DD/YYYY). Returns the exit status; refusals on `err`.
int CardsFromDataFile(const std::string& name, const std::string& begin, PlanCards& out, std::ostream& err);

// The cards of a cards file read from `text`; `shownName` names it in the
// messages. Returns the exit status (kExitUsage for wrong content).
int CardsFromToml(std::string_view text, const std::string& shownName, const std::string& begin, PlanCards& out,
                  std::ostream& err);
// The same from the file `path` (kExitFailure when it cannot be read).
int CardsFromTomlFile(const std::string& path, const std::string& begin, PlanCards& out, std::ostream& err);
