/*
 * Takes the program from its defaults through the title screen into an endless loop of drawing the
 * main screen and editing on it. ProgramMain fixes the order: defaults, then the title screen,
 * which settles St.ColourMode, then the item set and the parts of the main screen. ResetProgram
 * stands apart and resets the program and finance state.
 */
#include "screens/program/startup.h"

#include "console/console_kit.h"
#include "console/items.h"
#include "console/state.h"
#include "platform/platform.h"
#include "screens/finance/finance_screens.h"
#include "screens/frame/main_screen.h"
#include "screens/program/dispatch.h"

void ResetProgram() {
    ResetProgramState();
    ResetFinance();
}

void TitleScreen() {
    SetColours(LightGrey, Black);
    plat::ClrScr();
    switch (plat::DetectDisplay()) {
        case plat::DisplayKind::Monochrome:
            St.ColourMode = false;
            break;
        case plat::DisplayKind::Ask:
            CentreLine(2, "Vantrell v3.0");
            CentreLine(12, "Do You Want 80 Column Color:  Y/y/N/n.      (Color Recommended).");
            for (;;) {
                uint8_t k = plat::ReadKey();
                // Folding to upper case lets y and n answer too; another key fails both tests and
                // the loop reads again.
                if (k >= 'a' && k <= 'z') k = static_cast<uint8_t>(k - 'a' + 'A');
                if (k == 'N') St.ColourMode = false;
                if (k == 'Y' || k == 'N') break;
            }
            break;
        case plat::DisplayKind::Colour:
            St.ColourMode = true;
            break;
    }
    SetColours(Green, Black);
    plat::ClrScr();
    PutAt(1, 1, "Vantrell");
    PutAt(68, 1, "Version 3.0");
    SetColours(LightCyan, Black);
    CentreLine(5, "Welcome  to  Vantrell");
    SetColours(LightBlue, Black);
    CentreLine(24, "* Press Any Key to Begin the Program *");
    // The key is left unread; the editor empties the buffer when it starts.
    while (!plat::WaitForKey(1000)) {
    }
}

void MainLoop() {
    for (;;) {
        DrawMainScreen();
        EditMainScreen();
    }
}

void ProgramMain() {
    InitDefaults();
    FlushKeyboard();
    TitleScreen();
    LoadItemSet();
    DrawHeader();
    DrawItemsBox();
    DrawEditorBoxes();
    DrawFileTitleLine();
    DrawGeneralText();
    ShowItemValues();
    // The screen was drawn piece by piece just above, so the first edit comes before MainLoop,
    // whose passes each begin with a full redraw.
    EditMainScreen();
    MainLoop();
}
