// The program's arguments, read with CLI11: none (or only --printer) starts
// the screen program; the subcommands work without a screen.
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <new>
#include <sstream>

#include "app/commands.h"
#include "app/json_error.h"
#include "platform/temp_files.h"

namespace {

// Every subcommand, each registered by the Add...Command of its own file
// (see commands.h); a new subcommand is one more entry here.
constexpr AddCommandFunction kCommands[] = {AddScheduleCommand, AddCompareCommand, AddPlanCommand, AddCalcCommand,
                                            AddDiscloseCommand};

// Help with the usage line first, as a Unix tool's help starts.
class UsageFirst : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        // Sub mode asks for one subcommand's entry within a larger help text, which keeps CLI11's
        // own layout.
        if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
        std::stringstream out;
        out << make_usage(app, name);
        out << make_description(app);
        out << make_positionals(app);
        out << make_groups(app, mode);
        out << make_subcommands(app, mode);
        out << '\n' << make_footer(app);
        return out.str();
    }
};

// The message of a parse error in the program's own words.
std::string ParseMessage(const CLI::ParseError& e, const std::vector<std::string>& args) {
    // Works by matching the English wording of CLI11's messages. A text that fits none of the
    // patterns is returned unchanged, so a change of wording in the library costs only the
    // friendlier message.
    std::string what = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        // The first argument nobody took.
        for (const auto& a : args) {
            // The error's text names the leftover arguments; walking `args` finds the first of
            // them in the order typed.
            if (what.find(a) == std::string::npos) continue;
            if (a.rfind("-", 0) == 0) return "unknown option '" + a + "'";
            return "unknown command or argument '" + a + "'";
        }
    }
    // An option's value missing or given twice, as CLI11 words it.
    size_t colon = what.find(": ");
    // CLI11 puts the option's name before the colon: "--file: 1 required TEXT missing" becomes
    // "--file needs a value".
    std::string name = colon == std::string::npos ? what : what.substr(0, colon);
    if (what.find("required") != std::string::npos && what.find("missing") != std::string::npos)
        return name + " needs a value";
    if (what.find("At Most 1 required but received") != std::string::npos) return name + " is given more than once";
    return what;
}

// The short usage that follows a usage error, naming every subcommand.
std::string ShortUsage(CLI::App& app) {
    std::string names;
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names += (names.empty() ? "" : " | ") + sub->get_name();
    return "Usage: vantrell [--printer FILE] [--chart-glyphs braille|blocks|ascii]\n"
           "       vantrell " + names + " [OPTIONS]\n"
           "       vantrell --help | --version\n"
           "Run 'vantrell --help' or 'vantrell COMMAND --help' for more.\n";
}

// --printer with no file name after it, in either form (unless --help
// comes first, which wins).
bool BarePrinterOption(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        bool bare = args[i] == "--printer" && (i + 1 == args.size() || args[i + 1].empty() || args[i + 1][0] == '-');
        if (bare || args[i] == "--printer=")
            return std::find(args.begin(), args.begin() + static_cast<long>(i), "--help") == args.begin() + static_cast<long>(i);
    }
    return false;
}

// The program's options, with every subcommand registered on it.
struct ScreenOptions {
    std::string Printer, Glyphs;
    CLI::Option* PrinterFlag = nullptr;
    CLI::Option* GlyphsFlag = nullptr;
};

ScreenOptions& SetUpApp(CLI::App& app, ScreenOptions& screen, CommandAction& action, std::ostream& out,
                        std::ostream& err) {
    app.formatter(std::make_shared<UsageFirst>());
    app.footer(
        "Models the repayment of a credit-card account on an 80 x 25 terminal. With no command it starts\n"
        "the screen program; the commands run the same engine for scripts and spreadsheets.\n"
        "Exit status: 0 done, 1 a file or system failure, 2 a usage error or a refused value,\n"
        "3 an account that is never paid off.");
    app.set_version_flag("--version", std::string("vantrell ") + VANTRELL_VERSION, "show the version and exit");
    screen.PrinterFlag =
        app.add_option("--printer", screen.Printer, "screen program: send printed reports to FILE (default VANTRELL.PRN)")
            ->option_text("FILE");
    screen.GlyphsFlag =
        app.add_option("--chart-glyphs", screen.Glyphs,
                       "screen program: draw charts with braille (the default under UTF-8), blocks (code page 437's\n"
                       "half blocks; the default when TERM=linux) or ascii (the default under other locales)")
            ->option_text("GLYPHS");
    app.require_subcommand(0, 1);
    for (AddCommandFunction add : kCommands) add(app, action, out, err);
    return screen;
}

