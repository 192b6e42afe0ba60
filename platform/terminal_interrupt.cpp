// Ctrl-C typed ends the program as SIGINT does; Ctrl-C pasted is text. The
// terminal driver cannot tell them apart: with ISIG it turns every byte 3,
// pasted or not, into SIGINT before the program reads it. So the terminal
// stays raw, and a thread reads the keyboard ahead of curses: it hands every
// byte on through a pipe, and for a 3 outside a bracketed paste raises
// SIGINT instead. It reads while the program computes or is stuck in a call
// (a terminal that takes no output), so a typed Ctrl-C ends it then too.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "platform/terminal_internal.h"
#include "platform/write_all.h"

namespace plat {
namespace {

constexpr char kPasteStart[] = "\033[200~";
constexpr char kPasteEnd[] = "\033[201~";
constexpr size_t kMarkLength = sizeof kPasteStart - 1;

bool EndsWith(const std::string& recent, const char* mark) {
    return recent.size() >= kMarkLength && recent.compare(recent.size() - kMarkLength, kMarkLength, mark) == 0;
}

// Waits for input; false when it has ended. A paste whose end mark does not
// come within the paste gap is over, as the input side takes it.
bool AwaitInput(int fd, bool& inPaste) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int n = poll(&p, 1, inPaste ? kPasteGapMs : -1);
        if (n > 0) return true;
        if (n == 0) inPaste = false;
        else if (errno != EINTR) return false;
    }
}

// A read refused because the program is in the background (the thread
// takes no SIGTTIN, so the system refuses the read instead of stopping us):
// the program stops as any that reads there, or waits while nobody can
// continue it.
bool InBackground(int keyboard) {
    pid_t foreground = tcgetpgrp(keyboard);
    if (foreground < 0 || foreground == getpgrp()) return false;
    kill(getpid(), SIGTTIN);
    poll(nullptr, 0, 100);
    return true;
}

void Watch(int keyboard, int toCurses) {
    bool inPaste = false;
    std::string recent;  // the last bytes, for the paste marks
    char buffer[4096];
    for (;;) {
        if (!AwaitInput(keyboard, inPaste)) break;
        ssize_t n = read(keyboard, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0 && errno == EIO && InBackground(keyboard)) continue;
        if (n <= 0) break;  // the terminal has gone, or the input ended
        std::string pass;
        for (ssize_t i = 0; i < n; ++i) {
            char c = buffer[i];
            recent += c;
            if (recent.size() > kMarkLength) recent.erase(0, recent.size() - kMarkLength);
            if (EndsWith(recent, kPasteStart)) inPaste = true;
            if (EndsWith(recent, kPasteEnd)) inPaste = false;
            if (c == 3 && !inPaste) {
                kill(getpid(), SIGINT);
                continue;
            }
            pass += c;
        }
        if (WriteAll(toCurses, pass) != 0) break;
    }
    close(toCurses);  // curses reads the end of the input
}

}  // namespace

bool StartInterruptWatch(int keyboard, int& forCurses) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    // The thread takes no signal: they all go to the program's own thread.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    bool started = true;
    try {
        std::thread(Watch, keyboard, ends[1]).detach();
    } catch (const std::system_error&) {
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!started) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    forCurses = ends[0];
    return true;
}

}  // namespace plat
