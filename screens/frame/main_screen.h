// The main screen: header, items box, editor boxes, lower frame and values.
//
// Who draws which region:
//   - the frame, header, items box with its values, the editor boxes and the
//     lower frame line with the file name and print title: screens/frame/main_screen.cpp;
//   - the prompt row of the editor box (the item, entry and msgs boxes), the
//     clock and the frame line under the panel (EscapeBar): the console kit,
//     console/console_kit.cpp;
//   - the File Task's item-selection panel, the option highlights of Queue
//     and UnDo and the record title the Queue writes on row 3:
//     screens/editor/item_editor.cpp; the record line of Make and Edit on row 3:
//     screens/files/file_task.cpp;
//   - the lower panel (rows 20-24): cleared and labelled by the console kit,
//     its texts by the dialogue that owns it (screens/files/,
//     screens/reports/print_task.cpp, screens/frame/error_displays.cpp,
//     screens/editor/date_entry.cpp, screens/finance/).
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
