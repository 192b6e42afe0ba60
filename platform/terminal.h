// The terminal backend on ncursesw.
#pragma once

#include <string>

namespace plat {

// Prepares the terminal and installs the backend; printerPath names the
// printer spool file. Returns false (with a message on standard error) when
// there is no terminal to run on.
bool InstallTerminal(const std::string& printerPath);

// For tests of the backend itself: runs it on an open terminal device with
// the given terminal type, without signal handling, until RemoveTerminal.
bool InstallTerminalOnDevice(int fd, const char* termType, const std::string& printerPath);
void RemoveTerminal();

}  // namespace plat
