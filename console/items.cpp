/*
 * Sets up the account items in St and moves them between the defaults, the record table and the
 * working set. InitDefaults has to run first, since LoadItemSet falls back on the defaults it
 * stores. With a file loaded, LoadItemSet takes the record at QueuePosition instead.
 */
#include "console/items.h"

#include "model/format.h"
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
    auto& d = St.Defaults;
    // Must come first: StartItemSet below is given this date.
    MakeTodayDate();
    const ItemSet start = StartItemSet(d.TodayDate.View());
    for (int i = 1; i <= kItemCount; ++i) d.DefaultItems[i] = start.Items[i];
    d.DefaultDueDay = start.DueDay;
    d.DefaultDate = start.BeginDate;
    for (int i = 1; i <= kItemCount; ++i) St.Set.Items[i] = d.DefaultItems[i];
    St.Set.DueDay = d.DefaultDueDay;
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
    // Loading record 10 leaves the position at 11, so the next load wraps to record 1.
    if (St.QueuePosition > kRecordCount || St.QueuePosition < 1) St.QueuePosition = 1;
    set = RecordItemSet(St.RecordTable[St.QueuePosition]);
    // Outside edit mode the position already points at the next record; in edit mode it stays on
    // the one loaded.
    if (!St.EditFileMode) ++St.QueuePosition;
}

void UndoItem(int item) {
    // The two values trade places, so a second undo brings the first value back.
    St.UndoHold[item] = St.Set.Items[item];
    St.Set.Items[item] = St.PreviousItems[item];
    St.PreviousItems[item] = St.UndoHold[item];
}
