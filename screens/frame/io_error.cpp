/*
 * Puts one error message on the lower panel and holds it there until a key is pressed.
 */
#include "screens/frame/io_error.h"

#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "model/io_error_text.h"
#include "platform/platform.h"

static_assert(kSystemErrorBase == plat::kUnknownErrorBase, "the error texts number system failures as the platform does");

void ReportIoError(int code) { ReportIoError(code, {}); }

void ReportIoError(int code, std::string_view note) {
    if (code == 0) return;
    ErrorChirp();
    std::string message = IoErrorMessage(code);
    EscapeBar(false);
    ClearLowerPanel();
    SetColours(LightGreen, Black);
    ShowPanelLabel("Error Rprt");
    CentreLine(22, message);
    if (!note.empty()) CentreLine(23, note);
    PutRightAligned(24, "Any Key to Continue");
    ReadPlainKey();
    // LastKey is left as a space, so code that tests it next finds no command letter there.
    St.LastKey = ' ';
}
