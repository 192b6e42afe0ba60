/*
 * Fills the shared state `St` with its starting values and moves account items through it.
 * InitDefaults sets the defaults that LoadItemSet falls back on while no data file is loaded; once
 * one is, LoadItemSet decodes records from the table in queue order. The encoder and decoder at
 * the end share one fixed byte layout, so a change to either must be made in both.
 */
#include "core/items.h"

#include "core/format.h"
#include "platform/platform.h"

std::string SpacesToZeros(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ' ') c = '0';
    return out;
}

void MakeTodayDate() {
    plat::Date d = plat::Today();
    std::string text = FormatInt(d.month, 2) + "/" + FormatInt(d.day, 2) + "/" + FormatInt(d.year, 4);
    St.Defaults.TodayDate = SpacesToZeros(String10(text).View());
}

void InitDefaults() {
    static constexpr double kStartItems[kItemCount + 1] = {0, 500, 0, 20, 0, 0, 19.8, 0, 0, 0, 0, 0};
    auto& d = St.Defaults;
    for (int i = 1; i <= kItemCount; ++i) d.DefaultItems[i] = kStartItems[i];
    d.DefaultDueDay = 1;
    // DefaultDate, and through it BeginDate, is copied from TodayDate, so the date has to be made
    // first.
    MakeTodayDate();
    d.DefaultDate = d.TodayDate;
    for (int i = 1; i <= kItemCount; ++i) St.Set.Items[i] = d.DefaultItems[i];
    St.Set.DueDay = 1;
    St.Set.BeginDate = d.DefaultDate;
    for (int i = 1; i <= kItemCount; ++i) {
        St.UndoHold[i] = 0;
        St.PreviousItems[i] = 0;
    }
    ResetRecordTable();
    St.FileName = "Z-Filer";
}

void ResetRecordTable() {
    for (int n = 1; n <= kRecordCount; ++n) {
        AccountRecord r;
        r.Title = "Rec # " + std::to_string(n);
        r.DueDay = 1;
        r.Date = "< NoDate >";
        St.RecordTable[n] = r;
    }
}

void LoadItemSet() {
    auto& set = St.Set;
    if (!St.FileLoaded) {
        for (int i = 1; i <= kItemCount; ++i) set.Items[i] = St.Defaults.DefaultItems[i];
        set.DueDay = St.Defaults.DefaultDueDay;
        set.BeginDate = St.Defaults.DefaultDate;
        return;
    }
    // Loading record 10 leaves the position at 11, and the next load then starts again at record
    // 1. In edit mode the position stays on the same record.
    if (St.QueuePosition > kRecordCount || St.QueuePosition < 1) St.QueuePosition = 1;
    const AccountRecord& r = St.RecordTable[St.QueuePosition];
    for (int i = 1; i <= kItemCount; ++i) set.Items[i] = DecodeReal48(r.Items[i]);
    set.RecordTitle = r.Title;
    set.DueDay = r.DueDay;
    set.BeginDate = r.Date;
    if (!St.EditFileMode) ++St.QueuePosition;
}

// Swaps the item with its previous value, so a second call undoes the first: 500 with a previous
// 20 becomes 20 with a previous 500. `item` indexes the arrays directly and must be 1 to 11.
void UndoItem(int item) {
    St.UndoHold[item] = St.Set.Items[item];
    St.Set.Items[item] = St.PreviousItems[item];
    St.PreviousItems[item] = St.UndoHold[item];
}

namespace {

template <int N>
void PutShort(std::string& out, const ShortString<N>& s) {
    out += static_cast<char>(s.length);
    // All N characters are written whatever the length says, so the field takes N + 1 bytes and
    // later fields keep their offsets.
    out.append(s.chars.data(), N);
}

template <int N>
ShortString<N> GetShort(std::string_view bytes, size_t offset) {
    ShortString<N> s;
    // A length byte larger than the field reads as the whole field.
    uint8_t len = static_cast<uint8_t>(bytes[offset]);
    for (int i = 0; i < N; ++i) s.chars[i] = bytes[offset + 1 + i];
    s.length = len > N ? static_cast<uint8_t>(N) : len;
    return s;
}

}  // namespace

std::string EncodeAccountRecord(const AccountRecord& r) {
    std::string out;
    out.reserve(kRecordBytes);
    PutShort(out, r.Title);
    for (int i = 1; i <= kItemCount; ++i) out.append(reinterpret_cast<const char*>(r.Items[i].bytes.data()), 6);
    out += static_cast<char>(r.DueDay);
    PutShort(out, r.Date);
    return out;
}

AccountRecord DecodeAccountRecord(std::string_view bytes) {
    AccountRecord r;
    r.Title = GetShort<10>(bytes, 0);
    // The title fills bytes 0-10, item 1 starts at 11, item 2 at 17, and item 11 ends at 76; the
    // due day is at 77 and the date at 78-88. `bytes` must therefore hold at least 89.
    for (int i = 1; i <= kItemCount; ++i)
        for (int k = 0; k < 6; ++k) r.Items[i].bytes[k] = static_cast<uint8_t>(bytes[11 + 6 * (i - 1) + k]);
    r.DueDay = static_cast<uint8_t>(bytes[77]);
    r.Date = GetShort<10>(bytes, 78);
    return r;
}
