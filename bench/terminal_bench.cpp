// Timed driver for the terminal backend: runs the built program on a
// pseudo-terminal of its own (80 x 25, xterm-256color) and prints
//   - start-up to the title screen on display, and from the key pressed
//     there to the main screen on display (target under 50 ms each);
//   - CPU time used at the main prompt over 10 s (target under 1 % of a
//     core), with the clock refreshes seen meanwhile (about one a second);
//   - bytes sent for full redraws of the main screen (target under 8 KB);
//   - after a million-cycle run: its schedule screen's first page, End and
//     PgDn on display (targets 50, 50 and 10 ms), its CSV export (1 s), and
//     the program's peak resident size (50 MB).
// A screen is "on display" when the last byte of its burst of output has
// reached the terminal (a burst ends after 150 ms of silence).
#include <pty.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kQuietMs = 150;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Program {
    pid_t pid = -1;
    int master = -1;
};

struct Burst {
    std::string bytes;
    Clock::time_point last{};
    bool seen = false;  // the awaited text came
};

// Reads until `text` has come (if given) and then kQuietMs pass with no
// output, or the deadline.
Burst ReadBurst(const Program& p, const char* text, int deadlineMs = 5000) {
    Burst b;
    auto end = Clock::now() + std::chrono::milliseconds(deadlineMs);
    b.seen = text == nullptr;
    for (;;) {
        auto now = Clock::now();
        if (now >= end) break;
        int wait = kQuietMs;
        if (!b.seen) wait = static_cast<int>(Ms(end - now)) + 1;
        pollfd fd{p.master, POLLIN, 0};
        int n = poll(&fd, 1, wait);
        if (n <= 0) {
            if (b.seen) break;
            continue;
        }
        char buffer[8192];
        ssize_t got = read(p.master, buffer, sizeof buffer);
        if (got <= 0) break;
        b.bytes.append(buffer, static_cast<size_t>(got));
        b.last = Clock::now();
        if (!b.seen && b.bytes.find(text) != std::string::npos) b.seen = true;
    }
    return b;
}

void Type(const Program& p, const char* keys) {
    ssize_t n = write(p.master, keys, std::strlen(keys));
    (void)n;
}

// The peak resident size of the process in MB (VmHWM).
double PeakRssMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

// Milliseconds from typing `keys` to the screen that shows `text` on display;
// with no text, to the end of the burst of output that answers them (a page
// of the schedule changes only some of its cells, so its text may never
// reach the terminal whole).
double Timed(const Program& p, const char* keys, const char* text, bool& seen) {
    auto typed = Clock::now();
    Type(p, keys);
    Burst b = ReadBurst(p, text, 20000);
    bool answered = b.seen && !b.bytes.empty();
    if (!answered) std::fprintf(stderr, "no answer to %s\n", text ? text : "a page key");
    seen = seen && answered;
    return answered ? Ms(b.last - typed) : 0;
}

// CPU time of the process in milliseconds.
double CpuMs(pid_t pid) {
    std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    if (sched >> ns) return static_cast<double>(ns) / 1e6;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

const char* Verdict(bool ok) { return ok ? "ok" : "OVER TARGET"; }

}  // namespace

