// The terminal backend in-process: key decoding as a table, then the real
// backend on a pseudo-terminal (keys typed as the terminal sends them, what
// reaches the terminal), the bell rule and the printer spool file.
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "console/console_kit.h"
#include "console/items.h"
#include "console/state.h"
#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/terminal.h"
#include "platform/terminal_bell.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_printer.h"
#include "screens/editor/date_entry.h"
#include "screens/editor/item_editor.h"
#include "screens/files/file_name.h"
#include "screens/frame/main_screen.h"
#include "screens/program/startup.h"

namespace {

namespace fs = std::filesystem;
using Codes = std::vector<uint8_t>;

Codes Ext(uint8_t scan) { return {0, scan}; }

// ---- Decoding ----------------------------------------------------------------

Codes Char(char32_t ch, bool alt = false) {
    Codes out;
    EXPECT_EQ(plat::DecodeCharKey(ch, alt, out), plat::KeyDecode::Keys);
    return out;
}

Codes Named(const char* name, bool alt = false) {
    Codes out;
    EXPECT_EQ(plat::DecodeNamedKey(name, alt, out), plat::KeyDecode::Keys) << name;
    return out;
}

TEST(TerminalKeys, CharactersBecomeTheirPcCodes) {
    const struct { char32_t ch; Codes codes; } kCases[] = {
        {'a', {'a'}},     {'Z', {'Z'}},    {'7', {'7'}},   {' ', {' '}},    {'~', {'~'}},
        {13, {13}},       {10, {13}},      {27, {27}},     {9, {9}},        {8, {8}},
        {127, {8}},       {1, {1}},        {26, {26}},     {0, Ext(3)},
        {U'é', {130}},    {U'£', {156}},   {U'½', {171}},  {U'░', {176}},   {U'═', {205}},
        {U'α', {224}},    {U'÷', {246}},   {U'\u00A0', {255}},
        // No code page 437 byte: refused like a key the PC does not have.
        {U'€', Ext(plat::kScanUnmapped)}, {U'ł', Ext(plat::kScanUnmapped)},
        {U'中', Ext(plat::kScanUnmapped)}, {U'\U0001F600', Ext(plat::kScanUnmapped)},
    };
    for (const auto& c : kCases) EXPECT_EQ(Char(c.ch), c.codes) << "U+" << std::hex << static_cast<uint32_t>(c.ch);
}

TEST(TerminalKeys, CtrlCIsAnInterrupt) {
    Codes out;
    EXPECT_EQ(plat::DecodeCharKey(3, false, out), plat::KeyDecode::Interrupt);
    EXPECT_TRUE(out.empty());
}

TEST(TerminalKeys, AltWithAKeyIsTheAltScanCode) {
    const struct { char32_t ch; Codes codes; } kCases[] = {
        {'x', Ext(45)},  {'X', Ext(45)},  {'q', Ext(16)},  {'a', Ext(30)},  {'m', Ext(50)},
        {'f', Ext(33)},  {'1', Ext(120)}, {'0', Ext(129)}, {'!', Ext(120)}, {'-', Ext(130)},
        {'=', Ext(131)}, {'+', Ext(131)}, {'[', Ext(26)},  {';', Ext(39)},  {'/', Ext(53)},
        {13, Ext(28)},   {127, Ext(14)},  {9, Ext(165)},   {27, Ext(1)},    {' ', {' '}},
        {U'é', Ext(plat::kScanUnmapped)},
    };
    for (const auto& c : kCases) EXPECT_EQ(Char(c.ch, true), c.codes) << static_cast<uint32_t>(c.ch);
}

TEST(TerminalKeys, FunctionAndCursorKeysBecomeScanCodes) {
    const struct { const char* name; bool alt; Codes codes; } kCases[] = {
        {"KEY_F(1)", false, Ext(59)},   {"KEY_F(10)", false, Ext(68)},  {"KEY_F(11)", false, Ext(133)},
        {"KEY_F(12)", false, Ext(134)}, {"KEY_F(13)", false, Ext(84)},  {"KEY_F(24)", false, Ext(136)},
        {"KEY_F(25)", false, Ext(94)},  {"KEY_F(49)", false, Ext(104)}, {"KEY_F(60)", false, Ext(140)},
        {"KEY_F(2)", true, Ext(105)},   {"KEY_F(73)", false, Ext(plat::kScanUnmapped)},
        {"KEY_HOME", false, Ext(71)},   {"KEY_UP", false, Ext(72)},     {"KEY_PPAGE", false, Ext(73)},
        {"KEY_LEFT", false, Ext(75)},   {"KEY_RIGHT", false, Ext(77)},  {"KEY_END", false, Ext(79)},
        {"KEY_DOWN", false, Ext(80)},   {"KEY_NPAGE", false, Ext(81)},  {"KEY_IC", false, Ext(82)},
        {"KEY_DC", false, Ext(83)},     {"KEY_A1", false, Ext(71)},     {"KEY_C3", false, Ext(81)},
        {"KEY_B2", false, Ext(76)},     {"KEY_FIND", false, Ext(71)},   {"KEY_SELECT", false, Ext(79)},
        {"KEY_SLEFT", false, Ext(75)},  {"KEY_SR", false, Ext(72)},     {"KEY_SNEXT", false, Ext(81)},
        {"kLFT5", false, Ext(115)},     {"kRIT5", false, Ext(116)},     {"kHOM5", false, Ext(119)},
        {"kEND5", false, Ext(117)},     {"kPRV5", false, Ext(132)},     {"kNXT5", false, Ext(118)},
        {"kUP5", false, Ext(141)},      {"kDN5", false, Ext(145)},      {"kIC5", false, Ext(146)},
        {"kDC5", false, Ext(147)},      {"kUP3", false, Ext(152)},      {"kDN3", false, Ext(160)},
        {"kLFT3", false, Ext(155)},     {"kDC3", false, Ext(163)},      {"kLFT2", false, Ext(75)},
        {"KEY_UP", true, Ext(152)},     {"KEY_NPAGE", true, Ext(161)},
        {"KEY_BTAB", false, Ext(15)},   {"KEY_ENTER", false, {13}},     {"KEY_BACKSPACE", false, {8}},
        {"KEY_BACKSPACE", true, Ext(14)},
        {"KEY_PRINT", false, Ext(plat::kScanUnmapped)}, {"kUP9", false, Ext(plat::kScanUnmapped)},
        {"", false, Ext(plat::kScanUnmapped)},
    };
    for (const auto& c : kCases) EXPECT_EQ(Named(c.name, c.alt), c.codes) << c.name << (c.alt ? " alt" : "");
}

TEST(TerminalKeys, SequencesOfOtherTerminalTypesBecomeTheirKeys) {
    const struct { const char* seq; Codes codes; } kCases[] = {
        {"[1~", Ext(71)},   {"[7~", Ext(71)},    {"[H", Ext(71)},     {"OH", Ext(71)},
        {"[4~", Ext(79)},   {"[8~", Ext(79)},    {"OF", Ext(79)},     {"[2~", Ext(82)},
        {"[3~", Ext(83)},   {"[5~", Ext(73)},    {"[6~", Ext(81)},    {"[A", Ext(72)},
        {"OB", Ext(80)},    {"[D", Ext(75)},     {"OC", Ext(77)},     {"OP", Ext(59)},
        {"[11~", Ext(59)},  {"[15~", Ext(63)},   {"[17~", Ext(64)},   {"[21~", Ext(68)},
        {"[23~", Ext(133)}, {"[24~", Ext(134)},  {"[[A", Ext(59)},    {"[[E", Ext(63)},
        {"[1;5D", Ext(115)}, {"[1;3A", Ext(152)}, {"[5;5~", Ext(132)}, {"[15;2~", Ext(88)},
        {"[1;5P", Ext(94)}, {"[Z", Ext(15)},     {"OM", {13}},
        // Unknown or malformed: one refused key.
        {"[99~", Ext(plat::kScanUnmapped)},  {"[9~", Ext(plat::kScanUnmapped)},
        {"[1;2;3~", Ext(plat::kScanUnmapped)}, {"[?1c", Ext(plat::kScanUnmapped)},
        {"[12345678~", Ext(plat::kScanUnmapped)}, {"[1", Ext(plat::kScanUnmapped)},
        {"Oz", Ext(plat::kScanUnmapped)},
    };
    for (const auto& c : kCases) {
        Codes out;
        EXPECT_EQ(plat::DecodeEscapeSequence(c.seq, out), plat::KeyDecode::Keys) << c.seq;
        EXPECT_EQ(out, c.codes) << c.seq;
    }
    EXPECT_FALSE(plat::EscapeSequenceComplete("["));
    EXPECT_FALSE(plat::EscapeSequenceComplete("[["));
    EXPECT_FALSE(plat::EscapeSequenceComplete("[15"));
    EXPECT_TRUE(plat::EscapeSequenceComplete("[15~"));
    EXPECT_TRUE(plat::EscapeSequenceComplete("OP"));
}

TEST(TerminalKeys, ResizeAndMouseGiveNoKey) {
    for (const char* name : {"KEY_RESIZE", "KEY_MOUSE"}) {
        Codes out;
        EXPECT_EQ(plat::DecodeNamedKey(name, false, out), plat::KeyDecode::Ignore);
        EXPECT_TRUE(out.empty());
    }
}

// ---- The backend on a pseudo-terminal ------------------------------------------

// The terminal's side of a pseudo-terminal with the backend on the other;
// everything the backend sends is collected.
class PtyTerminal {
public:
    // The backend takes its character set from the locale, here set for it.
    explicit PtyTerminal(const char* termType, const std::string& printer = "/nonexistent/VANTRELL.PRN",
                         const char* locale = "C.UTF-8") {
        const char* old = std::getenv("LC_ALL");
        hadLocale_ = old != nullptr;
        if (old) oldLocale_ = old;
        setenv("LC_ALL", locale, 1);
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
        reader_ = std::thread([this] { Collect(); });
        plat::ResetConsole();
        installed_ = plat::InstallTerminalOnDevice(slave_, termType, printer);
    }

