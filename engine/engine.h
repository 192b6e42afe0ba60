// The repayment engine: one billing cycle per EngineStep, on the run's own
// copy of the items. Plain code with no screen, keyboard or global state: it
// returns what happened and its caller decides what to show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/item_limits.h"  // DateFieldValue
#include "model/item_set.h"
#include "model/short_string.h"

struct EngineItems {
    double BalancePur = 0, BalanceAdv = 0;
    double FixedPayment = 0, PercentPayment = 0, SmallestPayment = 0;
    double RatePur = 0, RateAdv = 0;  // periodic rates once the run has started
    double TargetGoal = 0, AbsoluteInterest = 0;
    double InsurancePer100 = 0, RecurrentCharge = 0;
    int16_t EngineDueDay = 1;
    // Wider than the item's ten characters: a run that goes past the year
    // 9999 writes the year in full ("1/15/10000").
    ShortString<16> CycleDate;
};

struct EngineState {
    EngineItems Items;

    // Statement rounding, set by the caller before the run's first step and
    // kept by the run start: the opening balances, each cycle's interest on
    // each balance, the insurance, the recurrent charge and each payment are
    // rounded half-up to the cent before they are added, so that every
    // balance and total is whole cents. Off, every figure is the engine's own.
    bool StatementRounding = false;

    // Cycle values. CycleNumber is wider than the 16 bits of old so that runs
    // of more than 32767 cycles are counted on.
    int32_t CycleNumber = 0;
    int32_t CycleMonth = 0, CycleYear = 0;
    std::string DayText;
    int32_t DaysInCycle = 0;
    double CycleStartTotal = 0, CycleStartPur = 0, CycleStartAdv = 0;
    double SharePur = 0, ShareAdv = 0;
    double PaymentPur = 0, PaymentAdv = 0;
    bool AtMinimumPur = false, AtMinimumAdv = false;
    double CycleIntPur = 0, CycleIntAdv = 0;
    double DayIntPur = 0, DayIntAdv = 0;
    double BalanceAfterInterest = 0;
    double InsuranceCharge = 0;
    double PmtBalanceRatio = 0;

    // Running totals.
    double PaymentsToDate = 0;
    double IntTotPur = 0, IntTotAdv = 0;
    double GrandTotInterest = 0;
    double AvgInterestPerPmt = 0;
    double InsuranceToDate = 0;
    double RecurrentToDate = 0;
    double TotalCharges = 0;
    double StartPaymentPur = 0, StartPaymentAdv = 0;

    // Goals and modes.
    double BeginBalance = 0;
    bool MonthlyRates = true;
    uint8_t GoalMode = 0;
    double TargetInterest = 0;
    bool TargetExceeded = false;
    double InterestPctOfBegin = 0;
    double GoalExcess = 0;
};

// The most cycles a run can take from items the editor accepts: every cycle
// lowers the combined balance by at least a dollar, and the two balances
// together are below two million. A run still going at this cycle cannot be
// paid out and ends with the account error display.
constexpr int32_t kMaxRunCycles = 2'000'000;

// CalcArgumentError codes of a refused run: both balances zero, or an item
// set holding values the editor would not accept (a record of a data file can).
constexpr int16_t kZeroBalances = 160;
constexpr int16_t kItemsOutOfRange = 162;

enum class StepOutcome : uint8_t {
    Cycle,         // one cycle computed; the run goes on while a balance is open
    Refused,       // the run cannot start (or go on) from these items: RefusalCode
    AccountError,  // the cycle did not lower the balance by a dollar: the run ends
};

struct StepResult {
    StepOutcome Outcome = StepOutcome::Cycle;
    int16_t RefusalCode = 0;
};

// One billing cycle. With `startRun` a new run begins from `items`; every
// step also refuses a run on two zero balances of `items`, as the run
// driver has always asked it to.
StepResult EngineStep(EngineState& s, const ItemSet& items, bool startRun);

// The same cycle in two halves, for a caller that sets the cycle's payment
// itself (a plan across several accounts): EngineBeginCycle computes the
// cycle up to and including the payout rule, leaving the engine's payments
// in PaymentPur and PaymentAdv; the caller may change them (and should then
// apply the payout rule once more); EngineEndCycle takes them off the
// balances, totals the cycle and, with `checkReduction`, ends the run when
// the balance did not fall by a dollar. EngineStep is exactly the two halves.
StepResult EngineBeginCycle(EngineState& s, const ItemSet& items, bool startRun);
void ApplyPayoutRule(EngineState& s);
StepResult EngineEndCycle(EngineState& s, bool checkReduction = true);

// Whether the account still owes something after the last cycle.
inline bool BalanceOpen(const EngineState& s) { return s.Items.BalancePur + s.Items.BalanceAdv > 0; }

// Steps 6 and 7 of the cycle, open for tests: the date one month on, and the
// cycle's interest (monthly, or compounded daily over the calendar days).
void AdvanceCycleDate(EngineState& s);
void AccrueInterest(EngineState& s);
