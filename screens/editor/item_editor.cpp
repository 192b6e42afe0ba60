#include "screens/editor/item_editor.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "console/console_kit.h"
#include "console/items.h"
#include "console/state.h"
#include "model/entry.h"
#include "model/format.h"
#include "model/item_limits.h"
#include "platform/platform.h"
#include "screens/editor/date_entry.h"
#include "screens/frame/main_screen.h"
#include "screens/frame/signoff.h"

namespace {

// The entry box has room for ten characters (columns 58-67).
constexpr int kEntryEcho = 10;
// About 3200 polls a second: the clock each 3200 polls, the banner at 28800.
constexpr double kPollsPerMs = 3.2;

// Waits at the prompt for a key while keeping the clock and the banner up.
// The poll counter advances with the time that passes, so the wait sleeps
// instead of spinning.
void WaitAtPrompt() {
    int idleCounter = 3199;
    bool bannerShown = false;
    for (;;) {
        // Polls until the counter next does something.
        int next = idleCounter + 1;
        while (!(next % 3200 == 0 || next == 28800 || next == 32001)) ++next;
        int polls = next - idleCounter;
        int waitMs = static_cast<int>(std::lround((polls - 1) / kPollsPerMs));
        if (plat::WaitForKey(waitMs)) return;
        for (int i = 0; i < polls; ++i) {
            if (idleCounter == 32000) idleCounter = 0;
            ++idleCounter;
            if (idleCounter == 28800 && !bannerShown) {
                ShowBanner();
                bannerShown = true;
            }
            if (idleCounter % 3200 == 0) ShowClock();
        }
    }
}

void Queue() {
    SetColours(LightCyan, Black);
    PutAt(51, 11, " `Q' Queue");
    LoadItemSet();
    ShowItemValues();
    SetColours(Green, Black);
    PutAt(51, 11, " `Q' Queue");
    if (St.FileLoaded) {
        SetColours(Red, Black);
        PutAt(52, 3, Repeat(Cp(u8"═"), 26));
        PutAt(52, 3, "<Record Title: ");
        SetColours(LightBlue, Black);
        Put(St.Set.RecordTitle.View());
        SetColours(Red, Black);
        Put(">");
    }
}

void Undo(int n) {
    SetColours(LightCyan, Black);
    PutAt(51, 10, " `U' UnDo.");
    UndoItem(n);
    SetColours(Blue, LightGrey);
    ShowItemValue(n);
    SetColours(Green, Black);
    PutAt(51, 10, " `U' UnDo.");
}

void StoreValue(int n, double value) {
    if (n == 12) {
        St.Set.DueDay = static_cast<int16_t>(value);
        ShowItemValue(12);
        return;
    }
    St.PreviousItems[n] = St.Set.Items[n];
    St.Set.Items[n] = value;
    ShowItemValue(n);
    // The notices name the items by their numbers on the screen.
    if (n == Item::FixedPayment) {
        for (int k : {Item::PercentPayment, Item::SmallestPayment}) {
            St.Set.Items[k] = 0;
            SetColours(Red, Black);
            PutAt(69, 6, "  " + std::to_string(k) + " Reset");
            plat::Delay(500);
            SetColours(Blue, LightGrey);
            ShowItemValue(k);
        }
    } else if (n == Item::PercentPayment) {
        St.Set.Items[Item::FixedPayment] = 0;
        SetColours(Red, Black);
        PutAt(69, 6, " `3' Reset");
        SetColours(Blue, LightGrey);
        ShowItemValue(Item::FixedPayment);
    }
    PromptItemRow();
}

// Value entry for item n (1-12); returns when the prompt is to come back.
void EnterValue(int n, EscMeaning esc) {
    for (;;) {
        if (esc == EscMeaning::BackToFileTask) ShowEscMark(Green);
        ShowItemNumber(n);
        std::string entry = plat::ReadLine(kEntryEcho);
        if (entry.size() > kEntryLength) entry.resize(kEntryLength);
        if (entry.empty()) return;
        uint8_t first = static_cast<uint8_t>(entry[0]);
        ClassifyKey(first);
        bool paymentItem = n == 3 || n == 4 || n == 12;
        if (St.KeyIsAlpha) {
            if (paymentItem && first != 'A') {
                ErrorChirp();
                PostMsg("Bad  Alpha");
                continue;
            }
            if (!paymentItem && first != 'U') {
                ErrorChirp();
                PostMsg("Not Number");
                continue;
            }
            if (first == 'U') {
                Undo(n);
                return;
            }
            if (n == 12) {
                St.Set.DueDay = AveragingDay;
                SetColours(Blue, LightGrey);
                PutAt(37, 18, "Averaging ");
                return;
            }
            ClearEditorRow();
            PaymentAssist(n);
            return;
        }
        double value = 0;
        int errorPos = 0;
        if (!ConvertEntry(entry, value, errorPos)) {
            PostMsg("ValErr@" + std::to_string(errorPos));
            continue;
        }
        SetColours(Blue, LightGrey);
        const ItemRange limits = EntryLimits(n, St.Set);
        bool ok = false;
        // The due day is stored as its whole-number part, and that is what
        // must lie within 1-28 (28.9 is day 28).
        RangeCheck(n == 12 ? std::trunc(value) : value, limits.Upper, limits.Lower, ok);
        if (!ok) continue;
        StoreValue(n, value);
        return;
    }
}

// A letter at the prompt with no item selected: the commands that leave
// the editor are returned for the caller to run; Queue and the messages
// stay here.
bool Command(EditorCommand& command, EscMeaning esc) {
    uint8_t key = St.LastKey;
    if (esc == EscMeaning::BackToFileTask) {
        PostMsg(key == 'U' ? "Which One?" : "Not Choice");
        return false;
    }
    switch (key) {
        case 'F': command = EditorCommand::FileTask; return true;
        case 'G': command = EditorCommand::Go; return true;
        case 'H': command = EditorCommand::Help; return true;
        case 'P': command = EditorCommand::PrintTask; return true;
        case 'W': command = EditorCommand::Calculators; return true;
        case 'L':
            // The plan of the loaded file's cards; without a file there is none.
            if (St.FileLoaded) {
                command = EditorCommand::Plan;
                return true;
            }
            PostMsg("Not Choice");
            break;
        case 'Q': Queue(); break;
        case 'U': PostMsg("Which One?"); break;
        default: PostMsg("Not Choice"); break;
    }
    return false;
}

}  // namespace

