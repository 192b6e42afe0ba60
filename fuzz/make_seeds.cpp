// Writes the seed corpora of the fuzz targets into fuzz/corpus/ (run by
// scripts/fuzz.sh --seeds): data files from the program's own encoder, key
// streams that walk the main screens, and argument lines.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/sample_data_files.h"

namespace {

namespace fs = std::filesystem;

// Replaces a file of the same name, so a second run leaves the same seeds. The bytes go out by
// length, not up to a terminator, because key streams and argument lines hold NULs. A file that
// cannot be opened ends the whole program with status 1; seeds written before it stay.
void WriteSeed(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    // Binary mode keeps the bytes as built: the batch seeds mix CR LF and LF line ends, which a
    // text stream changes on some platforms.
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open sets the stream's fail state and write leaves it set, so this one test covers
    // the open as well.
    if (!out) {
        std::fprintf(stderr, "make_seeds: cannot write %s\n", (folder / name).c_str());
        std::exit(1);
    }
}

// Keys wait out the program's pauses where a quick typist's would be lost.
// "|" stands for Enter, "~" for Esc, "{xx}" for the extended key 0 and the
// scan code xx (hex), "(n)" for a pause of n tenths of a second.
std::string Keys(const std::string& text) {
    // The result is in the form that KeysOf in the key-stream target reads. There is no escape, so
    // |, ~, { and ( cannot be typed as themselves.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '|') {
            out += '\r';
        } else if (c == '~') {
            out += '\x1b';
        } else if (c == '{') {
            // The closing brace must be present with hex digits before it; std::stoi throws when
            // it finds no digit. "{3b}" gives the bytes 0 and 0x3B.
            size_t end = text.find('}', i);
            // Added as a char, so the NUL counts in the string's length; an empty or NUL-only
            // literal would add nothing.
            out += '\0';
            out += static_cast<char>(std::stoi(text.substr(i + 1, end - i - 1), nullptr, 16));
            // The loop's own ++i then steps past the brace, so the digits are not read again as
            // keys.
            i = end;
        } else if (c == '(') {
            size_t end = text.find(')', i);
            out += '\0';
            // KeysOf takes 0xFF in the scan code's place as a pause, so "{ff}" would start one too
            // and use up the next byte as its length.
            out += '\xff';
            // The number is decimal and must fit one byte. "(30)" gives 0, 0xFF, 30, which KeysOf
            // turns into 30 * 100 ms, three seconds of virtual time; 255, or 25.5 seconds, is the
            // longest single pause.
            out += static_cast<char>(std::stoi(text.substr(i + 1, end - i - 1)));
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

// {"schedule", "--help"} becomes 8 + 1 + 6 = 15 bytes. An empty argument among others still shows
// by its NUL, but an empty list and a list of one empty argument both give an empty string.
std::string Args(const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        // The NUL goes before each argument but the first; one after the last would stand for a
        // further, empty argument.
        if (i > 0) out += '\0';
        out += args[i];
    }
    return out;
}

}  // namespace

