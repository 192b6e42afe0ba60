// End-to-end: the built program in a real 80 x 25 pseudo-terminal (a private
// tmux server per test), driven by keys and read back from the pane; and its
// command line.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/shell.h"

namespace {

// A pseudo-terminal set up as a shell leaves it for the program it starts:
// cooked input with echo, Ctrl-C as interrupt and Ctrl-Z as suspend.
termios ShellTerminal() {
    termios t{};
    cfmakeraw(&t);
    t.c_iflag = ICRNL | IXON | IUTF8;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
    t.c_cc[VINTR] = 3;
    t.c_cc[VSUSP] = 26;
    t.c_cc[VMIN] = 1;
    return t;
}

winsize ScreenSize() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    return ws;
}

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(20);
const char* const kMarker = "vantrell-e2e-start";

using test_shell::Quote;
using test_shell::Shell;
using RunResult = test_shell::ShellResult;

bool TmuxAvailable() { return Shell("command -v tmux >/dev/null 2>&1").status == 0; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WaitUntil(const std::function<bool()>& done) {
    auto end = Clock::now() + kDeadline;
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// The process has ended: gone, or a zombie that nobody has reaped yet (once
// its shell has gone too, the program's new parent may reap it late or never).
bool ProcessEnded(pid_t pid) {
    if (kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

std::string TodayText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%Y", &local);
    return text;
}

// One tmux server on its own socket, one pane running the program from a
// scratch folder. The shell around the program notes the terminal modes
// before and after it and its exit status, then stays, so the pane shows what
// the program left behind (tmux blanks a pane whose shell has ended).
class Session {
public:
    // environment: more NAME=value settings for the program (LC_ALL=C, HOME=...).
    Session(int cols, int rows, const std::string& args = "", const std::string& redirect = "",
            const std::string& termType = "tmux-256color", const std::string& environment = "") {
        static std::atomic<int> counter{0};
        std::string id = std::to_string(getpid()) + "-" + std::to_string(counter++);
        socket_ = "vantrell-e2e-" + id;
        dir_ = fs::temp_directory_path() / ("vantrell-e2e-" + id);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "tmux.conf") << "set -g status off\nset -g remain-on-exit on\n";
        std::string d = Quote(dir_.string());
        // The inner shell gives the program's own pid to the pid file.
        std::string program = "sh -c " +
                              Quote("echo $$ > " + d + "/pid; exec env TERM=" + termType + " LANG=C.UTF-8 " +
                                    environment + " " + Quote(VANTRELL_BINARY) + " " + args + " " + redirect);
        // The program starts once the marker is seen on the pane (what a pane
        // shows in its first moments can be lost as tmux sets it up). Ctrl-C
        // raises SIGINT in the whole foreground group: the shell around the
        // program waits it out, as an interactive shell does.
        std::string script = "trap : INT; cd " + d + " && echo " + kMarker +
                             " && while [ ! -e go ]; do sleep 0.02; done; stty -g > stty.before; " + program +
                             "; s=$?; stty -g > stty.after; echo $s > status.new; mv status.new status; exec sleep 120";
        started_ = Tmux("-f " + Quote((dir_ / "tmux.conf").string()) + " new-session -d -x " +
                        std::to_string(cols) + " -y " + std::to_string(rows) + " " + Quote(script)) == 0 &&
                   WaitForScreen({kMarker});
        socketPath_ = Shell("env -u TMUX tmux -L " + socket_ + " display-message -p '#{socket_path}' 2>/dev/null").out;
        while (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
        std::ofstream(dir_ / "go") << "";
    }

    ~Session() {
        Tmux("kill-server");
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        if (!socketPath_.empty()) fs::remove(socketPath_, ignored);
    }

    bool Started() const { return started_; }
    const fs::path& Dir() const { return dir_; }

    int Tmux(const std::string& args) const {
        return Shell("env -u TMUX LC_ALL=C.UTF-8 tmux -L " + socket_ + " " + args + " 2>/dev/null").status;
    }

    std::string Screen() const {
        return Shell("env -u TMUX LC_ALL=C.UTF-8 tmux -L " + socket_ + " capture-pane -p 2>/dev/null").out;
    }

    // The same with the cells' attributes as escape sequences; tmux marks
    // characters of the line-drawing set with SO (shift out) and SI.
    std::string ScreenWithAttributes() const {
        return Shell("env -u TMUX LC_ALL=C.UTF-8 tmux -L " + socket_ + " capture-pane -e -p 2>/dev/null").out;
    }

    void Keys(const std::string& keys) const { Tmux("send-keys " + keys); }

    // Waits until every text stands on the screen; false at the deadline.
    // From the title screen to the main screen with its default items.
    bool PassTitle() const {
        if (!WaitForScreen({"* Press Any Key to Begin the Program *"})) return false;
        Keys("Space");
        return WaitForScreen({"19.80"});
    }

    // From the main screen: a run of the default items in Automatic Mode,
    // to its end bar. False at the first screen missed.
    bool RunAutomaticMode() const {
        Keys("G");
        if (!WaitForScreen({"Mode Menu"})) return false;
        Keys("A");
        return WaitForScreen({"`E' Export CSV", "Top: Entry Screen."});
    }

    // From the main screen: a print run titled "Spring" in the default
    // format, started in Automatic Mode. False at the first screen missed.
    bool StartAutomaticPrintRun() const {
        struct Step {
            const char* keys;
            const char* shows;
        };
        const Step steps[] = {
            {"P", "`N' Enter Name"},
            {"N", "Title/Name :"},
            {"Spring Enter", "<Enter>  to Confirm."},
            {"Enter", "Escape to Quit"},
            {"G", "Please make the Printer ready"},
            {"Space", "`A' Automatic Mode"},
        };
        for (const Step& step : steps) {
            Keys(step.keys);
            if (!WaitForScreen({step.shows})) return false;
        }
        Keys("A");
        return true;
    }

    bool WaitForScreen(std::initializer_list<std::string> texts) const {
        return WaitUntil([&] {
            std::string screen = Screen();
            for (const auto& t : texts)
                if (screen.find(t) == std::string::npos) return false;
            return true;
        });
    }

    // The program's exit status once the shell has noted it, or -1.
    int WaitForStatus() const {
        if (!WaitUntil([&] { return fs::exists(dir_ / "status"); })) return -1;
        return std::atoi(ReadFile(dir_ / "status").c_str());
    }

    pid_t ProgramPid() const {
        if (!WaitUntil([&] { return fs::exists(dir_ / "pid") && fs::file_size(dir_ / "pid") > 0; })) return -1;
        return static_cast<pid_t>(std::atoi(ReadFile(dir_ / "pid").c_str()));
    }

    // The terminal modes are as the shell had them and the program's
    // screen is gone, the shell's own lines back.
    void ExpectTerminalRestored() const {
        EXPECT_EQ(ReadFile(dir_ / "stty.before"), ReadFile(dir_ / "stty.after"));
        std::string screen = Screen();
        EXPECT_NE(screen.find(kMarker), std::string::npos) << screen;
        EXPECT_EQ(screen.find("Vantrell"), std::string::npos) << screen;
    }

    std::string Dump() const { return "screen now:\n" + Screen(); }

private:
    std::string socket_;
    std::string socketPath_;
    fs::path dir_;
    bool started_ = false;
};

#define REQUIRE_TMUX()                                                  \
    do {                                                                \
        if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed"; \
    } while (0)

TEST(E2eTerminal, TitleMainScreenSignOffAndExitZero) {
    REQUIRE_TMUX();
    Session s(80, 25);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForScreen({"Welcome  to  Vantrell", "* Press Any Key to Begin the Program *"})) << s.Dump();
    std::string today = TodayText();
    s.Keys("Space");
    ASSERT_TRUE(s.WaitForScreen({"500.00", "19.80", "Escape to Quit"})) << s.Dump();
    std::string screen = s.Screen();
    EXPECT_TRUE(screen.find(today) != std::string::npos || screen.find(TodayText()) != std::string::npos)
        << "no date " << today << "\n" << screen;
    // Box drawing arrives as its glyphs.
    EXPECT_NE(screen.find("╔═══"), std::string::npos) << screen;
    s.Keys("Escape");
    ASSERT_TRUE(s.WaitForScreen({"...Sign-Off Display..."})) << s.Dump();
    s.Keys("x");
    EXPECT_EQ(s.WaitForStatus(), 0) << s.Dump();
    s.ExpectTerminalRestored();
    // Nothing was printed, so no spool file was made.
    EXPECT_FALSE(fs::exists(s.Dir() / "VANTRELL.PRN"));
}

TEST(E2eTerminal, EscAtSignOffComesBackToTheMainScreen) {
    REQUIRE_TMUX();
    Session s(80, 25);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForScreen({"* Press Any Key to Begin the Program *"})) << s.Dump();
    s.Keys("Enter");
    ASSERT_TRUE(s.WaitForScreen({"19.80"})) << s.Dump();
    s.Keys("Escape");
    ASSERT_TRUE(s.WaitForScreen({"...Sign-Off Display..."})) << s.Dump();
    // A lone Esc is told from the start of a key sequence.
    s.Keys("Escape");
    ASSERT_TRUE(s.WaitForScreen({"500.00", "19.80", "Escape to Quit"})) << s.Dump();
    s.Keys("Escape");
    ASSERT_TRUE(s.WaitForScreen({"...Sign-Off Display..."})) << s.Dump();
    s.Keys("Enter");
    EXPECT_EQ(s.WaitForStatus(), 0) << s.Dump();
}

TEST(E2eTerminal, KeysWithNoPcCodeAreRefusedAndTheProgramGoesOn) {
    REQUIRE_TMUX();
    Session s(80, 25);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.PassTitle()) << s.Dump();
    // A character code page 437 lacks, and a function key: each refused at
    // the prompt with the message in the msgs box.
    for (const char* keys : {"-l '€'", "F5"}) {
        SCOPED_TRACE(keys);
        s.Keys(keys);
        ASSERT_TRUE(s.WaitForScreen({"Not Choice"})) << s.Dump();
        ASSERT_TRUE(WaitUntil([&] { return s.Screen().find("Not Choice") == std::string::npos; })) << s.Dump();
    }
    s.Keys("Escape");
    ASSERT_TRUE(s.WaitForScreen({"...Sign-Off Display..."})) << s.Dump();
    s.Keys("q");
    EXPECT_EQ(s.WaitForStatus(), 0) << s.Dump();
}

TEST(E2eTerminal, CtrlCRestoresTheTerminalWithStatus130) {
    REQUIRE_TMUX();
    Session s(80, 25);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.PassTitle()) << s.Dump();
    s.Keys("C-c");
    EXPECT_EQ(s.WaitForStatus(), 130) << s.Dump();
    s.ExpectTerminalRestored();
}

