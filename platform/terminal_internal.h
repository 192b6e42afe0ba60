// State shared by the parts of the terminal backend (terminal*.cpp).
#pragma once

#include <csignal>
#include <cstdint>
#include <cstdio>

#include "platform/platform.h"
#include "platform/terminal_bell.h"
#include "platform/terminal_printer.h"

namespace plat {

enum class ColourModel { None, Eight, Sixteen };

struct TermState {
    bool active = false;  // curses owns the terminal
    void* screen = nullptr;  // the curses SCREEN
    std::FILE* in = nullptr;
    std::FILE* out = nullptr;
    int inFd = -1, outFd = -1;
    bool ownFiles = false;  // in/out were opened here (device mode)
    ColourModel colours = ColourModel::None;
    // The locale's character set is UTF-8: glyphs go out as Unicode; else as
    // the terminal's line-drawing characters and ASCII (Cp437ToNarrow).
    bool unicode = true;
    bool pairZeroForGrey = false;  // too few pairs: light grey on black uses pair 0
    // What the terminal shows now, to skip presents that change nothing.
    Cell shown[kRows * kCols];
    char32_t shownWide[kRows * kCols];
    int shownCol = 0, shownRow = 0;
    bool redrawAll = true;
    bool tooSmall = false;
    int smallRows = 0, smallCols = 0;
    int emptyReads = 0;
    BellState bell;
    Spool spool;
};

TermState& Term();

// Set by the signal handlers, acted on where the program waits or presents.
extern volatile std::sig_atomic_t gPendingSignal;
extern volatile std::sig_atomic_t gResized;
extern int gWakePipe[2];

// The exit status for input that has ended (a closed terminal), as for the
// hang-up that normally comes with it.
constexpr int kEndOfInputStatus = 128 + SIGHUP;

// Inside a paste, the rest is on its way: a gap this long means the
// terminal will not send the paste's end mark.
constexpr int kPasteGapMs = 200;

uint64_t TermMonotonicMs();
// Acts on a pending signal (ends the program) or resize (redraws).
void TermCheckSignals();
void TermDrainWakePipe();
[[noreturn]] void TermExit(int code);

// terminal_interrupt.cpp: reads the keyboard ahead of curses, which reads
// `forCurses` instead; a Ctrl-C outside a paste raises SIGINT. False when
// the thread cannot be started.
bool StartInterruptWatch(int keyboard, int& forCurses);

// terminal_probe.cpp: whether the terminal type can show the screen.
enum class TermProbe { Usable, Unknown, NoCursorAddressing };
TermProbe TermProbeType(const char* termType, int fd);

// terminal_screen.cpp
void TermInitColours();
void TermPresent();
void TermResized();
DisplayKind TermDisplay();
GlyphRange TermGlyphs();

// terminal_input.cpp
void TermFillKeys(int timeoutMs);
// Moves what has arrived into the key queue without waiting (Ctrl-C ends the
// program here); true when the terminal had anything.
bool TermDrainInput();
// Waits up to waitMs (-1 for ever) for input or a signal and takes the input;
// ends the program when the input has ended.
void TermAwaitInput(int waitMs);

}  // namespace plat
