// Data files made by the program's own record encoder: the seeds of the
// data-file target and the file the command-line target's arguments can
// name. Each is the 890 bytes of ten records.
#pragma once

#include <string>
#include <string_view>

#include "model/item_set.h"
#include "model/real48.h"

namespace fuzz_support {

struct SampleAccount {
    const char* title;
    double items[kItemCount + 1];  // index 0 unused
    int dueDay;                    // 1-28, or AveragingDay
    const char* date;
};

// Accounts that reach the engine's paths: monthly and daily interest, both
// balances, percentage and smallest payments, insurance, recurrent charges,
// the two interest goals, a run into the year 10000, one that is paid off
// at once, one whose payment cannot keep up and one the engine refuses.
inline constexpr SampleAccount kSampleAccounts[] = {
    {"Plain", {0, 500, 0, 20, 0, 0, 19.8, 0, 0, 0, 0, 0}, 1, "03/10/1988"},
    {"Both", {0, 1200, 300, 0, 3, 15, 18, 21, 0, 0, 0, 0}, 15, "01/31/1990"},
    {"Average", {0, 2500, 0, 60, 0, 0, 24.9, 0, 0, 0, 0.6, 5}, AveragingDay, "07/04/1995"},
    {"Goals", {0, 800, 200, 35, 0, 0, 12.5, 29.9, 40, 0, 0, 0}, 28, "12/01/2001"},
    {"Ceiling", {0, 999999.99, 0, 25000, 0, 0, 9.9, 0, 0, 5000, 0, 0}, 10, "02/28/2020"},
    {"Y10000", {0, 4000, 0, 50, 0, 0, 6, 0, 0, 0, 0, 0}, 5, "11/20/9998"},
    {"Paid", {0, 10, 0, 500, 0, 0, 19.8, 0, 0, 0, 0, 0}, 1, "06/15/1999"},
    {"TooLow", {0, 5000, 0, 10, 0, 0, 30, 0, 0, 0, 0, 2}, 3, "09/09/2009"},
    {"Insured", {0, 1500, 500, 0, 2.5, 25, 17, 19, 0, 0, 1.2, 3.5}, 20, "04/01/2012"},
    {"Zero", {0, 0, 0, 20, 0, 0, 19.8, 0, 0, 0, 0, 0}, 1, "01/01/2000"},
};

inline AccountRecord SampleRecord(const SampleAccount& a) {
    AccountRecord r;
    r.Title = a.title;
    for (int i = 1; i <= kItemCount; ++i) r.Items[i] = EncodeReal48(a.items[i]);
    r.DueDay = static_cast<uint8_t>(a.dueDay);
    r.Date = a.date;
    return r;
}

// The ten sample accounts, starting at `first` and going round.
inline std::string SampleDataFile(int first) {
    constexpr int kAccounts = static_cast<int>(std::size(kSampleAccounts));
    std::string bytes;
    for (int n = 0; n < kRecordCount; ++n) bytes += EncodeAccountRecord(SampleRecord(kSampleAccounts[(first + n) % kAccounts]));
    return bytes;
}

}  // namespace fuzz_support