TEST(E2eTerminal, SignalsRestoreTheTerminalWith128PlusSignal) {
    REQUIRE_TMUX();
    const struct { int sig; int status; } kCases[] = {
        {SIGTERM, 128 + SIGTERM}, {SIGHUP, 128 + SIGHUP}, {SIGINT, 128 + SIGINT}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("signal " + std::to_string(c.sig));
        Session s(80, 25);
        ASSERT_TRUE(s.Started());
        // Sent at the main prompt's idle wait.
        ASSERT_TRUE(s.PassTitle()) << s.Dump();
        pid_t pid = s.ProgramPid();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, c.sig), 0);
        EXPECT_EQ(s.WaitForStatus(), c.status) << s.Dump();
        s.ExpectTerminalRestored();
    }
}

// A printer that never takes the bytes (a pipe nobody reads): the print run
// shows the printer failure and goes on; the keyboard and Ctrl-C still work.
TEST(E2eTerminal, APrinterPipeNobodyReadsIsAPrinterFailureAndTheRunGoesOn) {
    REQUIRE_TMUX();
    Session s(80, 25, "--printer p");
    ASSERT_TRUE(s.Started());
    ASSERT_EQ(mkfifo((s.Dir() / "p").c_str(), 0600), 0);
    ASSERT_TRUE(s.PassTitle()) << s.Dump();
    ASSERT_TRUE(s.StartAutomaticPrintRun()) << s.Dump();
    ASSERT_TRUE(s.WaitForScreen({"Error Rprt", "Device Write Fault.", "Any Key to Continue"})) << s.Dump();
    s.Keys("Space");
    ASSERT_TRUE(s.WaitForScreen({"`T' Top: Entry Screen."})) << s.Dump();
    s.Keys("C-c");
    EXPECT_EQ(s.WaitForStatus(), 130) << s.Dump();
    s.ExpectTerminalRestored();
}

