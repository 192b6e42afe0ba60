#include "model/file_name_rules.h"

namespace {

// Both \ and / separate folders.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Where the name proper starts, after its last folder.
size_t NameStart(std::string_view name) {
    for (size_t i = name.size(); i > 0; --i)
        if (IsSeparator(name[i - 1])) return i;
    return 0;
}

}  // namespace

std::string NameWithoutExtension(std::string_view name) {
    // The extension starts at the first "." that is not part of a "." or ".."
    // folder (one followed by a separator in the next or the one after).
    size_t cut = name.size() < kFileNameLength ? name.size() : kFileNameLength;
    for (size_t i = 0; i < name.size() && i < kFileNameLength; ++i) {
        if (name[i] != '.') continue;
        bool next = i + 1 < name.size() && IsSeparator(name[i + 1]);
        bool after = i + 2 < name.size() && IsSeparator(name[i + 2]);
        if (!next && !after) {
            cut = i;
            break;
        }
    }
    return std::string(name.substr(0, cut));
}

// A name that would leave nothing but ".Vtl" for the file itself (".",
// "...", spaces, a folder with nothing after it) names no file: the system
// would take it for a hidden file or a folder.
bool NamesAFile(std::string_view name) {
    std::string stem = NameWithoutExtension(name);
    return stem.find_first_not_of(' ', NameStart(stem)) != std::string::npos;
}

std::string ShownFileName(std::string_view name) {
    std::string shown(name.substr(NameStart(name)));
    for (char& c : shown)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return shown;
}

std::string DataFileName(std::string_view given) {
    size_t start = NameStart(given);
    if (start == given.size()) return {};
    return std::string(given.substr(0, start)) + NameWithoutExtension(given.substr(start)) + ".Vtl";
}
