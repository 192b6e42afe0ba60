/*
 * Gets a file name and has it confirmed, in one loop steered by whether St.FileName is empty. An
 * empty name is asked for; the name is then cut at its extension and shown. Enter adds ".Vtl" and
 * ends, `C' empties the name and so starts over, and Esc quits. FileNameQuit is set here but not
 * cleared, so a caller must clear it beforehand.
 */
#include "files/file_name.h"

#include <string>

#include "core/console_kit.h"
#include "core/state.h"
#include "platform/platform.h"

namespace {

constexpr size_t kNameLength = 27;  // what is typed; ".Vtl" makes it at most 31

// Both \ and / separate folders.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

void EnterFileName() {
    St.FileName = "";
    ClearPanelRow(21);
    PutAt(4, 22, " Please enter a file spec. up to 27 characters in length wo/an extention.");
    PutAt(4, 23, " File Name : ___________________________.VTL       (Empty <Enter> = Quit ");
    ClearPanelRow(24);
    At(17, 23);
    std::string typed = plat::ReadLine(31);
    if (typed.size() > kNameLength) typed.resize(kNameLength);
    St.FileName = typed;
}

void ShowFileNameChoice() {
    std::string name = St.FileName.Str();
    // The extension starts at the first "." that is not part of a "." or ".."
    // folder (one followed by a separator in the next or the one after).
    size_t cut = name.size() < kNameLength ? name.size() : kNameLength;
    // For "..\data.v1.txt" the points at 0 and 1 are passed over as a folder and the one at 7
    // cuts, which leaves "..\data".
    for (size_t i = 0; i < name.size() && i < kNameLength; ++i) {
        if (name[i] != '.') continue;
        bool next = i + 1 < name.size() && IsSeparator(name[i + 1]);
        bool after = i + 2 < name.size() && IsSeparator(name[i + 2]);
        if (!next && !after) {
            cut = i;
            break;
        }
    }
    // A name kept from an earlier confirmation loses its ".Vtl" here, so Enter does not add it
    // twice.
    St.FileName = name.substr(0, cut);
    ClearPanelRow(21);
    ClearPanelRow(22);
    PutAt(4, 22, " File Name with extention : " + St.FileName.Str() + ".Vtl");
    PutAt(4, 23, " `C' to Change.                                       <Enter> to Confirm. ");
    PutAt(4, 24, " Any characters over 27 truncated.                     <Esc>   to Quit.   ");
}

void SetShownName() {
    std::string name = St.FileName.Str();
    size_t start = 0;
    // Searching from the end finds the last separator: "C:\data\loan.Vtl" gives start 8 and
    // "LOAN.VTL". Without a separator the whole name is shown.
    for (size_t i = name.size(); i > 0; --i) {
        if (IsSeparator(name[i - 1])) {
            start = i;
            break;
        }
    }
    std::string shown = name.substr(start);
    for (char& c : shown)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    St.FileNameShown = shown;
}

void FileNameDialogue() {
    for (;;) {
        SetColours(LightGreen, Black);
        if (St.FileName.Empty()) {
            EnterFileName();
            if (St.FileName.Empty()) {
                St.LastKey = ' ';
                St.FileNameQuit = true;
                return;
            }
        }
        ShowFileNameChoice();
        uint8_t key;
        do key = ReadMenuKey();
        while (key != plat::kEnter && key != 'C' && key != plat::kEsc);
        St.LastKey = key;
        if (key == plat::kEnter) {
            St.FileName = St.FileName.Str() + ".Vtl";
            SetShownName();
            // The confirming Enter must not stay in LastKey, or FileTask would take it as its own
            // and leave the menu.
            St.LastKey = ' ';
            return;
        }
        if (key == plat::kEsc) {
            St.LastKey = ' ';
            St.FileNameQuit = true;
            return;
        }
        St.FileName = "";
    }
}
