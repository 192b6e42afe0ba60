// The terminal backend on ncursesw.
#pragma once

#include <string>

namespace plat {

// Prepares the terminal and installs the backend; printerPath names the
// printer spool file. Returns false (with a message on standard error) when
// there is no terminal to run on.
bool InstallTerminal(const std::string& printerPath);

}  // namespace plat
