// The helpers every screen is drawn with: colours, messages, tones, key
// classification, the clock and the fixed parts of the main screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum Colour : int {
    Black = 0, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
    DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White,
    Flashing = 16,
};

// Writing at positions of the active window (the whole screen unless a
// dialogue has set a smaller one).
void At(int col, int row);
void Put(std::string_view cp437);
void Put(std::u8string_view utf8);
inline void Put(const char8_t* utf8) { Put(std::u8string_view(utf8)); }
inline void Put(const char* ascii) { Put(std::string_view(ascii)); }
inline void Put(const std::string& cp437) { Put(std::string_view(cp437)); }
template <typename T>
void PutAt(int col, int row, const T& text) {
    At(col, row);
    Put(text);
}
// UTF-8 program text as code page 437 bytes, for building texts.
std::string Cp(std::u8string_view utf8);

void SetColours(int foreground, int background);
void CentreLine(int row, std::string_view cp437);
void CentreLine(int row, std::u8string_view utf8);
void PostMsg(std::string_view text);
void RangeCheck(double value, double upper, double lower, bool& ok);

void Buzz();
void ErrorChirp();

void FlushKeyboard();
// One key as typed; a function or cursor key is read whole (both codes) and
// reads as 0, so its scan code never passes for a letter (PgDn is "Q", Up "H").
uint8_t ReadPlainKey();
// The same with letters folded to upper case, for the menus.
uint8_t ReadMenuKey();
// Sorts a key into DigitValue and KeyIsAlpha. Esc stays Esc only where it
// means something: the File Task's editor modes (it marks the Esc box) and
// the editor's prompt (AwaitingItemKey), where the editor opens the sign-off.
void ClassifyKey(uint8_t& ch);
void ReadClassifiedKey();

std::string ClockText();
void ShowClock();
void ClearLowerPanel();
// The lower panel's pieces, from column 4: a dialogue's label "»label«" on
// the frame line (row 20); a row cleared with 74 spaces (columns 4-77);
// rows 21-24 cleared as ClearLowerPanel clears them (columns 4-78) with the
// frame line left as it stands; a text right-aligned to end at column 77.
void ShowPanelLabel(std::string_view label);
void ClearPanelRow(int row);
void ClearPanelRows();
void PutRightAligned(int row, std::string_view text);
void ClearEditorRow();
void PromptItemRow();
void ShowItemNumber(int n);
void ShowEscMark(int colour);
void EscapeBar(bool withLegend);