// The subcommands the arguments chose, outermost first (as far as parsing
// got before an error).
std::vector<std::string> ChosenCommands(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* at = &app;;) {
        std::vector<CLI::App*> subs = at->get_subcommands();
        if (subs.empty()) return names;
        at = subs.front();
        names.push_back(at->get_name());
    }
}

// Parses the arguments: kParsed, or the exit status of the help, the
// version or the usage error it has written.
constexpr int kParsed = -2;
int Parse(CLI::App& app, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitDone;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return kExitDone;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << "\n";
        return kExitDone;
    } catch (const CLI::ParseError& e) {
        // A calculator's error names the calculator and shows its fields.
        std::vector<std::string> chosen = ChosenCommands(app);
        if (!chosen.empty() && chosen[0] == "calc") {
            std::string calculator = chosen.size() > 1 ? chosen[1] : "";
            err << "vantrell calc" << (calculator.empty() ? "" : " " + calculator) << ": " << ParseMessage(e, args)
                << "\n" << CalculatorUsage(calculator);
            return kExitUsage;
        }
        err << "vantrell: " << ParseMessage(e, args) << "\n" << ShortUsage(app);
        return kExitUsage;
    }
    return kParsed;
}

// Runs a subcommand. Whatever goes wrong inside it ends in the program's own
// message and status, never in an abort; a file it was writing goes.
int RunAction(const CommandAction& action, std::ostream& err) {
    std::string what;
    try {
        return action();
    } catch (const std::bad_alloc&) {
        what = "out of memory";
    } catch (const std::exception& e) {
        what = e.what();
    }
    plat::RemoveHeldTempFiles();
    err << "vantrell: cannot go on: " << what << "\n";
    return kExitFailure;
}

int RunCommands(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::string& printer,
                std::string* chartGlyphs) {
    CLI::App app("", "vantrell");
    ScreenOptions screen;
    CommandAction action;
    SetUpApp(app, screen, action, out, err);
    const std::string& printerOption = screen.Printer;
    CLI::Option* printerFlag = screen.PrinterFlag;
    if (BarePrinterOption(args)) {
        err << "vantrell: --printer needs a file name (--printer FILE or --printer=FILE)\n" << ShortUsage(app);
        return kExitUsage;
    }
    if (int status = Parse(app, args, out, err); status != kParsed) return status;
    if (action) {
        if (printerFlag->count() > 0) {
            err << "vantrell: --printer is for the screen program; the commands write to standard output or --output\n";
            return kExitUsage;
        }
        if (screen.GlyphsFlag->count() > 0) {
            err << "vantrell: --chart-glyphs is for the screen program\n";
            return kExitUsage;
        }
        return RunAction(action, err);
    }
    if (printerFlag->count() > 0) {
        if (printerOption.empty()) {
            err << "vantrell: --printer needs a file name (--printer FILE or --printer=FILE)\n" << ShortUsage(app);
            return kExitUsage;
        }
        printer = printerOption;
    }
    if (screen.GlyphsFlag->count() > 0) {
        if (screen.Glyphs != "braille" && screen.Glyphs != "blocks" && screen.Glyphs != "ascii") {
            err << "vantrell: --chart-glyphs " << screen.Glyphs << ": one of braille, blocks, ascii\n" << ShortUsage(app);
            return kExitUsage;
        }
        if (chartGlyphs) *chartGlyphs = screen.Glyphs;
    }
    return kStartScreen;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::string& printer,
                   std::string* chartGlyphs) {
    return WithJsonErrors(AsksForJson(args), out, err, [&](std::ostream& o, std::ostream& e) {
        return RunCommands(args, o, e, printer, chartGlyphs);
    });
}
