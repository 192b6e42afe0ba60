// Data files on a POSIX file system: DOS-style names, error numbers in the
// program's own numbering, and writes that replace a file atomically.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files_testing.h"
#include "platform/home_folder.h"
#include "platform/platform.h"
#include "platform/temp_files.h"
#include "platform/write_all.h"

namespace plat {
namespace testing {

const int kSysNotFound = ENOENT;
const int kSysNotFolder = ENOTDIR;
const int kSysIsFolder = EISDIR;
const int kSysAccess = EACCES;
const int kSysNotPermitted = EPERM;
const int kSysTooManyFiles = EMFILE;
const int kSysSystemFiles = ENFILE;
const int kSysReadOnlyFs = EROFS;
const int kSysNoSpace = ENOSPC;
const int kSysQuota = EDQUOT;
const int kSysIo = EIO;
const int kSysNameTooLong = ENAMETOOLONG;
const int kSysBusy = EBUSY;

namespace {

struct Fault {
    bool armed = false;
    int error = 0;
    size_t afterBytes = 0;
};
Fault gFaults[7];
std::string gConfinedTo;

}  // namespace

void InjectFileFault(FileStep step, int systemError, size_t afterBytes) {
    gFaults[static_cast<int>(step)] = Fault{true, systemError, afterBytes};
}

void ClearFileFaults() {
    for (auto& f : gFaults) f = Fault{};
}

void ConfineFiles(const std::string& folder) { gConfinedTo = folder; }

int ErrorNumberFor(FileStep step, int systemError) {
    bool reading = step == FileStep::Open || step == FileStep::OpenToWrite || step == FileStep::Read;
    switch (systemError) {
        case ENOENT: return 2;
        case ENOTDIR: return 3;
        case EMFILE: case ENFILE: return 4;
        case EACCES: case EPERM: case EISDIR: return 5;
        case EBADF: return 6;
        case EXDEV: return 17;
        case EROFS: return 150;
        case ENOSPC: case EDQUOT: case EFBIG: return 101;
        case EIO: return reading ? 100 : 101;
        case ENXIO: case ENODEV: return 152;
        default: break;
    }
    // Any other failure of a read or a write is a read or a write error;
    // only a failure of opening or erasing is shown as the system's own.
    if (step == FileStep::Read) return 100;
    if (step == FileStep::Write || step == FileStep::Sync || step == FileStep::Rename) return 101;
    return kUnknownErrorBase + systemError;
}

}  // namespace testing

namespace {

using testing::ErrorNumberFor;
using testing::FileStep;

// True (and the error) when a fault was injected for this step.
bool Injected(FileStep step, int& error, size_t* afterBytes = nullptr) {
    auto& f = testing::gFaults[static_cast<int>(step)];
    if (!f.armed) return false;
    f.armed = false;
    error = f.error;
    if (afterBytes) *afterBytes = f.afterBytes;
    return true;
}

// Where a typed name leads.
struct Target {
    int error = 0;        // 0, or why the name leads nowhere
    std::string dir;      // the folder, as the system names it
    std::string path;     // the file to use
    bool exists = false;  // path names an existing entry
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

// A path with a ".." folder in it.
bool ClimbsOut(const std::string& path) {
    size_t start = 0;
    for (;;) {
        size_t end = path.find('/', start);
        if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// The typed name (code page 437, folders separated by \ or /) as a path of
// this system, whose names are UTF-8.
std::string SystemPath(const std::string& name) {
    std::string out;
    for (char c : name) {
        auto b = static_cast<uint8_t>(c);
        if (c == '\\' || c == '/')
            out += '/';
        else if (b >= 32 && b < 127)
            out += c;
        else
            out += Cp437ToUtf8(std::string_view(&c, 1));
    }
    return out;
}

// t.path names an entry of the folder; a link is written through.
void FollowLinks(Target& t) { t.exists = FollowLinksToWrite(t.dir, t.path); }

Target Resolve(const std::string& name) {
    Target t;
    if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':') {
        t.error = 15;  // drives name no folder here
        return t;
    }
    if (name.empty()) {
        t.error = 2;
        return t;
    }
    std::string path = WithHomeFolder(SystemPath(name));  // "~\" too: both separate folders
    if (!testing::gConfinedTo.empty()) {
        // The home folder may be the confining folder itself.
        const std::string& inside = testing::gConfinedTo;
        bool within = path.compare(0, inside.size() + 1, inside + "/") == 0;
        if ((path[0] == '/' && !within) || ClimbsOut(path)) {
            t.error = 3;
            return t;
        }
        if (!within) path = inside + "/" + path;
    }
    size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    t.dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat st {};
    if (stat(t.dir.c_str(), &st) != 0) {
        int e = errno;
        t.error = (e == ENOENT || e == ENOTDIR) ? 3 : ErrorNumberFor(FileStep::Open, e);
        return t;
    }
    if (!S_ISDIR(st.st_mode)) {
        t.error = 3;
        return t;
    }
    if (base.empty() || base == "." || base == "..") {
        t.error = 5;  // a folder where a file is expected
        return t;
    }
    t.path = t.dir + "/" + base;
    if (lstat(t.path.c_str(), &st) == 0) {
        FollowLinks(t);
        return t;
    }
    int e = errno;
    if (e != ENOENT) {
        t.error = ErrorNumberFor(FileStep::Open, e);
        return t;
    }
    // Files written on systems that ignore letter case: one file whose name
    // differs only in case stands for the name given.
    DIR* d = opendir(t.dir.c_str());
    if (!d) {
        t.error = ErrorNumberFor(FileStep::Open, errno);
        return t;
    }
    std::vector<std::string> matches;
    while (dirent* entry = readdir(d)) {
        std::string n = entry->d_name;
        if (n != "." && n != ".." && SameIgnoringCase(n, base)) matches.push_back(n);
    }
    closedir(d);
    if (matches.size() == 1) {
        t.path = t.dir + "/" + matches[0];
        FollowLinks(t);
    }
    return t;
}

// An existing regular file to open, or the error number.
int ExistingFile(const Target& t) {
    if (t.error) return t.error;
    if (!t.exists) return 2;
    struct stat st {};
    if (stat(t.path.c_str(), &st) != 0) return ErrorNumberFor(FileStep::Open, errno);
    if (!S_ISREG(st.st_mode)) return 5;  // a folder or a device is no data file
    return 0;
}

int OpenFile(const std::string& path, int flags, int& fd) {
    int e = 0;
    if ((flags & O_ACCMODE) != O_RDONLY && Injected(FileStep::OpenToWrite, e))
        return ErrorNumberFor(FileStep::OpenToWrite, e);
    if (Injected(FileStep::Open, e)) return ErrorNumberFor(FileStep::Open, e);
    // Non-blocking, so that a pipe put in a data file's place cannot hang the open.
    fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ErrorNumberFor(FileStep::Open, errno);
    return 0;
}

}  // namespace

int FileRead(const std::string& name, std::string& out, size_t want) {
    out.clear();
    Target t = Resolve(name);
    if (int err = ExistingFile(t)) return err;
    // For reading and writing, as a data file is opened: a file that could
    // not be saved again (read-only, immutable, on a read-only file system)
    // is refused here, before any work is done on its records.
    int fd = -1;
    if (int err = OpenFile(t.path, O_RDWR, fd)) return err;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return 5;
    }
    std::string buf(want, '\0');
    size_t got = 0;
    int result = 0;
    while (got < want) {
        int e = 0;
        if (Injected(FileStep::Read, e)) {
            result = ErrorNumberFor(FileStep::Read, e);
            break;
        }
        ssize_t n = read(fd, buf.data() + got, want - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = ErrorNumberFor(FileStep::Read, errno);
            break;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    if (result == 0 && got < want) result = 100;  // a short file
    if (result == 0) out = std::move(buf);
    return result;
}

bool FileExists(const std::string& name) { return ExistingFile(Resolve(name)) == 0; }

bool IsSameFile(const std::string& path, const std::string& name) {
    Target t = Resolve(name);
    struct stat a {}, b {};
    return ExistingFile(t) == 0 && stat(t.path.c_str(), &a) == 0 && stat(path.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int FileErase(const std::string& name) {
    Target t = Resolve(name);
    if (int err = ExistingFile(t)) return err;
    // Opened first as for loading: a file that may not be written is not
    // erased either.
    int fd = -1;
    if (int err = OpenFile(t.path, O_RDWR, fd)) return err;
    close(fd);
    int e = 0;
    if (Injected(FileStep::Erase, e)) return ErrorNumberFor(FileStep::Erase, e);
    if (unlink(t.path.c_str()) != 0) return ErrorNumberFor(FileStep::Erase, errno);
    return 0;
}

int FileWritePieces(const std::string& name, const std::function<bool(std::string& piece)>& next) {
    Target t = Resolve(name);
    if (t.error) return t.error;
    mode_t mode = 0;
    if (t.exists) {
        struct stat st {};
        if (stat(t.path.c_str(), &st) != 0) return ErrorNumberFor(FileStep::Open, errno);
        if (!S_ISREG(st.st_mode)) return 5;
        // A file the user may not write stays as it is, as it would if
        // written in place.
        int fd = -1;
        if (int err = OpenFile(t.path, O_WRONLY, fd)) return err;
        close(fd);
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    // The new contents go to a hidden file beside the old one, reach the
    // disk, and only then take its name: a failure at any step leaves the
    // old file whole.
    size_t slash = t.path.rfind('/');
    std::string temp = t.path.substr(0, slash + 1) + "." + t.path.substr(slash + 1) + ".XXXXXX";
    int e = 0;
    if (Injected(FileStep::Open, e)) return ErrorNumberFor(FileStep::Open, e);
    // Held, so that a signal that ends the program meanwhile removes it.
    int fd = MakeHeldTempFile(temp);
    if (fd < 0) return ErrorNumberFor(FileStep::Open, errno);
    auto removeTemp = [&] {
        unlink(temp.c_str());
        ReleaseTempFile(temp);
    };
    auto fail = [&](FileStep step, int error) {
        close(fd);
        removeTemp();
        return ErrorNumberFor(step, error);
    };
    std::string piece;
    for (bool more = true; more;) {
        piece.clear();
        more = next(piece);
        size_t after = 0;
        if (!piece.empty() && Injected(FileStep::Write, e, &after)) {
            // Part of the bytes reach the file before the fault.
            if (after > 0) WriteAll(fd, std::string_view(piece).substr(0, after));
            return fail(FileStep::Write, e);
        }
        if (int error = WriteAll(fd, piece)) return fail(FileStep::Write, error);
    }
    fchmod(fd, mode);  // best effort: the contents matter, not the mode
    if (Injected(FileStep::Sync, e)) return fail(FileStep::Sync, e);
    if (fsync(fd) != 0) return fail(FileStep::Sync, errno);
    if (close(fd) != 0) {
        e = errno;
        removeTemp();
        return ErrorNumberFor(FileStep::Write, e);
    }
    if (!Injected(FileStep::Rename, e) && rename(temp.c_str(), t.path.c_str()) != 0) e = errno;
    if (e != 0) {
        removeTemp();
        return ErrorNumberFor(FileStep::Rename, e);
    }
    ReleaseTempFile(temp);
    SyncFolder(t.dir);  // the new name itself reaches the disk
    return 0;
}

int FileWrite(const std::string& name, std::string_view bytes) {
    return FileWritePieces(name, [bytes](std::string& piece) {
        piece.assign(bytes);
        return false;
    });
}

}  // namespace plat
