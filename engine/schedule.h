// A run's schedule: one row per billing cycle, the run's summary, and the
// CSV form of both that the command line and the screen's export share.
// Plain computation on the engine's state, with no screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "model/item_set.h"

struct ScheduleRow {
    int32_t Cycle = 0;
    std::string Date;   // ISO (YYYY-MM-DD) where the cycle's date reads as one
    int32_t Days = 0;   // calendar days of the cycle; 0 with averaging
    double StartPur = 0, StartAdv = 0;
    double InterestPur = 0, InterestAdv = 0;
    double Insurance = 0, Recurrent = 0;
    double PaymentPur = 0, PaymentAdv = 0;
    double NewBalance = 0;
    double InterestToDate = 0, PaymentsToDate = 0;
    // The cycle's totals as the engine summed them (not the sums of the
    // rounded columns): the start balance, the interest, the payment.
    double StartBalance = 0, Interest = 0, Payment = 0;
};

// The row of the cycle just computed.
ScheduleRow MakeScheduleRow(const EngineState& s);

struct ScheduleSummary {
    int32_t Cycles = 0;
    std::string LastDate;  // as in the rows
    double TotalInterest = 0, TotalPaid = 0;
    double InsuranceToDate = 0, RecurrentToDate = 0;
    bool MonthlyRates = true;
    double TargetGoal = 0;        // percent of the beginning balance, 0 for none
    double AbsoluteInterest = 0;  // the ceiling in dollars, 0 for none
    bool PaidOut = false;
};

ScheduleSummary MakeScheduleSummary(const EngineState& s);

// "daily at APR/365.25 over calendar cycles" or "monthly averages at APR/12".
std::string_view InterestMethodText(bool monthlyRates);

// The cycle date of the engine ("4/10/1988", "1/15/10000") as an ISO date
// ("1988-04-10", "10000-01-15"); a date that does not read as one (a day
// taken from an odd beginning date) stays as the engine wrote it, with any
// byte that is not printable ASCII shown as "?".
std::string IsoCycleDate(std::string_view engineDate);
// The same without its day ("1988-04"): the month a plan's cycles fall in.
std::string IsoCycleMonth(std::string_view engineDate);

// Money with two decimals, no thousands separators, never "-0.00".
std::string CsvMoney(double value);
// A field quoted as RFC 4180 asks when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);
// The header line and one line per row, each ending in CR LF; the cycle's
// totals close the line, after the columns of each balance.
std::string ScheduleCsvHeader();
std::string ScheduleCsvLine(const ScheduleRow& row);
// The same line appended to `out`.
void AppendScheduleCsvLine(std::string& out, const ScheduleRow& row);
