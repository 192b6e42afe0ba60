#include "platform/terminal_printer.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/write_all.h"

namespace plat {
namespace {

// Reports are written in many small pieces; they reach the file in blocks
// and at every flush (the reports flush after each entry).
constexpr size_t kSpoolBlock = 4096;

// A printer that cannot take the bytes now (a pipe or device that nobody
// reads, or one that is full) is off line: the program never waits for it.
constexpr int kPrinterNotTaking = 160;  // "Device Write Fault."

int OpenError(int err) {
    switch (err) {
        case ENXIO: case ENODEV: case EAGAIN: return kPrinterNotTaking;
        case ENOENT: case ENOTDIR: return 3;
        case EMFILE: case ENFILE: return 4;
        case EACCES: case EPERM: case EISDIR: return 5;
        case EROFS: return 150;
        case ENOSPC: case EDQUOT: return 101;
        default: return kUnknownErrorBase + err;
    }
}

int WriteError(int err) {
    switch (err) {
        case EROFS: return 150;
        case EACCES: case EPERM: return 5;
        case EAGAIN: return kPrinterNotTaking;
        default: return 101;  // full disk, I/O fault, a closed pipe
    }
}

int Open(Spool& s) {
    if (s.fd >= 0) return 0;
    // Non-blocking: opening a pipe with no reader, or writing to one that is
    // full, fails at once instead of freezing the program.
    s.fd = ::open(s.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    return s.fd < 0 ? OpenError(errno) : 0;
}

int Drain(Spool& s) {
    int error = WriteAll(s.fd, s.pending);
    s.pending.clear();
    return error == 0 ? 0 : WriteError(error);
}

}  // namespace

int SpoolWrite(Spool& s, std::string_view bytes) {
    if (bytes.empty()) return 0;
    if (int err = Open(s)) return err;
    s.pending.append(bytes);
    return s.pending.size() >= kSpoolBlock ? Drain(s) : 0;
}

int SpoolFlush(Spool& s) {
    if (s.fd < 0) return 0;
    return Drain(s);
}

void SpoolClose(Spool& s) {
    if (s.fd < 0) return;
    Drain(s);
    ::close(s.fd);
    s.fd = -1;
}

}  // namespace plat
