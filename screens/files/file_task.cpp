/*
 * Runs the File Task menu and its make, edit, delete, load and deselect choices, which share their
 * state through St. The menu loop clears St.FileNameQuit, runs one choice and goes round again
 * unless St.LastKey is Enter or Esc, so a choice that returns to the menu must leave another value
 * there. Records pass from St.Set by StoreRecord into the table and from there by WriteDataFile to
 * disk, so an edit or a new record that is abandoned earlier never reaches the file.
 */
#include "screens/files/file_task.h"

#include <string>

#include "console/console_kit.h"
#include "console/items.h"
#include "console/state.h"
#include "model/format.h"
#include "model/io_error_text.h"
#include "platform/platform.h"
#include "screens/editor/item_editor.h"
#include "screens/files/data_file.h"
#include "screens/files/file_name.h"
#include "screens/frame/io_error.h"
#include "screens/frame/main_screen.h"

namespace {

const std::string kFrame = Cp(u8"═");

void RestoreRecordFrame() {
    SetColours(Red, Black);
    PutAt(3, 3, Repeat(kFrame, 46));
}

// A whole number 0-10 typed with optional spaces around it, or -1.
int RecordCountFrom(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    size_t digitsFrom = i;
    long value = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so a long row of digits is refused before value can overflow,
        // while leading zeros do no harm: "007" gives 7 and "11" gives -1.
        if (value > 10) return -1;
        ++i;
    }
    // Without a digit there is no count: an empty entry, blanks or a lone sign is refused and not
    // read as zero, which would quit the Make dialogue.
    if (i == digitsFrom) return -1;
    while (i < n && text[i] == ' ') ++i;
    if (i < n) return -1;
    // "-0" still counts as 0, but "-3" is refused.
    if (negative && value != 0) return -1;
    return static_cast<int>(value);
}

void ShowFileTaskMenu() {
    ClearEditorRow();
    EscapeBar(false);
    SetColours(LightGreen, Black);
    ShowPanelLabel(" FileTask ");
    PutAt(4, 21, " Do you wish to:   `M' Make.. File                                        ");
    PutAt(4, 22, " ~~~~~~~~~~~~~~    `D' Delete File                                        ");
    PutAt(4, 23, "                   `E' Edit.. File      <Esc> Quit......DeSelect  Queue    ");
    PutAt(4, 24, "                   `L' Load.. File      <Enter> Done....Leave File Task   ");
}

void DeleteFile() {
    SetColours(LightGreen, Black);
    ShowPanelLabel(" FileKill ");
    // FileNameDialogue overwrites FileNameShown once a name is confirmed, so the old one is kept
    // here for the case where the erase fails.
    const String31 shown = St.FileNameShown;
    FileNameDialogue();
    if (!St.FileNameQuit) {
        St.IoErrorCode = static_cast<int16_t>(plat::FileErase(St.FileName.Str()));
        if (St.IoErrorCode == 0) {
            St.FileName = "";
            St.FileLoaded = false;
        } else {
            St.FileNameShown = shown;  // a loaded file stays loaded under its own name
            ReportIoError(St.IoErrorCode);
        }
    }
    St.LastKey = ' ';
}

void LoadFile() {
    // Cleared before the dialogue, and set again only by a successful LoadDataFile. A quit or a
    // failed read therefore leaves no file loaded, although the table itself is unchanged.
    St.FileLoaded = false;
    SetColours(LightGreen, Black);
    ShowPanelLabel(" FileLoad ");
    FileNameDialogue();
    if (!St.FileNameQuit) LoadDataFile();
    ClearLowerPanel();
}

void DeSelectQueue() {
    St.FileLoaded = false;
    LoadItemSet();
    ShowItemValues();
}

