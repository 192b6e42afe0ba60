// One scenario of `compare`: what its run came to, and the items it ran
// from (for its line on a chart).
#pragma once

#include <cstdint>
#include <string>

#include "engine/account_run.h"
#include "model/item_set.h"

struct Scenario {
    std::string Title;
    std::string Status;   // "paid", "never paid off", "no balance", "refused" or "not within N cycles"
    std::string Message;  // why a scenario was refused
    int32_t Cycles = 0;
    std::string LastDate;
    // FirstPayment is the first cycle's payment, or with --months the
    // fixed payment found.
    double TotalInterest = 0, TotalPaid = 0, FirstPayment = 0;
    bool Ran = false;  // computed at least one cycle from Items
    ItemSet Items;
    bool Cents = false;  // ran with statement rounding
    PaymentSplit Split = PaymentSplit::Proportional;  // and its payments split so
};