// With a locale whose character set is not UTF-8 the screen is drawn with
// the terminal's line-drawing characters and ASCII, never UTF-8.
TEST(E2eTerminal, ALocaleThatIsNotUtf8GetsLineDrawingAndAscii) {
    REQUIRE_TMUX();
    Session s(80, 25, "", "", "tmux-256color", "LC_ALL=C");
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.PassTitle()) << s.Dump();
    ASSERT_TRUE(s.WaitForScreen({"500.00", "Escape to Quit"})) << s.Dump();
    std::string screen = s.Screen();
    for (unsigned char c : screen) ASSERT_LT(c, 0x80) << screen;
    EXPECT_NE(screen.find(">         Editor         <"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Card Insurance ... c/$100 :        0.00c"), std::string::npos) << screen;
    // The frame in the terminal's line-drawing set, double lines as single:
    // the corner, the line and the corner, and the side of the next row.
    std::string cells = s.ScreenWithAttributes();
    EXPECT_NE(cells.find("\016l" + std::string(76, 'q') + "k"), std::string::npos) << cells;
    EXPECT_NE(cells.find("\016x"), std::string::npos) << cells;
    s.Keys("C-c");
    EXPECT_EQ(s.WaitForStatus(), 130) << s.Dump();
}

// --printer "~/FILE" (as a script or a quoted argument gives it) is a file
// in the home folder.
TEST(E2eTerminal, APrinterFileUnderTheHomeFolder) {
    REQUIRE_TMUX();
    fs::path home = fs::temp_directory_path() / ("vantrell-e2e-home-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    {
        Session s(80, 25, "--printer '~/R.PRN'", "", "tmux-256color", "HOME=" + Quote(home.string()));
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.PassTitle()) << s.Dump();
        ASSERT_TRUE(s.StartAutomaticPrintRun()) << s.Dump();
        ASSERT_TRUE(s.WaitForScreen({"`T' Top: Entry Screen."})) << s.Dump();
        // The end bar names the file as it was given.
        EXPECT_TRUE(s.WaitForScreen({"Printed to: ~/R.PRN"})) << s.Dump();
        EXPECT_NE(ReadFile(home / "R.PRN").find("VANTRELL Report:"), std::string::npos);
        EXPECT_FALSE(fs::exists(s.Dir() / "~"));
        s.Keys("C-c");
        EXPECT_EQ(s.WaitForStatus(), 130) << s.Dump();
    }
    fs::remove_all(home);
}

