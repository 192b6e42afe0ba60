/*
 * Keeps the names of unfinished temporary files in a fixed table of plain arrays, so that a signal
 * handler can unlink them without allocating. Making a file fills a free slot, releasing it frees
 * the slot, and the handler removes whatever is still held.
 */
#include "platform/temp_files.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

// A few at a time at most: the command line's output, a data file, the
// screen's CSV export.
struct Slot {
    volatile std::sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
Slot gSlots[4];

sigset_t EndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
    return set;
}

void OnEndingSignal(int sig) {
    RemoveHeldTempFiles();
    // _exit skips the atexit functions and stdio flushing, which a handler must not run; SIGINT,
    // 2, gives status 130.
    _exit(128 + sig);
}

}  // namespace

int MakeHeldTempFile(std::string& pattern) {
    sigset_t ending = EndingSignals(), before;
    // Blocked before the file exists, so that none of these signals can fall between its creation
    // and the holding of its name.
    sigprocmask(SIG_BLOCK, &ending, &before);
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    int saved = errno;
    if (fd >= 0 && pattern.size() < PATH_MAX) {
        for (Slot& s : gSlots) {
            if (s.used) continue;
            std::memcpy(s.path, pattern.c_str(), pattern.size() + 1);
            s.used = 1;
            break;
        }
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = saved;
    return fd;
}

void ReleaseTempFile(const std::string& path) {
    for (Slot& s : gSlots)
        if (s.used && path == s.path) s.used = 0;
}

void RemoveHeldTempFiles() {
    for (Slot& s : gSlots) {
        if (!s.used) continue;
        unlink(s.path);
        s.used = 0;
    }
}

void EndOnSignalsRemovingTempFiles() {
    struct sigaction sa {};
    sa.sa_handler = OnEndingSignal;
    sa.sa_mask = EndingSignals();  // one handler at a time
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

}  // namespace plat
