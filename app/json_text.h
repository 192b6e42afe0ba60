// JSON as the commands write it. Text that is not valid UTF-8 (a file name,
// a title in another code set) has each bad byte replaced by U+FFFD: the
// document is always valid, and writing it never throws.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

inline std::string JsonText(const nlohmann::ordered_json& j, int indent = -1) {
    return j.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
