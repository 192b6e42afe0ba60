#pragma once

#include <string_view>

// The keyboard loop of the main screen (and of the File Task's record edits).
void ItemEditor();
void ShowFileSelectPanel();

// The editor's number conversion: true and the value, or false and the
// 1-based position (1-9) of the first character that does not fit.
bool ConvertEntry(std::string_view text, double& value, int& errorPos);