// Make: the "File Exist" question; true to go on and overwrite.
bool OverwriteConfirmed() {
    Buzz();
    SetColours(LightGreen, Black);
    ShowPanelLabel("File Exist");
    ClearPanelRow(21);
    ClearPanelRow(22);
    PutAt(4, 22, " File Named : " + St.FileName.Str() + " already exists.");
    PutRightAligned(23, " To continue will OverWrite the Existing file indicated. ");
    PutRightAligned(24, "`C' to Continue.   <Esc> to Quit. ");
    for (;;) {
        uint8_t key = ReadPlainKey();
        if (key == 'C') return true;  // only a capital C: overwriting is not a slip of the finger
        if (key == plat::kEsc) {
            St.LastKey = key;
            return false;
        }
    }
}

int AskRecordCount() {
    SetColours(LightGreen, Black);
    ShowPanelLabel("MakeRecord");
    ClearPanelRow(21);
    PutAt(4, 22, " How many records will there be in this file 0 to 10 :");
    ClearPanelRow(23);
    PutRightAligned(24, "Enter Zero to Quit. ");
    for (;;) {
        PutAt(59, 22, std::string(18, ' '));
        At(59, 22);
        // A refused entry comes back as -1, so the loop blanks the field and asks again; a count
        // from 0 to 10 ends it.
        int count = RecordCountFrom(plat::ReadLine(18));
        if (count >= 0) return count;
    }
}

void ShowMakeRecordText(int count) {
    SetColours(LightGreen, Black);
    ShowPanelLabel(" FileMake ");
    ClearPanelRow(21);
    PutAt(5, 21, " You have elected a " + std::to_string(count) + " record file named " + St.FileName.Str());
    PutAt(5, 22, " Beginning with record #1,  you are asked to first enter a Record Title.  ");
    PutAt(5, 23, " You then will be able to select from any other item to have assigned to  ");
    PutAt(5, 24, " the record numbered at Record#.     All vaules you see will be assigned. ");
}

void ReadRecordTitle(int index) {
    PutAt(3, 3, " Record# " + FormatInt(index, 2) + "  Title __________." + std::string(16, ' '));
    SetColours(White + Flashing, Black);
    PutAt(22, 3, ": ");
    St.Set.RecordTitle = plat::ReadLine(10);
    SetColours(Green, Black);
    PutAt(22, 3, ": " + PadLeft(St.Set.RecordTitle.View(), 10));
}

uint8_t ConfirmRecord() {
    SetColours(LightGreen, Black);
    ShowPanelLabel("ConfirmRec");
    PutAt(4, 21, "  All the vaules you see will be assigned to the record being made.   If  ");
    PutAt(4, 22, "  you want to change any, you must re-enter a title, but then may change  ");
    PutAt(4, 23, "  none or all of the rest.  You can always Edit records in a file later.  ");
    PutRightAligned(24, "  <Enter> to Confirm.       `C' to Continue.");
    uint8_t key;
    do key = ReadMenuKey();
    while (key != 'C' && key != plat::kEnter && key != plat::kEsc);
    return key;
}

void ShowEditRecordLine() {
    SetColours(LightGreen, Black);
    PutAt(3, 3, " Record# " + FormatInt(St.QueuePosition, 2) + PadLeft("Title: ", 12) +
                    PadLeft(St.Set.RecordTitle.View(), 10) + std::string(13, ' '));
}

// Changes only the title in St.Set. The record in the table gets it at the next StoreRecord, when
// the user moves on or chooses D; Esc drops it. An empty entry keeps the old title.
void RenameRecord() {
    String10 renameHold = St.Set.RecordTitle;
    PutAt(4, 22, " Enter New Record Title : __________." + std::string(37, ' '));
    PutRightAligned(24, "Empty <Enter> to Escape New Record Title");
    At(30, 22);
    std::string title = plat::ReadLine(10);
    St.Set.RecordTitle = title.empty() ? renameHold : String10(title);
}

