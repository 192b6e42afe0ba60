/*
 * Shows the closing screen and turns one key into either a return to the caller, on Esc, or the
 * end of the program.
 */
#include "screens/frame/signoff.h"

#include "console/console_kit.h"
#include "console/state.h"
#include "platform/platform.h"

void SignOffDisplay() {
    SetColours(Red, Black);
    plat::ClrScr();
    CentreLine(1, "...Sign-Off Display...");
    SetColours(LightCyan, Black);
    CentreLine(3, "Thanks for using");
    CentreLine(5, "Vantrell.");
    SetColours(Green, Black);
    CentreLine(12, "v.2.0: 4/87   v.3.0: 3/88");
    SetColours(LightGrey, Black);
    CentreLine(25, "...Any key to make exit  Or  `Esc' escape exit...");
    // Read directly: an extended key ends the program on its first code.
    St.LastKey = plat::ReadKey();
    // Esc leaves before the second ClrScr, so the caller has to redraw its own screen.
    if (St.LastKey == plat::kEsc) return;
    plat::ClrScr();
    plat::ProgramExit(0);
}
