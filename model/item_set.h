// The thirteen items as plain records: the working set, the start-up
// defaults and one record of a data file, with the items' names. Nothing
// here draws or keeps global state, so the engine and the command line can
// use it without a console.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/real48.h"
#include "model/short_string.h"

constexpr int kItemCount = 11;          // items 1-11 are reals; 12 the due day, 13 the date
constexpr int kAllItems = 13;           // every item, the due day and the date included
constexpr int16_t AveragingDay = 65;    // item 12 for "Averaging" (the code of "A")
constexpr int kRecordCount = 10;

// The items by name; the numbers are those of the screen and the data file.
// Items 1-11 are the reals of Items[]; 12 and 13 are DueDay and BeginDate.
namespace Item {
enum : int {
    BalancePur = 1,
    BalanceAdv = 2,
    FixedPayment = 3,
    PercentPayment = 4,
    SmallestPayment = 5,
    AprPur = 6,
    AprAdv = 7,
    TargetGoal = 8,
    AbsoluteInterest = 9,
    InsurancePer100 = 10,
    RecurrentCharge = 11,
    DueDay = 12,
    BeginDate = 13,
};
}  // namespace Item

// The working items shown in the items box and read by the engine.
// Index 0 of Items is unused so that item n is Items[n].
struct ItemSet {
    double Items[kItemCount + 1] = {};
    int16_t DueDay = 1;
    String10 BeginDate;
    String10 RecordTitle;
};

struct DefaultSet {
    double DefaultItems[kItemCount + 1] = {};
    int16_t DefaultDueDay = 1;
    String10 DefaultDate;
    String10 TodayDate;
};

// One record of a data file. Items keep their six bytes exactly as read.
struct AccountRecord {
    String10 Title;
    Real48 Items[kItemCount + 1] = {};  // index 0 unused
    uint8_t DueDay = 1;
    String10 Date;
};

// The items the program starts with, with `today` (MM/DD/YYYY) as the date.
ItemSet StartItemSet(std::string_view today);
// The items of a record, as the Queue brings them in.
ItemSet RecordItemSet(const AccountRecord& record);
// Whether the items are the record as it stores them: each of items 1-11
// its six bytes (or the value they read as), the due day and the date.
bool ItemsAreRecord(const ItemSet& items, const AccountRecord& record);

// The 89 bytes of a record, byte by byte.
constexpr int kRecordBytes = 89;
std::string EncodeAccountRecord(const AccountRecord& record);
AccountRecord DecodeAccountRecord(std::string_view bytes);  // at least 89 bytes
