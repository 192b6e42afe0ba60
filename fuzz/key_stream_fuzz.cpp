// Fuzz target: bytes as keys through the whole program in the headless
// console, from the title screen on, with the virtual clock.
//
// The keys arrive as a quick typist's do, one every kKeyGapMs of virtual
// time, whether the program waits for them or computes (so a run's pages
// and print-outs can be interrupted). Byte 0 and the byte after it are one
// extended key (0 and the scan code: function and cursor keys); 0, 0xFF, n
// is a pause of n tenths of a second. Data files go to a scratch folder of
// this process, emptied before each input; names that would leave it lead
// nowhere. The printer stream stays in memory.
//
// A key stream fails when the program stops reading the keyboard: it polls
// without end, or leaves a due key unread for kMaxKeyDelayMs of virtual
// time. Once every key is taken the run ends after kEndAfterIdleMs with no
// input, or when the program asks for a key the stream lacks.
//
// With VANTRELL_FUZZ_SHOW set, each input's last screen, virtual time and
// outcome go to standard error (for looking at a found input).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/files_testing.h"
#include "platform/headless.h"
#include "screens/program/startup.h"

namespace {

constexpr int kKeyGapMs = 40;
constexpr uint8_t kPauseScan = 0xFF;
constexpr int kPauseUnitMs = 100;
constexpr uint64_t kEndAfterIdleMs = 30'000;
constexpr uint64_t kMaxKeyDelayMs = 120'000;

headless::Script KeysOf(const uint8_t* data, size_t size) {
    headless::Script script;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            script.Timed(kKeyGapMs, data[i]);
            continue;
        }
        if (i + 1 >= size) break;  // a 0 with no scan code after it is no key
        uint8_t scan = data[++i];
        if (scan == kPauseScan) {
            if (i + 1 >= size) break;
            script.Idle(kPauseUnitMs * data[++i]);
            continue;
        }
        script.Timed(kKeyGapMs, 0);
        script.items.back().second = scan;
    }
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A leading "~/" in a typed name reads as the home folder.
    setenv("HOME", fuzz_support::ScratchFolder().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::EmptyScratchFolder();
    plat::testing::ConfineFiles(fuzz_support::ScratchFolder());
    plat::testing::ClearFileFaults();

    headless::Options options;
    options.endAfterIdleMs = kEndAfterIdleMs;
    options.maxKeyDelayMs = kMaxKeyDelayMs;
    // A printer that fills up, so that printing cannot grow without end.
    options.printerFailAtByte = 4 << 20;
    headless::Install(KeysOf(data, size), options);
    ResetProgram();
    try {
        headless::Outcome out = headless::Run([] { ProgramMain(); });
        if (std::getenv("VANTRELL_FUZZ_SHOW")) {
            std::fprintf(stderr, "%s\n-- %s at %llu ms virtual, %zu printer bytes\n", headless::ScreenText().c_str(),
                         out.exited ? "exited" : "script ended", static_cast<unsigned long long>(headless::ClockMs()),
                         headless::PrinterBytes().size());
        }
        fuzz_support::CheckPrinterBytes(headless::PrinterBytes(), "key_stream_fuzz");
    } catch (const headless::Hang& hang) {
        std::fprintf(stderr, "key_stream_fuzz: the key stream spins: %s (virtual time %llu ms)\n", hang.reason,
                     static_cast<unsigned long long>(headless::ClockMs()));
        std::abort();
    }
    return 0;
}
