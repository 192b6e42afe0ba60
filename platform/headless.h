// The headless console: runs the program against a script of keys with a
// virtual clock, and lets tests read every cell, the tones, the printer
// stream and the screens as they stood at each wait.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace headless {

struct ScriptItem {
    int code;     // 0-255, or -1 for a stretch of idle time
    int afterMs;  // for timed items: how long after the previous input it comes
    bool timed;   // timed items arrive by the clock, even while the program computes
    int second = -1;  // the scan code that arrives with a 0 (one extended key press)
    std::vector<uint8_t> pasted = {};  // the keys of a paste, all arriving at once
};

// Keys as a user types them. A plain key arrives when the program waits for
// one (so a buffer flush never swallows it); Idle and Timed items arrive by
// the virtual clock.
struct Script {
    std::vector<ScriptItem> items;
    Script& Keys(std::string_view cp437);  // each byte a key
    Script& Key(uint8_t code);
    Script& Enter();
    Script& Esc();
    Script& Ext(uint8_t scan);  // an extended key: 0 and the scan code, arriving together
    Script& Idle(int ms);       // the user types nothing for ms
    Script& Timed(int ms, uint8_t code);  // typed ms after the previous input
    // Text pasted (UTF-8) when the program waits for a key, as the terminal's
    // bracketed paste brings it: all at once, kept by the keyboard flushes.
    Script& Paste(std::string_view utf8);
};

struct Options {
    plat::DisplayKind display = plat::DisplayKind::Colour;
    plat::GlyphRange glyphs = plat::GlyphRange::Unicode;  // what the "terminal" can show
    plat::Date date{1988, 3, 10};
    plat::TimeOfDay time{12, 0, 0};
    long printerFailAtByte = -1;  // the printer fails (error 101) from this byte on
    // Bounds for scripts no one wrote by hand (the fuzz targets), in virtual
    // milliseconds; 0 is no bound. Once every key has been taken, the run
    // ends as a script that ended when the program has gone this long
    // without input (a run left to go on by itself):
    uint64_t endAfterIdleMs = 0;
    // and a program that leaves a timed key unread this long after it is
    // due has stopped reading the keyboard: Run throws Hang.
    uint64_t maxKeyDelayMs = 0;
};

struct Tone {
    int hz;
    uint64_t startMs;
    uint64_t durationMs;
};

struct Snapshot {
    uint64_t timeMs;
    std::array<plat::Cell, plat::kRows * plat::kCols> cells;
    int cursorCol, cursorRow;
};

struct Outcome {
    bool exited = false;  // the program ended itself
    int exitCode = -1;
    bool scriptEnded = false;  // the program waited for a key the script lacks
};

// Thrown inside the program's call stack; Run catches the first two. Hang
// goes on to the caller: a program that polls the keyboard without end, or
// leaves a due key unread past Options::maxKeyDelayMs, never finishes.
struct ScriptEnd {};
struct ProgramExited { int code; };
struct Hang {
    const char* reason = "the program polls the keyboard without end";
};

// Resets the console and installs the headless backend with this script.
void Install(const Script& script, const Options& options = {});
// Runs body (after Install) until it returns, exits, or runs out of keys.
Outcome Run(const std::function<void()>& body);

// The screen now, in UTF-8 for reading and comparing (a cell written with
// WriteWide as its wide glyph; the snapshots keep only the bytes).
std::string RowText(int row);                      // all 80 columns
std::string Text(int col, int row, int length);    // absolute 1-based
std::string ScreenText();                          // 25 rows joined by '\n'
std::string SnapshotText(const Snapshot& s, int col, int row, int length);
int Fg(int col, int row);
int Bg(int col, int row);
bool Blink(int col, int row);
int CursorCol();
int CursorRow();

const std::vector<Tone>& Tones();
const std::vector<Snapshot>& Snapshots();  // the most recent few thousand
std::string PrinterBytes();
uint64_t ClockMs();
bool ScriptConsumed();

}  // namespace headless