    ~PtyTerminal() {
        if (installed_) plat::RemoveTerminal();
        plat::ResetConsole();
        if (hadLocale_)
            setenv("LC_ALL", oldLocale_.c_str(), 1);
        else
            unsetenv("LC_ALL");
        std::setlocale(LC_CTYPE, "");
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }

    bool Installed() const { return installed_; }

    void Type(const std::string& bytes) const {
        ssize_t n = write(master_, bytes.data(), bytes.size());
        EXPECT_EQ(n, static_cast<ssize_t>(bytes.size()));
    }

    // Types and waits until all of it can be read on the program's side.
    void TypeAndSettle(const std::string& bytes) const {
        Type(bytes);
        for (int i = 0; i < 500; ++i) {
            int ready = 0;
            if (ioctl(slave_, FIONREAD, &ready) == 0 && ready >= static_cast<int>(bytes.size())) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ADD_FAILURE() << "typed bytes did not arrive";
    }

    // The codes of what was typed, once no more arrive.
    Codes Keys(int quietMs = 150) const {
        auto& queue = plat::KeyQueue();
        for (;;) {
            size_t before = queue.size();
            plat::ActiveBackend().fillKeys(quietMs);
            if (queue.size() == before) break;
        }
        Codes codes(queue.begin(), queue.end());
        queue.clear();
        return codes;
    }

    // What the backend sent, once the terminal side has had 100 ms with
    // nothing new and nothing is left unread in the terminal (the reader may
    // be slow to run on a busy machine).
    std::string TakeOutput() {
        size_t seen = SIZE_MAX;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            int unread = 0;
            if (ioctl(master_, FIONREAD, &unread) != 0) unread = 0;
            std::lock_guard<std::mutex> lock(mutex_);
            if (output_.size() == seen && unread == 0) {
                std::string s;
                s.swap(output_);
                return s;
            }
            seen = output_.size();
        }
    }

private:
    void Collect() {
        char buffer[4096];
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 20) <= 0) continue;
            ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            output_.append(buffer, static_cast<size_t>(n));
        }
    }

    int master_ = -1, slave_ = -1;
    bool installed_ = false;
    bool hadLocale_ = false;
    std::string oldLocale_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
    std::mutex mutex_;
    std::string output_;
};

