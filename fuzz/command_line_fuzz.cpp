// Fuzz target: the command line's argument and value parsing. The input is
// the arguments after the program's name, separated by NUL bytes.
//
// Only lines whose first argument is a subcommand, --help or --version are
// run, so that the screen program never starts. Lines that could name a
// file outside this process's scratch folder are left out: a ".." or a "/"
// anywhere but between two digits (as in a date). The scratch folder holds
// A.VTL, a data file of the sample accounts, and is the working folder
// while a line runs. Standard output goes to /dev/null; the scripts run the
// target with -close_fd_mask=3 so that the program's messages on standard
// error stay quiet too while the fuzzer's own reports are still shown.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/sample_data_files.h"
#include "platform/files_testing.h"

namespace {

constexpr size_t kMaxArguments = 64;
constexpr std::string_view kEntryWords[] = {"schedule", "compare", "calc", "--help", "--version"};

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
    int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (gHome < 0 || devNull < 0) {
        std::perror("command_line_fuzz");
        std::abort();
    }
    std::fflush(stdout);
    dup2(devNull, STDOUT_FILENO);
    close(devNull);
    setenv("HOME", fuzz_support::ScratchFolder().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"vantrell"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (;;) {
        size_t end = rest.find('\0');
        args.emplace_back(rest.substr(0, end));
        if (MayLeaveFolder(args.back())) return -1;  // -1: not kept in the corpus
        if (args.size() > kMaxArguments + 1) return -1;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    bool entry = false;
    for (std::string_view word : kEntryWords) entry = entry || args[1] == word;
    if (!entry) return -1;

    fuzz_support::EmptyScratchFolder();
    WriteSampleFile();
    plat::testing::ConfineFiles(fuzz_support::ScratchFolder());
    if (chdir(fuzz_support::ScratchFolder().c_str()) != 0) std::abort();

    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    CommandLineMain(static_cast<int>(args.size()), argv.data());
    std::fflush(stdout);

    if (fchdir(gHome) != 0) std::abort();
    return 0;
}
