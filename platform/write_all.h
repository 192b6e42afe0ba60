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

// Brings a rename or a new file in `folder` to the disk; best effort.
void SyncFolder(const std::string& folder);

}  // namespace plat
