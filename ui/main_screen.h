// The main screen: header, items box, editor boxes, lower frame and values.
#pragma once

#include <cstdint>

extern const uint8_t ItemRow[14];

void DrawHeader();
void ShowBanner();
void DrawItemsBox();
void DrawEditorBoxes();
void DrawFileTitleLine();
void DrawGeneralText();
void ShowItemValues();
// One item's value at column 37 of its row, in the current colours.
void ShowItemValue(int item);
// The whole screen as MainLoop draws it.
void DrawMainScreen();
