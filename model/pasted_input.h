// Numbers and dates as people paste them from statements and spreadsheets:
// "3,200.50", "$3200", "22.9%", "2027-03-01". Each is turned into the plain
// form the entry rules read, or refused when it could be read more than one
// way. Every command that takes account values reads them through here.
#pragma once

#include <string>
#include <string_view>

// What a value is, for the signs it may carry: a leading "$" on money, a
// trailing "%" on a percentage, neither on anything else.
enum class PastedKind { Plain, Money, Percent };

// The text with its "$" or "%" and (with `thousands`) its thousands commas
// taken off, in `plain`: "$3,200.50" gives "3200.50". Commas must group the
// whole part in threes ("1,234,567.8"); any other comma, or a sign of the
// other kind, is refused with `why` naming the accepted forms. A text with
// no such signs is passed on as it is, for the entry rules to judge.
bool PlainNumberText(std::string_view text, PastedKind kind, bool thousands, std::string& plain, std::string& why);

// The accepted forms of a value of this kind, for a refusal: "such as 3200,
// 3,200.50 or $3,200.50".
std::string PastedForms(PastedKind kind, bool thousands);

// A date as MM/DD/YYYY or YYYY-MM-DD (month and day of one or two digits,
// the year of four): true with its fields, false for any other form.
bool PastedDateFields(std::string_view text, long& month, long& day, long& year);
// The accepted date forms, for a refusal.
constexpr const char* kPastedDateForms = "MM/DD/YYYY or YYYY-MM-DD (such as 03/01/2027 or 2027-03-01)";