TEST(E2eTerminal, TooSmallTerminalShowsTheSizesThenTheScreenWhenEnlarged) {
    REQUIRE_TMUX();
    Session s(60, 20);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForScreen({"80 x 25", "60 x 20"})) << s.Dump();
    EXPECT_EQ(s.Screen().find("Welcome"), std::string::npos);
    // Still too small in one direction.
    s.Tmux("resize-window -x 100 -y 24");
    ASSERT_TRUE(s.WaitForScreen({"80 x 25", "100 x 24"})) << s.Dump();
    s.Tmux("resize-window -x 80 -y 25");
    ASSERT_TRUE(s.WaitForScreen({"Welcome  to  Vantrell", "* Press Any Key to Begin the Program *"})) << s.Dump();
    EXPECT_EQ(s.Screen().find("80 x 25"), std::string::npos) << s.Dump();
    // Shrunk while the main screen is up, and back: the screen is redrawn
    // from the program's buffer.
    s.Keys("Space");
    ASSERT_TRUE(s.WaitForScreen({"19.80"})) << s.Dump();
    s.Tmux("resize-window -x 70 -y 25");
    ASSERT_TRUE(s.WaitForScreen({"70 x 25"})) << s.Dump();
    s.Tmux("resize-window -x 80 -y 25");
    ASSERT_TRUE(s.WaitForScreen({"500.00", "19.80", "Escape to Quit"})) << s.Dump();
    s.Keys("C-c");
    EXPECT_EQ(s.WaitForStatus(), 130) << s.Dump();
}