// Folds only the letters a to z, so "Home.Vtl" matches "HOME.VTL" while any other character must
// be identical.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// Edit takes the records in memory rather than the disk when a write could
// not save them: under the name they were to have (the disk holds older
// records or none), or under a name no file has yet (so that they can be
// saved elsewhere when their own folder cannot be written).
bool EditsUnsavedRecords() {
    if (St.UnsavedFileName.Empty()) return false;
    // The name comparison comes first, so unsaved records win over an older file of the same name
    // on disk. The name of some other existing file gives false, and a successful load of that
    // file then replaces the unsaved records.
    return SameNameIgnoringCase(St.FileName.Str(), St.UnsavedFileName.Str()) || !plat::FileExists(St.FileName.Str());
}

void MoveToRecord(int step) {
    // The record being left must be stored before LoadItemSet runs for the next one, or its edits
    // would be lost. This reaches memory only; the disk is written on D.
    StoreRecord(St.QueuePosition);
    // Kept as an int so that both ends can be tested before the cast to uint8_t: from record 10 a
    // step of +1 gives 11 and wraps to 1, and from record 1 a step of -1 gives 0 and wraps to 10.
    int next = St.QueuePosition + step;
    if (next > kRecordCount) next = 1;
    if (next < 1) next = kRecordCount;
    St.QueuePosition = static_cast<uint8_t>(next);
    LoadItemSet();
    ShowItemValues();
}

}  // namespace

void MakeFile() {
    SetColours(LightGreen, Black);
    ShowPanelLabel(" MakeFile ");
    const String31 shown = St.FileNameShown;
    FileNameDialogue();
    if (St.FileNameQuit) return;
    bool fileExists = plat::FileExists(St.FileName.Str());
    if (fileExists && !OverwriteConfirmed()) {
        St.FileNameShown = shown;  // nothing changed, a loaded file included
        return;
    }
    // From here the previous records are given up, so the exits below, for a count of zero and for
    // Esc, clear FileLoaded and FileName and do not restore the shown name.
    ResetRecordTable();
    St.UnsavedFileName = "";  // a new file takes the place of records not saved before
    int makeRecordCount = AskRecordCount();
    if (makeRecordCount == 0) {
        St.FileLoaded = false;
        St.FileName = "";
        return;
    }
    St.MakeFileMode = true;
    St.FileSelectShown = false;
    // The index moves on only after a record is stored. C at the confirmation repeats the same
    // number with a new title, and Esc abandons the whole file, since the write comes after the
    // loop.
    for (int makeRecordIndex = 1; makeRecordIndex <= makeRecordCount;) {
        ShowMakeRecordText(makeRecordCount);
        ReadRecordTitle(makeRecordIndex);
        ItemEditor(EditorRole::MakeFileRecord);
        uint8_t key = ConfirmRecord();
        if (key == plat::kEsc) {
            St.MakeFileMode = false;
            St.FileName = "";
            St.FileLoaded = false;
            RestoreRecordFrame();
            return;
        }
        if (key == 'C') continue;
        StoreRecord(makeRecordIndex);
        ++makeRecordIndex;
    }
    St.MakeFileMode = false;
    WriteDataFile();
    if (St.IoErrorCode == 0) {
        // WriteDataFile marks a written file as loaded; that is undone here, so a new file has to
        // be chosen with Load before it serves as the queue.
        St.FileName = "";
        St.FileLoaded = false;
    } else {
        // Nothing reached the disk: the records just made stay as the loaded
        // file under the name given, for the Queue and for an Edit to save.
        St.FileLoaded = true;
        St.QueuePosition = 1;
    }
    RestoreRecordFrame();
}