void ShowFileSelectPanel(EditorRole role) {
    PromptItemRow();
    SetColours(Green, Black);
    PutAt(50, 4, Cp(u8"╠═»") + (role == EditorRole::EditFileRecord ? " EDIT FILE: Select Item " : " MAKE FILE: Select Item ") +
                     Cp(u8"«═╣"));
    // The plan's line (row 9, a loaded file's) goes with the Queue and Go
    // lines: the record editor knows none of them.
    PutAt(51, 9, std::string(28, ' '));
    PutAt(51, 11, std::string(27, ' '));
    PutAt(51, 12, std::string(27, ' '));
    PutAt(52, 15, "When  <Esc>  is  displayed");
    PutAt(52, 16, "Escape for access to other");
    PutAt(52, 17, "records if in  EditFile or");
    PutAt(52, 18, "next record if in MakeFile");
}

EditorCommand ItemEditor(EditorRole role) {
    const EscMeaning esc = EscMeaningOf(role);
    if (esc == EscMeaning::BackToFileTask) {
        if (!St.FileSelectShown) {
            St.EscToFileTask = true;
            ShowFileSelectPanel(role);
            St.FileSelectShown = true;
        }
        ShowEscMark(LightCyan);
    } else {
        St.EscToFileTask = false;
    }
    for (;;) {
        SetColours(Blue, Cyan);
        FlushKeyboard();
        PromptItemRow();
        if (esc == EscMeaning::BackToFileTask) ShowEscMark(LightCyan);
        St.SelectedItem = 0;
        WaitAtPrompt();
        SetColours(Red, Black);
        PutAt(59, 20, Repeat(Cp(u8"═"), 12));
        At(53, 6);
        St.LastKey = plat::ReadKey();
        St.AwaitingItemKey = true;
        ClassifyKey(St.LastKey);
        St.AwaitingItemKey = false;
        if (St.LastKey == plat::kEsc && esc == EscMeaning::SignOff) SignOffDisplay();
        if (St.LastKey == plat::kEsc) return EditorCommand::Leave;
        if (St.DigitValue >= 1) {
            St.SelectedItem = St.DigitValue;
            SetColours(Blue, Cyan);
            PutAt(53, 6, std::string(1, static_cast<char>('0' + St.DigitValue)));
        }
        if (St.DigitValue == 1) {
            SetColours(Brown + Flashing, Black);
            PutAt(69, 6, "Enter = 01");
            ReadClassifiedKey();
            if (St.DigitValue >= 0 && St.DigitValue <= 3) {
                St.SelectedItem = static_cast<int16_t>(10 + St.DigitValue);
                ShowItemNumber(St.SelectedItem);
            } else if (St.LastKey != plat::kEnter) {
                continue;
            }
        }
        if (St.SelectedItem == 13) {
            UsersDate();
            ClearLowerPanel();
            continue;
        }
        if (St.SelectedItem >= 1) {
            EnterValue(St.SelectedItem, esc);
            continue;
        }
        EditorCommand command;
        if (Command(command, esc)) return command;
    }
}
