// A leading "~/" in a name the user gives (a data file, the printer file)
// stands for the home folder, as it does in the shell.
#pragma once

#include <string>

namespace plat {

// path with a leading "~/" replaced by the home folder ($HOME, else the
// user's entry in the password database); any other path as it is.
std::string WithHomeFolder(const std::string& path);

}  // namespace plat