void EditFile() {
    SetColours(Red, Black);
    PutAt(52, 3, Repeat(kFrame, 27));
    SetColours(LightGreen, Black);
    ShowPanelLabel("Edit  File");
    const String31 shown = St.FileNameShown;
    FileNameDialogue();
    if (St.FileNameQuit) return;
    St.FileSelectShown = false;
    St.EditFileMode = true;
    if (EditsUnsavedRecords()) {
        // LoadDataFile is skipped on this path, so the code of the earlier failed write could
        // still be set, and the error test below would then end the edit.
        St.IoErrorCode = 0;
        St.QueuePosition = 1;
        St.FileLoaded = true;
    } else {
        LoadDataFile();
    }
    if (St.IoErrorCode != 0) {
        // No record is edited: the mode must not reach the File Task's next
        // choice, and a file loaded before stays loaded under its own name.
        St.EditFileMode = false;
        St.FileNameShown = shown;
        St.LastKey = ' ';
        return;
    }
    ClearLowerPanel();
    LoadItemSet();
    ShowItemValues();
    St.QueuePosition = 1;
    uint8_t key = 0;
    // Each pass edits the record at QueuePosition and then asks what to do next. Enter changes
    // nothing and returns to the same record with St.Set as it stands; only D and Esc leave the
    // loop.
    do {
        ShowEditRecordLine();
        ShowPanelLabel(" Editing  ");
        PutAt(4, 21, " Select an item to Edit as you would to enter data.          <Esc> to End.");
        PutAt(4, 22, " You may access any other record after pressing <Esc> a menu bar appears. ");
        ClearPanelRow(23);
        ClearPanelRow(24);
        ItemEditor(EditorRole::EditFileRecord);
        SetColours(LightGreen, Black);
        PutAt(4, 24, " N-Next  P-Previous  R-Rename  D-Done   <Enter>-Continue Here  <Esc>-Quit ");
        do key = ReadMenuKey();
        while (key != plat::kEsc && key != plat::kEnter && key != 'N' && key != 'P' && key != 'R' && key != 'D');
        switch (key) {
            case 'R': RenameRecord(); break;
            case 'N': MoveToRecord(+1); break;
            case 'P': MoveToRecord(-1); break;
            case 'D':
                // Moving between records stores only the record being left, so the current one
                // must be stored here before the table is written. D ends the loop even if the
                // write fails; the records then stay in memory as unsaved.
                StoreRecord(St.QueuePosition);
                WriteDataFile();
                break;
            default: break;
        }
    } while (key != 'D' && key != plat::kEsc);
    St.EscToFileTask = false;
    St.EditFileMode = false;
    SetColours(Red, Black);
    PutAt(3, 3, Repeat(kFrame, 46));
    PutAt(52, 3, Repeat(kFrame, 26));
    // Cleared even after a successful write, so that the items are reloaded with no file loaded.
    // The last line sets it again, and tests the key as well because after Esc IoErrorCode can
    // still be 0 from the load.
    St.FileLoaded = false;
    LoadItemSet();
    ShowItemValues();
    St.QueuePosition = 1;
    // The queue is the file's records only when they reached the disk.
    if (key == 'D' && St.IoErrorCode == 0) St.FileLoaded = true;
}

void FileTask() {
    for (;;) {
        ShowFileTaskMenu();
        uint8_t key;
        do key = ReadMenuKey();
        while (key != 'M' && key != 'D' && key != 'E' && key != 'L' && key != plat::kEsc && key != plat::kEnter);
        St.LastKey = key;
        // The dialogue only ever sets this flag, so a quit from an earlier choice would otherwise
        // cancel the next one.
        St.FileNameQuit = false;
        switch (key) {
            case 'D': DeleteFile(); break;
            case 'L': LoadFile(); break;
            case plat::kEsc: DeSelectQueue(); break;
            case 'E':
                EditFile();
                // EditFile can return with Enter or Esc still in LastKey, which would close the
                // menu as well.
                St.LastKey = ' ';
                break;
            case 'M':
                MakeFile();
                St.LastKey = ' ';
                break;
            default: break;
        }
        if (St.LastKey == plat::kEnter || St.LastKey == plat::kEsc) break;
    }
    // Common way out for Enter and Esc: the modes are cleared here too, so none stays set in the
    // editor whichever choice came last.
    SetColours(Red, Black);
    PutAt(52, 3, Repeat(kFrame, 27));
    St.EscToFileTask = false;
    St.EditFileMode = false;
    St.MakeFileMode = false;
    DrawEditorBoxes();
    DrawFileTitleLine();
}
