/*
 * Turns a leading "~/" into a full path, looking up the home folder afresh on each such call.
 */
#include "platform/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace plat {
namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // sysconf may give -1 when it has no fixed limit, hence the fallback size.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "";
}

}  // namespace

std::string WithHomeFolder(const std::string& path) {
    if (path.size() < 2 || path[0] != '~' || path[1] != '/') return path;
    std::string home = HomeFolder();
    if (home.empty()) return path;  // no home folder known: the name as typed
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    // With "/" as home, "~/a" becomes "/a"; plain joining would give "//a".
    if (home == "/") return path.substr(1);
    return home + path.substr(1);
}

}  // namespace plat