TEST(TerminalInput, KeysAsTheTerminalSendsThemArriveAsPcCodes) {
    PtyTerminal term("xterm-256color");
    ASSERT_TRUE(term.Installed());
    // The byte strings xterm sends (application cursor mode, which the
    // backend switches on).
    const struct { const char* bytes; Codes codes; } kCases[] = {
        {"\033OP", Ext(59)},        {"\033[21~", Ext(68)},     {"\033[23~", Ext(133)},
        {"\033[24~", Ext(134)},     {"\033[1;2P", Ext(84)},    {"\033[1;5P", Ext(94)},
        {"\033[1;3P", Ext(104)},    {"\033OA", Ext(72)},       {"\033OB", Ext(80)},
        {"\033OD", Ext(75)},        {"\033OC", Ext(77)},       {"\033OH", Ext(71)},
        {"\033OF", Ext(79)},        {"\033[5~", Ext(73)},      {"\033[6~", Ext(81)},
        {"\033[2~", Ext(82)},       {"\033[3~", Ext(83)},      {"\033[1;5D", Ext(115)},
        {"\033[1;3A", Ext(152)},    {"\033[Z", Ext(15)},       {"\033x", Ext(45)},
        {"\0331", Ext(120)},        {"\r", {13}},              {"\177", {8}},
        {"\b", {8}},                {"\t", {9}},               {"q", {'q'}},
        {"\xc3\xa9", {130}},        {"\xe2\x95\x90", {205}},   {"\xe2\x82\xac", Ext(plat::kScanUnmapped)},
        {"12a", {'1', '2', 'a'}},   {"\033OP\033OQ", {0, 59, 0, 60}},
    };
    for (const auto& c : kCases) {
        term.Type(c.bytes);
        EXPECT_EQ(term.Keys(), c.codes) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(TerminalInput, SequencesTheTerminalTypeDoesNotListArriveAsKeysNotCharacters) {
    // vt100 lists only the arrows and F1-F10 as SS3 keys; a terminal that
    // sends VT220 and xterm sequences under that name gets its keys all the
    // same, and none of their bytes typed into a line.
    PtyTerminal term("vt100");
    ASSERT_TRUE(term.Installed());
    const struct { const char* bytes; Codes codes; } kCases[] = {
        {"\033[1~", Ext(71)},        {"\033[5~", Ext(73)},          {"\033[3~", Ext(83)},
        {"\033[24~", Ext(134)},      {"\033[1;5D", Ext(115)},       {"\033[[B", Ext(60)},
        {"\033[99~", Ext(plat::kScanUnmapped)},
        {"a\033[4~b", {'a', 0, 79, 'b'}},
        // Alt with [ or O alone stays an Alt key.
        {"\033[", Ext(26)},          {"\033O", Ext(24)},
    };
    for (const auto& c : kCases) {
        term.Type(c.bytes);
        EXPECT_EQ(term.Keys(), c.codes) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(TerminalInput, ALoneEscArrivesWithoutTheNextKey) {
    PtyTerminal term("xterm-256color");
    ASSERT_TRUE(term.Installed());
    term.Type("\033");
    // Inside this wait (curses would hold a lone Esc for a whole second by
    // default), and on its own.
    plat::ActiveBackend().fillKeys(900);
    ASSERT_EQ(plat::KeyQueue().size(), 1u);
    EXPECT_EQ(plat::KeyQueue().front(), 27);
    plat::KeyQueue().clear();
    term.Type("a");
    EXPECT_EQ(term.Keys(), Codes{'a'});
}

TEST(TerminalInput, KeyPressedNeverBlocksAndTimedWaitsEnd) {
    PtyTerminal term("xterm-256color");
    ASSERT_TRUE(term.Installed());
    EXPECT_FALSE(plat::KeyPressed());
    EXPECT_FALSE(plat::WaitForKey(30));
    term.Type("k");
    EXPECT_TRUE(plat::WaitForKey(2000));
    EXPECT_TRUE(plat::KeyPressed());  // and still there
    EXPECT_EQ(plat::ReadKey(), 'k');
}

// ---- Bracketed paste ----------------------------------------------------------

std::string Pasted(const std::string& text) { return "\033[200~" + text + "\033[201~"; }

TEST(TerminalPaste, PastedTextArrivesAsPastedKeysThatTheFlushKeeps) {
    PtyTerminal term("xterm-256color");
    ASSERT_TRUE(term.Installed());
    const struct { std::string bytes; Codes codes; } kCases[] = {
        {Pasted("3200"), {'3', '2', '0', '0'}},
        // Line ends are one Enter each; other control characters and escape
        // sequences inside are no text; Ctrl-C in a paste ends nothing.
        {Pasted("1\r\n2\n3\r"), {'1', 13, '2', 13, '3', 13}},
        {Pasted("a\tb\x01\x03\x7f\bc\033[Ad"), {'a', 'b', 'c', 'd'}},
        // An escape sequence goes whole, whatever comes before it and however
        // long it is: none of its characters is text.
        {Pasted("a\033\033[2Jb"), {'a', 'b'}},
        {Pasted("a\033[" + std::string(40, '1') + "mb"), {'a', 'b'}},
        {Pasted("a\033[1;2;3;4;5;6;7;8;9;10;11;12HbESC"), {'a', 'b', 'E', 'S', 'C'}},
        {Pasted("a\033]0;a window title\007b\033]8;;x\033\\c"), {'a', 'b', 'c'}},
        {Pasted("a\033xb\033(Bc\033OPd\033\033\033[?25le"), {'a', 'b', 'c', 'd', 'e'}},
        {Pasted("a\033[12\r3"), {'a', 13, '3'}},
        // As typed: code page 437 for what it has, a refused key for the rest.
        {Pasted("\xc3\xa9\xe2\x95\x90\xe2\x82\xac"), {130, 205, 0, plat::kScanUnmapped}},
        // Cut after 256 characters.
        {Pasted(std::string(300, '7')), Codes(256, '7')},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes.substr(0, 40)));
        term.TypeAndSettle("x" + c.bytes + "y");
        // Typed keys on both sides are flushed; the paste stays, in order.
        plat::FlushKeys();
        Codes kept;
        while (!plat::KeyQueue().empty()) kept.push_back(plat::ReadKey());
        EXPECT_EQ(kept, c.codes);
    }
    // Without a flush, typed and pasted keys come in the order they came.
    term.TypeAndSettle("x" + Pasted("12") + "y");
    EXPECT_EQ(term.Keys(), (Codes{'x', '1', '2', 'y'}));
}

TEST(TerminalPaste, ModeIsSwitchedOnAtStartAndOffOnTheWayOut) {
    std::string atStart;
    {
        PtyTerminal term("xterm-256color");
        ASSERT_TRUE(term.Installed());
        atStart = term.TakeOutput();
        EXPECT_NE(atStart.find("\033[?2004h"), std::string::npos);
        EXPECT_EQ(atStart.find("\033[?2004l"), std::string::npos);
        plat::RemoveTerminal();
        EXPECT_NE(term.TakeOutput().find("\033[?2004l"), std::string::npos);
    }
}

// Runs a screen on the backend with the user's input given as steps: each
// time the program waits for a key with none waiting, the next step is
// typed (and has reached the terminal) before the wait goes on.
struct PasteSession {
    PtyTerminal* term = nullptr;
    std::vector<std::string> steps;
    size_t next = 0;
    plat::Backend real{};
};
PasteSession gSession;
struct OutOfSteps {};

void FillKeysFromSteps(int timeoutMs) {
    if (timeoutMs != 0 && plat::KeyQueue().empty()) {
        if (gSession.next >= gSession.steps.size()) throw OutOfSteps{};
        gSession.term->TypeAndSettle(gSession.steps[gSession.next++]);
    }
    gSession.real.fillKeys(timeoutMs);
}

// False when the screen waited for more than the steps give.
bool RunWithSteps(PtyTerminal& term, std::vector<std::string> steps, const std::function<void()>& screen) {
    gSession = PasteSession{&term, std::move(steps), 0, plat::ActiveBackend()};
    plat::Backend stepped = gSession.real;
    stepped.fillKeys = FillKeysFromSteps;
    plat::SetBackend(&stepped);
    bool finished = true;
    try {
        screen();
    } catch (const OutOfSteps&) {
        finished = false;
    }
    plat::SetBackend(&gSession.real);
    return finished;
}

void FreshItems() {
    ResetProgram();
    InitDefaults();
    LoadItemSet();
}

TEST(TerminalPaste, AValuePastedAtThePromptGoesIntoItemOneWhole) {
    // "1", its Enter and the value arrive together: typed, all after the "1"
    // goes to the flush before the Enter is read; pasted, it all goes in.
    const struct { std::vector<std::string> steps; double item1; } kCases[] = {
        {{Pasted("1\r3200\r"), "\033"}, 3200},
        {{"1\r3200\r", "\033", "\033"}, 500},
        // Keys typed after the paste but read with it are flushed as ever.
        {{Pasted("1") + "\r9", "\r", "3200\r", "\033"}, 3200},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.steps[0]));
        PtyTerminal term("xterm-256color");
        ASSERT_TRUE(term.Installed());
        FreshItems();
        DrawMainScreen();
        // The File Task's editing mode, where Esc leaves the editor.
        St.EditFileMode = true;
        EXPECT_TRUE(RunWithSteps(term, c.steps, [] { ItemEditor(EditorRole::EditFileRecord); }));
        EXPECT_EQ(St.Set.Items[Item::BalancePur], c.item1);
    }
}

