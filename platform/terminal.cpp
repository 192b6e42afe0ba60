// The terminal backend on ncursesw: start-up, signals, clocks, tones, the
// printer and every way out. Output is in terminal_screen.cpp, input in
// terminal_input.cpp, key decoding in terminal_keys.cpp.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <fcntl.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/home_folder.h"
#include "platform/temp_files.h"
#include "platform/terminal.h"
#include "platform/terminal_internal.h"

namespace plat {

volatile std::sig_atomic_t gPendingSignal = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gStopRequested = 0;
volatile std::sig_atomic_t gContinued = 0;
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
// How long a signal that ends the program may wait for the program to reach
// a point where it ends in order (its terminal restored by curses).
constexpr unsigned kSignalGraceSeconds = 1;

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

// Puts the terminal back from a signal handler. The write never waits: a
// terminal that takes no output must not keep the program from ending.
void RestoreRaw() {
    if (!gRaw.valid) return;
    tcsetattr(gRaw.fd, TCSANOW, &gRaw.modes);
    int flags = fcntl(gRaw.fd, F_GETFL);
    if (flags >= 0) fcntl(gRaw.fd, F_SETFL, flags | O_NONBLOCK);
    ssize_t ignored = write(gRaw.fd, gRaw.sequence, gRaw.length);
    (void)ignored;
    if (flags >= 0) fcntl(gRaw.fd, F_SETFL, flags);  // the shell shares the terminal
}

void OnSignal(int sig) {
    int saved = errno;
    if (sig == SIGWINCH) {
        gResized = 1;
    } else if (sig == SIGTSTP) {
        gStopRequested = 1;  // stopped where the program next waits or draws
    } else if (sig == SIGCONT) {
        gContinued = 1;
    } else if (gPendingSignal == 0) {
        gPendingSignal = sig;
        // The program acts on the signal where it next waits or draws; should
        // it be stuck in a call that does not return, the deadline ends it.
        alarm(kSignalGraceSeconds);
    }
    if (gWakePipe[1] >= 0) {
        char byte = 1;
        ssize_t ignored = write(gWakePipe[1], &byte, 1);
        (void)ignored;
    }
    errno = saved;
}

void OnSignalDeadline(int) {
    if (gPendingSignal == 0) return;
    RestoreRaw();
    RemoveHeldTempFiles();  // a file half-written when the deadline came
    _exit(128 + gPendingSignal);
}

void OnFatalSignal(int sig) {
    RestoreRaw();
    RemoveHeldTempFiles();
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
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT}) sigaction(sig, &sa, nullptr);
    struct sigaction deadline{};
    deadline.sa_handler = OnSignalDeadline;
    sigemptyset(&deadline.sa_mask);
    sigaction(SIGALRM, &deadline, nullptr);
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

// Without the interrupt watch (terminal_interrupt.cpp): Ctrl-C raises SIGINT
// in the terminal itself, so that it ends the program even while a call
// blocks and no key is read, a pasted one too. Every other key, Ctrl-\ and
// Ctrl-Z among them, still arrives as a key, as in raw mode.
void InterruptKeyRaisesSignal(int fd) {
    termios modes{};
    if (tcgetattr(fd, &modes) != 0) return;
    modes.c_lflag |= ISIG;
    modes.c_cc[VINTR] = 3;
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    if (tcsetattr(fd, TCSANOW, &modes) == 0) def_prog_mode();  // curses keeps these modes
}

bool MakeWakePipe() {
    if (gWakePipe[0] >= 0) return true;
    return pipe2(gWakePipe, O_NONBLOCK | O_CLOEXEC) == 0;
}

bool CodesetIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// The locale the environment names, installed or not.
const char* LocaleName() {
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(var); value != nullptr && *value != '\0') return value;
    return "";
}

// Glyphs go out as UTF-8 where the user's locale is UTF-8, and as the
// terminal's own line-drawing characters and ASCII under any other (LC_ALL=C,
// Latin-1), where UTF-8 would show as garbage. A UTF-8 locale that is named
// but not installed still says what the terminal shows. Only the character
// type is taken from the locale: the program's numbers keep the C locale.
void ChooseCharacters() {
    auto& t = Term();
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        t.unicode = CodesetIsUtf8();
        return;
    }
    std::string name = LocaleName();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool namesUtf8 = name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
    t.unicode = namesUtf8 && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && CodesetIsUtf8();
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
    // Raw: Ctrl-S, Ctrl-Z and the rest arrive as keys. So does Ctrl-C, acted
    // on as an interrupt when it is read; on the program's own terminal the
    // interrupt watch acts on it as soon as it is typed.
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
    RemoveHeldTempFiles();
    RestoreTerminal();
    SpoolClose(Term().spool);
}

// SIGTSTP: the terminal as the shell had it, bracketed paste off, then the
// stop itself; the program goes on from here when continued.
void StopProgram() {
    auto& t = Term();
    if (t.active) {
        std::fputs(kPasteModeOff, t.out);
        std::fflush(t.out);
        endwin();
    }
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // ignored by the system when no shell could continue us
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, nullptr);
    gContinued = 1;
}

// SIGCONT: the program's terminal modes, screen and bracketed paste set up
// again and the screen drawn anew. After a stop the program did not see
// (SIGSTOP), curses leaves its mode first, so that it sets it all up again.
void ContinueProgram() {
    auto& t = Term();
    if (!t.active) return;
    if (!isendwin()) endwin();
    std::fputs(kPasteModeOn, t.out);
    std::fflush(t.out);
    refresh();
    clearok(curscr, TRUE);
    t.redrawAll = true;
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
void TermTonePattern() { BellPattern(Term().bell); }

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
    TermPresent,     TermFillKeys,  TermDelay,        TermTone,         TermTonePattern, TermMonotonicMs,
    TermWallClock,   TermDisplay,   TermGlyphs,       TermPrinterWrite, TermPrinterFlush, TermProgramExit,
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
    if (gStopRequested != 0) {
        gStopRequested = 0;
        StopProgram();
    }
    if (gContinued != 0) {
        gContinued = 0;
        ContinueProgram();
    }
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
    ChooseCharacters();
    Term().spool.path = WithHomeFolder(printerPath);
    SetPrinterName(printerPath);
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
    // Curses reads the keyboard through the interrupt watch when it runs.
    int watched = -1;
    std::FILE* keyboard = StartInterruptWatch(STDIN_FILENO, watched) ? fdopen(watched, "r") : nullptr;
    if (keyboard == nullptr && watched >= 0) close(watched);
    if (!StartCurses(keyboard ? keyboard : stdin, stdout, nullptr)) {
        std::fprintf(stderr, "vantrell: cannot use the terminal type '%s'\n", termType);
        return false;
    }
    if (keyboard == nullptr) InterruptKeyRaisesSignal(Term().outFd);
    if (haveModes) PrepareRawRestore(STDOUT_FILENO, modes);
    std::atexit(RestoreAtExit);
    SetBackend(&kTerminalBackend);
    return true;
}

bool InstallTerminalOnDevice(int fd, const char* termType, const std::string& printerPath) {
    if (!MakeWakePipe()) return false;
    ChooseCharacters();
    std::FILE* in = fdopen(dup(fd), "r");
    std::FILE* out = fdopen(dup(fd), "w");
    if (in == nullptr || out == nullptr || !StartCurses(in, out, termType)) {
        if (in) std::fclose(in);
        if (out) std::fclose(out);
        return false;
    }
    Term().ownFiles = true;
    Term().spool = Spool{};
    Term().spool.path = WithHomeFolder(printerPath);
    SetPrinterName(printerPath);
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
