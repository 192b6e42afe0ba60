/*
 * Runs a program without a terminal, feeding it scripted keys and recording what it shows, sounds
 * and prints. Install clears the one shared state, loads the script and puts this backend in
 * place; Run then calls the program, whose waits and delays arrive here through the backend's
 * functions. Time is a counter that moves only in those waits and delays. The end of the script or
 * of the program is an exception thrown through the program's own calls up to Run, and the records
 * stay readable until the next Install.
 */
#include "platform/headless.h"

#include <cstring>
#include <deque>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/terminal_keys.h"

namespace headless {
namespace {

constexpr size_t kMaxSnapshots = 4096;
constexpr long kMaxIdleChecks = 20'000'000;  // polls with no clock change: the program spins

struct HeadlessState {
    std::deque<ScriptItem> script;
    Options options;
    uint64_t clockMs = 0;
    // When the last script item was taken; timed items and both idle bounds count from here.
    uint64_t lastInputMs = 0;
    long idleChecks = 0;
    std::vector<Tone> tones;
    // 0 while silent; a sounding tone joins tones only when it stops or changes.
    int toneHz = 0;
    uint64_t toneStart = 0;
    std::vector<Snapshot> snapshots;
    std::string printer;
};

HeadlessState& H() {
    static HeadlessState state;
    return state;
}

// Also stops a program that no longer waits for keys. With endAfterIdleMs 5000 and the last input
// at 2000, the step that reaches 7000 throws ScriptEnd. Neither bound applies while an untimed
// item is at the head.
void Advance(uint64_t ms) {
    if (ms == 0) return;
    auto& h = H();
    h.clockMs += ms;
    h.idleChecks = 0;
    const uint64_t idle = h.clockMs - h.lastInputMs;
    if (h.script.empty()) {
        if (h.options.endAfterIdleMs > 0 && idle >= h.options.endAfterIdleMs) throw ScriptEnd{};
    } else if (h.options.maxKeyDelayMs > 0 && h.script.front().timed) {
        const uint64_t due = static_cast<uint64_t>(h.script.front().afterMs);
        if (idle > due + h.options.maxKeyDelayMs) throw Hang{"the program leaves a due key unread"};
    }
}

void TakeHead() {
    auto item = H().script.front();
    H().script.pop_front();
    // The time of taking, not the due time: if a key due at 100 is taken at 150, a next one with
    // afterMs 100 is due at 250.
    H().lastInputMs = H().clockMs;
    H().idleChecks = 0;
    if (item.code >= 0) plat::QueueKey(static_cast<uint8_t>(item.code));
    if (item.second >= 0) plat::QueueKey(static_cast<uint8_t>(item.second));
    for (uint8_t code : item.pasted) plat::QueuePastedKey(code);
}

// A timeout of 0 only polls, a negative one waits without limit, and a positive one waits at most
// that long. Polls leave the clock alone, so a loop of nothing but polls would never end;
// idleChecks counts them and turns that into Hang.
void FillKeys(int timeoutMs) {
    auto& h = H();
    long remaining = timeoutMs;
    for (;;) {
        if (h.script.empty()) {
            if (timeoutMs == 0) {
                if (++h.idleChecks > kMaxIdleChecks) throw Hang{};
                return;
            }
            throw ScriptEnd{};
        }
        const ScriptItem& head = h.script.front();
        // An untimed item is handed over only to a real wait; a poll leaves it in the script.
        if (!head.timed) {
            if (timeoutMs == 0) {
                if (++h.idleChecks > kMaxIdleChecks) throw Hang{};
                return;
            }
            TakeHead();
            return;
        }
        uint64_t due = h.lastInputMs + static_cast<uint64_t>(head.afterMs);
        if (h.clockMs >= due) {
            // Read before TakeHead, which destroys the item that head refers to. An idle stretch
            // yields no key, so the loop goes on to the next item.
            bool isKey = head.code >= 0;
            TakeHead();
            if (isKey) return;
            continue;
        }
        if (timeoutMs == 0) {
            if (++h.idleChecks > kMaxIdleChecks) throw Hang{};
            return;
        }
        uint64_t wait = due - h.clockMs;
        if (timeoutMs > 0) {
            if (remaining <= 0) return;
            // With 50 ms left and a key due in 80, the clock moves 50 and the next pass returns
            // without the key.
            if (wait > static_cast<uint64_t>(remaining)) wait = static_cast<uint64_t>(remaining);
            remaining -= static_cast<long>(wait);
        }
        Advance(wait);
    }
}

void PresentHeadless() {
    auto& h = H();
    Snapshot s;
    s.timeMs = h.clockMs;
    std::memcpy(s.cells.data(), plat::ScreenBuffer(), sizeof(plat::Cell) * s.cells.size());
    s.cursorCol = plat::CursorCol();
    s.cursorRow = plat::CursorRow();
    // An unchanged screen and cursor add nothing, so a snapshot's time is when that screen was
    // first presented.
    if (!h.snapshots.empty()) {
        auto& last = h.snapshots.back();
        if (std::memcmp(last.cells.data(), s.cells.data(), sizeof(plat::Cell) * s.cells.size()) == 0 &&
            last.cursorCol == s.cursorCol && last.cursorRow == s.cursorRow)
            return;
    }
    if (h.snapshots.size() >= kMaxSnapshots) h.snapshots.erase(h.snapshots.begin(), h.snapshots.begin() + kMaxSnapshots / 2);
    h.snapshots.push_back(s);
}

void DelayHeadless(int ms) { Advance(static_cast<uint64_t>(ms)); }

void ToneHeadless(int hz) {
    auto& h = H();
    if (h.toneHz > 0) h.tones.push_back(Tone{h.toneHz, h.toneStart, h.clockMs - h.toneStart});
    h.toneHz = hz;
    h.toneStart = h.clockMs;
}

uint64_t MonotonicHeadless() { return H().clockMs; }

void WallClockHeadless(plat::Date& date, plat::TimeOfDay& time) {
    auto& o = H().options;
    date = o.date;
    uint64_t secs = static_cast<uint64_t>(o.time.hour) * 3600 + static_cast<uint64_t>(o.time.minute) * 60 +
                    static_cast<uint64_t>(o.time.second) + H().clockMs / 1000;
    // A start at 23:59:50 plus 15 seconds reads 00:00:05; the date stays as given in the options.
    secs %= 86400;
    time = plat::TimeOfDay{static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60)};
}

plat::DisplayKind DisplayHeadless() { return H().options.display; }
plat::GlyphRange GlyphsHeadless() { return H().options.glyphs; }

int PrinterWriteHeadless(std::string_view bytes) {
    auto& h = H();
    long fail = h.options.printerFailAtByte;
    if (fail >= 0 && static_cast<long>(h.printer.size() + bytes.size()) > fail) {
        // With the failure set at byte 10 and 8 bytes held, a write of 5 keeps 2 and returns 101.
        size_t room = static_cast<size_t>(fail) > h.printer.size() ? static_cast<size_t>(fail) - h.printer.size() : 0;
        h.printer.append(bytes.substr(0, room));
        return 101;
    }
    h.printer.append(bytes);
    return 0;
}

int PrinterFlushHeadless() { return 0; }

void TonePatternHeadless() {}  // every tone is recorded as it is

[[noreturn]] void ExitHeadless(int code) { throw ProgramExited{code}; }

// The entries are matched by position, so their order must follow the members of plat::Backend.
const plat::Backend kHeadlessBackend = {
    PresentHeadless,   FillKeys,        DelayHeadless,        ToneHeadless,         TonePatternHeadless,
    MonotonicHeadless, WallClockHeadless, DisplayHeadless,    GlyphsHeadless,       PrinterWriteHeadless,
    PrinterFlushHeadless, ExitHeadless,
};

}  // namespace