TEST(TerminalPaste, ADatePastedIntoTheDateEntryGoesInWhole) {
    const struct { std::vector<std::string> steps; bool finishes; const char* date; } kCases[] = {
        {{Pasted("03101988")}, true, " 3/10/1988"},
        // A typed key read before it restarts the entry; the paste survives.
        {{"x" + Pasted("12251999") + "y"}, true, "12/25/1999"},
        // Typed ahead, every digit after the first is flushed: the entry
        // waits for the second digit of the month.
        {{"03101988"}, false, "01/01/2000"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.steps[0]));
        PtyTerminal term("xterm-256color");
        ASSERT_TRUE(term.Installed());
        FreshItems();
        St.Set.BeginDate = "01/01/2000";
        EXPECT_EQ(RunWithSteps(term, c.steps, [] { UsersDate(); }), c.finishes);
        EXPECT_EQ(St.Set.BeginDate.Str(), c.date);
    }
}

TEST(TerminalPaste, AFileNamePastedIntoTheDialogueGoesInWhole) {
    PtyTerminal term("xterm-256color");
    ASSERT_TRUE(term.Installed());
    FreshItems();
    St.FileName = "";
    // The name pasted with its line end, then Enter typed to confirm it.
    EXPECT_TRUE(RunWithSteps(term, {Pasted("data/ACCOUNTS\n"), "\r"}, [] { FileNameDialogue(); }));
    EXPECT_FALSE(St.FileNameQuit);
    EXPECT_EQ(St.FileName.Str(), "data/ACCOUNTS.Vtl");
}

