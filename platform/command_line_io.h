// What the command line needs of the machine when no terminal backend runs:
// today's date, and output files that are written whole or not at all.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace plat {

// The system's date now, in local time.
Date SystemDate();

// A file being written for the command line. A regular file (new or
// existing) is written to a temporary file in its folder, which takes the
// file's name only at OutputCommit; until then, and after any failure, the
// old file stays as it was. A symbolic link is written through, also to a
// file not yet made. A device or a pipe (/dev/null, /dev/stdout) is written
// directly; a named pipe that nobody reads is refused without waiting.
// Writes are gathered into blocks.
struct OutputFile {
    int fd = -1;
    bool direct = false;
    std::string path, temp, dir;
    std::string pending;
    std::string reason;  // why the last call failed, in the system's words
};

// Each returns false on failure, with `reason` set; the file is then left
// as it was and the temporary file is gone.
bool OutputOpen(OutputFile& f, const std::string& path);
bool OutputWrite(OutputFile& f, std::string_view bytes);
bool OutputCommit(OutputFile& f);
// Gives up a file not committed: the temporary file goes, the old one stays.
void OutputDiscard(OutputFile& f);

}  // namespace plat

namespace plat {

// A file read from its start to its end for the command line, or standard
// input for "-". `size` is the file's length when it is a regular file, else -1.
struct InputFile {
    int fd = -1;
    bool owned = false;
    long long size = -1;
    std::string reason;  // why the last call failed, in the system's words
};
bool InputOpen(InputFile& f, const std::string& path);
// The bytes read into `into` (at most `most`), 0 at the end, -1 on failure.
long InputRead(InputFile& f, char* into, size_t most);
void InputClose(InputFile& f);
// A whole input file of at most `most` bytes; false with `reason` (the
// system's words, or that the file is too large) when it cannot be read.
bool InputReadAll(const std::string& path, std::string& out, size_t most, std::string& reason);

// Whether standard error is a terminal (where a progress bar may be drawn).
bool StandardErrorIsTerminal();

}  // namespace plat

namespace plat {
// A steady clock in milliseconds, for pacing a progress bar.
long long MonotonicMilliseconds();
}  // namespace plat
