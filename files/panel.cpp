/*
 * Draws labels, blank rows and right-aligned text in the lower panel, from column 4 with rows 74
 * wide.
 */
#include "files/panel.h"

#include <string>

#include "core/console_kit.h"
#include "core/format.h"
#include "platform/platform.h"

void ShowPanelLabel(std::string_view label) {
    PutAt(4, 20, Cp(u8"»") + std::string(label) + Cp(u8"«"));
}

void ClearPanelRow(int row) { PutAt(4, row, std::string(74, ' ')); }

void PutRightAligned(int row, std::string_view text) { PutAt(4, row, PadLeft(text, 74)); }

