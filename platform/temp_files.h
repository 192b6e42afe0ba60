// Temporary files being written, held by name so that a signal that ends the
// program removes them before it goes: no hidden file is left beside the one
// being replaced.
#pragma once

#include <string>

namespace plat {

// Makes a temporary file from `pattern` (ending in XXXXXX, which is filled
// in) and holds its name; the signals that end the program wait while this
// is done. Returns the open descriptor, or -1 with errno set.
int MakeHeldTempFile(std::string& pattern);
// The file is renamed or removed: no longer to be removed at a signal.
void ReleaseTempFile(const std::string& path);
// Removes every file held. Safe in a signal handler.
void RemoveHeldTempFiles();
// From now on SIGINT, SIGTERM and SIGHUP remove the held files and end the
// program with status 128 + the signal (the command line; the screen
// program has its own handlers, which call RemoveHeldTempFiles).
void EndOnSignalsRemovingTempFiles();

}  // namespace plat
