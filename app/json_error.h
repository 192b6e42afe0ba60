// Under --format json every command answers with one JSON object on
// standard output, a failure too: a command that ends with status 1, 2 or 3
// and has written nothing there writes {"error": {"status": N, "message":
// "..."}}, the message being what it said on standard error. A document
// that is written (a schedule never paid off) carries the same "error"
// member itself. RunCommandLine puts every subcommand under this.
#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The "error" member: {"status": N, "message": "..."}.
nlohmann::ordered_json JsonError(int status, const std::string& message);

// The messages of an error stream as one text: each line without the
// program's "vantrell: " (or the "vantrell " before "calc NAME: "), the short usage after a usage error left out.
std::string ErrorMessageText(const std::string& written);

// Whether the arguments ask for JSON (--format json, or --format=json).
bool AsksForJson(const std::vector<std::string>& args);

// Runs `command` on `out` and `err`; with `json`, a status of 1-3 and
// nothing written on `out`, writes the error object there.
int WithJsonErrors(bool json, std::ostream& out, std::ostream& err,
                   const std::function<int(std::ostream& out, std::ostream& err)>& command);