// The text bytes of the output: escape sequences removed.
std::string WithoutEscapes(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\033') {
            out += s[i];
            continue;
        }
        ++i;
        if (i < s.size() && s[i] == '[') {
            while (i + 1 < s.size() && !(s[i + 1] >= '@' && s[i + 1] <= '~')) ++i;
            ++i;
        } else if (i < s.size() && (s[i] == '(' || s[i] == ')')) {
            ++i;
        }
    }
    return out;
}

TEST(TerminalOutput, EveryCodePage437ByteIsDrawnAsItsGlyph) {
    PtyTerminal term("xterm-256color");
    ASSERT_TRUE(term.Installed());
    term.TakeOutput();
    plat::FullWindow();
    plat::GotoXY(1, 2);
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    plat::Write(std::string_view(all));
    plat::Present();
    std::string out = term.TakeOutput();
    std::string text = WithoutEscapes(out);
    // No text byte reaches the terminal as a control character; curses's
    // own cursor moves use only CR, LF, BS and the charset shifts.
    for (unsigned char c : text) {
        bool cursesControl = c == '\r' || c == '\n' || c == '\b' || c == 0x0e || c == 0x0f;
        EXPECT_TRUE(c >= 0x20 ? c != 0x7f : cursesControl) << "raw byte " << static_cast<int>(c);
    }
    for (int b : {1, 2, 3, 7, 10, 13, 27, 31, 127, 176, 205, 219, 254}) {
        std::string glyph;
        plat::AppendUtf8(glyph, plat::Cp437ToUnicode(static_cast<uint8_t>(b)));
        EXPECT_NE(text.find(glyph), std::string::npos) << "byte " << b;
    }
}

TEST(TerminalOutput, UnderALocaleThatIsNotUtf8TheTerminalsLineDrawingAndAsciiAreUsed) {
    for (const char* locale : {"C", "POSIX"}) {
        SCOPED_TRACE(locale);
        PtyTerminal term("xterm", "/nonexistent/VANTRELL.PRN", locale);
        ASSERT_TRUE(term.Installed());
        term.TakeOutput();
        plat::FullWindow();
        plat::GotoXY(1, 2);
        std::string all;
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
        plat::Write(std::string_view(all));
        plat::GotoXY(1, 10);
        plat::Write(u8"╔══╦═╗ »Café« ±5°");
        plat::Present();
        std::string out = term.TakeOutput();
        // Not one byte of UTF-8, and no control byte of the text.
        for (unsigned char c : out) EXPECT_LT(c, 0x80) << "byte " << static_cast<int>(c);
        for (unsigned char c : WithoutEscapes(out)) {
            bool cursesControl = c == '\r' || c == '\n' || c == '\b' || c == 0x0e || c == 0x0f;
            EXPECT_TRUE(c >= 0x20 ? c != 0x7f : cursesControl) << "raw byte " << static_cast<int>(c);
        }
        // xterm's line drawing: shift in with Esc ( 0, the letters of the
        // alternate set (double lines drawn single), shift out with Esc ( B.
        std::string shifts;  // the output without its colour settings
        for (size_t i = 0; i < out.size(); ++i) {
            size_t end = out.compare(i, 2, "\033[") == 0 ? out.find_first_not_of("0123456789;", i + 2) : i;
            if (end != i && end < out.size() && out[end] == 'm')
                i = end;
            else
                shifts += out[i];
        }
        EXPECT_NE(shifts.find("\033(0lqqwqk\033(B >Cafe< \033(0g\033(B5\033(0f"), std::string::npos)
            << testing::PrintToString(shifts);
    }
}

