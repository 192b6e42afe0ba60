// Where a subcommand's result goes: standard output, or with --output a
// file that is written whole or not at all. Bytes are gathered into blocks.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/command_line_io.h"

struct Output {
    std::ostream* Stream = nullptr;
    bool ToFile = false;
    plat::OutputFile File;
    std::string Name;
    std::string Buffer;
    bool Failed = false;
};

// Opens the output: the file `path`, or `out` when the path is empty or "-".
// Returns 0, or the exit status with the reason on `err`: kExitUsage for a
// file that is the data file read (`dataFile` as --file gives it), which
// the output would replace; kExitFailure when the file cannot be made.
int OpenOutput(Output& o, const std::string& path, const std::string& dataFile, std::ostream& out,
               std::ostream& err);
void FlushOutput(Output& o);
inline void Emit(Output& o, std::string_view bytes) {
    o.Buffer.append(bytes);
    if (o.Buffer.size() >= (1u << 16)) FlushOutput(o);
}
// Writes a block when enough has gathered in Buffer (filled directly).
inline void EmitPending(Output& o) {
    if (o.Buffer.size() >= (1u << 16)) FlushOutput(o);
}
// Ends the output and returns the exit status: `status`, or kExitFailure
// (reported on `err`) when the output could not be written. With `keep`
// false a file is given up and any old one stays as it was.
int CloseOutput(Output& o, bool keep, int status, std::ostream& err);
