// The cell buffer, text windows and cursor shared by both backends, and the
// thin calls through which the program reaches the active backend.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/cp437.h"

namespace plat {
namespace {

struct ConsoleState {
    Cell cells[kRows * kCols];
    // Beside each cell: a character code page 437 lacks that the cell shows
    // in place of its byte (0 for none); any write to the cell clears it.
    char32_t wide[kRows * kCols] = {};
    int winX1 = 1, winY1 = 1, winX2 = kCols, winY2 = kRows;
    int curX = 1, curY = 1;  // absolute
    uint8_t attr = 0x07;
    std::deque<uint8_t> keys;
    std::deque<bool> pasted;  // beside keys: which came in a paste
    unsigned writesSincePresent = 0;
    uint64_t lastPresentMs = 0;
};

ConsoleState& Con() {
    static ConsoleState state;
    return state;
}

const Backend* gBackend = nullptr;

// The paste marks of the waiting keys. Keys put straight into KeyQueue()
// are typed ones; a queue changed from outside otherwise is taken as typed.
std::deque<bool>& PasteMarks() {
    auto& c = Con();
    if (c.pasted.size() > c.keys.size()) c.pasted.assign(c.keys.size(), false);
    while (c.pasted.size() < c.keys.size()) c.pasted.push_back(false);
    return c.pasted;
}

Cell& At(int col, int row) { return Con().cells[(row - 1) * kCols + (col - 1)]; }
char32_t& WideAt(int col, int row) { return Con().wide[(row - 1) * kCols + (col - 1)]; }

// Puts a cell that shows its byte.
void SetCell(int col, int row, Cell cell) {
    At(col, row) = cell;
    WideAt(col, row) = 0;
}

void ScrollWindowUp() {
    auto& c = Con();
    for (int y = c.winY1; y < c.winY2; ++y)
        for (int x = c.winX1; x <= c.winX2; ++x) {
            At(x, y) = At(x, y + 1);
            WideAt(x, y) = WideAt(x, y + 1);
        }
    for (int x = c.winX1; x <= c.winX2; ++x) SetCell(x, c.winY2, Cell{' ', c.attr});
}

// Takes the state from its caller: a long run writes a counter line every
// cycle, and looking the state up per glyph was most of its cost.
void PutGlyph(ConsoleState& c, uint8_t ch, char32_t wide = 0) {
    const int at = (c.curY - 1) * kCols + (c.curX - 1);
    c.cells[at] = Cell{ch, c.attr};
    c.wide[at] = wide;
    if (++c.curX > c.winX2) {
        c.curX = c.winX1;
        if (++c.curY > c.winY2) {
            c.curY = c.winY2;
            ScrollWindowUp();
        }
    }
}

void AfterWrite() {
    // While the program computes it writes without waiting; let the
    // terminal catch up now and then rather than on every write.
    if (++Con().writesSincePresent >= 64) {
        Con().writesSincePresent = 0;
        PresentThrottled();
    }
}

}  // namespace

void SetBackend(const Backend* backend) { gBackend = backend; }
const Backend& ActiveBackend() { return *gBackend; }
std::deque<uint8_t>& KeyQueue() { return Con().keys; }

void QueueKey(uint8_t code) {
    PasteMarks().push_back(false);
    Con().keys.push_back(code);
}

void QueuePastedKey(uint8_t code) {
    PasteMarks().push_back(true);
    Con().keys.push_back(code);
}

void ResetConsole() {
    auto& c = Con();
    for (auto& cell : c.cells) cell = Cell{};
    for (auto& w : c.wide) w = 0;
    c.winX1 = 1; c.winY1 = 1; c.winX2 = kCols; c.winY2 = kRows;
    c.curX = 1; c.curY = 1;
    c.attr = 0x07;
    c.keys.clear();
    c.pasted.clear();
    c.writesSincePresent = 0;
    c.lastPresentMs = 0;
}

int CursorCol() { return Con().curX; }
int CursorRow() { return Con().curY; }

void Window(int x1, int y1, int x2, int y2) {
    // As on the PC, a window that does not fit the screen is ignored.
    if (x1 < 1 || y1 < 1 || x2 > kCols || y2 > kRows || x1 > x2 || y1 > y2) return;
    auto& c = Con();
    c.winX1 = x1; c.winY1 = y1; c.winX2 = x2; c.winY2 = y2;
    c.curX = x1; c.curY = y1;
}

void FullWindow() { Window(1, 1, kCols, kRows); }

void TextAttr(int fg, int bg) { Con().attr = Attr(fg, bg); }

void GotoXY(int x, int y) {
    auto& c = Con();
    int ax = c.winX1 + x - 1, ay = c.winY1 + y - 1;
    if (x < 1 || y < 1 || ax > c.winX2 || ay > c.winY2) return;
    c.curX = ax; c.curY = ay;
}

void ClrScr() {
    auto& c = Con();
    for (int y = c.winY1; y <= c.winY2; ++y)
        for (int x = c.winX1; x <= c.winX2; ++x) SetCell(x, y, Cell{' ', c.attr});
    c.curX = c.winX1; c.curY = c.winY1;
    AfterWrite();
}

void ClrEol() {
    auto& c = Con();
    for (int x = c.curX; x <= c.winX2; ++x) SetCell(x, c.curY, Cell{' ', c.attr});
    AfterWrite();
}

void Write(std::string_view cp437) {
    // Every byte is a glyph: nothing written here is ever a control code.
    auto& c = Con();
    for (char ch : cp437) PutGlyph(c, static_cast<uint8_t>(ch));
    AfterWrite();
}

void WriteChar(uint8_t ch) {
    PutGlyph(Con(), ch);
    AfterWrite();
}

void WriteWide(char32_t glyph, uint8_t fallback) {
    PutGlyph(Con(), fallback, glyph);
    AfterWrite();
}

void Write(std::u8string_view utf8) { Write(std::string_view(Utf8ToCp437(utf8))); }
void Write(const char8_t* utf8) { Write(std::u8string_view(utf8)); }

Cell CellAt(int col, int row) {
    if (col < 1 || col > kCols || row < 1 || row > kRows) return Cell{};
    return At(col, row);
}

const Cell* ScreenBuffer() { return Con().cells; }
const char32_t* WideBuffer() { return Con().wide; }

char32_t GlyphAt(int col, int row) {
    if (col < 1 || col > kCols || row < 1 || row > kRows) return U' ';
    const char32_t wide = WideAt(col, row);
    return wide != 0 ? wide : Cp437ToUnicode(At(col, row).ch);
}

void SaveScreen(ScreenImage& image) {
    auto& c = Con();
    std::copy(std::begin(c.cells), std::end(c.cells), image.cells);
    std::copy(std::begin(c.wide), std::end(c.wide), image.wide);
    image.winX1 = c.winX1; image.winY1 = c.winY1; image.winX2 = c.winX2; image.winY2 = c.winY2;
    image.curX = c.curX; image.curY = c.curY;
    image.attr = c.attr;
}

void RestoreScreen(const ScreenImage& image) {
    auto& c = Con();
    std::copy(std::begin(image.cells), std::end(image.cells), c.cells);
    std::copy(std::begin(image.wide), std::end(image.wide), c.wide);
    c.winX1 = image.winX1; c.winY1 = image.winY1; c.winX2 = image.winX2; c.winY2 = image.winY2;
    c.curX = image.curX; c.curY = image.curY;
    c.attr = image.attr;
    AfterWrite();
}

DisplayKind DetectDisplay() { return gBackend->display(); }

GlyphRange Glyphs() { return gBackend->glyphs(); }

int PeekKey() {
    if (Con().keys.empty()) gBackend->fillKeys(0);
    return Con().keys.empty() ? -1 : Con().keys.front();
}

bool KeyPressed() {
    if (Con().keys.empty()) gBackend->fillKeys(0);
    return !Con().keys.empty();
}

uint8_t ReadKey() {
    auto& keys = Con().keys;
    while (keys.empty()) {
        Present();
        gBackend->fillKeys(-1);
    }
    auto& marks = PasteMarks();
    uint8_t k = keys.front();
    keys.pop_front();
    marks.pop_front();
    return k;
}

void FlushKeys() {
    auto& c = Con();
    for (;;) {
        auto& marks = PasteMarks();
        std::deque<uint8_t> kept;
        for (size_t i = 0; i < c.keys.size(); ++i)
            if (marks[i]) kept.push_back(c.keys[i]);
        c.keys.swap(kept);
        marks.assign(c.keys.size(), true);
        size_t before = c.keys.size();
        gBackend->fillKeys(0);
        if (c.keys.size() == before) return;
    }
}

bool WaitForKey(int maxMs) {
    if (!Con().keys.empty()) return true;
    Present();
    gBackend->fillKeys(maxMs < 0 ? 0 : maxMs);
    return !Con().keys.empty();
}

std::string ReadLine(int maxLen) {
    std::string line;
    auto eraseLast = [&] {
        line.pop_back();
        auto& c = Con();
        if (c.curX > c.winX1) {
            --c.curX;
        } else if (c.curY > c.winY1) {
            c.curX = c.winX2;
            --c.curY;
        }
        SetCell(c.curX, c.curY, Cell{' ', c.attr});
    };
    for (;;) {
        uint8_t k = ReadKey();
        if (k == 0) {  // an extended key has no place in a typed line
            ReadKey();
            continue;
        }
        if (k == kEnter) break;
        if (k == kBackspace) {
            if (!line.empty()) eraseLast();
        } else if (k == kEsc) {
            while (!line.empty()) eraseLast();
        } else if (k >= 32 && static_cast<int>(line.size()) < maxLen) {
            line += static_cast<char>(k);
            WriteChar(k);
        }
    }
    return line;
}

void Sound(int hz) { gBackend->tone(hz > 0 ? hz : 0); }
void NoSound() { gBackend->tone(0); }
void StartTonePattern() { gBackend->tonePattern(); }

void Delay(int ms) {
    Present();
    if (ms > 0) gBackend->delay(ms);
}

Date Today() {
    Date d{};
    TimeOfDay t{};
    gBackend->wallClock(d, t);
    return d;
}

TimeOfDay Now() {
    Date d{};
    TimeOfDay t{};
    gBackend->wallClock(d, t);
    return t;
}

int PrinterWrite(std::string_view bytes) { return gBackend->printerWrite(bytes); }
int PrinterFlush() { return gBackend->printerFlush(); }

namespace {
std::string& PrinterNameHeld() {
    static std::string name = "VANTRELL.PRN";
    return name;
}
}  // namespace

const std::string& PrinterName() { return PrinterNameHeld(); }
void SetPrinterName(const std::string& name) { PrinterNameHeld() = name; }

void ProgramExit(int code) {
    gBackend->exit(code);
    std::abort();  // a backend's exit does not come back
}

void Present() {
    Con().writesSincePresent = 0;
    Con().lastPresentMs = gBackend->monotonicMs();
    gBackend->present();
}

bool PresentDue() { return gBackend->monotonicMs() - Con().lastPresentMs >= 33; }

void PresentThrottled() {
    if (PresentDue()) Present();
}

}  // namespace plat
