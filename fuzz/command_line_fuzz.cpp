// Fuzz target: the command line's argument and value parsing. The input is
// the arguments after the program's name, separated by NUL bytes.
//
// The arguments go through RunCommandLine with its output and messages
// thrown away; a line that asks for the screen program only returns, as the
// screen is started by the caller. Lines that could name a file outside
// this process's scratch folder are left out: a ".." or a "/" anywhere but
// between two digits (as in a date). The scratch folder holds A.VTL, a
// data file of the sample accounts, and is the working folder while a line
// runs. Standard input is /dev/null.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_data_files.h"
#include "platform/files_testing.h"

namespace {

constexpr size_t kMaxArguments = 64;

// A stream buffer that takes every byte and keeps none.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

int gHome = -1;  // the working folder libFuzzer was started in

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether an argument could lead out of the working folder.
bool MayLeaveFolder(const std::string& arg) {
    if (arg.find("..") != std::string::npos) return true;
    for (size_t i = 0; i < arg.size(); ++i)
        if (arg[i] == '/' && (i == 0 || i + 1 == arg.size() || !IsDigit(arg[i - 1]) || !IsDigit(arg[i + 1])))
            return true;
    return false;
}

void WriteSampleFile() {
    const std::string path = fuzz_support::ScratchFolder() + "/A.VTL";
    const std::string bytes = fuzz_support::SampleDataFile(0);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gHome = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (gHome < 0) {
        std::perror("command_line_fuzz");
        std::abort();
    }
    setenv("HOME", fuzz_support::ScratchFolder().c_str(), 1);
    // Standard input is empty, so that a line that reads it (disclose
    // --batch -) ends at once instead of waiting for a terminal.
    int empty = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (empty < 0 || dup2(empty, 0) < 0) {
        std::perror("command_line_fuzz: /dev/null");
        std::abort();
    }
    close(empty);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (;;) {
        size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        if (MayLeaveFolder(args.back())) return -1;  // -1: not kept in the corpus
        if (args.size() > kMaxArguments) return -1;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }

    fuzz_support::EmptyScratchFolder();
    WriteSampleFile();
    plat::testing::ConfineFiles(fuzz_support::ScratchFolder());
    if (chdir(fuzz_support::ScratchFolder().c_str()) != 0) std::abort();

    NullBuffer nothing;
    std::ostream out(&nothing), err(&nothing);
    std::string printer = "VANTRELL.PRN";
    RunCommandLine(args, out, err, printer);

    if (fchdir(gHome) != 0) std::abort();
    return 0;
}
