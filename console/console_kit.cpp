/*
 * Draws the fixed parts of the main screen and reads its keys through the plat layer. Colours and
 * the cursor persist between calls, so the routines that draw the entry row or the clock finish in
 * Blue on Cyan, ready for typing. ReadClassifiedKey puts a key in St.LastKey, and ClassifyKey then
 * sets DigitValue and KeyIsAlpha in St from it, possibly changing the key itself.
 */
#include "console/console_kit.h"

#include "console/items.h"
#include "console/state.h"
#include "model/format.h"
#include "platform/cp437.h"
#include "platform/platform.h"

void At(int col, int row) { plat::GotoXY(col, row); }
void Put(std::string_view cp437) { plat::Write(cp437); }
void Put(std::u8string_view utf8) { plat::Write(utf8); }
std::string Cp(std::u8string_view utf8) { return plat::Utf8ToCp437(utf8); }

void SetColours(int foreground, int background) {
    // Callers name their colours without asking about the mode; in monochrome every pair, Flashing
    // included, becomes light grey on black.
    if (St.ColourMode)
        plat::TextAttr(foreground, background);
    else
        plat::TextAttr(LightGrey, Black);
}

void CentreLine(int row, std::string_view text) {
    if (text.size() > 80) text = text.substr(0, 80);
    int length = static_cast<int>(text.size());
    // Eighty characters start at 40 - 79 / 2 = 1, and five start at 38 and fill columns 38 to 42.
    At(40 - (length - 1) / 2, row);
    Put(text);
}

// Converting first makes the length count columns: a frame character is several bytes in UTF-8 but
// one in code page 437.
void CentreLine(int row, std::u8string_view utf8) { CentreLine(row, std::string_view(Cp(utf8))); }

void PostMsg(std::string_view text) {
    // Ten characters fill columns 69 to 78, the same field that is blanked again below.
    text = text.substr(0, text.size() < 10 ? text.size() : 10);
    SetColours(Red, Black);
    plat::StartTonePattern();
    plat::Sound(450);
    plat::Delay(100);
    plat::NoSound();
    PutAt(69, 6, text);
    plat::Delay(1111);
    SetColours(Blue, Black);
    PutAt(69, 6, "          ");
    At(53, 6);
    SetColours(Blue, Cyan);
}

void RangeCheck(double value, double upper, double lower, bool& ok) {
    ok = false;
    if (value > upper)
        PostMsg("Too  Large");
    else if (value < lower)
        PostMsg("Too  Small");
    else
        ok = true;
}

void Buzz() {
    plat::StartTonePattern();
    for (int i = 1; i <= 10; ++i) {
        // Integer division lifts the pitch from 450 to 453 over the ten pulses.
        plat::Sound(450 + i / 3);
        plat::Delay(2);
        plat::NoSound();
    }
}

void ErrorChirp() {
    static constexpr int kFirst[4][2] = {{120, 10}, {135, 15}, {150, 30}, {60, 10}};
    plat::StartTonePattern();
    for (auto& t : kFirst) {
        plat::Sound(t[0]);
        plat::Delay(t[1]);
    }
    plat::NoSound();
    plat::Delay(150);
    plat::Sound(65);
    plat::Delay(55);
    plat::Sound(45);
    plat::Delay(35);
    plat::NoSound();
}

void FlushKeyboard() { plat::FlushKeys(); }

uint8_t ReadPlainKey() {
    uint8_t key = plat::ReadKey();
    // The second code must be taken here, or the next read would return it as if it were a letter.
    if (key == 0) plat::ReadKey();
    return key;
}

uint8_t ReadMenuKey() {
    uint8_t key = ReadPlainKey();
    if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
    return key;
}

void ClassifyKey(uint8_t& ch) {
    St.KeyIsAlpha = false;
    St.DigitValue = -1;
    if (ch == 0) {
        // Takes the scan code still waiting behind the 0, so ch must come straight from
        // plat::ReadKey and not from ReadPlainKey, which has already consumed it.
        plat::ReadKey();
        ErrorChirp();
        ch = ' ';
    } else if (ch == plat::kEnter) {
    } else if (ch == plat::kEsc) {
        if (St.EscToFileTask)
            ShowEscMark(Green);
        else if (!St.AwaitingItemKey)  // the editor's prompt opens the sign-off itself
            ch = ' ';
    } else if (ch >= '0' && ch <= '9') {
        St.DigitValue = static_cast<int16_t>(ch - '0');
    } else if (ch >= 'A' && ch <= 'Z') {
        St.KeyIsAlpha = true;
    } else if (ch >= 'a' && ch <= 'z') {
        St.KeyIsAlpha = true;
        ch = static_cast<uint8_t>(ch - 'a' + 'A');
    }
}

