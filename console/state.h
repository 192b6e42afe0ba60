// The program's shared state: the account items and their copies, the record
// table of a data file, and the flags through which the screens hand work to
// each other. It lives from start to exit in the one global `St`.
#pragma once

#include <cstdint>

#include "model/item_set.h"
#include "model/real48.h"
#include "model/short_string.h"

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
    String31 LoadedFileName;    // the data file the Queue's records came from, while FileLoaded
    bool FileNameQuit = false;  // the last file-name dialogue ended without a name
    int16_t IoErrorCode = 0;    // result of the last data-file operation, 0 or an error number
    // The RecordTable holds records that a failed write could not save under
    // this name; empty when there are none.
    String31 UnsavedFileName;

    // Console and editor.
    bool ColourMode = true;
    // The chart's glyphs as --chart-glyphs chose them: 'b' braille, 'k'
    // half blocks, 'a' ASCII; 0 for what the terminal shows best.
    char ChartGlyphChoice = 0;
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
