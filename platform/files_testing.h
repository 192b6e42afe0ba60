// Fault injection for the file operations, for tests: the tests run as root,
// whom permissions do not stop, and a full disk cannot be made on demand.
#pragma once

#include <cstddef>
#include <string>

namespace plat::testing {

// The steps of a file operation at which a fault can be injected.
// OpenToWrite is an open of an existing file that asks to write it (loading
// and erasing a data file, and the check before replacing one), the step
// that a read-only file, an immutable one or a read-only file system refuses
// even to root.
enum class FileStep { Open, Read, Write, Sync, Rename, Erase, OpenToWrite };

// The next time `step` happens, it fails as if the system had reported
// `systemError` (one of the constants below). For Write, `afterBytes` bytes
// reach the temporary file first, so the fault comes part-way.
void InjectFileFault(FileStep step, int systemError, size_t afterBytes = 0);
inline void FailNextWriteAfter(size_t bytes, int systemError) {
    InjectFileFault(FileStep::Write, systemError, bytes);
}
void ClearFileFaults();

// Keeps every name inside `folder` (the fuzz targets, which type names at
// random): a name is read from that folder, and one that starts at the root
// or climbs out through ".." leads nowhere (error 3). An empty folder lifts
// the confinement.
void ConfineFiles(const std::string& folder);

// System conditions by name (their numbers stay inside platform/).
extern const int kSysNotFound;      // no such file or folder
extern const int kSysNotFolder;     // a file where a folder is expected
extern const int kSysIsFolder;      // a folder where a file is expected
extern const int kSysAccess;        // permission denied
extern const int kSysNotPermitted;  // operation not permitted
extern const int kSysTooManyFiles;  // the process has too many open files
extern const int kSysSystemFiles;   // the system has too many open files
extern const int kSysReadOnlyFs;    // read-only file system
extern const int kSysNoSpace;       // the disk is full
extern const int kSysQuota;         // the disk quota is used up
extern const int kSysIo;            // input/output error
extern const int kSysNameTooLong;   // a file name too long
extern const int kSysBusy;          // device or resource busy

// The number the program shows for a system error from the given step.
int ErrorNumberFor(FileStep step, int systemError);

}  // namespace plat::testing
