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
    for (uint8_t c : codes) QueueKey(c);
}

void Take(int kind, wint_t ch);

// After an Esc inside a paste: reads the rest of the escape sequence and
// drops it whole, whatever its kind and length; true for the paste's end
// mark (ESC [ 2 0 1 ~) or the end of the input. An Esc inside a sequence
// begins a new one; another control character ends the sequence and is
// taken as pasted (a line end stays Enter).
bool PasteEnded(PasteState& paste, std::vector<uint8_t>& codes) {
    // The next character of the sequence, or false (and `ended`) when the
    // sequence is over before a character of it.
    bool ended = false;
    auto next = [&](wint_t& ch) {
        int kind = get_wch(&ch);
        if (kind == ERR) {
            ended = true;
            return false;
        }
        if (kind == KEY_CODE_YES) return false;  // a key curses knew: no text
        return true;
    };
    for (;;) {
        wint_t ch = 0;
        if (!next(ch)) return ended;
        if (ch == 27) continue;  // ESC ESC: the second begins the sequence
        if (ch < 0x20) {
            DecodePastedChar(paste, static_cast<char32_t>(ch), codes);
            return false;
        }
        std::string mark;  // what the sequence holds, up to the length of the end mark
        if (ch == '[') {
            // A control sequence: parameters and intermediates, then its final byte.
            for (;;) {
                if (!next(ch)) return ended;
                if (ch == 27) break;
                if (ch < 0x20) {
                    DecodePastedChar(paste, static_cast<char32_t>(ch), codes);
                    return false;
                }
                if (mark.size() < 8) mark += static_cast<char>(ch);
                if (ch >= 0x40 && ch <= 0x7E) return mark == "201~";
                if (ch > 0x7E) return false;
            }
            continue;  // an Esc in the middle began another
        }
        if (ch == ']' || ch == 'P' || ch == '_' || ch == '^' || ch == 'X') {
            // A string: up to BEL or ESC \.
            for (;;) {
                if (!next(ch)) return ended;
                if (ch == 7) return false;
                if (ch != 27) continue;
                if (!next(ch)) return ended;
                if (ch == '\\') return false;
                if (ch == 27) break;
            }
            continue;
        }
        // Intermediates, then one final character (ESC O A, ESC ( B, Alt-x).
        while (ch >= 0x20 && ch <= 0x2F)
            if (!next(ch)) return ended;
        if (ch == 'O' && !next(ch)) return ended;
        if (ch == 27) continue;
        return false;
    }
}

// The text of a bracketed paste, after its start mark, up to its end mark:
// each character a pasted key, which the keyboard flushes keep. Ctrl-C in a
// paste is text like any control character, and dropped.
void TakePaste() {
    PasteState paste;
    std::vector<uint8_t> codes;
    wtimeout(stdscr, kPasteGapMs);
    for (;;) {
        wint_t ch = 0;
        int kind = get_wch(&ch);
        if (kind == ERR) break;
        if (kind == KEY_CODE_YES) {
            // A key sequence curses knew: no text, unless it is Enter.
            if (ch == KEY_ENTER) DecodePastedChar(paste, 13, codes);
            if (ch == KEY_RESIZE) TermResized();
            continue;
        }
        if (ch == 27) {
            if (PasteEnded(paste, codes)) break;
            continue;
        }
        DecodePastedChar(paste, static_cast<char32_t>(ch), codes);
    }
    wtimeout(stdscr, 0);
    for (uint8_t c : codes) QueuePastedKey(c);
}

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
    if (seq == "[200~") {
        TakePaste();
        return;
    }
    if (seq == "[201~") return;  // the end of a paste already ended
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
        QueueKey(27);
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