// Status 2 means wrong use and comes before anything is written; status 1 comes from WriteSeed.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    using fuzz_support::SampleDataFile;

    // Each file holds the same ten accounts, rotated. The data-file target prints even records
    // terse, so starting at 3 gives each account the other layout: "Plain" is record 1 in the
    // first file and record 8 in the second.
    for (int first : {0, 3, 6})
        WriteSeed(corpus / "data_file", "samples-" + std::to_string(first) + ".vtl", SampleDataFile(first));
    // A record whose title and date hold control bytes and lengths past the field.
    std::string odd = SampleDataFile(2);
    // The five changes fall in the first 89-byte record and leave the file's size alone, so it
    // still loads as a whole file. 200 is more than a record holds, and needs the cast because it
    // is past a signed char.
    odd[0] = static_cast<char>(200);
    // CheckPrinterBytes aborts on ESC, while it lets the form feed and CR set below pass.
    odd[1] = '\x1b';
    odd[78] = 10;
    odd[81] = '\x0c';
    odd[82] = '\r';
    WriteSeed(corpus / "data_file", "odd-texts.vtl", odd);

    // Key streams: the title screen's key, then the main screen's tasks.
    const struct { const char* name; const char* keys; } kStreams[] = {
        {"automatic-run", " GA(30)T"},
        {"page-mode", " GP(5) C(20)Q"},
        {"edit-items", " 1|2500|6|22.5|12A|{48}{50}{4b}{4d}{3b}GA(20)T"},
        {"help", " H1|{51}{49}~~2|~"},
        {"make-file", " (6)FM(6)ACCT|(6)|(6)2|(6)One|(6)1|800|(6)~(6)|(6)Two|(6)~(6)|(6)(20)"},
        {"make-then-edit", " (6)FM(6)ACCT|(6)|(6)1|(6)One|(6)~(6)|(6)(20)FE(6)acct|(6)|(6)~(6)D(20)|QGA(20)T"},
        {"print-run", " PNTitle||GP(10)2 A(30)T"},
        {"finance", " W1|1000|12|5|~~"},
        {"queue", " QQQ~"},
        {"sign-off", " ~"},
    };
    // "automatic-run" comes out as seven bytes: space, G, A, the three of the pause, and T.
    for (const auto& s : kStreams) WriteSeed(corpus / "key_stream", s.name, Keys(s.keys));

    // Argument lines (NUL between arguments), with the options the
    // subcommands take; A.VTL is in the target's folder.
    const struct { const char* name; std::vector<std::string> args; } kLines[] = {
        {"help", {"--help"}},
        {"version", {"--version"}},
        {"schedule-items", {"schedule", "--purchases", "3200", "--apr-purchases", "22.9", "--fixed-payment", "120",
                            "--format", "csv"}},
        {"schedule-record", {"schedule", "--file", "A", "--record", "2", "--format", "json", "--summary"}},
        {"schedule-printed", {"schedule", "--file", "a.vtl", "--record", "3", "--format", "terse", "--title",
                              "Fuzz", "--output", "out.txt"}},
        {"schedule-percent", {"schedule", "--due-day", "A", "--begin", "03/10/1988", "--percent-payment", "3",
                              "--smallest-payment", "15", "--insurance", "0.6", "--format=verbose"}},
        {"schedule-cents", {"schedule", "--purchases", "1500", "--advances", "700", "--insurance", "0.75",
                            "--recurrent-charge", "12.345", "--fixed-payment", "90", "--cents", "--format", "json"}},
        {"compare-cents", {"compare", "--purchases", "3000", "--fixed-payment", "100,150", "--cents"}},
        {"compare-values", {"compare", "--purchases", "3000", "--fixed-payment", "100,150,200"}},
        {"compare-file", {"compare", "--file", "A", "--format", "csv"}},
        {"calc", {"calc", "--help"}},
        {"schedule-help", {"schedule", "--help"}},
        {"schedule-pasted", {"schedule", "--purchases", "$3,200.50", "--apr-purchases", "22.9%", "--begin", "2027-03-01",
                             "--format", "json", "--output", "-"}},
        {"schedule-months", {"schedule", "--purchases", "1,500", "--months", "24", "--format", "csv"}},
        {"compare-months", {"compare", "--purchases", "100,5000", "--fixed-payment", "200", "--months", "12",
                            "--format", "json"}},
        {"calc-pasted", {"calc", "loan-payment", "--principal", "$10,000", "--apr", "7%", "--months", "36"}},
        {"schedule-svg", {"schedule", "--purchases", "2000", "--fixed-payment", "29", "--due-day", "A", "--format", "svg"}},
        {"compare-html", {"compare", "--file", "A", "--format", "html", "--output", "out.html"}},
        {"chart-glyphs", {"--chart-glyphs", "blocks"}},
        {"plan-file", {"plan", "--file", "A", "--budget", "900", "--raise", "50@3", "--extra", "200@1988-06",
                       "--strategy", "best", "--format", "json"}},
        {"plan-minimum", {"plan", "--file", "a.vtl", "--strategy", "minimum", "--summary", "--format", "csv"}},
        {"schedule-allocation", {"schedule", "--advances", "300", "--apr-advances", "29", "--allocation",
                                 "highest-apr", "--summary"}},
        {"disclose-balances", {"disclose", "--balance", "500@17,0@6", "--balance", "250@17", "--balance", "250@21",
                               "--minimum", "2,20", "--format", "json", "--schedule"}},
        {"disclose-record", {"disclose", "--file", "A", "--record", "4", "--minimum", "interest+1,25"}},
    };
    for (const auto& l : kLines) WriteSeed(corpus / "command_line", l.name, Args(l.args));

    // Batch files of disclose: good, refused and never-paid rows, quotes,
    // a promotional rate, CR LF and LF line ends.
    const struct { const char* name; const char* csv; } kBatches[] = {
        {"worked-example.csv",
         "id,balance1,apr1,promo_apr1,promo_last_month1,balance2,apr2,balance3,apr3,minimum\r\n"
         "M2,500,17,0,6,250,17,250,21,\"2,20\"\r\n"},
        {"mixed-rows.csv",
         "id,balance1,apr1,minimum\n"
         "a,1000,19.99,\n"
         "\"b, with \"\"quotes\"\"\",2500.50,24.9,\"interest+1,25\"\n"
         "never,10000,29.99,\n"
         "bad,12.345,x,\n"
         "short,1\n"
         "\n"
         "zero,0,10,\"2,20\"\n"},
        {"five-balances.csv",
         "minimum,id,balance1,apr1,promo_apr1,promo_last_month1,balance2,apr2,balance3,apr3,balance4,apr4,"
         "balance5,apr5\r\n"
         "\"2,25\",x,100,9.99,1.99,12,200,12.5,300,15,400,19.99,500,29.99\r\n"},
    };
    // The batch target takes its read size from the first byte: a file starting with "i" (105) is
    // read in blocks of 1 + 105 % 97 = 9 bytes, one starting with "m" (109) in blocks of 13.
    for (const auto& b : kBatches) WriteSeed(corpus / "disclose_batch", b.name, b.csv);
    return 0;
}
