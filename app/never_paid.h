// What the command line says of an account that is never paid off.
#pragma once

#include <string>

#include "engine/payoff.h"

// The figures of the cycle that failed: interest and charges against the
// payment, then what would pay the account off, one sentence a line.
std::string NeverPaidExplanation(const ItemSet& items, const EngineState& failed, const PayoffSuggestion& s);
