/*
 * Copies the engine's state into a plain row after a cycle, or into a summary of the run, and
 * writes rows as CSV lines. The state moves on with the run, so a row must be made before the next
 * cycle is computed. Dates are converted while the row is made; amounts stay full doubles until a
 * line is written. A line is put together in a fixed buffer, and strings take over only for a date
 * or an amount the buffer cannot take.
 */
#include "engine/schedule.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "model/format.h"

ScheduleRow MakeScheduleRow(const EngineState& s) {
    ScheduleRow r;
    r.Cycle = s.CycleNumber;
    r.Date = IsoCycleDate(s.Items.CycleDate.View());
    // Zero marks averaged months, which have no day count; the CSV line leaves the column empty
    // for it.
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
    r.StartBalance = s.CycleStartTotal;
    r.Interest = s.CycleIntPur + s.CycleIntAdv;
    r.Payment = s.PaymentPur + s.PaymentAdv;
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
    // A run with no cycle computed does not count as paid out, even if nothing is owed.
    m.PaidOut = s.CycleNumber > 0 && !BalanceOpen(s);
    return m;
}

std::string_view InterestMethodText(bool monthlyRates) {
    return monthlyRates ? "monthly averages at APR/12" : "daily at APR/365.25 over calendar cycles";
}

namespace {

// A field of digits only, as a number; -1 for anything else.
long DigitsValue(std::string_view text) {
    // Nine digits at most keep the value to 999,999,999, which fits even a 32-bit long, so the
    // loop cannot overflow.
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
    // Scanned by hand: this runs once a row.
    size_t first = std::string_view::npos, last = std::string_view::npos;
    // For 4/10/1988 first is 1 and last is 4, leaving 4, 10 and 1988. A third slash would land in
    // the day's text, which DigitsValue then refuses.
    for (size_t i = 0; i < date.size(); ++i) {
        if (date[i] != '/') continue;
        if (first == std::string_view::npos) first = i;
        last = i;
    }
    if (first != std::string_view::npos && last != first) {
        std::string_view dayText = date.substr(first + 1, last - first - 1);
        while (!dayText.empty() && dayText.front() == ' ') dayText.remove_prefix(1);
        long month = DigitsValue(date.substr(0, first));
        long day = DigitsValue(dayText);
        long year = DigitsValue(date.substr(last + 1));
        // These ranges also keep month and day to two digits, which the writing below relies on.
        if (month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 0) {
            // "%04ld-%02ld-%02ld", written out.
            char text[32];
            char digits[16];
            char* end = std::to_chars(digits, digits + sizeof digits, year).ptr;
            char* p = text;
            // Pads the year to four digits: 88 becomes 0088, while 10000 needs no zeros. With at
            // most nine digits in the year, the result is 15 characters or fewer.
            for (long pad = 4 - (end - digits); pad > 0; --pad) *p++ = '0';
            for (char* q = digits; q < end; ++q) *p++ = *q;
            *p++ = '-';
            *p++ = static_cast<char>('0' + month / 10);
            *p++ = static_cast<char>('0' + month % 10);
            *p++ = '-';
            *p++ = static_cast<char>('0' + day / 10);
            *p++ = static_cast<char>('0' + day % 10);
            return std::string(text, static_cast<size_t>(p - text));
        }
    }
    std::string out(date);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    return out;
}

std::string CsvMoney(double value) {
    std::string fast;
    if (AppendCents(fast, value)) return fast;
    // Room for the largest double written out in full (about 310 digits).
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    // A small negative such as -0.001 rounds to -0.00, so the sign is dropped here.
    if (out == "-0.00") out = "0.00";
    return out;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // A quote inside the field is doubled: a,"b" becomes "a,""b""".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string ScheduleCsvHeader() {
    return "cycle,date,days,start_purchases,start_advances,interest_purchases,interest_advances,"
           "insurance,recurrent_charge,payment_purchases,payment_advances,new_balance,"
           "interest_to_date,payments_to_date,start_balance,interest,payment\r\n";
}

namespace {

// The money columns of a row, in the header's order.
std::array<double, 14> MoneyFields(const ScheduleRow& r) {
    // The order must match ScheduleCsvHeader after its first three columns, as nothing ties a
    // value to its name but its position.
    return {r.StartPur,   r.StartAdv,   r.InterestPur, r.InterestAdv,    r.Insurance,      r.Recurrent,    r.PaymentPur,
            r.PaymentAdv, r.NewBalance, r.InterestToDate, r.PaymentsToDate, r.StartBalance, r.Interest, r.Payment};
}

}  // namespace

void AppendScheduleCsvLine(std::string& out, const ScheduleRow& r) {
    // Built in place, with no string per field: a long run writes a
    // million of these.
    char line[32 * 20];
    char* p = std::to_chars(line, line + 16, r.Cycle).ptr;
    *p++ = ',';
    // A date over 64 bytes could overrun the fixed line, and one with a comma, quote or line end
    // needs quoting; either is left out here and put in at the end.
    bool plainDate = r.Date.size() <= 64;
    for (char c : r.Date) plainDate = plainDate && c != ',' && c != '"' && c != '\r' && c != '\n';
    if (plainDate) {
        for (char c : r.Date) *p++ = c;
    }
    // Where a date left out belongs: for cycle 12 the buffer then holds "12,", so dateAt is 3.
    const size_t dateAt = static_cast<size_t>(p - line);
    *p++ = ',';
    if (r.Days > 0) p = std::to_chars(p, p + 16, r.Days).ptr;
    const std::array<double, 14> money = MoneyFields(r);
    for (double v : money) {
        *p++ = ',';
        char* end = PutCents(p, v);
        if (!end) {
            std::string text = CsvMoney(v);
            // Nothing has gone into out yet, so the line can be begun again from strings without
            // leaving half a line behind.
            if (text.size() > kCentsRoom) {
                // A value no run reaches: the slow path for the whole line.
                std::string slow = std::to_string(r.Cycle) + "," + CsvField(r.Date) + ",";
                if (r.Days > 0) slow += std::to_string(r.Days);
                for (double w : money)
                    slow += "," + CsvMoney(w);
                out += slow + "\r\n";
                return;
            }
            for (char c : text) *p++ = c;
            end = p;
        }
        p = end;
    }
    *p++ = '\r';
    *p++ = '\n';
    if (plainDate) {
        out.append(line, static_cast<size_t>(p - line));
    } else {
        out.append(line, dateAt);
        out += CsvField(r.Date);
        out.append(line + dateAt, static_cast<size_t>(p - line) - dateAt);
    }
}

std::string ScheduleCsvLine(const ScheduleRow& r) {
    std::string line;
    AppendScheduleCsvLine(line, r);
    return line;
}

std::string IsoCycleMonth(std::string_view engineDate) {
    std::string iso = IsoCycleDate(engineDate);
    // Both 1988-04-10 and 10000-01-15 have a dash third from the end, so cutting three characters
    // leaves year and month. A text that fails the test is returned whole.
    if (iso.size() >= 10 && iso[iso.size() - 3] == '-') iso.resize(iso.size() - 3);
    return iso;
}
