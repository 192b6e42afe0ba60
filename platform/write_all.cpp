#include "platform/write_all.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace plat {

int WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return n < 0 ? errno : ENOSPC;
        }
    }
    return 0;
}

bool FollowLinksToWrite(std::string& dir, std::string& path) {
    constexpr int kMostLinks = 40;  // as the system allows in one path
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) return false;
        if (!S_ISLNK(st.st_mode)) return true;
        std::string target(PATH_MAX, '\0');
        ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) break;
        target.resize(static_cast<size_t>(n));
        if (target[0] != '/') target = dir + "/" + target;
        size_t slash = target.rfind('/');
        dir = slash == 0 ? "/" : target.substr(0, slash);
        path = target;
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    // A folder can be opened only for reading, which is enough for fsync.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

}  // namespace plat
