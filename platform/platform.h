// The one seam between Vantrell and the machine it runs on.
//
// Everything the program shows goes into an 80 x 25 buffer of code page 437
// cells; the active backend (a real terminal or the headless test console)
// presents that buffer and supplies keys, time, tones, the printer stream and
// the file system. Nothing outside platform/ includes ncurses, reads errno or
// the real clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

constexpr int kCols = 80;
constexpr int kRows = 25;

// ---- Console -------------------------------------------------------------

// One screen cell: a code page 437 byte and a PC attribute
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
};

constexpr uint8_t Attr(int fg, int bg) {
    // Foreground 16 and above carries the blink bit, as on the PC.
    return static_cast<uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4) | ((fg & 0x10) ? 0x80 : 0));
}

// The active text window, in absolute 1-based screen coordinates.
void Window(int x1, int y1, int x2, int y2);
void FullWindow();
// Current colours for what is written next (raw: callers go through SetColours).
void TextAttr(int fg, int bg);
// Cursor, relative to the active window's top left (1, 1).
void GotoXY(int x, int y);
void ClrScr();   // clears the active window in the current background
void ClrEol();   // clears from the cursor to the window's right edge
// Writes code page 437 bytes at the cursor; wraps at the window's right edge
// and scrolls the window up when writing past its last row.
void Write(std::string_view cp437);
void WriteChar(uint8_t ch);
// Writes text given in UTF-8 (the program's literals), converted to code page 437.
void Write(std::u8string_view utf8);
void Write(const char8_t* utf8);
// Writes one cell that shows `glyph`, a character code page 437 lacks (a
// braille pattern), where the terminal shows Unicode; elsewhere, and to
// everything that reads the buffer's bytes, it is the byte `fallback`.
void WriteWide(char32_t glyph, uint8_t fallback);

// What the terminal can show: all of Unicode; code page 437's glyphs only
// (the Linux console, which has no braille); or, under a locale that is
// not UTF-8, the line-drawing set and ASCII.
enum class GlyphRange { Unicode, Cp437, Narrow };
GlyphRange Glyphs();

// Reads back the buffer (tests, redraws).
Cell CellAt(int col, int row);  // absolute 1-based
const Cell* ScreenBuffer();     // kRows * kCols cells, row-major
const char32_t* WideBuffer();   // beside each cell: what WriteWide put there, or 0
// The character a cell shows: its wide glyph, or its byte's.
char32_t GlyphAt(int col, int row);

// The whole screen as it stands (cells, window, cursor, colours), for a
// screen that must put back what it covered exactly as it was.
struct ScreenImage {
    Cell cells[kRows * kCols];
    char32_t wide[kRows * kCols];
    int winX1, winY1, winX2, winY2;
    int curX, curY;  // absolute
    uint8_t attr;
};
void SaveScreen(ScreenImage& image);
void RestoreScreen(const ScreenImage& image);

// How the terminal shows colour, for the title screen's one decision.
enum class DisplayKind { Monochrome, Ask, Colour };
DisplayKind DetectDisplay();

// ---- Keyboard ------------------------------------------------------------

// PC key codes: Enter 13, Esc 27, Backspace 8, Tab 9; extended keys arrive as 0
// followed by the scan code.
constexpr uint8_t kEnter = 13, kEsc = 27, kBackspace = 8, kTab = 9;
constexpr uint8_t kScanF1 = 59, kScanHome = 71, kScanUp = 72, kScanPgUp = 73,
                  kScanLeft = 75, kScanRight = 77, kScanEnd = 79, kScanDown = 80,
                  kScanPgDn = 81, kScanIns = 82, kScanDel = 83;

bool KeyPressed();          // a key is waiting; does not consume it, never blocks
int PeekKey();              // the code of the key waiting (not consumed), or -1; never blocks
uint8_t ReadKey();          // waits for and returns one code
bool WaitForKey(int maxMs); // waits up to maxMs for a key; true when one is waiting
// Reads a line with echo at the cursor in the current colours. Backspace
// erases the last character, Esc the whole line, Enter ends. At most maxLen
// characters are taken; further ones are refused without echo.
std::string ReadLine(int maxLen);
// Discards the keys typed ahead. Keys of a paste (the terminal's bracketed
// paste) stay, and are read in turn: pasted text goes in whole.
void FlushKeys();

// ---- Tones, waits, clock -------------------------------------------------

void Sound(int hz);
void NoSound();
// The tones that follow, up to the next call, are one pattern (a message
// tone, the error chirp, the buzz): a terminal rings its bell once for each.
void StartTonePattern();
void Delay(int ms);  // presents the screen first, then waits

struct Date { int year, month, day; };
struct TimeOfDay { int hour, minute, second; };
Date Today();
TimeOfDay Now();

// ---- Printer -------------------------------------------------------------

// Appends bytes to the printer stream (opened on the first byte). Returns 0 or
// a DOS error number.
int PrinterWrite(std::string_view bytes);
int PrinterFlush();
// The printer file as the user named it (VANTRELL.PRN unless --printer
// named another), for a screen to say where a report went.
const std::string& PrinterName();
void SetPrinterName(const std::string& name);

// ---- Files ---------------------------------------------------------------

// Names are code page 437 text; \ and / both separate folders; a drive
// prefix such as C: is refused with 15. When no file has exactly the name
// given, the one file of that folder whose name differs only in letter case
// is used. Every call returns 0 or a DOS error number (2 not found, 3 path
// not found, 4 too many open files, 5 access denied or a folder where a file
// is expected, 15 invalid drive, 17 rename across drives, 100 read fault or
// short file, 101 write fault or disk full, 150 write-protected, 152 drive
// not ready); any other failure is the system's own number plus
// kUnknownErrorBase, shown as "Unknown" with the system's number.
constexpr int kUnknownErrorBase = 1000;
// Opens an existing file for reading and writing, as a data file is opened,
// and reads its first `want` bytes into out (a shorter file is error 100; out
// is then empty). A file that cannot be written is refused at the open.
int FileRead(const std::string& name, std::string& out, size_t want);
// Creates the file or replaces it atomically: the bytes go to a temporary
// file in the same folder, are flushed to disk and renamed over the old one.
// On any failure the old file is left as it was.
int FileWrite(const std::string& name, std::string_view bytes);
// The same for contents too large to hold at once: `next` appends the next
// piece to `piece` (given empty) and returns false after the last one.
int FileWritePieces(const std::string& name, const std::function<bool(std::string& piece)>& next);
// Erases an existing file; one that cannot be opened for writing stays.
int FileErase(const std::string& name);
// An existing file of that name could be opened.
bool FileExists(const std::string& name);
// The system path `path` is the file that `name` opens: the same device and
// inode, whatever the spelling, through a symbolic or a hard link.
bool IsSameFile(const std::string& path, const std::string& name);

// ---- Program end ---------------------------------------------------------

// Restores the terminal and ends the program with the given status.
[[noreturn]] void ProgramExit(int code);

// Copies the buffer to the terminal if enough time has passed since the last
// copy (the program calls this while it computes).
void PresentThrottled();
void Present();
// Enough time has passed since the last copy that PresentThrottled would
// copy now: what is written before it is what the user gets to see.
bool PresentDue();

}  // namespace plat