// The attribute numbers curses set for the text written at row 10, column 10.
std::set<int> SgrFor(const std::string& out, const std::string& text) {
    std::set<int> params;
    size_t end = out.find(text);
    size_t start = out.rfind("\033[10;10H", end);
    if (end == std::string::npos || start == std::string::npos) return params;
    for (size_t i = out.find("\033[", start + 1); i < end; i = out.find("\033[", i + 1)) {
        size_t m = out.find_first_not_of("0123456789;", i + 2);
        if (m >= end || out[m] != 'm') continue;
        std::stringstream list(out.substr(i + 2, m - i - 2));
        std::string item;
        while (std::getline(list, item, ';'))
            if (!item.empty() && item != "0") params.insert(std::stoi(item));
    }
    return params;
}

TEST(TerminalOutput, ColoursAndBlinkFollowTheTerminalsColourCount) {
    const struct {
        const char* term;
        plat::DisplayKind display;
        std::set<int> yellowOnBlueBlinking;
    } kCases[] = {
        // Sixteen colours and more: the bright colour itself.
        {"xterm-256color", plat::DisplayKind::Colour, {5, 93, 44}},
        // Eight: brown made bold for yellow.
        {"xterm", plat::DisplayKind::Ask, {1, 5, 33, 44}},
        // None: bold for bright, reverse for a background.
        {"vt100", plat::DisplayKind::Monochrome, {1, 5, 7}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.term);
        PtyTerminal term(c.term);
        ASSERT_TRUE(term.Installed());
        EXPECT_EQ(plat::DetectDisplay(), c.display);
        term.TakeOutput();
        plat::TextAttr(14 + 16, 1);
        plat::GotoXY(10, 10);
        plat::Write(std::string_view("Yellow"));
        plat::Present();
        std::string out = term.TakeOutput();
        EXPECT_EQ(SgrFor(out, "Yellow"), c.yellowOnBlueBlinking) << testing::PrintToString(out);
    }
}

TEST(TerminalOutput, NoColourSetMeansMonochrome) {
    PtyTerminal term("xterm-256color");
    ASSERT_TRUE(term.Installed());
    const char* old = std::getenv("NO_COLOR");
    std::string saved = old ? old : "";
    setenv("NO_COLOR", "1", 1);
    EXPECT_EQ(plat::DetectDisplay(), plat::DisplayKind::Monochrome);
    setenv("NO_COLOR", "", 1);  // empty: as if not set
    EXPECT_EQ(plat::DetectDisplay(), plat::DisplayKind::Colour);
    if (old)
        setenv("NO_COLOR", saved.c_str(), 1);
    else
        unsetenv("NO_COLOR");
}

TEST(TerminalOutput, APresentSendsOnlyWhatChanged) {
    PtyTerminal term("xterm-256color");
    ASSERT_TRUE(term.Installed());
    plat::TextAttr(7, 0);
    plat::ClrScr();
    for (int row = 1; row <= 24; ++row) {
        plat::GotoXY(1, row);
        plat::Write(std::string(79, static_cast<char>('A' + row)));
    }
    plat::Present();
    size_t full = term.TakeOutput().size();
    plat::GotoXY(40, 12);
    plat::Write(std::string_view("x"));
    plat::Present();
    size_t change = term.TakeOutput().size();
    EXPECT_GT(full, 24u * 79u);
    EXPECT_LT(change, 64u);
    plat::Present();
    EXPECT_EQ(term.TakeOutput().size(), 0u);
}

// ---- The bell ---------------------------------------------------------------

// A tone pattern as the program plays it: the start of a pattern, a tone on
// or off, or a wait.
constexpr int kPattern = -2;
struct Step {
    int hz;  // -1: a wait of ms; kPattern: a pattern begins
    int ms;
};

// The bells rung, and when (ms from the start).
std::vector<uint64_t> BellTimes(const std::vector<Step>& steps) {
    plat::BellState s;
    const uint64_t start = 1'000'000;
    uint64_t now = start;
    std::vector<uint64_t> bells;
    for (const auto& step : steps) {
        if (step.hz == kPattern) {
            plat::BellPattern(s);
        } else if (step.hz >= 0) {
            plat::BellTone(s, step.hz, now);
        } else {
            if (plat::BellWait(s, step.ms, now)) bells.push_back(now - start);
            now += static_cast<uint64_t>(step.ms);
        }
    }
    return bells;
}
int Bells(const std::vector<Step>& steps) { return static_cast<int>(BellTimes(steps).size()); }

