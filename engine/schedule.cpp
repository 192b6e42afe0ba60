#include "engine/schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/format.h"

ScheduleRow MakeScheduleRow(const EngineState& s) {
    ScheduleRow r;
    r.Cycle = s.CycleNumber;
    r.Date = IsoCycleDate(s.Items.CycleDate.View());
    r.Days = s.MonthlyRates ? 0 : s.DaysInCycle;
    r.StartPur = s.CycleStartPur;
    r.StartAdv = s.CycleStartAdv;
    r.InterestPur = s.CycleIntPur;
    r.InterestAdv = s.CycleIntAdv;
    // Both charges are added only where their item is set; the insurance of
    // an earlier cycle stays in the state.
    r.Insurance = s.Items.InsurancePer100 != 0 ? s.InsuranceCharge : 0;
    r.Recurrent = s.Items.RecurrentCharge;
    r.PaymentPur = s.PaymentPur;
    r.PaymentAdv = s.PaymentAdv;
    r.NewBalance = s.Items.BalancePur + s.Items.BalanceAdv;
    r.InterestToDate = s.GrandTotInterest;
    r.PaymentsToDate = s.PaymentsToDate;
    return r;
}

ScheduleSummary MakeScheduleSummary(const EngineState& s) {
    ScheduleSummary m;
    m.Cycles = s.CycleNumber;
    m.LastDate = IsoCycleDate(s.Items.CycleDate.View());
    m.TotalInterest = s.GrandTotInterest;
    m.TotalPaid = s.PaymentsToDate;
    m.InsuranceToDate = s.InsuranceToDate;
    m.RecurrentToDate = s.RecurrentToDate;
    m.MonthlyRates = s.MonthlyRates;
    m.TargetGoal = s.Items.TargetGoal;
    m.AbsoluteInterest = s.Items.AbsoluteInterest;
    m.PaidOut = s.CycleNumber > 0 && !BalanceOpen(s);
    return m;
}

std::string_view InterestMethodText(bool monthlyRates) {
    return monthlyRates ? "monthly averages at APR/12" : "daily at APR/365.25 over calendar cycles";
}

namespace {

// A field of digits only, as a number; -1 for anything else.
long DigitsValue(std::string_view text) {
    if (text.empty() || text.size() > 9) return -1;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string IsoCycleDate(std::string_view date) {
    size_t first = date.find('/'), last = date.rfind('/');
    if (first != std::string_view::npos && last != first) {
        std::string_view dayText = date.substr(first + 1, last - first - 1);
        while (!dayText.empty() && dayText.front() == ' ') dayText.remove_prefix(1);
        long month = DigitsValue(date.substr(0, first));
        long day = DigitsValue(dayText);
        long year = DigitsValue(date.substr(last + 1));
        if (month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 0) {
            // "%04ld-%02ld-%02ld", written by hand: a long run's export
            // writes a date per cycle.
            std::string out = std::to_string(year);
            if (out.size() < 4) out.insert(0, 4 - out.size(), '0');
            const char tail[] = {'-', static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10),
                                 '-', static_cast<char>('0' + day / 10),   static_cast<char>('0' + day % 10)};
            out.append(tail, sizeof tail);
            return out;
        }
    }
    std::string out(date);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    return out;
}

namespace {

// CsvMoney's text appended to out, with no string of its own: an export of
// a long run writes millions of these.
void AppendCsvMoney(std::string& out, double value) {
    // Room for the largest double in full (309 digits), which "%.2f" writes.
    char text[400];
    char* end = text;
    // The short path writes what "%.2f" writes, at a small part of its cost.
    if (!AppendTwoDecimals(value, end)) {
        int length = std::snprintf(text, sizeof text, "%.2f", value);
        end = text + (length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof text - 1));
    }
    std::string_view written(text, static_cast<size_t>(end - text));
    out += written == "-0.00" ? std::string_view("0.00") : written;
}

}  // namespace

std::string CsvMoney(double value) {
    std::string out;
    AppendCsvMoney(out, value);
    return out;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string ScheduleCsvHeader() {
    return "cycle,date,days,start_purchases,start_advances,interest_purchases,interest_advances,"
           "insurance,recurrent_charge,payment_purchases,payment_advances,new_balance,"
           "interest_to_date,payments_to_date\r\n";
}

std::string ScheduleCsvLine(const ScheduleRow& r) {
    std::string line;
    line.reserve(160);  // one allocation for the whole line
    line += std::to_string(r.Cycle);
    line += ',';
    line += CsvField(r.Date);
    line += ',';
    if (r.Days > 0) line += std::to_string(r.Days);
    for (double v : {r.StartPur, r.StartAdv, r.InterestPur, r.InterestAdv, r.Insurance, r.Recurrent, r.PaymentPur,
                     r.PaymentAdv, r.NewBalance, r.InterestToDate, r.PaymentsToDate}) {
        line += ',';
        AppendCsvMoney(line, v);
    }
    line += "\r\n";
    return line;
}