TEST(E2eTerminal, ClosedTerminalEndsTheProgram) {
    REQUIRE_TMUX();
    Session s(80, 25);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.PassTitle()) << s.Dump();
    pid_t pid = s.ProgramPid();
    ASSERT_GT(pid, 0);
    s.Tmux("kill-server");
    EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(pid); })) << "still running after its terminal closed";
}

TEST(E2eTerminal, EndOfInputEndsTheProgram) {
    REQUIRE_TMUX();
    Session s(80, 25, "", "</dev/null");
    ASSERT_TRUE(s.Started());
    EXPECT_EQ(s.WaitForStatus(), 129) << s.Dump();
    s.ExpectTerminalRestored();
}

TEST(E2eTerminal, TerminalsThatCannotShowTheScreenAreRefused) {
    REQUIRE_TMUX();
    const struct { const char* term; const char* message; } kCases[] = {
        {"dumb", "cannot place the cursor"}, {"no-such-terminal", "cannot use the terminal type"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.term);
        Session s(80, 25, "", "", c.term);
        ASSERT_TRUE(s.Started());
        EXPECT_EQ(s.WaitForStatus(), 1) << s.Dump();
        EXPECT_TRUE(s.WaitForScreen({c.message})) << s.Dump();
        EXPECT_EQ(ReadFile(s.Dir() / "stty.before"), ReadFile(s.Dir() / "stty.after"));
    }
}

TEST(E2eTerminal, APasteArrivesWholeThroughTheFlushes) {
    REQUIRE_TMUX();
    Session s(80, 25);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.PassTitle()) << s.Dump();
    // Item 1, its Enter and the value in one paste at the prompt: typed that
    // fast, all but the "1" would go to the flush before the Enter is read.
    std::ofstream(s.Dir() / "paste.txt") << "1\n3200\n";
    ASSERT_EQ(s.Tmux("load-buffer " + Quote((s.Dir() / "paste.txt").string())), 0);
    ASSERT_EQ(s.Tmux("paste-buffer -p"), 0);
    ASSERT_TRUE(s.WaitForScreen({"3200.00"})) << s.Dump();
    s.Keys("Escape");
    ASSERT_TRUE(s.WaitForScreen({"...Sign-Off Display..."})) << s.Dump();
    s.Keys("x");
    EXPECT_EQ(s.WaitForStatus(), 0) << s.Dump();
    s.ExpectTerminalRestored();
}

TEST(E2eTerminal, TheChartIsDrawnInBrailleAndGoesBackToTheEndBar) {
    REQUIRE_TMUX();
    Session s(80, 25);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.PassTitle()) << s.Dump();
    ASSERT_TRUE(s.RunAutomaticMode()) << s.Dump();
    ASSERT_TRUE(s.WaitForScreen({"`C' Chart"})) << s.Dump();
    s.Keys("C");
    ASSERT_TRUE(s.WaitForScreen({"Chart of the Run", "Interest to date", "paid off "})) << s.Dump();
    // Braille patterns reach the terminal as themselves (U+2800-U+28FF,
    // E2 A0-A3 in UTF-8).
    const std::string chart = s.Screen();
    EXPECT_TRUE(chart.find("\xE2\xA0") != std::string::npos || chart.find("\xE2\xA1") != std::string::npos ||
                chart.find("\xE2\xA2") != std::string::npos || chart.find("\xE2\xA3") != std::string::npos)
        << chart;
    s.Keys("Escape");
    ASSERT_TRUE(s.WaitForScreen({"`C' Chart", "Overview Data:"})) << s.Dump();
    EXPECT_EQ(s.Screen().find("Chart of the Run"), std::string::npos);
}

