/*
 * Loops a buffer out through write and syncs a folder through fsync; the two functions share no
 * state, and only the first reports errors.
 */
#include "platform/write_all.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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

void SyncFolder(const std::string& folder) {
    // A folder can be opened only for reading, which is enough for fsync.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

}  // namespace plat
