// The Print Task: names the printed report, brings back the title used
// before, chooses verbose or terse output and switches printing on and off.
// Everything is drawn in the lower panel of the main screen.
#include "screens/reports/print_task.h"

#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "platform/platform.h"
#include "screens/frame/main_screen.h"

namespace {

void ShowTitlePrompt() {
    PutAt(4, 21, " Please enter a title/name for the printed report up to 30 characters.    ");
    PutAt(4, 22, " Title/Name : ______________________________.                             ");
    PutAt(4, 24, " Enter One Space to Print with no Title.            Empty <Enter> to Quit.");
}

void ShowMenu() {
    EscapeBar(false);
    PromptItemRow();
    SetColours(LightGreen, Black);
    ShowPanelLabel("Print Task");
    PutAt(4, 21, " Do you wish to:                                                           ");
    PutAt(4, 22, " ~~~~~~~~~~~~~~    `N' Enter Name                                         ");
    PutAt(4, 23, "                   `R' ReActivate Last          <Esc> Quit Printer Option ");
    PutAt(4, 24, "                   `T' Toggle Report Format     <Enter>  Leave Print Task ");
    PutAt(64, 21, St.TerseFormat ? "Terse  Active " : "Verbose Active");
}

}  // namespace

void ToggleReportFormat() {
    ClearLowerPanel();
    ShowPanelLabel("RprtFormat");
    St.TerseFormat = !St.TerseFormat;
    // The text names the format now chosen.
    if (St.TerseFormat)
        PutAt(12, 22, "`T' Terse    : summarize into a table format (paper saver)");
    else
        PutAt(12, 22, "`V' Verbose  : detail each month just as Page on Screen.  ");
    plat::Delay(1500);
}

void EnterReportTitle() {
    ClearLowerPanel();
    St.PrintOn = false;
    St.LastPrintTitle = St.PrintTitle;
    ShowPanelLabel("Rprt Title");
    ShowTitlePrompt();
    for (;;) {
        At(18, 22);
        St.PrintTitle = plat::ReadLine(30);
        if (St.PrintTitle.Empty()) return;  // LastKey is still N: the menu comes back
        ClearLowerPanel();
        ShowPanelLabel("Rprt Title");
        if (St.PrintTitle == " ")
            PutAt(4, 22, " File Title : One Space to Print a Report With No Title.");
        else
            PutAt(4, 22, " File Title : " + St.PrintTitle.Str());
        PutAt(4, 24, " <Enter>  to Confirm.                                 `N' Not Quite Right.");
        do St.LastKey = ReadMenuKey();
        while (St.LastKey != plat::kEnter && St.LastKey != 'N');
        if (St.LastKey == plat::kEnter) {
            St.PrintOn = true;
            return;
        }
        ShowTitlePrompt();
    }
}

void ReactivateLastTitle() {
    for (;;) {
        // Refused only when there is no title to swap in: after a title entry
        // quit with an empty line, the title before it is still the last one.
        if (St.LastPrintTitle.Empty() && St.PrintTitle.Empty()) {
            PostMsg("Not A Last");
            return;
        }
        St.PrintTitleHold = St.PrintTitle;
        St.PrintTitle = St.LastPrintTitle;
        St.LastPrintTitle = St.PrintTitleHold;
        ClearLowerPanel();
        ShowPanelLabel("ReAc Title");
        At(4, 22);
        if (St.PrintTitle == " ")
            Put("File Name : One Space to Print a Report With No Title.");
        else if (!St.PrintTitle.Empty())
            Put("File Name : <" + St.PrintTitle.Str() + ">");
        else
            Put("File Name : No Name Exists Here, to confirm will De-Select Printer Option.");
        ClearPanelRow(23);
        PutAt(4, 24, "`T' Toggle Other Name.                             <Enter> Accept Change.");
        do St.LastKey = ReadMenuKey();
        while (St.LastKey != 'T' && St.LastKey != plat::kEnter);
        if (St.LastKey == plat::kEnter) {
            St.PrintOn = !St.PrintTitle.Empty();
            return;
        }
        St.PrintOn = false;  // T: swap back and show the other title
    }
}

void PrintTask() {
    for (;;) {
        ShowMenu();
        do St.LastKey = ReadMenuKey();
        while (St.LastKey != 'N' && St.LastKey != 'R' && St.LastKey != 'T' && St.LastKey != plat::kEsc &&
               St.LastKey != plat::kEnter);
        switch (St.LastKey) {
            case 'N': EnterReportTitle(); break;
            case 'R': ReactivateLastTitle(); break;
            case 'T': ToggleReportFormat(); break;
            case plat::kEsc:
                // The title stays for a later reactivation.
                St.PrintOn = false;
                St.PrintOnly = false;
                break;
            default: break;
        }
        if (St.LastKey == plat::kEsc || St.LastKey == plat::kEnter) break;
    }
    St.LastKey = ' ';
    DrawEditorBoxes();
    DrawFileTitleLine();
}