int main() {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("vantrell-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);

    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    Program p;
    auto start = Clock::now();
    p.pid = forkpty(&p.master, nullptr, nullptr, &ws);
    if (p.pid < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (p.pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("NO_COLOR");
        execl(VANTRELL_BINARY, VANTRELL_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }

    Burst title = ReadBurst(p, "the Program");
    if (!title.seen) {
        std::fprintf(stderr, "the title screen did not appear\n");
        kill(p.pid, SIGKILL);
        return 1;
    }
    double startupMs = Ms(title.last - start);

    auto pressed = Clock::now();
    Type(p, " ");
    Burst main = ReadBurst(p, "19.80");
    if (!main.seen) {
        std::fprintf(stderr, "the main screen did not appear\n");
        kill(p.pid, SIGKILL);
        return 1;
    }
    double toMainMs = Ms(main.last - pressed);

    // Idle at the main prompt: CPU time and the clock's refreshes.
    constexpr int kIdleSeconds = 10;
    double cpuBefore = CpuMs(p.pid);
    auto idleStart = Clock::now();
    int refreshes = 0;
    size_t idleBytes = 0;
    while (Clock::now() - idleStart < std::chrono::seconds(kIdleSeconds)) {
        pollfd fd{p.master, POLLIN, 0};
        int left = kIdleSeconds * 1000 - static_cast<int>(Ms(Clock::now() - idleStart));
        if (left <= 0 || poll(&fd, 1, left) <= 0) continue;
        Burst b = ReadBurst(p, nullptr, 400);
        if (!b.bytes.empty()) {
            ++refreshes;
            idleBytes += b.bytes.size();
        }
    }
    double idleWallMs = Ms(Clock::now() - idleStart);
    double cpuMs = CpuMs(p.pid) - cpuBefore;

    // A full repaint of the main screen on a blank terminal (as after a
    // resize), then the main loop's own redraw coming back from the sign-off.
    kill(p.pid, SIGWINCH);
    Burst repaint = ReadBurst(p, nullptr, 2000);
    Type(p, "\033");
    Burst signOff = ReadBurst(p, "Sign-Off");
    Type(p, "\033");
    Burst redraw = ReadBurst(p, "19.80");

    // A run of about a million cycles in Automatic Mode: purchases 999999.99,
    // APR 0, a fixed payment of 1 and due day 15 (every cycle walks its days).
    // Keys go one at a time, each after the screen has answered the last.
    // (Accepting item 3 shows two reset notices for half a second each; keys
    // typed meanwhile are flushed, as they would be for a user.)
    for (const char* key : {"1", "\r", "999999.99\r", "3", "1\r", "6", "0\r", "1", "2", "15\r", "G"}) {
        Type(p, key);
        if (std::strcmp(key, "1\r") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        ReadBurst(p, nullptr, 1500);
    }
    auto runStart = Clock::now();
    Type(p, "A");
    Burst run = ReadBurst(p, "Top: Entry Screen", 60000);
    double runMs = Ms(run.last - runStart);

    // The run's schedule: the first page, End, and PgDn from the top (the
    // slowest of ten), then the CSV export, in a folder of its own.
    bool scheduleSeen = true;
    double firstPageMs = Timed(p, "S", "Schedule of the Run", scheduleSeen);
    double endMs = Timed(p, "\033[4~", nullptr, scheduleSeen);
    Timed(p, "\033[1~", nullptr, scheduleSeen);
    double pgDnMs = 0;
    for (int i = 1; i <= 10; ++i) pgDnMs = std::max(pgDnMs, Timed(p, "\033[6~", nullptr, scheduleSeen));
    double exportMs = Timed(p, "E", "CSV written", scheduleSeen);
    double csvMb = static_cast<double>(fs::exists(dir / "VANTRELL.CSV") ? fs::file_size(dir / "VANTRELL.CSV") : 0) / 1e6;
    double peakMb = PeakRssMb(p.pid);
    Timed(p, "\033", "Top: Entry Screen", scheduleSeen);
    Type(p, "T");
    ReadBurst(p, "19.80");

    Type(p, "\033");
    ReadBurst(p, "Sign-Off");
    Type(p, "x");
    int status = 0;
    for (int i = 0; i < 200 && waitpid(p.pid, &status, WNOHANG) == 0; ++i) {
        ReadBurst(p, nullptr, 20);
    }
    close(p.master);
    fs::remove_all(dir);

    double cpuPercent = 100.0 * cpuMs / idleWallMs;
    std::printf("Vantrell terminal figures (80 x 25 pseudo-terminal, xterm-256color)\n");
    std::printf("  start-up to title screen on display  : %7.1f ms   (target < 50 ms)  %s\n", startupMs,
                Verdict(startupMs < 50));
    std::printf("  key at title to main screen shown    : %7.1f ms   (target < 50 ms)  %s\n", toMainMs,
                Verdict(toMainMs < 50));
    std::printf("  idle CPU at the main prompt          : %7.3f %%    (%.1f ms CPU in %.1f s; target < 1 %%)  %s\n",
                cpuPercent, cpuMs, idleWallMs / 1000.0, Verdict(cpuPercent < 1.0));
    std::printf("  clock refreshes while idle           : %7d      (%zu bytes in all; about one a second)\n",
                refreshes, idleBytes);
    std::printf("  bytes, title to main screen          : %7zu      (target < 8192)  %s\n", main.bytes.size(),
                Verdict(main.bytes.size() < 8192));
    std::printf("  bytes, full repaint on a blank screen: %7zu      (target < 8192)  %s\n", repaint.bytes.size(),
                Verdict(repaint.bytes.size() < 8192));
    std::printf("  bytes, sign-off screen               : %7zu\n", signOff.bytes.size());
    std::printf("  bytes, main screen redrawn after it  : %7zu      (target < 8192)  %s\n", redraw.bytes.size(),
                Verdict(redraw.bytes.size() < 8192));
    std::printf("  million-cycle Automatic Mode run     : %7.1f ms   (target < 1000 ms)  %s%s\n", runMs,
                Verdict(run.seen && runMs < 1000), run.seen ? "" : " (end bar not seen)");
    std::printf("  bytes sent during that run           : %7zu      (target < 204800)  %s\n", run.bytes.size(),
                Verdict(run.bytes.size() < 204800));
    std::printf("  schedule screen, first page shown    : %7.1f ms   (target < 50 ms)  %s%s\n", firstPageMs,
                Verdict(firstPageMs < 50), scheduleSeen ? "" : " (a page was not seen)");
    std::printf("  schedule screen, End shown           : %7.1f ms   (target < 50 ms)  %s\n", endMs, Verdict(endMs < 50));
    std::printf("  schedule screen, slowest of ten PgDn : %7.1f ms   (target < 10 ms)  %s\n", pgDnMs,
                Verdict(pgDnMs < 10));
    std::printf("  CSV export of the run (%.1f MB)      : %7.1f ms   (target < 1000 ms)  %s\n", csvMb, exportMs,
                Verdict(exportMs < 1000));
    std::printf("  peak resident size                   : %7.1f MB   (target < 50 MB)  %s\n", peakMb,
                Verdict(peakMb > 0 && peakMb < 50));
    std::printf("  exit status after sign-off           : %7d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}
