// The disclosure's figures as CSV columns and words, shared by one account's
// CSV and by every row of a batch.
#pragma once

#include <string>

#include "engine/disclosure.h"

// "8 years", "18 months", "1 month": the time as the box shows it.
std::string ShownTimeText(const Disclosure& d);

// The figure columns, from months to never_paid_off, in this order.
constexpr const char* kFigureHeader =
    "months,time_shown,total,total_dollars,payment_36,payment_36_dollars,total_36,total_36_dollars,"
    "savings_dollars,shows_36,never_paid_off";
constexpr int kFigureColumns = 11;
// Appends the figure fields (no leading or trailing comma). A never-paid
// account leaves the time, the costs and the savings empty; its 36-month
// payment is given.
void AppendFigureFields(std::string& line, const Disclosure& d);
// The same number of empty fields, for a refused row.
void AppendEmptyFigureFields(std::string& line);
