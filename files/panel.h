// Pieces of the lower panel shared by the file dialogues.
#pragma once

#include <cstdint>
#include <string_view>

// A dialogue's label on row 20: "»label«" from column 4.
void ShowPanelLabel(std::string_view label);
// 74 spaces from column 4 of the row.
void ClearPanelRow(int row);
// Text right-aligned so that it ends at column 77.
void PutRightAligned(int row, std::string_view text);
