// The editor's rules for item values, as plain functions of an item set, so
// that the item editor, the engine's start check and the command line hold
// every value to the same limits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/item_set.h"

constexpr double kBalanceLimit = 999999.99;
constexpr double kAbsoluteInterestLimit = 9999999.99;

// The inclusive limits the editor holds a typed value of item 1-12 to.
// `UpperDependsOn` names what a limit taken from other items is ("" for a
// fixed one): item 3 is bounded by the balances, item 5 by the first
// cycle's percentage payment. Those two are money and are rounded half-up
// to the cent, the figure a refusal shows, so that the value shown is taken.
struct ItemRange {
    double Lower = 0, Upper = 0;
    std::string_view UpperDependsOn;
};

ItemRange EntryLimits(int item, const ItemSet& set);

// The day count of a month for the beginning date: February always has 28.
int MonthLength(int month);
// The beginning date as the date entry stores it: month and day right-aligned
// in two characters (a space for a leading zero), the year in four.
std::string BeginDateText(int month, int day, int year);

// Reads a number the way the engine reads the fields of a date: leading
// spaces, an optional sign and digits; anything else reads as 0.
int32_t DateFieldValue(std::string_view text);

// The first item (1-13) of a stored set that no run may start from, or 0:
// items 1, 2 and 6-11 outside their fixed limits, items 3-5 below zero
// (their upper limits depend on the balances at the time they were typed
// and on the payment assist), anything that is not a number, a due day that
// is neither 1-28 nor Averaging, a date whose month and year the calendar
// cannot advance. A record of a data file can hold any of these.
int StoredItemOutOfRange(const ItemSet& set);
