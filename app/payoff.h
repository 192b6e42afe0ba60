// The command line's answer for an account that is never paid off.
#pragma once

#include <string>

#include "core/item_set.h"
#include "engine/engine.h"
#include "engine/schedule_payoff.h"

// The figures of the cycle that failed: interest and charges against the
// payment and how the balance moved, then what would pay the account off,
// one sentence a line.
std::string NeverPaidExplanation(const ItemSet& items, const EngineState& failed, const PayoffSuggestion& s);
