// The program's shared state: the account items and their copies, the record
// table of a data file, and the flags through which the screens hand work to
// each other. It lives from start to exit in the one global `St`.
#pragma once

#include <cstdint>

#include "core/real48.h"
#include "core/short_string.h"

constexpr int kItemCount = 11;          // items 1-11 are reals; 12 the due day, 13 the date
constexpr int16_t AveragingDay = 65;    // item 12 for "Averaging" (the code of "A")
constexpr int kRecordCount = 10;

// The working items shown in the items box and read by the engine.
// Index 0 of Items is unused so that item n is Items[n].
struct ItemSet {
    double Items[kItemCount + 1] = {};
    int16_t DueDay = 1;
    String10 BeginDate;
    String10 RecordTitle;
};

struct DefaultSet {
    double DefaultItems[kItemCount + 1] = {};
    int16_t DefaultDueDay = 1;
    String10 DefaultDate;
    String10 TodayDate;
};

// One record of a data file. Items keep their six bytes exactly as read.
struct AccountRecord {
    String10 Title;
    Real48 Items[kItemCount + 1] = {};  // index 0 unused
    uint8_t DueDay = 1;
    String10 Date;
};

struct ProgramState {
    // Items, defaults and undo copies.
    ItemSet Set;
    DefaultSet Defaults;
    double PreviousItems[kItemCount + 1] = {};
    double UndoHold[kItemCount + 1] = {};

    // The data file in memory and the Queue through it (records 1-10; 0 unused).
    AccountRecord RecordTable[kRecordCount + 1];
    uint8_t QueuePosition = 1;
    bool FileLoaded = false;
    bool EditFileMode = false;
    bool MakeFileMode = false;
    String31 FileName;
    String31 FileNameShown;
    bool FileNameQuit = false;  // the last file-name dialogue ended without a name
    int16_t IoErrorCode = 0;    // result of the last data-file operation, 0 or an error number
    // The RecordTable holds records that a failed write could not save under
    // this name; empty when there are none.
    String31 UnsavedFileName;

    // Console and editor.
    bool ColourMode = true;
    uint8_t LastKey = 0;
    int16_t DigitValue = -1;
    bool KeyIsAlpha = false;
    bool AwaitingItemKey = false;
    bool EscToFileTask = false;
    bool FileSelectShown = false;
    bool FirstHeader = true;
    int16_t SelectedItem = 0;

    // Runs.
    bool StartNewRun = false;
    char RunMode = ' ';
    bool AccountError = false;
    bool PageShown = false;
    bool PrintOnly = false;

    // Printing.
    bool PrintOn = false;
    bool TerseFormat = false;
    String30 PrintTitle;
    String30 LastPrintTitle;
    String30 PrintTitleHold;
};

extern ProgramState St;

// Back to the state of a program that has just started (before InitDefaults).
void ResetProgramState();
