// How a typed data-file name becomes the file's name: at most 27
// characters, the extension replaced by ".Vtl", shown without its folders
// in capitals.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kFileNameLength = 27;  // what is typed; ".Vtl" makes it at most 31

// A typed name cut to the 27 characters the dialogue takes and without its
// extension; the dialogue shows it and adds ".Vtl" on confirmation.
std::string NameWithoutExtension(std::string_view name);
// Whether the name leaves something but ".Vtl" for the file itself.
bool NamesAFile(std::string_view name);
// The name without its folders, in capitals, as the screen shows it.
std::string ShownFileName(std::string_view name);
// A name given on the command line as the file read: its folders as given,
// its own name by the dialogue's rules with ".Vtl". Empty when it names no file.
std::string DataFileName(std::string_view given);
