// What the fuzz targets share: a scratch folder of their own for the files
// the program reads and writes, emptied before each input so that every
// input runs on the same (empty) disk.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz_support {

// Removes every file in `folder` (the program makes no folders of its own).
inline void EmptyFolder(const char* folder) {
    DIR* d = opendir(folder);
    if (!d) return;
    while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        unlinkat(dirfd(d), e->d_name, 0);
    }
    closedir(d);
}

// A new folder under /dev/shm (memory, so that the program's fsync costs
// nothing) or /tmp, vfz-PID-XXXXXX, removed when the process ends (and by
// scripts/fuzz.sh after a process that crashed).
inline const std::string& ScratchFolder() {
    // A plain array: the folder is removed at exit, after strings are gone.
    static char path[64];
    static const std::string folder = [] {
        struct stat st {};
        const char* base = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
        std::snprintf(path, sizeof path, "%s/vfz-%d-XXXXXX", base, static_cast<int>(getpid()));
        if (!mkdtemp(path)) {
            std::perror("vantrell fuzz: scratch folder");
            std::abort();
        }
        std::atexit([] {
            EmptyFolder(path);
            rmdir(path);
        });
        return std::string(path);
    }();
    return folder;
}

inline void EmptyScratchFolder() { EmptyFolder(ScratchFolder().c_str()); }

// The printer stream takes printable text and the layout's CR, LF and FF,
// nothing else: a control byte from a data file or a typed title would
// reach whatever later shows the spool file. Aborts naming the first other
// byte.
inline void CheckPrinterBytes(const std::string& bytes, const char* target) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if ((b >= 32 && b != 127) || b == '\r' || b == '\n' || b == '\f') continue;
        std::fprintf(stderr, "%s: control byte 0x%02X at byte %zu of the printer stream\n", target, b, i);
        std::abort();
    }
}

}  // namespace fuzz_support