void ReadClassifiedKey() {
    // Keys typed ahead are dropped, so only a key pressed from here on counts as the answer.
    FlushKeyboard();
    St.LastKey = plat::ReadKey();
    ClassifyKey(St.LastKey);
}

std::string ClockText() {
    plat::TimeOfDay t = plat::Now();
    int hour = t.hour;
    const char* suffix = "am";
    if (hour > 12) {
        hour -= 12;
        suffix = "pm";
    }
    // 9:05:07 is first padded to " 9: 5: 7" and then filled to 09:05:07am.
    return SpacesToZeros(FormatInt(hour, 2) + ":" + FormatInt(t.minute, 2) + ":" + FormatInt(t.second, 2) + suffix);
}

void ShowClock() {
    std::string text = ClockText();
    SetColours(LightGreen, Black);
    PutAt(59, 20, Cp(u8"»") + text + Cp(u8"«"));
    SetColours(Blue, Cyan);
    At(53, 6);
}

void ClearLowerPanel() {
    SetColours(Red, Black);
    PutAt(4, 20, Repeat(Cp(u8"═"), 46));
    ClearPanelRows();
    SetColours(LightGreen, Black);
}

void ShowPanelLabel(std::string_view label) { PutAt(4, 20, Cp(u8"»") + std::string(label) + Cp(u8"«")); }

void ClearPanelRow(int row) { PutAt(4, row, std::string(74, ' ')); }

void ClearPanelRows() {
    for (int row = 21; row <= 24; ++row) PutAt(4, row, std::string(75, ' '));
}

void PutRightAligned(int row, std::string_view text) { PutAt(4, row, PadLeft(text, 74)); }

void ClearEditorRow() {
    SetColours(Green, Black);
    PutAt(52, 6, "    ");
    // The two fields are columns 57-67 and 69-78, with bars at 68 and 79; the divider at 56 is
    // left alone.
    PutAt(57, 6, std::string(11, ' ') + Cp(u8"║") + std::string(10, ' ') + Cp(u8"║"));
    SetColours(Blue, Cyan);
}

void PromptItemRow() {
    SetColours(Red + Flashing, Cyan);
    PutAt(52, 6, Cp(u8"»") + "   ");
    SetColours(Green, Black);
    PutAt(57, 6, std::string(11, ' ') + Cp(u8"║") + std::string(10, ' ') + Cp(u8"║"));
    SetColours(Blue, Cyan);
}

void ShowItemNumber(int n) {
    SetColours(Green, Black);
    PutAt(52, 6, " " + std::to_string(n) + "  ");
    // A two-digit number with its blanks reaches column 56, so the divider has to be drawn again.
    PutAt(56, 6, u8"│");
    SetColours(Red + Flashing, Cyan);
    PutAt(57, 6, Cp(u8"»") + std::string(10, ' '));
    SetColours(Green, Black);
    Put(Cp(u8"║") + std::string(10, ' ') + Cp(u8"║"));
    At(58, 6);
    SetColours(Blue, Cyan);
}

void ShowEscMark(int colour) {
    SetColours(colour, Black);
    PutAt(64, 14, colour == LightCyan ? Cp(u8"Esc") : Cp(u8"«·»"));
    EscapeBar(false);
    SetColours(Blue, Cyan);
}

void EscapeBar(bool withLegend) {
    SetColours(Red, Black);
    // Both forms span columns 2 to 79, so either one fully replaces the other.
    if (withLegend)
        PutAt(2, 25, Cp(u8"╚") + Repeat(Cp(u8"═"), 50) + Cp(u8"╕°∙· Escape to Quit ·∙°╒══╝"));
    else
        PutAt(2, 25, Cp(u8"╚") + Repeat(Cp(u8"═"), 76) + Cp(u8"╝"));
}