// As the console kit plays them.
std::vector<Step> Message() { return {{kPattern, 0}, {450, 0}, {-1, 100}, {0, 0}, {-1, 1111}}; }
std::vector<Step> Tick() { return {{450, 0}, {-1, 2}, {0, 0}}; }
std::vector<Step> Buzz() {
    std::vector<Step> s = {{kPattern, 0}};
    for (int i = 0; i < 10; ++i) s.insert(s.end(), {{450, 0}, {-1, 2}, {0, 0}});
    return s;
}
std::vector<Step> Chirp() {
    return {{kPattern, 0}, {120, 0}, {-1, 10}, {135, 0}, {-1, 15}, {150, 0}, {-1, 30}, {60, 0}, {-1, 10},
            {0, 0},        {-1, 150}, {65, 0}, {-1, 55}, {45, 0},  {-1, 35},  {0, 0}};
}
std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b, int gapMs) {
    a.push_back({-1, gapMs});
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TerminalBell, APatternRingsOnceAndATickNotAtAll) {
    const struct { const char* what; std::vector<Step> steps; int bells; } kCases[] = {
        {"message tone", Message(), 1},
        {"error chirp", Chirp(), 1},
        {"buzz of ten 2 ms ticks", Buzz(), 1},
        {"one 2 ms tick", Tick(), 0},
        {"ticks a page apart", Then(Then(Tick(), Tick(), 1500), Tick(), 1500), 0},
        {"chirp then message at once", Then(Chirp(), Message(), 0), 2},
        {"buzz then message at once", Then(Buzz(), Message(), 0), 2},
        {"unmarked tones 100 ms apart", {{450, 0}, {-1, 50}, {0, 0}, {-1, 100}, {450, 0}, {-1, 50}, {0, 0}}, 1},
        {"two messages", Then(Message(), Message(), 0), 2},
        {"two chirps a second apart", Then(Chirp(), Chirp(), 1000), 2},
        {"a wait with no tone", {{-1, 500}}, 0},
    };
    for (const auto& c : kCases) EXPECT_EQ(Bells(c.steps), c.bells) << c.what;
}

TEST(TerminalBell, TheErrorChirpAndTheMessageAfterItRingTheTerminalBellTwice) {
    PtyTerminal term("xterm-256color");
    ASSERT_TRUE(term.Installed());
    term.TakeOutput();
    ErrorChirp();
    PostMsg("Not Choice");
    std::string out = term.TakeOutput();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 2) << testing::PrintToString(out);
    ::Buzz();  // the program's, not the steps above
    plat::Delay(10);
    out = term.TakeOutput();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1) << testing::PrintToString(out);
}

TEST(TerminalBell, ABurstOfPatternsRingsAtMostThreeTimesASecond) {
    // Thirty message tones of 100 ms with nothing between them: three
    // seconds of patterns, three bells in each second.
    std::vector<Step> burst;
    for (int i = 0; i < 30; ++i) burst.insert(burst.end(), {{kPattern, 0}, {450, 0}, {-1, 100}, {0, 0}});
    EXPECT_EQ(BellTimes(burst), (std::vector<uint64_t>{0, 100, 200, 1000, 1100, 1200, 2000, 2100, 2200}));
    // Fifty buzzes in a second ring three times; after a quiet second the
    // bell rings again at once.
    std::vector<Step> buzzes;
    for (int i = 0; i < 50; ++i) {
        auto b = Buzz();
        buzzes.insert(buzzes.end(), b.begin(), b.end());
    }
    EXPECT_EQ(Bells(buzzes), 3);
    EXPECT_EQ(Bells(Then(buzzes, Message(), 1000)), 4);
}

// ---- The printer spool file -----------------------------------------------------

class TerminalSpool : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vantrell-spool-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

TEST_F(TerminalSpool, OpensOnTheFirstByteAndAppendsBytesAsGiven) {
    plat::Spool spool;
    spool.path = (dir_ / "VANTRELL.PRN").string();
    EXPECT_EQ(plat::SpoolFlush(spool), 0);
    EXPECT_EQ(plat::SpoolWrite(spool, ""), 0);
    EXPECT_FALSE(fs::exists(spool.path)) << "made before anything was printed";
    std::string entry = std::string("Report\r\n\x0c") + '\0' + "\xb0\xdb end\r\n";
    EXPECT_EQ(plat::SpoolWrite(spool, entry), 0);
    EXPECT_EQ(plat::SpoolFlush(spool), 0);
    EXPECT_EQ(Read(spool.path), entry);
    // Large output goes out in blocks even before a flush.
    std::string big(10000, 'x');
    EXPECT_EQ(plat::SpoolWrite(spool, big), 0);
    EXPECT_GE(Read(spool.path).size(), entry.size() + big.size());
    plat::SpoolClose(spool);
    EXPECT_EQ(Read(spool.path), entry + big);
    // A later run appends to what is there.
    plat::Spool again;
    again.path = spool.path;
    EXPECT_EQ(plat::SpoolWrite(again, "more"), 0);
    plat::SpoolClose(again);
    EXPECT_EQ(Read(spool.path), entry + big + "more");
}