// Pasted text never ends the program: a Ctrl-C in a paste is a control
// character like any other, dropped; Ctrl-C typed still ends it with 130.
TEST(E2eTerminal, ACtrlCInAPasteIsDroppedAndATypedOneStillEnds) {
    REQUIRE_TMUX();
    Session s(80, 25);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.PassTitle()) << s.Dump();
    std::ofstream(s.Dir() / "paste.txt") << "1\n32\x03" "00\n";
    ASSERT_EQ(s.Tmux("load-buffer " + Quote((s.Dir() / "paste.txt").string())), 0);
    ASSERT_EQ(s.Tmux("paste-buffer -p"), 0);
    ASSERT_TRUE(s.WaitForScreen({"3200.00"})) << s.Dump();
    EXPECT_FALSE(fs::exists(s.Dir() / "status"));
    s.Keys("C-c");
    EXPECT_EQ(s.WaitForStatus(), 130) << s.Dump();
    s.ExpectTerminalRestored();
}

TEST(E2eTerminal, TheExportedCsvIsTheCommandLinesByteForByte) {
    REQUIRE_TMUX();
    RunResult probe = Shell(Quote(VANTRELL_BINARY) + " schedule --format csv 2>&1 >/dev/null </dev/null; echo \"status $?\"");
    if (probe.out.find("status 2") != std::string::npos && probe.out.find("schedule") != std::string::npos &&
        probe.out.find("unknown") != std::string::npos)
        GTEST_SKIP() << "this build has no `vantrell schedule` to compare with: " << probe.out;
    Session s(80, 25);
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.PassTitle()) << s.Dump();
    ASSERT_TRUE(s.RunAutomaticMode()) << s.Dump();
    s.Keys("S");
    ASSERT_TRUE(s.WaitForScreen({"Cycles 1-17 of", "Int ToDate"})) << s.Dump();
    s.Keys("e");
    ASSERT_TRUE(s.WaitForScreen({"CSV written: VANTRELL.CSV"})) << s.Dump();
    s.Keys("Escape");
    ASSERT_TRUE(s.WaitForScreen({"`E' Export CSV", "Overview Data:"})) << s.Dump();
    s.Keys("T");
    ASSERT_TRUE(s.WaitForScreen({"19.80", "Escape to Quit"})) << s.Dump();
    std::string exported = ReadFile(s.Dir() / "VANTRELL.CSV");
    EXPECT_NE(exported.find("cycle,date,days,"), std::string::npos);
    // The same start-up items on the command line.
    RunResult cli = Shell("cd " + Quote(s.Dir().string()) + " && " + Quote(VANTRELL_BINARY) +
                          " schedule --format csv </dev/null 2>/dev/null");
    EXPECT_EQ(cli.status, 0);
    EXPECT_EQ(cli.out, exported);
    s.Keys("C-c");
    EXPECT_EQ(s.WaitForStatus(), 130) << s.Dump();
}

// ---- A program stuck in a call ---------------------------------------------

