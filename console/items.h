// The thirteen items: start-up defaults, the date of today, the Queue and
// the record form of an item set.
#pragma once

#include <string>
#include <string_view>

#include "console/state.h"

void InitDefaults();
void MakeTodayDate();
std::string SpacesToZeros(std::string_view text);
void LoadItemSet();
// The ten records as start-up has them: "Rec # n", items 0, due day 1, no date.
void ResetRecordTable();
void UndoItem(int item);
