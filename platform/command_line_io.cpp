/*
 * Writes output files and reads input in blocks. Output goes through open, write and commit:
 * opening chooses a direct descriptor or a temporary file beside the target, writes gather in
 * pending, and commit flushes them and, for a temporary file, syncs and renames it. A failed step
 * records its reason and discards the file, leaving fd at -1 so that later writes and commits
 * return false. Input is opened, read until 0 and closed, or taken whole by InputReadAll.
 */
#include "platform/command_line_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/temp_files.h"
#include "platform/write_all.h"

namespace plat {

Date SystemDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

namespace {

constexpr size_t kBlock = 1 << 16;

bool Fail(OutputFile& f, const std::string& reason) {
    f.reason = reason;
    // Discarding leaves the reason in place, so the caller can still report it.
    OutputDiscard(f);
    return false;
}

bool Fail(OutputFile& f, int error) { return Fail(f, std::strerror(error)); }

bool Drain(OutputFile& f) {
    int error = WriteAll(f.fd, f.pending);
    f.pending.clear();
    return error == 0 || Fail(f, error);
}

// A device or a pipe, written directly. The open never waits, as a shell's
// redirection would: a named pipe that nobody reads is refused at once.
bool OpenDirect(OutputFile& f) {
    f.direct = true;
    f.fd = ::open(f.path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (f.fd < 0 && errno == ENXIO) return Fail(f, "a pipe that nobody reads (start its reader first)");
    if (f.fd < 0) return Fail(f, errno);
    // O_NONBLOCK was wanted for the open alone. Left on, a write to a full pipe would fail with
    // EAGAIN instead of waiting for the reader.
    int flags = fcntl(f.fd, F_GETFL);
    if (flags < 0 || fcntl(f.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return Fail(f, errno);
    return true;
}

}  // namespace

bool OutputOpen(OutputFile& f, const std::string& path) {
    f = OutputFile{};
    if (path.empty()) return Fail(f, ENOENT);
    f.path = path;
    size_t slash = path.rfind('/');
    f.dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    // A link is written through, to a file not yet made too.
    FollowLinksToWrite(f.dir, f.path);
    struct stat st {};
    mode_t mode = 0;
    // Renaming over a file needs write permission on its folder, not on the file, so the access
    // test below is what keeps a read-only file from being replaced.
    if (stat(f.path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Fail(f, EISDIR);
        if (!S_ISREG(st.st_mode)) return OpenDirect(f);
        // A file the user may not write stays as it is.
        if (access(f.path.c_str(), W_OK) != 0) return Fail(f, errno);
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Fail(f, errno);
    } else {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // a new file mode 0644.
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    slash = f.path.rfind('/');
    std::string base = slash == std::string::npos ? f.path : f.path.substr(slash + 1);
    // The temporary file shares the target's folder because rename cannot cross file systems:
    // "out/a.txt" gives "out/.a.txt.XXXXXX".
    f.temp = (slash == std::string::npos ? "" : f.path.substr(0, slash + 1)) + "." + base + ".XXXXXX";
    f.fd = MakeHeldTempFile(f.temp);
    if (f.fd < 0) {
        // errno is saved before other calls can change it, and temp is emptied so that the discard
        // does not unlink a file that was not made.
        int e = errno;
        f.temp.clear();
        return Fail(f, e);
    }
    fchmod(f.fd, mode);  // best effort: the contents matter, not the mode
    return true;
}

bool OutputWrite(OutputFile& f, std::string_view bytes) {
    if (f.fd < 0) return false;
    f.pending.append(bytes);
    // False may concern bytes accepted by earlier calls, since they reach the file only when a
    // block fills or at commit.
    return f.pending.size() < kBlock || Drain(f);
}

bool OutputCommit(OutputFile& f) {
    if (f.fd < 0) return false;
    if (!Drain(f)) return false;
    if (f.direct) {
        int e = ::close(f.fd) == 0 ? 0 : errno;
        f.fd = -1;
        return e == 0 ? true : Fail(f, e);
    }
    // The contents are synced before the rename, so that a crash cannot leave the file's name on
    // data that had not reached the disk.
    if (fsync(f.fd) != 0) return Fail(f, errno);
    int fd = f.fd;
    // Cleared before the close is checked, so that a failure does not make OutputDiscard close the
    // same descriptor again.
    f.fd = -1;
    if (::close(fd) != 0) return Fail(f, errno);
    if (rename(f.temp.c_str(), f.path.c_str()) != 0) return Fail(f, errno);
    ReleaseTempFile(f.temp);
    f.temp.clear();
    SyncFolder(f.dir);  // the new name itself reaches the disk
    return true;
}

// Can be called repeatedly, as fd and temp are reset once dealt with.
void OutputDiscard(OutputFile& f) {
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
    if (!f.temp.empty()) {
        unlink(f.temp.c_str());
        ReleaseTempFile(f.temp);
    }
    f.temp.clear();
    f.pending.clear();
}


}  // namespace plat

namespace plat {

bool InputOpen(InputFile& f, const std::string& path) {
    f = InputFile{};
    if (path == "-") {
        f.fd = 0;
    } else {
        f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (f.fd < 0) {
            f.reason = std::strerror(errno);
            return false;
        }
        f.owned = true;
    }
    struct stat st {};
    if (fstat(f.fd, &st) == 0) {
        // Opening a folder for reading succeeds, so it has to be refused here.
        if (S_ISDIR(st.st_mode)) {
            f.reason = std::strerror(EISDIR);
            InputClose(f);
            return false;
        }
        if (S_ISREG(st.st_mode)) f.size = st.st_size;
    }
    return true;
}

long InputRead(InputFile& f, char* into, size_t most) {
    for (;;) {
        ssize_t n = ::read(f.fd, into, most);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        f.reason = std::strerror(errno);
        return -1;
    }
}

void InputClose(InputFile& f) {
    // Standard input is not owned and stays open.
    if (f.owned && f.fd >= 0) ::close(f.fd);
    f.fd = -1;
    f.owned = false;
}

bool StandardErrorIsTerminal() { return isatty(2) == 1; }

}  // namespace plat

namespace plat {
long long MonotonicMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
bool InputReadAll(const std::string& path, std::string& out, size_t most, std::string& reason) {
    out.clear();
    InputFile f;
    if (!InputOpen(f, path)) {
        reason = f.reason;
        return false;
    }
    char block[1 << 14];
    for (long n; (n = InputRead(f, block, sizeof block)) != 0;) {
        // The limit is checked against the bytes read, not f.size, which is -1 for a pipe. Exactly
        // `most` bytes are still accepted, and n < 0 is tested first because the cast would turn
        // -1 into a huge size.
        if (n < 0 || out.size() + static_cast<size_t>(n) > most) {
            reason = n < 0 ? f.reason : "larger than " + std::to_string(most) + " bytes";
            InputClose(f);
            out.clear();
            return false;
        }
        out.append(block, static_cast<size_t>(n));
    }
    InputClose(f);
    return true;
}

}  // namespace plat
