// The terminal backend's input: curses keys to PC key codes, and the waits.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cerrno>
#include <poll.h>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/terminal_internal.h"
#include "platform/terminal_keys.h"

namespace plat {
namespace {

// Several reads in a row that find the input ready yet bring nothing mean
// the input has ended (a file or pipe at its end).
constexpr int kEmptyReadsAtEnd = 3;

void Queue(KeyDecode result, const std::vector<uint8_t>& codes) {
    if (result == KeyDecode::Interrupt) TermExit(128 + SIGINT);
    for (uint8_t c : codes) KeyQueue().push_back(c);
}

void Take(int kind, wint_t ch);

// Esc and '[' or 'O' that curses did not match: a key sequence of another
// terminal type, when more came with them; Alt with '[' or 'O' otherwise.
// The sequence is taken whole, so none of it arrives as typed characters.
void TakeSequence(char lead) {
    std::string seq(1, lead);
    auto queueSoFar = [&] {
        std::vector<uint8_t> codes;
        if (seq.size() == 1)
            Queue(DecodeCharKey(static_cast<char32_t>(lead), true, codes), codes);
        else
            Queue(DecodeEscapeSequence(seq, codes), codes);
    };
    constexpr size_t kLongest = 16;
    while (!EscapeSequenceComplete(seq) && seq.size() < kLongest) {
        wint_t next = 0;
        int kind = get_wch(&next);
        if (kind == ERR) break;
        if (kind == KEY_CODE_YES || next < 0x20 || next >= 0x7F) {
            // No part of a sequence (another key, an Esc, Ctrl-C): what came
            // so far is taken as it stands, then that key.
            queueSoFar();
            Take(kind, next);
            return;
        }
        seq += static_cast<char>(next);
    }
    queueSoFar();
}

void Take(int kind, wint_t ch) {
    std::vector<uint8_t> codes;
    if (kind == KEY_CODE_YES) {
        if (ch == KEY_RESIZE) {
            TermResized();
            return;
        }
        const char* name = keyname(static_cast<int>(ch));
        Queue(DecodeNamedKey(name ? name : "", false, codes), codes);
        return;
    }
    if (ch != 27) {
        Queue(DecodeCharKey(static_cast<char32_t>(ch), false, codes), codes);
        return;
    }
    // curses has already waited the Esc delay for a known sequence; a key
    // that is here at once came with the Esc: Alt with that key.
    wint_t next = 0;
    int nextKind = get_wch(&next);
    if (nextKind == ERR) {
        KeyQueue().push_back(27);
    } else if (nextKind == KEY_CODE_YES) {
        const char* name = keyname(static_cast<int>(next));
        Queue(DecodeNamedKey(name ? name : "", true, codes), codes);
    } else if (next == '[' || next == 'O') {
        TakeSequence(static_cast<char>(next));
    } else {
        Queue(DecodeCharKey(static_cast<char32_t>(next), true, codes), codes);
    }
}

}  // namespace

bool TermDrainInput() {
    bool any = false;
    for (;;) {
        wint_t ch = 0;
        int kind = get_wch(&ch);
        if (kind == ERR) break;
        any = true;
        Take(kind, ch);
    }
    if (any) Term().emptyReads = 0;
    return any;
}

void TermAwaitInput(int waitMs) {
    auto& t = Term();
    pollfd fds[2] = {{t.inFd, POLLIN, 0}, {gWakePipe[0], POLLIN, 0}};
    int n = poll(fds, 2, waitMs);
    if (n < 0) {
        if (errno == EINTR) return;
        TermExit(kEndOfInputStatus);
    }
    if (fds[1].revents) TermDrainWakePipe();
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) TermExit(kEndOfInputStatus);  // the terminal has gone
    if ((fds[0].revents & POLLIN) && !TermDrainInput() && ++t.emptyReads >= kEmptyReadsAtEnd)
        TermExit(kEndOfInputStatus);
}

void TermFillKeys(int timeoutMs) {
    uint64_t start = TermMonotonicMs();
    for (;;) {
        TermCheckSignals();
        if (Term().redrawAll) TermPresent();  // after a resize: paint the buffer again
        TermDrainInput();
        if (!KeyQueue().empty() || timeoutMs == 0) return;
        int wait = -1;
        if (timeoutMs > 0) {
            uint64_t elapsed = TermMonotonicMs() - start;
            if (elapsed >= static_cast<uint64_t>(timeoutMs)) return;
            wait = timeoutMs - static_cast<int>(elapsed);
        }
        TermAwaitInput(wait);
    }
}

}  // namespace plat
