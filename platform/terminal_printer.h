// The printer of the terminal backend: a spool file, opened for appending on
// the first byte printed, so a run that prints nothing leaves no file.
#pragma once

#include <string>
#include <string_view>

namespace plat {

struct Spool {
    std::string path;
    int fd = -1;
    std::string pending;  // bytes not yet handed to the file
};

// Each returns 0 or a DOS error number: 3 missing folder, 4 too many open
// files, 5 permission denied (or a folder), 150 read-only file system, 101
// a write fault or full disk, 160 a printer that cannot take output now (a
// pipe or device nobody reads, or one that is full; neither the open nor a
// write ever waits for it). Bytes that could not be written are dropped
// once reported, so one fault is reported once.
int SpoolWrite(Spool& spool, std::string_view bytes);
int SpoolFlush(Spool& spool);
void SpoolClose(Spool& spool);

}  // namespace plat