Script& Script::Keys(std::string_view cp437) {
    for (char c : cp437) items.push_back({static_cast<uint8_t>(c), 0, false});
    return *this;
}
Script& Script::Key(uint8_t code) {
    items.push_back({code, 0, false});
    return *this;
}
Script& Script::Enter() { return Key(plat::kEnter); }
Script& Script::Esc() { return Key(plat::kEsc); }
Script& Script::Ext(uint8_t scan) {
    // Both codes of one key press are in the buffer at once, as from a real
    // keyboard, so a flush discards the whole key.
    items.push_back({0, 0, false, scan});
    return *this;
}
// Taking this item restarts the count for the next: Idle(500) then Timed(200, code) brings the key
// 700 ms after the previous input, if both are taken when due.
Script& Script::Idle(int ms) {
    items.push_back({-1, ms, true});
    return *this;
}
Script& Script::Paste(std::string_view utf8) {
    items.push_back({-1, 0, false, -1, plat::DecodePastedText(utf8)});
    return *this;
}
Script& Script::Timed(int ms, uint8_t code) {
    items.push_back({code, ms, true});
    return *this;
}

void Install(const Script& script, const Options& options) {
    auto& h = H();
    h = HeadlessState{};
    h.script.assign(script.items.begin(), script.items.end());
    h.options = options;
    plat::ResetConsole();
    plat::SetBackend(&kHeadlessBackend);
}

// A Hang passes straight through, leaving out the closing tone and the final snapshot.
Outcome Run(const std::function<void()>& body) {
    Outcome out;
    try {
        body();
    } catch (const ProgramExited& e) {
        out.exited = true;
        out.exitCode = e.code;
    } catch (const ScriptEnd&) {
        out.scriptEnded = true;
    }
    // Close a tone still sounding so that it is recorded.
    if (H().toneHz > 0) ToneHeadless(0);
    PresentHeadless();
    return out;
}

std::string Text(int col, int row, int length) {
    std::string out;
    for (int c = col; c < col + length && c <= plat::kCols; ++c)
        plat::AppendUtf8(out, plat::GlyphAt(c, row));
    return out;
}

// Only the right edge is clipped, so row and col must start from 1. With 80 columns, row 2 and
// column 3 read cell 82.
std::string SnapshotText(const Snapshot& s, int col, int row, int length) {
    std::string out;
    for (int c = col; c < col + length && c <= plat::kCols; ++c)
        plat::AppendUtf8(out, plat::Cp437ToUnicode(s.cells[(row - 1) * plat::kCols + (c - 1)].ch));
    return out;
}

std::string RowText(int row) { return Text(1, row, plat::kCols); }

std::string ScreenText() {
    std::string out;
    for (int r = 1; r <= plat::kRows; ++r) {
        out += RowText(r);
        if (r < plat::kRows) out += '\n';
    }
    return out;
}

int Fg(int col, int row) { return plat::CellAt(col, row).attr & 0x0F; }
// The attribute holds the foreground in bits 0-3, the background in 4-6 and blink in 7: 0x9E is 14
// on 1, blinking.
int Bg(int col, int row) { return (plat::CellAt(col, row).attr >> 4) & 0x07; }
bool Blink(int col, int row) { return (plat::CellAt(col, row).attr & 0x80) != 0; }
int CursorCol() { return plat::CursorCol(); }
int CursorRow() { return plat::CursorRow(); }

const std::vector<Tone>& Tones() { return H().tones; }
const std::vector<Snapshot>& Snapshots() { return H().snapshots; }
std::string PrinterBytes() { return H().printer; }
uint64_t ClockMs() { return H().clockMs; }
bool ScriptConsumed() { return H().script.empty(); }

}  // namespace headless
