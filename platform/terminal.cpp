// The terminal backend on ncursesw: start-up, signals, clocks, tones, the
// printer and every way out. Output is in terminal_screen.cpp, input in
// terminal_input.cpp, key decoding in terminal_keys.cpp.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/terminal.h"
#include "platform/terminal_internal.h"

namespace plat {

volatile std::sig_atomic_t gPendingSignal = 0;
volatile std::sig_atomic_t gResized = 0;
int gWakePipe[2] = {-1, -1};

TermState& Term() {
    static TermState state;
    return state;
}

namespace {

constexpr int kEscDelayMs = 25;
// The terminal's bracketed paste: pasted text comes between two marks, so
// that it can be told from typing.
constexpr const char* kPasteModeOn = "\033[?2004h";
constexpr const char* kPasteModeOff = "\033[?2004l";

// What a fatal-signal handler needs to put the terminal back without curses
// (only async-signal-safe calls there).
struct RawRestore {
    bool valid = false;
    int fd = -1;
    termios modes{};
    char sequence[256] = {};
    size_t length = 0;
};
RawRestore gRaw;

void OnSignal(int sig) {
    int saved = errno;
    if (sig == SIGWINCH) {
        gResized = 1;
    } else if (gPendingSignal == 0) {
        gPendingSignal = sig;
    }
    if (gWakePipe[1] >= 0) {
        char byte = 1;
        ssize_t ignored = write(gWakePipe[1], &byte, 1);
        (void)ignored;
    }
    errno = saved;
}

void OnFatalSignal(int sig) {
    if (gRaw.valid) {
        tcsetattr(gRaw.fd, TCSANOW, &gRaw.modes);
        ssize_t ignored = write(gRaw.fd, gRaw.sequence, gRaw.length);
        (void)ignored;
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

// Appends a terminfo string without its padding marks.
void AppendCapability(const char* name) {
    char* cap = tigetstr(name);
    if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) return;
    for (const char* p = cap; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* close = std::strchr(p, '>');
            if (close) {
                p = close;
                continue;
            }
        }
        if (gRaw.length + 1 < sizeof gRaw.sequence) gRaw.sequence[gRaw.length++] = *p;
    }
}

void PrepareRawRestore(int fd, const termios& modes) {
    gRaw.fd = fd;
    gRaw.modes = modes;
    gRaw.length = 0;
    AppendCapability("sgr0");
    AppendCapability("cnorm");
    AppendCapability("rmkx");
    AppendCapability("rmcup");
    for (const char* p = kPasteModeOff; *p; ++p)
        if (gRaw.length + 1 < sizeof gRaw.sequence) gRaw.sequence[gRaw.length++] = *p;
    gRaw.valid = true;
}

void InstallSignalHandlers() {
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // Installed before curses starts, so curses leaves these to us.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) sigaction(sig, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a printer file on a closed pipe is a write fault
    struct sigaction fatal{};
    fatal.sa_handler = OnFatalSignal;
    sigemptyset(&fatal.sa_mask);
    fatal.sa_flags = SA_RESETHAND;
    sigaction(SIGABRT, &fatal, nullptr);
#if !defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer its own report on these is worth more.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(sig, &fatal, nullptr);
#endif
}

bool MakeWakePipe() {
    if (gWakePipe[0] >= 0) return true;
    return pipe2(gWakePipe, O_NONBLOCK | O_CLOEXEC) == 0;
}

// Every glyph goes out as UTF-8; the program's numbers keep the C locale.
void UseUtf8Characters() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool StartCurses(std::FILE* in, std::FILE* out, const char* termType) {
    auto& t = Term();
    use_tioctl(TRUE);  // the window's real size wins over LINES and COLUMNS
    SCREEN* screen = newterm(termType, out, in);
    if (screen == nullptr) return false;
    set_term(screen);
    t.screen = screen;
    t.in = in;
    t.out = out;
    t.inFd = fileno(in);
    t.outFd = fileno(out);
    // Raw: Ctrl-C, Ctrl-S and the rest arrive as keys; Ctrl-C is acted on
    // as an interrupt when it is read.
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    wtimeout(stdscr, 0);  // reads never wait; the waiting is done in poll()
    set_escdelay(kEscDelayMs);
    scrollok(stdscr, FALSE);
    TermInitColours();
    curs_set(1);
    std::fputs(kPasteModeOn, out);
    std::fflush(out);
    t.redrawAll = true;
    t.tooSmall = false;
    t.emptyReads = 0;
    t.bell = BellState{};
    t.active = true;
    return true;
}

void RestoreTerminal() {
    auto& t = Term();
    if (!t.active) return;
    t.active = false;
    std::fputs(kPasteModeOff, t.out);
    std::fflush(t.out);
    endwin();
    gRaw.valid = false;
}

void RestoreAtExit() {
    RestoreTerminal();
    SpoolClose(Term().spool);
}

// ---- The backend's operations ------------------------------------------

void TermDelay(int ms) {
    auto& t = Term();
    if (BellWait(t.bell, ms, TermMonotonicMs()) && t.active) beep();
    uint64_t end = TermMonotonicMs() + static_cast<uint64_t>(ms);
    for (;;) {
        TermCheckSignals();
        if (t.redrawAll && t.active) TermPresent();
        uint64_t now = TermMonotonicMs();
        if (now >= end) return;
        // Keys typed meanwhile go to the queue, so Ctrl-C acts at once.
        TermAwaitInput(static_cast<int>(end - now));
    }
}

void TermTone(int hz) { BellTone(Term().bell, hz, TermMonotonicMs()); }

void TermWallClock(Date& date, TimeOfDay& time) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date = Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    time = TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

int TermPrinterWrite(std::string_view bytes) { return SpoolWrite(Term().spool, bytes); }
int TermPrinterFlush() { return SpoolFlush(Term().spool); }

// The program's own exit shows its last screen first (the sign-off clears
// it), for terminals that have no separate screen to leave.
[[noreturn]] void TermProgramExit(int code) {
    TermPresent();
    TermExit(code);
}

const Backend kTerminalBackend = {
    TermPresent,   TermFillKeys, TermDelay,        TermTone,         TermMonotonicMs,
    TermWallClock, TermDisplay,  TermPrinterWrite, TermPrinterFlush, TermProgramExit,
};

}  // namespace

uint64_t TermMonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1'000'000;
}

