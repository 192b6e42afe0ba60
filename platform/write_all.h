// Writing a whole buffer to a file descriptor, and making a folder's new
// names durable: what every file the program writes does the same way.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Writes every byte, going on after an interrupted or partial write.
// Returns 0, or the system error that stopped it (ENOSPC when the system
// takes nothing and says no error); how much was written is then unknown.
int WriteAll(int fd, std::string_view bytes);

// `path` (in the folder `dir`) as the file a write replaces: a symbolic
// link stands for the file it leads to, so that the write replaces that file
// in its own folder and keeps the link; a link to nothing leads to the file
// it would name. Both are updated; true when `path` then names an existing
// entry (a loop of links stays a link, which opening it refuses).
bool FollowLinksToWrite(std::string& dir, std::string& path);

// Brings a rename or a new file in `folder` to the disk; best effort.
void SyncFolder(const std::string& folder);

}  // namespace plat
