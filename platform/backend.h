// What a backend supplies to the shared console layer (platform/console.cpp).
// Only platform/ sees this header.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/platform.h"

namespace plat {

struct Backend {
    // Copies the cell buffer (and cursor) to the output.
    void (*present)();
    // Moves input that has arrived into the key queue. timeoutMs 0 never
    // blocks; a positive value waits at most that long for a key; -1 waits
    // until one arrives.
    void (*fillKeys)(int timeoutMs);
    void (*delay)(int ms);
    void (*tone)(int hz);  // 0 stops the tone
    void (*tonePattern)();  // the tones that follow are one pattern
    uint64_t (*monotonicMs)();
    void (*wallClock)(Date& date, TimeOfDay& time);
    DisplayKind (*display)();
    GlyphRange (*glyphs)();
    int (*printerWrite)(std::string_view bytes);
    int (*printerFlush)();
    void (*exit)(int code);  // never returns: ends the program or unwinds out of it
};

void SetBackend(const Backend* backend);
const Backend& ActiveBackend();

// PC key codes waiting to be read, filled by the backend.
std::deque<uint8_t>& KeyQueue();
// Queues a key typed, or a key of a paste (which FlushKeys keeps).
void QueueKey(uint8_t code);
void QueuePastedKey(uint8_t code);

// Resets the cell buffer, window, cursor, colours and key queue.
void ResetConsole();

// Cursor position in absolute 1-based screen coordinates.
int CursorCol();
int CursorRow();

}  // namespace plat
