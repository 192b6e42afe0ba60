/*
 * Turns typed text into a confirmed file name held in the shared St.FileName. With no name set it
 * asks for one; a name already there goes straight to the confirmation screen, where C empties it
 * and starts over, Enter accepts it and Esc quits. A quit is reported through St.FileNameQuit,
 * which is set here but not cleared, so callers must clear it before they start the dialogue.
 */
#include "screens/files/file_name.h"

#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "model/file_name_rules.h"
#include "platform/platform.h"


void EnterFileName() {
    St.FileName = "";
    ClearPanelRow(21);
    PutAt(4, 22, " Please enter a file spec. up to 27 characters in length wo/an extention.");
    PutAt(4, 23, " File Name : ___________________________.VTL       (Empty <Enter> = Quit ");
    ClearPanelRow(24);
    At(17, 23);
    std::string typed = plat::ReadLine(31);
    if (typed.size() > kFileNameLength) typed.resize(kFileNameLength);
    St.FileName = typed;
}

void ShowFileNameChoice() {
    St.FileName = NameWithoutExtension(St.FileName.View());
    ClearPanelRow(21);
    ClearPanelRow(22);
    PutAt(4, 22, " File Name with extention : " + St.FileName.Str() + ".Vtl");
    PutAt(4, 23, " `C' to Change.                                       <Enter> to Confirm. ");
    PutAt(4, 24, " Any characters over 27 truncated.                     <Esc>   to Quit.   ");
}

void SetShownName() { St.FileNameShown = ShownFileName(St.FileName.View()); }

void FileNameDialogue() {
    for (;;) {
        SetColours(LightGreen, Black);
        if (St.FileName.Empty()) {
            EnterFileName();
            // Emptying a refused name lets the next test treat it as a quit, without asking again.
            if (!NamesAFile(St.FileName.Str())) St.FileName = "";  // refused as an empty entry is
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
            // FileTask leaves its menu when LastKey is Enter or Esc, so the key that ended this
            // dialogue must not stay there.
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
