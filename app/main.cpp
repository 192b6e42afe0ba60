// vantrell: models the repayment of a credit-card account, cycle by cycle.
// The subcommands run without a screen; no command (or only --printer)
// starts the screen program.
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "console/state.h"
#include "platform/locale_text.h"
#include "platform/temp_files.h"
#include "platform/terminal.h"
#include "screens/program/startup.h"

namespace {

// Standard error in the locale's code set, a line at a time: the program's
// messages are UTF-8 (an em dash, a record's title), which another locale's
// terminal would show as garbage.
class LocaleErrors : public std::streambuf {
public:
    explicit LocaleErrors(std::string codeset) : codeset_(std::move(codeset)) {}
    ~LocaleErrors() override { sync(); }

protected:
    int overflow(int ch) override {
        if (ch == traits_type::eof()) return traits_type::not_eof(ch);
        line_ += static_cast<char>(ch);
        if (ch == '\n') sync();
        return ch;
    }
    int sync() override {
        if (line_.empty()) return 0;
        std::string text = plat::Utf8ToText(line_, codeset_);
        line_.clear();
        return std::fwrite(text.data(), 1, text.size(), stderr) == text.size() && std::fflush(stderr) == 0 ? 0 : -1;
    }

private:
    std::string codeset_;
    std::string line_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string printer = "VANTRELL.PRN", glyphs;
    // An output file being written goes with a signal that ends the command
    // (the screen program puts its own handlers in their place).
    plat::EndOnSignalsRemovingTempFiles();
    const std::string codeset = plat::LocaleCodeset();
    LocaleErrors localeErrors(codeset);
    std::ostream inLocale(&localeErrors);
    int status = RunCommandLine(args, std::cout, plat::IsUtf8Codeset(codeset) ? std::cerr : inLocale, printer, &glyphs);
    if (status != kStartScreen) return status;
    if (!plat::InstallTerminal(printer)) return 1;
    St.ChartGlyphChoice = glyphs == "braille" ? 'b' : glyphs == "blocks" ? 'k' : glyphs == "ascii" ? 'a' : 0;
    ProgramMain();
    return 0;
}
