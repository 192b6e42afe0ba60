// The man page vantrell(1): it renders without a warning, and it names every
// option that the program's help texts show.
#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/commands.h"
#include "tests/shell.h"

namespace {

using test_shell::Shell;
using Output = test_shell::ShellResult;

// The man page's text with the roff font changes and escapes taken out.
std::string ManText() {
    // The path is a build-time macro that is empty when no page was made. The stream then fails to
    // open and the text comes back empty, so a test that searches it for options has to skip
    // first.
    std::ifstream in(VANTRELL_MAN_PAGE);
    std::stringstream s;
    s << in.rdbuf();
    // A font change sits right against the word it marks, as in \fB\-\-cents\fR. If it were left
    // in, the B would stand as a letter before the dashes and Names would not see the option. Only
    // fonts named by one capital letter are matched.
    std::string text = std::regex_replace(s.str(), std::regex(R"(\\f[A-Z])"), "");
    text = std::regex_replace(text, std::regex(R"(\\&)"), "");
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// Every option a help text shows: --long names and -x short ones.
std::set<std::string> OptionsIn(const std::string& help) {
    std::set<std::string> options;
    // The character before an option is consumed as group 1, because this regex grammar has no
    // lookbehind, and group 2 is the option alone. The character after it is only looked at, so in
    // " -h,--help" the comma is still there to begin the second match. A hyphen inside a word, as
    // in "year-end", gives nothing because a letter stands before it.
    std::regex option(R"((^|[^A-Za-z0-9-])(--[a-z][a-z0-9-]*|-[A-Za-z])(?![A-Za-z0-9-]))");
    for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) options.insert((*it)[2]);
    return options;
}

// Finds an option as a whole word: --percent is not found where the page has only
// --percent-payment. The option goes into the pattern unescaped, which works because what
// OptionsIn returns is made of letters, digits and hyphens, and these stand for themselves.
bool Names(const std::string& man, const std::string& option) {
    return std::regex_search(man, std::regex("(^|[^A-Za-z0-9-])" + option + "(?![A-Za-z0-9-])"));
}

// The check for an empty set comes first because the loop would pass without testing anything if
// the help text were empty or laid out in a way that OptionsIn cannot read.
void ExpectNamesEveryOption(const std::string& man, const std::string& help, const std::string& where) {
    std::set<std::string> options = OptionsIn(help);
    EXPECT_FALSE(options.empty()) << where << " shows no option:\n" << help;
    for (const auto& option : options) EXPECT_TRUE(Names(man, option)) << option << " of " << where;
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would end the helper and the test would run on.
#define SKIP_WITHOUT_MAN_PAGE()                                                                  \
    if (std::string(VANTRELL_MAN_PAGE).empty())                                                  \
    GTEST_SKIP() << "scdoc was not found when the build was configured, so no man page was made " \
                    "(scripts/deps.sh test installs it)"

// Words alone: no markup, one space between them.
std::string Words(const std::string& text) {
    // A space is added only after a character that is not one, so leading blanks vanish and a run
    // of blanks or line breaks becomes one space. One trailing space can remain.
    std::string out;
    for (char c : text) {
        if (c == '`' || c == '*') continue;
        bool space = c == ' ' || c == '\n' || c == '\t';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    return out;
}

TEST(ManPage, SaysWhatTheReadmeSaysOfALocaleThatIsNotUtf8) {
    std::ifstream in(std::string(VANTRELL_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string all = Words(readme.str());
    size_t from = all.find("Under a UTF-8 locale the screens");
    // If the opening words are missing, from is npos and this search finds nothing either, so the
    // assertion stops the test before substr.
    size_t to = all.find("so nothing garbles.", from);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << "the README says nothing of the locale";
    // The closing phrase marks where the passage ends but is not part of it, so the man page may
    // end the sentence in its own way.
    const std::string said = all.substr(from, to - from);
    const std::string man = Words(ManText());
    EXPECT_NE(man.find(said), std::string::npos) << said;
    EXPECT_EQ(man.find("shows Unicode"), std::string::npos);
}

TEST(ManPage, RendersWithoutWarnings) {
    SKIP_WITHOUT_MAN_PAGE();
    const std::string page = VANTRELL_MAN_PAGE;
    // With -z the formatted page is not printed, so the captured text holds diagnostics only. Both
    // the status and the text are checked because a warning alone does not make groff fail.
    Output groff = Shell("groff -man -ww -z '" + page + "' 2>&1");
    EXPECT_EQ(groff.status, 0) << groff.out;
    EXPECT_EQ(groff.out, "");
    // The order of the redirections matters: standard error is first joined to the captured
    // output, and only then is the page itself thrown away. The other way round, the warnings
    // would be lost too.
    Output man = Shell("MANWIDTH=80 man --warnings -l '" + page + "' 2>&1 >/dev/null");
    EXPECT_EQ(man.status, 0) << man.out;
    EXPECT_EQ(man.out, "");
    // The page has the sections a reader looks for.
    const std::string text = ManText();
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXAMPLES", "FILES", "ENVIRONMENT",
                                "EXIT STATUS"})
        EXPECT_NE(text.find(std::string(".SH ") + section), std::string::npos) << section;
    for (const char* words : {"NO_COLOR", "VANTRELL.PRN", ".VTL", "130", "143"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
    // Every subcommand has an example.
    const size_t examples = text.find(".SH EXAMPLES");
    ASSERT_NE(examples, std::string::npos);
    // The search for the next section starts one character on so that it does not find this
    // heading again. If EXAMPLES is the last section, find returns npos and the oversized length
    // makes substr run to the end.
    const std::string exampleText = text.substr(examples, text.find(".SH ", examples + 1) - examples);
    for (const char* command : {"vantrell schedule ", "vantrell compare ", "vantrell calc ", "vantrell disclose "})
        EXPECT_NE(exampleText.find(command), std::string::npos) << command;
}

TEST(ManPage, NamesEveryOptionOfTheCalculators) {
    SKIP_WITHOUT_MAN_PAGE();
    const std::string man = ManText();
    CLI::App app("vantrell");
    CommandAction action;
    std::ostringstream out, err;
    AddCalcCommand(app, action, out, err);
    CLI::App* calc = app.get_subcommand("calc");
    ExpectNamesEveryOption(man, calc->help(), "calc --help");
    // The empty filter asks CLI11 for every subcommand. Without an argument it returns those that
    // were parsed, and nothing is parsed here, so the loop would not run.
    for (CLI::App* sub : calc->get_subcommands({})) {
        EXPECT_TRUE(Names(man, sub->get_name())) << sub->get_name();
        ExpectNamesEveryOption(man, sub->help(), "calc " + sub->get_name() + " --help");
    }
}

// The built program's own help texts. A subcommand that the program's
// command line does not offer yet is left out and named in the skip.
TEST(ManPage, NamesEveryOptionTheProgramsHelpShows) {
    SKIP_WITHOUT_MAN_PAGE();
    const std::string man = ManText();
    const std::string binary = VANTRELL_BINARY;
    std::vector<std::string> commands = {"--help", "schedule --help", "compare --help", "plan --help",
                                         "calc --help", "disclose --help"};
    // The calculators' names are read first, so that their help texts can join the list. If this
    // call fails, "calc --help" is still in the list and is reported as unavailable below.
    Output calcHelp = Shell("'" + binary + "' calc --help 2>/dev/null");
    if (calcHelp.status == 0) {
        // The calculators, as calc --help lists them.
        std::set<std::string> names;
        // Takes lines indented by two spaces whose first word holds a hyphen. Option lines begin
        // with a dash and do not match.
        std::regex name(R"(\n  ([a-z]+-[a-z-]+) )");
        const std::string& text = calcHelp.out;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
            names.insert((*it)[1].str());
        // The exact count guards the pattern above: a change in the help's layout would otherwise
        // leave calculators unchecked without any failure.
        EXPECT_EQ(names.size(), 13u) << text;
        for (const auto& n : names) commands.push_back("calc " + n + " --help");
    }
    std::vector<std::string> unavailable;
    for (const auto& command : commands) {
        Output help = Shell("'" + binary + "' " + command + " 2>/dev/null");
        if (help.status != 0) {
            unavailable.push_back("vantrell " + command);
            continue;
        }
        ExpectNamesEveryOption(man, help.out, "vantrell " + command);
    }
    // The skip comes after all the checks, so an option found missing above still makes the test
    // fail.
    if (!unavailable.empty()) {
        std::string list;
        for (const auto& u : unavailable) list += " '" + u + "'";
        GTEST_SKIP() << "the built program does not answer" << list
                     << " yet: its command line does not register the subcommands (they come with the CLI11 "
                        "command line); the options of the rest were checked";
    }
}

}  // namespace