void TermDrainWakePipe() {
    char buffer[64];
    while (read(gWakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

void TermCheckSignals() {
    if (gPendingSignal != 0) TermExit(128 + gPendingSignal);
    if (gResized != 0) {
        gResized = 0;
        TermResized();
    }
}

void TermExit(int code) {
    RestoreAtExit();
    std::fflush(stdout);
    std::exit(code);
}

bool InstallTerminal(const std::string& printerPath) {
    if (!isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "vantrell: needs a terminal (standard output is not one)\n");
        return false;
    }
    const char* termType = std::getenv("TERM");
    if (termType == nullptr || *termType == '\0') {
        std::fprintf(stderr, "vantrell: TERM is not set; it names the terminal to draw on\n");
        return false;
    }
    if (!MakeWakePipe()) {
        std::fprintf(stderr, "vantrell: cannot prepare the terminal: %s\n", std::strerror(errno));
        return false;
    }
    UseUtf8Characters();
    Term().spool.path = printerPath;
    // The terminal type is looked at before curses takes the terminal, so
    // a refusal leaves it untouched.
    switch (TermProbeType(termType, STDOUT_FILENO)) {
        case TermProbe::Usable:
            break;
        case TermProbe::Unknown:
            std::fprintf(stderr, "vantrell: cannot use the terminal type '%s'\n", termType);
            return false;
        case TermProbe::NoCursorAddressing:
            std::fprintf(stderr, "vantrell: the terminal type '%s' cannot place the cursor\n", termType);
            return false;
    }
    termios modes{};
    bool haveModes = tcgetattr(STDOUT_FILENO, &modes) == 0;
    InstallSignalHandlers();
    if (!StartCurses(stdin, stdout, nullptr)) {
        std::fprintf(stderr, "vantrell: cannot use the terminal type '%s'\n", termType);
        return false;
    }
    if (haveModes) PrepareRawRestore(STDOUT_FILENO, modes);
    std::atexit(RestoreAtExit);
    SetBackend(&kTerminalBackend);
    return true;
}

bool InstallTerminalOnDevice(int fd, const char* termType, const std::string& printerPath) {
    if (!MakeWakePipe()) return false;
    UseUtf8Characters();
    std::FILE* in = fdopen(dup(fd), "r");
    std::FILE* out = fdopen(dup(fd), "w");
    if (in == nullptr || out == nullptr || !StartCurses(in, out, termType)) {
        if (in) std::fclose(in);
        if (out) std::fclose(out);
        return false;
    }
    Term().ownFiles = true;
    Term().spool = Spool{};
    Term().spool.path = printerPath;
    SetBackend(&kTerminalBackend);
    return true;
}

void RemoveTerminal() {
    auto& t = Term();
    RestoreTerminal();
    if (t.screen) delscreen(static_cast<SCREEN*>(t.screen));
    t.screen = nullptr;
    SpoolClose(t.spool);
    if (t.ownFiles) {
        std::fclose(t.in);
        std::fclose(t.out);
        t.ownFiles = false;
    }
    t.in = t.out = nullptr;
}

}  // namespace plat