TEST_F(TerminalSpool, FailuresGiveDosErrorNumbers) {
    struct Case { std::string path; int error; };
    std::vector<Case> cases = {
        {(dir_ / "no-such-folder" / "P.PRN").string(), 3},
        {dir_.string(), 5},  // a folder where the file should be
    };
    if (fs::exists("/dev/full")) cases.push_back({"/dev/full", 101});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        plat::Spool spool;
        spool.path = c.path;
        int write = plat::SpoolWrite(spool, "line\r\n");
        int flush = plat::SpoolFlush(spool);
        EXPECT_EQ(write != 0 ? write : flush, c.error);
        // Reported once; nothing is held back to fail again.
        EXPECT_EQ(plat::SpoolFlush(spool), 0);
        plat::SpoolClose(spool);
    }
}

// Runs body in a child process and gives its exit status, or -1 when it has
// not ended within the time given (it is then killed): a printer call that
// blocks fails the test instead of hanging it.
int StatusWithin(std::chrono::milliseconds limit, const std::function<int()>& body) {
    pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) _exit(body());
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

// A signal that ends the program while a file is written (the schedule's
// CSV export of a long run) takes the hidden file with it, also when the
// write outlasts the one-second deadline and is cut off there.
TEST_F(TerminalSpool, ASignalDuringAFileWriteRemovesItsTemporaryFile) {
    int status = StatusWithin(std::chrono::seconds(20), [&] {
        int master = -1, slave = -1;
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0 || chdir(dir_.c_str()) != 0) return 90;
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        setenv("TERM", "xterm-256color", 1);
        if (!plat::InstallTerminal("P.PRN")) return 91;
        int pieces = 0;
        plat::FileWritePieces("EXPORT.CSV", [&](std::string& piece) {
            if (++pieces == 2) kill(getpid(), SIGTERM);
            piece.assign(1 << 16, 'x');
            poll(nullptr, 0, 10);  // an export slower than the deadline
            return true;
        });
        return 92;
    });
    EXPECT_EQ(status, 128 + SIGTERM);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
}

TEST_F(TerminalSpool, APipeThatNobodyReadsIsAPrinterFailureAtOnce) {
    const std::string fifo = (dir_ / "P.PRN").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // No reader at all: the open itself would wait for one.
    int status = StatusWithin(std::chrono::seconds(10), [&] {
        plat::Spool spool;
        spool.path = fifo;
        int write = plat::SpoolWrite(spool, "line\r\n");
        int flush = plat::SpoolFlush(spool);
        int again = plat::SpoolFlush(spool);  // reported once
        plat::SpoolClose(spool);
        return (write != 0 ? write : flush) == 160 && again == 0 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << (status == -1 ? "the printer call blocked" : "not a printer failure");

    // A reader that never reads: the pipe fills, and the write that would
    // wait fails instead; what went before has reached the pipe.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    status = StatusWithin(std::chrono::seconds(10), [&] {
        plat::Spool spool;
        spool.path = fifo;
        std::string entry(1000, 'x');
        entry += "\r\n";
        for (int i = 0; i < 10000; ++i) {  // 10 MB: far more than a pipe holds
            int err = plat::SpoolWrite(spool, entry);
            if (err == 0) err = plat::SpoolFlush(spool);
            if (err != 0) return err == 160 && i > 0 ? 0 : 1;
        }
        return 2;
    });
    EXPECT_EQ(status, 0) << (status == -1 ? "the printer write blocked" : "no failure, or the wrong one");
    int waiting = 0;
    EXPECT_EQ(ioctl(reader, FIONREAD, &waiting), 0);
    EXPECT_GT(waiting, 0);
    close(reader);
}

TEST_F(TerminalSpool, PermissionDeniedIs5) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    plat::Spool spool;
    spool.path = (dir_ / "P.PRN").string();
    EXPECT_EQ(plat::SpoolWrite(spool, "x"), 5);
}

TEST(TerminalPrinter, TheBackendPrintsToTheFileItWasGiven) {
    fs::path path = fs::temp_directory_path() / ("vantrell-prn-" + std::to_string(getpid()) + ".PRN");
    fs::remove(path);
    {
        PtyTerminal term("xterm-256color", path.string());
        ASSERT_TRUE(term.Installed());
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(plat::PrinterWrite("Line 1\r\n\x0c"), 0);
        EXPECT_EQ(plat::PrinterFlush(), 0);
        EXPECT_TRUE(fs::exists(path));
    }
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "Line 1\r\n\x0c");
    fs::remove(path);
}

TEST(TerminalPrinter, ALeadingTildeInThePrinterFileIsTheHomeFolder) {
    fs::path home = fs::temp_directory_path() / ("vantrell-home-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const char* old = std::getenv("HOME");
    const std::string saved = old ? old : "";
    setenv("HOME", home.c_str(), 1);
    {
        PtyTerminal term("xterm-256color", "~/H.PRN");
        ASSERT_TRUE(term.Installed());
        EXPECT_EQ(plat::PrinterWrite("Home\r\n"), 0);
        EXPECT_EQ(plat::PrinterFlush(), 0);
    }
    if (old)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    std::ifstream in(home / "H.PRN", std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "Home\r\n");
    EXPECT_FALSE(fs::exists("~"));
    fs::remove_all(home);
}

}  // namespace
