// The disclosure's inputs and figures as text: amounts with at most two
// decimals, rates with at most six, read exactly into whole cents and
// millionths of a percent; a minimum formula "PCT,FLOOR" or
// "interest+PCT,FLOOR"; a balance "AMOUNT@APR" or "AMOUNT@APR,PROMO_APR@L".
// Each reader returns false with the reason in `why`, worded to follow the
// text itself ("--balance 12@x: the APR x is not a rate ...").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/disclosure.h"

bool ReadAmount(std::string_view text, int64_t& cents, std::string& why);
bool ReadRate(std::string_view text, int64_t& rate, std::string& why);
bool ReadPromoMonth(std::string_view text, int& month, std::string& why);
bool ReadMinimum(std::string_view text, MinimumFormula& formula, std::string& why);
bool ReadBalance(std::string_view text, DisclosureBalance& balance, std::string& why);

// A value as a message quotes it: control bytes as '?', at most `most`
// bytes (then "...").
std::string EchoedText(std::string_view text, size_t most = 40);

// 1872.38; a rate as 17.5 (no trailing zeros); $1,872 for whole dollars.
std::string CentsText(int64_t cents);
std::string RateText(int64_t rate);
std::string DollarsText(int64_t dollars);
// The formula as it reads back: "2,20" or "interest+1,25".
std::string MinimumText(const MinimumFormula& formula);
// The words of a refusal by CheckDisclosureInput.
std::string RefusalText(DisclosureRefusal refusal);
// What a never-paid end says in a word or two ("negative amortization").
std::string NeverPaidText(DisclosureEnd end);