// The program on a pseudo-terminal whose other side is read only until the
// title screen is up: after that the terminal takes no more output, and a
// screen full of changes leaves the program blocked in writing it. A signal,
// or Ctrl-C typed meanwhile, must still end it, with its terminal modes put
// back.
TEST(E2eBlocked, SignalsAndCtrlCEndTheProgramWhileItIsBlockedInACall) {
    const struct {
        const char* what;
        int sig;  // 0: Ctrl-C typed
        int status;
    } kCases[] = {{"SIGTERM", SIGTERM, 128 + SIGTERM}, {"SIGHUP", SIGHUP, 128 + SIGHUP}, {"Ctrl-C", 0, 130}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        termios start = ShellTerminal();
        winsize ws = ScreenSize();
        int master = -1;
        pid_t pid = forkpty(&master, nullptr, &start, &ws);
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl("/usr/bin/env", "env", "TERM=xterm-256color", "LC_ALL=C.UTF-8", VANTRELL_BINARY,
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        auto cleanUp = [&] {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            close(master);
        };
        // Read until the title screen stands, then never again.
        std::string seen;
        auto end = Clock::now() + kDeadline;
        while (seen.find("Press Any Key") == std::string::npos && Clock::now() < end) {
            pollfd fd{master, POLLIN, 0};
            if (poll(&fd, 1, 50) <= 0) continue;
            char buffer[4096];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) seen.append(buffer, static_cast<size_t>(n));
        }
        if (seen.find("Press Any Key") == std::string::npos) {
            cleanUp();
            FAIL() << "no title screen";
        }
        // Each change of size repaints the whole screen, until a write of it
        // blocks: the system shows the program inside a write call.
        const std::string syscallFile = "/proc/" + std::to_string(pid) + "/syscall";
        auto inWrite = [&] { return ReadFile(syscallFile).rfind(std::to_string(SYS_write) + " ", 0) == 0; };
        int inWriteSeen = 0;
        for (int i = 0; i < 4000 && inWriteSeen < 3; ++i) {
            ws.ws_col = static_cast<unsigned short>(80 + i % 2);
            ioctl(master, TIOCSWINSZ, &ws);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (i % 10 == 9) inWriteSeen = inWrite() ? inWriteSeen + 1 : 0;
        }
        if (inWriteSeen < 3) {
            bool readable = !ReadFile(syscallFile).empty();
            cleanUp();
            if (!readable) GTEST_SKIP() << "the system does not show which call a process is in (" << syscallFile << ")";
            FAIL() << "the program did not block writing to its terminal";
        }
        if (c.sig != 0) {
            ASSERT_EQ(kill(pid, c.sig), 0);
        } else {
            ASSERT_EQ(write(master, "\003", 1), 1);
        }
        int status = 0;
        bool ended = false;
        end = Clock::now() + std::chrono::seconds(10);
        while (!(ended = waitpid(pid, &status, WNOHANG) == pid) && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!ended) {
            cleanUp();
            FAIL() << "still running, blocked, after the signal";
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        termios after{};
        ASSERT_EQ(tcgetattr(master, &after), 0);
        EXPECT_EQ(after.c_lflag, start.c_lflag);
        EXPECT_EQ(after.c_iflag, start.c_iflag);
        EXPECT_EQ(after.c_oflag, start.c_oflag);
        close(master);
    }
}

// ---- Stopped and continued ---------------------------------------------------

// The program on a pseudo-terminal as a job-control shell runs it: in a
// process group of its own in the foreground, its parent (the session's
// leader) in another, so that SIGTSTP stops it. SIGTSTP must give the
// terminal back as the shell had it, bracketed paste off; SIGCONT set it all
// up again and draw the screen anew.
TEST(E2eStopped, StoppingRestoresTheTerminalAndContinuingSetsItUpAgain) {
    termios start = ShellTerminal();
    winsize ws = ScreenSize();
    int master = -1;
    pid_t leader = forkpty(&master, nullptr, &start, &ws);
    ASSERT_GE(leader, 0);
    if (leader == 0) {
        pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(STDIN_FILENO, getpid());
            signal(SIGTTOU, SIG_DFL);
            execl("/usr/bin/env", "env", "TERM=xterm-256color", "LC_ALL=C.UTF-8", VANTRELL_BINARY,
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(job, job);
        int status = 0;
        while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    std::string seen;
    // Reads what the program sends until `done` holds for it; false at the deadline.
    auto readUntil = [&](const std::function<bool()>& done) {
        auto end = Clock::now() + kDeadline;
        while (!done() && Clock::now() < end) {
            pollfd fd{master, POLLIN, 0};
            if (poll(&fd, 1, 20) <= 0) continue;
            char buffer[4096];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) seen.append(buffer, static_cast<size_t>(n));
        }
        return done();
    };
    pid_t program = -1;
    auto cleanUp = [&] {
        if (program > 0) kill(-program, SIGKILL);
        kill(-leader, SIGKILL);
        waitpid(leader, nullptr, 0);
        close(master);
    };
    bool titled = readUntil([&] {
        program = tcgetpgrp(master);
        return program > 0 && program != leader && seen.find("Press Any Key") != std::string::npos;
    });
    if (!titled) {
        cleanUp();
        FAIL() << "no title screen";
    }
    auto state = [&] {
        std::string text = ReadFile("/proc/" + std::to_string(program) + "/stat");
        size_t close = text.rfind(')');
        return close != std::string::npos && close + 2 < text.size() ? text[close + 2] : '?';
    };
    auto lflag = [&] {
        termios now{};
        tcgetattr(master, &now);
        return now.c_lflag;
    };

    seen.clear();
    ASSERT_EQ(kill(program, SIGTSTP), 0);
    EXPECT_TRUE(readUntil([&] { return state() == 'T'; })) << "not stopped";
    readUntil([&] { return seen.find("\033[?2004l") != std::string::npos; });
    EXPECT_NE(seen.find("\033[?2004l"), std::string::npos) << "bracketed paste left on";
    EXPECT_EQ(lflag(), start.c_lflag);

    seen.clear();
    ASSERT_EQ(kill(program, SIGCONT), 0);
    EXPECT_TRUE(readUntil([&] {
        return seen.find("\033[?2004h") != std::string::npos && seen.find("Press Any Key") != std::string::npos;
    })) << "not set up again and drawn";
    EXPECT_EQ(lflag() & (ICANON | ECHO), 0u);

    ASSERT_EQ(kill(program, SIGTERM), 0);
    int status = 0;
    bool ended = false;
    readUntil([&] { return ended = ended || waitpid(leader, &status, WNOHANG) == leader; });
    if (!ended) {
        cleanUp();
        FAIL() << "still running after SIGTERM";
    }
    close(master);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

// ---- The command line ------------------------------------------------------

TEST(E2eCommandLine, HelpAndVersionPrintToStandardOutput) {
    const struct { const char* arg; const char* text; } kCases[] = {
        {"--help", "Usage: vantrell"}, {"--version", "vantrell " VANTRELL_VERSION}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.arg);
        RunResult r = Shell(Quote(VANTRELL_BINARY) + " " + c.arg + " 2>/dev/null </dev/null");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(c.text), std::string::npos) << r.out;
    }
}

TEST(E2eCommandLine, UnknownArgumentsGiveUsageOnStandardErrorAndStatus2) {
    for (const char* args : {"--bogus", "extra", "--printer", "--printer ''", "--help --nonsense-first"}) {
        SCOPED_TRACE(args);
        std::string bin = Quote(VANTRELL_BINARY);
        RunResult out = Shell(bin + " " + args + " 2>/dev/null </dev/null");
        RunResult err = Shell(bin + " " + args + " 2>&1 >/dev/null </dev/null");
        if (std::string(args).rfind("--help", 0) == 0) {
            // --help comes first and wins.
            EXPECT_EQ(out.status, 0);
            continue;
        }
        EXPECT_EQ(out.status, 2);
        EXPECT_EQ(out.out, "");
        EXPECT_NE(err.out.find("Usage: vantrell"), std::string::npos) << err.out;
    }
}

TEST(E2eCommandLine, NoTerminalIsRefusedWithAMessage) {
    RunResult r = Shell(Quote(VANTRELL_BINARY) + " 2>&1 </dev/null | cat");
    EXPECT_NE(r.out.find("needs a terminal"), std::string::npos) << r.out;
    RunResult status = Shell(Quote(VANTRELL_BINARY) + " >/dev/null 2>&1 </dev/null; echo $?");
    EXPECT_EQ(status.out, "1\n");
}

}  // namespace
