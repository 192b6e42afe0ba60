// The File Task on screen: Make, Load with the Queue, Edit, Delete,
// de-select and Enter, driven by keys as a user types them.
#include <gtest/gtest.h>

#include "console/items.h"
#include "console/state.h"
#include "model/format.h"
#include "screens/files/data_file.h"
#include "tests/file_test_support.h"
#include "tests/harness.h"

namespace {

using namespace file_tests;
using headless::Fg;
using headless::Text;
using testing_support::RunProgram;

// Types whole File Task sessions into the program and compares the screen, the shared state St and
// the bytes of the files in a temporary folder. Scripts grow from Start or Loaded, and a test
// often replays the same keys with a few more to look at a later moment. Record, ItemBytes and
// Real cut a file into its fields and give the bytes to expect there. Write failures are armed
// just before the run that should meet them, so scripts that need one are built by functions that
// arm it again on each call.
headless::Script Start() { return testing_support::ToMainScreen(); }

class FileTaskScreen : public InTempFolder {};

// Records are 89 bytes long and counted from 1: record 2 starts at byte 89, record 10 at 801.
std::string Record(const std::string& file, int n) { return file.substr(static_cast<size_t>(89 * (n - 1)), 89); }
// The title takes 11 bytes, its length and ten characters, and the six-byte items follow. Item 1
// starts at byte 11, item 6 at 11 + 6 * 5 = 41.
std::string ItemBytes(const std::string& rec, int item) { return rec.substr(static_cast<size_t>(11 + 6 * (item - 1)), 6); }
// Gives a value in the file's six-byte form, so that items are compared byte for byte and not
// after decoding.
std::string Real(double v) {
    Real48 r = EncodeReal48(v);
    return std::string(r.bytes.begin(), r.bytes.end());
}
// The frame piece that stands in row 3 when no record line covers it. It is appended sign by sign
// because each sign takes more than one byte.
const std::string kFrame46 = [] {
    std::string s;
    for (int i = 0; i < 46; ++i) s += "═";
    return s;
}();

TEST_F(FileTaskScreen, MenuShowsItsLabelAndChoices) {
    RunProgram(Start().Keys("F"));
    EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
    EXPECT_EQ(Fg(4, 20), 10);
    EXPECT_EQ(Text(4, 21, 74), " Do you wish to:   `M' Make.. File                                        ");
    EXPECT_EQ(Text(4, 23, 75), "                   `E' Edit.. File      <Esc> Quit......DeSelect  Queue    ");
    EXPECT_EQ(Text(4, 24, 74), "                   `L' Load.. File      <Enter> Done....Leave File Task   ");
    EXPECT_EQ(Fg(24, 24), 10);
}

TEST_F(FileTaskScreen, MakeWithThreeRecordsWritesTheWholeTable) {
    // Enter after FM confirms the offered name, then the count follows. Each record is a title,
    // any items, Esc to end the items and Enter to confirm. In these scripts item 1 needs an Enter
    // after its number, while 2 and 6 lead straight to the value.
    auto s = Start().Keys("FM").Enter().Keys("3").Enter();
    s.Keys("Alpha").Enter().Keys("1").Enter().Keys("750").Enter().Esc().Enter();
    s.Keys("Beta").Enter().Esc().Enter();
    s.Keys("Gamma").Enter().Keys("6").Keys("5").Enter().Esc().Enter();
    // The third record has been confirmed and the file written, so this Enter leaves the File
    // Task.
    s.Enter();
    auto outcome = RunProgram(s);
    ASSERT_TRUE(outcome.scriptEnded);
    std::string file = ReadBytes("Z-Filer.Vtl");
    // Ten records of 89 bytes are written however few were asked for. The test stops here on a
    // wrong size because the cuts below would reach past the end.
    ASSERT_EQ(file.size(), 890u);
    EXPECT_EQ(Record(file, 1).substr(0, 6), "\x05" "Alpha");
    EXPECT_EQ(ItemBytes(Record(file, 1), 1), Real(750));
    // Each record starts from the values of the one before.
    EXPECT_EQ(Record(file, 2).substr(0, 5), "\x04" "Beta");
    // Beta was given no items, so the 750 typed for Alpha is carried over.
    EXPECT_EQ(ItemBytes(Record(file, 2), 1), Real(750));
    EXPECT_EQ(ItemBytes(Record(file, 3), 6), Real(5));
    EXPECT_EQ(Record(file, 3)[77], 1);
    // Record 4 starts at 3 * 89 = 267. It was not asked for, so it holds the default title and 66
    // zero bytes, which is eleven items of six.
    std::string rec4 = file.substr(267, 89);
    EXPECT_EQ(Hex(rec4.substr(0, 8)), "07 52 65 63 20 23 20 34");
    EXPECT_EQ(rec4.substr(11, 66), std::string(66, '\0'));
    EXPECT_EQ(Hex(rec4.substr(77, 12)), "01 0A 3C 20 4E 6F 44 61 74 65 20 3E");
    for (int n = 5; n <= 10; ++n) EXPECT_EQ(Record(file, n).substr(1, 6), "Rec # ") << n;
    // A Make that has been written leaves nothing selected: the name is emptied and the file does
    // not count as loaded.
    EXPECT_EQ(St.FileName.Str(), "");
    EXPECT_FALSE(St.FileLoaded);
    EXPECT_FALSE(St.MakeFileMode);
    EXPECT_EQ(Text(3, 3, 46), kFrame46);
    EXPECT_EQ(Fg(3, 3), 4);
}

TEST_F(FileTaskScreen, MakeShowsTheRecordLineAndTextsWhileARecordIsMade) {
    // Stops inside record 2, just after its title, where Make's own texts are on screen.
    RunProgram(Start().Keys("FM").Enter().Keys("3").Enter().Keys("Alpha").Enter().Esc().Enter().Keys("Beta").Enter());
    // The title is set to the right in ten cells, so "Beta" has six blanks of its own before it;
    // the line is then filled up to 46.
    EXPECT_EQ(Text(3, 3, 46), " Record#  2  Title :       Beta" + std::string(15, ' '));
    EXPECT_EQ(Fg(30, 3), 2);
    EXPECT_EQ(Text(4, 20, 12), "» FileMake «");
    EXPECT_EQ(Text(5, 21, 51), " You have elected a 3 record file named Z-Filer.Vtl");
    EXPECT_EQ(Text(50, 4, 30), "╠═» MAKE FILE: Select Item «═╣");
}

TEST_F(FileTaskScreen, MakeOverAnExistingNameAsksAndOnlyACapitalCGoesOn) {
    std::string old = TenRecordFile();
    WriteBytes("Z-Filer.Vtl", old);
    // The small c must change nothing, so the question is still standing.
    RunProgram(Start().Keys("FM").Enter().Keys("c"));
    EXPECT_EQ(Text(4, 20, 12), "»File Exist«");
    EXPECT_EQ(Text(4, 22, 41), " File Named : Z-Filer.Vtl already exists.");
    EXPECT_EQ(Text(4, 24, 74), std::string(40, ' ') + "`C' to Continue.   <Esc> to Quit. ");
    EXPECT_EQ(Text(21, 23, 57), " To continue will OverWrite the Existing file indicated. ");

    // Giving up keeps the name for the next choice and leaves the old file as it was.
    RunProgram(Start().Keys("FM").Enter().Keys("c").Esc());
    EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
    EXPECT_EQ(St.FileName.Str(), "Z-Filer.Vtl");
    EXPECT_EQ(ReadBytes("Z-Filer.Vtl"), old);

    RunProgram(Start().Keys("FM").Enter().Keys("C"));
    EXPECT_EQ(Text(4, 20, 12), "»MakeRecord«");
    EXPECT_EQ(Text(4, 22, 54), " How many records will there be in this file 0 to 10 :");

    // The C answers the question and the 1 is already the count of records.
    auto s = Start().Keys("FM").Enter().Keys("C1").Enter().Keys("New").Enter().Esc().Enter().Enter();
    RunProgram(s);
    EXPECT_EQ(Record(ReadBytes("Z-Filer.Vtl"), 1).substr(0, 4), "\x03New");
}

TEST_F(FileTaskScreen, MakeWithZeroRecordsWritesNothingAndTheNextChoiceAsksForAName) {
    // After a count of 0 the name is emptied. The M therefore meets the entry field at once, with
    // no name to confirm.
    RunProgram(Start().Keys("FM").Enter().Keys("0").Enter().Keys("M"));
    EXPECT_TRUE(FolderNames(Dir()).empty());
    EXPECT_EQ(St.FileName.Str(), "");
    EXPECT_FALSE(St.FileLoaded);
    EXPECT_EQ(Text(4, 20, 12), "» MakeFile «");
    EXPECT_EQ(Text(4, 22, 73), " Please enter a file spec. up to 27 characters in length wo/an extention.");
    EXPECT_EQ(Text(4, 23, 44), " File Name : ___________________________.VTL");
}

TEST_F(FileTaskScreen, LettersOrNumbersBeyondTenAsTheCountAskAgain) {
    RunProgram(Start().Keys("FM").Enter().Keys("ab").Enter());
    EXPECT_EQ(Text(4, 20, 12), "»MakeRecord«");
    // The cells behind the question are wiped before it is asked again.
    EXPECT_EQ(Text(59, 22, 18), std::string(18, ' '));
    // "ab", 11, -1 and an empty line are refused in turn, while " 2 " is taken with its blanks.
    // The count on the next screen shows which answer was accepted.
    RunProgram(Start().Keys("FM").Enter().Keys("ab").Enter().Keys("11").Enter().Keys("-1").Enter().Enter().Keys(" 2 ").Enter());
    EXPECT_EQ(Text(5, 21, 51), " You have elected a 2 record file named Z-Filer.Vtl");
}

TEST_F(FileTaskScreen, EscAtConfirmRecWritesNothingAndCRepeatsTheRecord) {
    // The first Esc ends the items of record 1, the second answers ConfirmRec. The file is written
    // only after the last record is confirmed, so nothing is on the disk yet.
    RunProgram(Start().Keys("FM").Enter().Keys("2").Enter().Keys("One").Enter().Esc().Esc());
    EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
    EXPECT_TRUE(FolderNames(Dir()).empty());
    EXPECT_EQ(St.FileName.Str(), "");
    EXPECT_EQ(Text(3, 3, 46), kFrame46);
}

TEST_F(FileTaskScreen, ConfirmRecTextAndCRepeatingARecord) {
    RunProgram(Start().Keys("FM").Enter().Keys("1").Enter().Keys("First").Enter().Esc());
    EXPECT_EQ(Text(4, 20, 12), "»ConfirmRec«");
    EXPECT_EQ(Text(4, 21, 74), "  All the vaules you see will be assigned to the record being made.   If  ");
    EXPECT_EQ(Text(34, 24, 44), "  <Enter> to Confirm.       `C' to Continue.");
    // C goes back to the same record, and here the small letter does as well, unlike at File
    // Exist.
    auto s = Start().Keys("FM").Enter().Keys("1").Enter().Keys("First").Enter().Esc().Keys("c");
    s.Keys("Second").Enter().Esc().Enter().Enter();
    RunProgram(s);
    std::string file = ReadBytes("Z-Filer.Vtl");
    EXPECT_EQ(Record(file, 1).substr(0, 7), "\x06Second");
    // The repeat did not count as a second record, so record 2 still has its default title.
    EXPECT_EQ(Record(file, 2).substr(0, 8), "\x07Rec # 2");
}

// Gets a Z-Filer.Vtl of records T1-T10 loaded, back at the editor's prompt.
headless::Script Loaded() { return Start().Keys("FL").Enter().Enter(); }

TEST_F(FileTaskScreen, LoadThenQueuePagesRecordsOneToTenAndBackToOne) {
    WriteBytes("Z-Filer.Vtl", TenRecordFile());
    RunProgram(Loaded());
    EXPECT_TRUE(St.FileLoaded);
    EXPECT_EQ(Text(20, 20, 21), "< File: Z-FILER.VTL >");
    EXPECT_EQ(Fg(28, 20), 9);
    EXPECT_EQ(Text(37, 4, 10), "    500.00");  // loading leaves the items alone
    // Each k replays the load from the start and presses Q k times. The eleventh press shows that
    // the Queue goes round.
    for (int k = 1; k <= 11; ++k) {
        auto s = Loaded();
        for (int i = 0; i < k; ++i) s.Keys("Q");
        RunProgram(s);
        // For k = 10 this gives 9 % 10 + 1 = 10, and for k = 11 it gives 10 % 10 + 1 = 1.
        int n = (k - 1) % 10 + 1;
        std::string title = "T" + std::to_string(n);
        // The label has 15 characters and the closing sign one, so "T10" is read as 19 cells.
        EXPECT_EQ(Text(52, 3, 16 + static_cast<int>(title.size())), "<Record Title: " + title + ">") << k;
        // Record n of the test file holds 100 * n in item 1, so the value on screen tells which
        // record was put there.
        EXPECT_EQ(Text(37, 4, 10), FormatReal(100.0 * n, 10, 2)) << k;
        EXPECT_EQ(Text(37, 18, 10), FormatInt(n, 10)) << k;
    }
}

TEST_F(FileTaskScreen, EditShowsRecordOneAndPagesRoundWithNAndP) {
    WriteBytes("Z-Filer.Vtl", TenRecordFile());
    RunProgram(Start().Keys("FE").Enter());
    EXPECT_EQ(Text(3, 3, 46), " Record#  1     Title:         T1" + std::string(13, ' '));
    EXPECT_EQ(Text(4, 20, 12), "» Editing  «");
    EXPECT_EQ(Text(4, 21, 74), " Select an item to Edit as you would to enter data.          <Esc> to End.");
    EXPECT_EQ(Text(50, 4, 30), "╠═» EDIT FILE: Select Item «═╣");
    EXPECT_EQ(Text(37, 4, 10), "    100.00");

    // Esc among the items does not leave Edit; it brings up the bar from which records are
    // changed.
    RunProgram(Start().Keys("FE").Enter().Esc());
    EXPECT_EQ(Text(4, 24, 74), " N-Next  P-Previous  R-Rename  D-Done   <Enter>-Continue Here  <Esc>-Quit ");

    // Previous from record 1 goes round to record 10.
    RunProgram(Start().Keys("FE").Enter().Esc().Keys("P"));
    EXPECT_EQ(Text(3, 3, 33), " Record# 10     Title:        T10");
    EXPECT_EQ(Text(37, 4, 10), "   1000.00");
    // Next from record 10 comes back to 1, and the small letter works too.
    RunProgram(Start().Keys("FE").Enter().Esc().Keys("P").Esc().Keys("n"));
    EXPECT_EQ(Text(3, 3, 33), " Record#  1     Title:         T1");
    EXPECT_EQ(Text(37, 4, 10), "    100.00");
    // Enter continues with the same record.
    RunProgram(Start().Keys("FE").Enter().Esc().Keys("N").Esc().Enter());
    EXPECT_EQ(Text(3, 3, 33), " Record#  2     Title:         T2");
}

TEST_F(FileTaskScreen, EachMoveStoresTheRecordLeftAndDoneWritesTheFile) {
    std::string original = TenRecordFile();
    WriteBytes("Z-Filer.Vtl", original);
    // Record 1 gets 555 in item 1, and P stores it and goes to record 10. There item 2 gets 7, N
    // stores that and returns to 1, a second N goes on to 2, and D writes the file.
    auto s = Start().Keys("FE").Enter().Keys("1").Enter().Keys("555").Enter().Esc().Keys("P");
    s.Keys("2").Keys("7").Enter().Esc().Keys("N").Esc().Keys("N").Esc().Keys("D").Enter();
    RunProgram(s);
    std::string file = ReadBytes("Z-Filer.Vtl");
    EXPECT_EQ(ItemBytes(Record(file, 1), 1), Real(555));
    EXPECT_EQ(ItemBytes(Record(file, 10), 2), Real(7));
    // Record 2 was shown but not edited, so it must come back byte for byte.
    EXPECT_EQ(Record(file, 2), Record(original, 2));
    for (int n = 3; n <= 9; ++n) EXPECT_EQ(Record(file, n), Record(original, n)) << n;
    EXPECT_TRUE(St.FileLoaded);
    // Done leaves the file loaded with the Queue at its start, so the next Q would show record 1.
    EXPECT_EQ(St.QueuePosition, 1);
    // The items are back at the value they had before Edit, not at those of the record last shown.
    EXPECT_EQ(Text(37, 4, 10), "    500.00");
    EXPECT_EQ(Text(3, 3, 46), kFrame46);
}

TEST_F(FileTaskScreen, RenameWithAnEmptyLineKeepsTheTitleAndANewTitleIsStored) {
    std::string original = TenRecordFile();
    WriteBytes("Z-Filer.Vtl", original);
    RunProgram(Start().Keys("FE").Enter().Esc().Keys("R"));
    EXPECT_EQ(Text(4, 22, 74), " Enter New Record Title : __________." + std::string(37, ' '));
    EXPECT_EQ(Text(38, 24, 40), "Empty <Enter> to Escape New Record Title");
    // With the title kept and nothing edited, Done must write the same bytes as before, so loading
    // and saving lose nothing.
    RunProgram(Start().Keys("FE").Enter().Esc().Keys("R").Enter().Esc().Keys("D").Enter());
    EXPECT_EQ(ReadBytes("Z-Filer.Vtl"), original);
    RunProgram(Start().Keys("FE").Enter().Esc().Keys("R").Keys("Renamed").Enter());
    EXPECT_EQ(Text(3, 3, 33), " Record#  1     Title:    Renamed");
    RunProgram(Start().Keys("FE").Enter().Esc().Keys("R").Keys("Renamed").Enter().Esc().Keys("D").Enter());
    EXPECT_EQ(Record(ReadBytes("Z-Filer.Vtl"), 1).substr(0, 8), "\x07Renamed");
}

TEST_F(FileTaskScreen, EditEscLeavesTheDiskFileUnchanged) {
    std::string original = TenRecordFile();
    WriteBytes("Z-Filer.Vtl", original);
    // The first Esc ends the items and N stores record 1 on its way to record 2. The next Esc
    // brings the bar back, the one after it quits Edit, and Enter leaves the File Task.
    RunProgram(Start().Keys("FE").Enter().Keys("1").Enter().Keys("555").Enter().Esc().Keys("N").Esc().Esc().Enter());
    EXPECT_EQ(ReadBytes("Z-Filer.Vtl"), original);
    // Quitting Edit also drops the file from the Queue, although the record table keeps its
    // contents.
    EXPECT_FALSE(St.FileLoaded);
    EXPECT_EQ(DecodeReal48(St.RecordTable[1].Items[1]), 555);  // stored by N, in memory only
    EXPECT_EQ(Text(37, 4, 10), "    500.00");
}

TEST_F(FileTaskScreen, EditDoneWhoseWriteFailsKeepsTheOldFileAndDropsTheQueue) {
    std::string original = TenRecordFile();
    WriteBytes("Z-Filer.Vtl", original);
    // The write breaks off after 400 of 890 bytes, in the middle of record 5, so a file written in
    // place would be left half new.
    plat::testing::FailNextWriteAfter(400, plat::testing::kSysNoSpace);
    RunProgram(Start().Keys("FE").Enter().Keys("1").Enter().Keys("555").Enter().Esc().Keys("D"));
    EXPECT_EQ(Text(4, 20, 12), "»Error Rprt«");
    EXPECT_EQ(Text(32, 22, 17), "Disk Write Error.");
    EXPECT_EQ(ReadBytes("Z-Filer.Vtl"), original);
    // No partly written file may remain beside the old one.
    EXPECT_EQ(FolderNames(Dir()), std::vector<std::string>{"Z-Filer.Vtl"});
    // The fault serves one write only and has to be armed again for the replay.
    plat::testing::FailNextWriteAfter(400, plat::testing::kSysNoSpace);
    // The blank closes the error box and Enter leaves the File Task.
    RunProgram(Start().Keys("FE").Enter().Keys("1").Enter().Keys("555").Enter().Esc().Keys("D").Key(' ').Enter());
    EXPECT_FALSE(St.FileLoaded);
    EXPECT_EQ(Text(20, 20, 8), "════════");
}

TEST_F(FileTaskScreen, MakeWhoseWriteFailsReportsItAndEditOfAMissingFileReturnsToTheMenu) {
    // Breaks off after 100 bytes, inside record 2. There was no file before, and none may be left.
    plat::testing::FailNextWriteAfter(100, plat::testing::kSysReadOnlyFs);
    RunProgram(Start().Keys("FM").Enter().Keys("1").Enter().Keys("One").Enter().Esc().Enter());
    EXPECT_EQ(Text(30, 22, 21), "Disk Write Protected.");
    EXPECT_TRUE(FolderNames(Dir()).empty());
    plat::testing::FailNextWriteAfter(100, plat::testing::kSysReadOnlyFs);
    RunProgram(Start().Keys("FM").Enter().Keys("1").Enter().Keys("One").Enter().Esc().Enter().Key(' '));
    EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
    // The work is in memory only, kept as the loaded file under its name.
    EXPECT_EQ(St.FileName.Str(), "Z-Filer.Vtl");
    // Unlike a Make that was written, a failed one keeps its records as the loaded file, since
    // they exist nowhere else.
    EXPECT_TRUE(St.FileLoaded);
    EXPECT_EQ(St.RecordTable[1].Title, "One");

    // The folder is still empty, so Edit meets the error box; the blank closes it and the menu is
    // back.
    RunProgram(Start().Keys("FE").Enter().Key(' '));
    EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
    RunProgram(Start().Keys("FE").Enter().Key(' ').Enter());
    // The mode that Edit set must not outlast it, even when its file could not be opened.
    EXPECT_FALSE(St.EditFileMode);
    EXPECT_EQ(Text(51, 17, 27), "  `F'...  File Manager     ");
}

// Make of two records named "kept" whose write fails as given: the script
// stands at the error box.
headless::Script MakeKeptFailing(plat::testing::FileStep step, int error) {
    // Arms the fault while the script is being built. A script from this function must be run
    // before the next one is made, and it serves for one run.
    plat::testing::InjectFileFault(step, error, 100);
    return Start().Keys("FMC").Keys("kept").Enter().Enter().Keys("2").Enter()
        .Keys("First").Enter().Keys("1").Enter().Keys("111").Enter().Esc().Enter()
        .Keys("Second").Enter().Keys("1").Enter().Keys("222").Enter().Esc().Enter();
}

TEST_F(FileTaskScreen, AFailedMakeWriteKeepsTheRecordsAsTheLoadedFileAndTheNextEditSavesThem) {
    using plat::testing::FileStep;
    // A function and not a stored script, so that each replay below gets its own fault. A script
    // used twice would write without error the second time.
    const auto diskFull = [] { return MakeKeptFailing(FileStep::Write, plat::testing::kSysNoSpace); };
    RunProgram(diskFull());
    EXPECT_EQ(Text(4, 20, 12), "»Error Rprt«");
    EXPECT_EQ(Text(32, 22, 17), "Disk Write Error.");
    EXPECT_EQ(Text(16, 23, 50), "Nothing was saved; the records are kept in memory.");
    EXPECT_TRUE(FolderNames(Dir()).empty());

    // Back at the prompt the records are the loaded file, under their name.
    RunProgram(diskFull().Key(' ').Enter());
    EXPECT_TRUE(St.FileLoaded);
    EXPECT_EQ(St.FileName.Str(), "kept.Vtl");
    EXPECT_EQ(Text(20, 20, 18), "< File: KEPT.VTL >");
    // The Queue works on records that were never on the disk: one Q shows record 1, two show
    // record 2.
    RunProgram(diskFull().Key(' ').Enter().Keys("Q"));
    EXPECT_EQ(Text(37, 4, 10), "    111.00");
    RunProgram(diskFull().Key(' ').Enter().Keys("QQ"));
    EXPECT_EQ(Text(37, 4, 10), "    222.00");

    // Edit of the same name takes them from memory; Done writes them.
    RunProgram(diskFull().Key(' ').Keys("E").Enter().Esc().Keys("D").Enter());
    std::string file = ReadBytes("kept.Vtl");
    // The file is complete, with default records after the two that were made.
    ASSERT_EQ(file.size(), 890u);
    EXPECT_EQ(Record(file, 1).substr(0, 6), "\x05" "First");
    EXPECT_EQ(ItemBytes(Record(file, 1), 1), Real(111));
    EXPECT_EQ(Record(file, 2).substr(0, 7), "\x06" "Second");
    EXPECT_EQ(ItemBytes(Record(file, 2), 1), Real(222));
    EXPECT_EQ(Record(file, 3).substr(0, 8), "\x07Rec # 3");
    EXPECT_TRUE(St.FileLoaded);
    // UnsavedFileName holds a name only while records are waiting to be saved, so the successful
    // Done must empty it.
    EXPECT_TRUE(St.UnsavedFileName.Empty());

    // A folder that refuses the file: Edit under a name no file has yet
    // saves them there.
    fs::remove("kept.Vtl");
    // This time the file cannot even be opened. E with C gives the new name "other", two Enters
    // finish and confirm it, and Done saves the records kept from "kept" under it.
    RunProgram(MakeKeptFailing(FileStep::Open, plat::testing::kSysAccess).Key(' ').Keys("EC").Keys("other")
                   .Enter().Enter().Esc().Keys("D").Enter());
    EXPECT_EQ(FolderNames(Dir()), std::vector<std::string>{"other.Vtl"});
    EXPECT_EQ(Record(ReadBytes("other.Vtl"), 2).substr(0, 7), "\x06" "Second");

    // Edit of another file that exists reads that file from the disk.
    RunProgram(MakeKeptFailing(FileStep::Write, plat::testing::kSysNoSpace).Key(' ').Keys("EC").Keys("other")
                   .Enter().Enter());
    EXPECT_EQ(Text(3, 3, 33), " Record#  1     Title:      First");
    // Puts different records under the name, so that the T1 expected below can only come from the
    // disk and not from the records in memory.
    WriteBytes("other.Vtl", TenRecordFile());
    RunProgram(MakeKeptFailing(FileStep::Write, plat::testing::kSysNoSpace).Key(' ').Keys("EC").Keys("other")
                   .Enter().Enter());
    EXPECT_EQ(Text(3, 3, 33), " Record#  1     Title:         T1");
}

TEST_F(FileTaskScreen, EditAfterAFailedDoneGoesOnWithTheEditsNotTheDisk) {
    WriteBytes("Z-Filer.Vtl", TenRecordFile());
    // Item 1 of record 1 edited to 555; the write of Done fails.
    const auto failed = [] {
        // Each call arms the fault anew. It strikes the write of the first D only, so a later D in
        // the same script succeeds.
        plat::testing::FailNextWriteAfter(400, plat::testing::kSysNoSpace);
        return Start().Keys("FE").Enter().Keys("1").Enter().Keys("555").Enter().Esc().Keys("D");
    };
    RunProgram(failed());
    EXPECT_EQ(Text(16, 23, 50), "Nothing was saved; the records are kept in memory.");
    // The disk still holds 100 in item 1 of record 1; seeing 555 proves that Edit went on from
    // memory.
    RunProgram(failed().Key(' ').Keys("E").Enter());
    EXPECT_EQ(Text(37, 4, 10), "    555.00");
    RunProgram(failed().Key(' ').Keys("E").Enter().Esc().Keys("D").Enter());
    EXPECT_EQ(ItemBytes(Record(ReadBytes("Z-Filer.Vtl"), 1), 1), Real(555));
    // A load from the disk takes the place of what was not saved.
    WriteBytes("Z-Filer.Vtl", TenRecordFile());
    // L reads the disk again and so gives up the unsaved 555. The Edit after it starts from the
    // loaded 100.
    RunProgram(failed().Key(' ').Keys("L").Enter().Keys("E").Enter());
    EXPECT_EQ(Text(37, 4, 10), "    100.00");
}

TEST_F(FileTaskScreen, DeleteOfAnExistingAndOfAMissingName) {
    WriteBytes("Z-Filer.Vtl", TenRecordFile());
    RunProgram(Start().Keys("FD"));
    EXPECT_EQ(Text(4, 20, 12), "» FileKill «");
    // The second D finds the name emptied by the delete and therefore goes straight to the entry
    // field.
    RunProgram(Start().Keys("FD").Enter().Keys("D"));
    EXPECT_TRUE(FolderNames(Dir()).empty());
    EXPECT_EQ(St.FileName.Str(), "");
    EXPECT_FALSE(St.FileLoaded);
    EXPECT_EQ(Text(4, 22, 73), " Please enter a file spec. up to 27 characters in length wo/an extention.");

    // The run before has deleted the file, so the same name is now missing.
    RunProgram(Start().Keys("FD").Enter());
    EXPECT_EQ(Text(4, 20, 12), "»Error Rprt«");
    EXPECT_EQ(Text(33, 22, 15), "File not Found.");
    // The message starts at column 33; the 29 cells from column 4 up to it must no longer show the
    // file name line.
    EXPECT_EQ(Text(4, 22, 29), std::string(29, ' '));
    EXPECT_EQ(Text(59, 24, 19), "Any Key to Continue");
    // The label ends at column 59 + 19 - 1 = 77, and the cell after it must be blank.
    EXPECT_EQ(Text(78, 24, 1), " ");
    // The key that closes the box is not taken by the menu.
    auto outcome = RunProgram(Start().Keys("FD").Enter().Keys("L"));
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
    EXPECT_EQ(St.FileName.Str(), "Z-Filer.Vtl");
    // Not even a cursor key whose scan code is a letter of the menu (Right is 77, "M").
    RunProgram(Start().Keys("FD").Enter().Ext(plat::kScanRight));
    EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
}

TEST_F(FileTaskScreen, EscInTheMenuDeselectsAndRestoresTheDefaultsEnterChangesNothing) {
    WriteBytes("Z-Filer.Vtl", TenRecordFile());
    // Two presses of Q put 200.00 on screen, so the 500.00 seen after Esc shows that the defaults
    // were brought back.
    RunProgram(Loaded().Keys("QQ").Keys("F").Esc());
    EXPECT_FALSE(St.FileLoaded);
    EXPECT_EQ(Text(37, 4, 10), "    500.00");
    EXPECT_EQ(Text(20, 20, 8), "════════");
    // The main menu's entry follows the state: without a loaded file Q restores the defaults, with
    // one it pages the records, as checked further down.
    EXPECT_EQ(Text(61, 11, 18), " Restore Defaults ");
    RunProgram(Loaded().Keys("QQ").Keys("F").Esc().Keys("Q"));
    EXPECT_EQ(Text(37, 4, 10), "    500.00");

    RunProgram(Loaded().Keys("QQ").Keys("F").Enter());
    EXPECT_TRUE(St.FileLoaded);
    // The position names the record that comes next: after records 1 and 2 it is 3, and the
    // following Q shows 300.00.
    EXPECT_EQ(St.QueuePosition, 3);
    EXPECT_EQ(Text(37, 4, 10), "    200.00");
    EXPECT_EQ(Text(20, 20, 21), "< File: Z-FILER.VTL >");
    EXPECT_EQ(Text(61, 11, 18), "    Page Records  ");
    RunProgram(Loaded().Keys("QQ").Keys("F").Enter().Keys("Q"));
    EXPECT_EQ(Text(37, 4, 10), "    300.00");
}

TEST_F(FileTaskScreen, InTheFileTasksModesCommandsAreRefused) {
    WriteBytes("Z-Filer.Vtl", TenRecordFile());
    RunProgram(Start().Keys("FE").Enter().Keys("Q"));
    // The refusal is looked for among the snapshots taken during the run, not on the final screen.
    EXPECT_TRUE(testing_support::FindSnapshot(69, 6, "Not Choice") != nullptr);
    EXPECT_EQ(Text(37, 4, 10), "    100.00");
}

// While a file stays loaded, the lower frame names it: a choice that fails on
// another name, or is given up at "File Exist", leaves the name shown alone.
TEST_F(FileTaskScreen, TheLoadedFileKeepsItsNameWhenAChoiceOnAnotherNameFails) {
    WriteBytes("Z-Filer.Vtl", TenRecordFile());
    WriteBytes("other.Vtl", TenRecordFile());
    struct Case {
        const char* name;
        // Each script starts with Z-Filer loaded, types another name after C, fails or gives up
        // there, and ends with the Enter that leaves the File Task.
        headless::Script script;
    } cases[] = {
        {"Delete of a missing name", Loaded().Keys("FDC").Keys("missing").Enter().Enter().Key(' ').Enter()},
        {"Edit of a missing name", Loaded().Keys("FEC").Keys("missing").Enter().Enter().Key(' ').Enter()},
        {"Make given up at File Exist", Loaded().Keys("FMC").Keys("other").Enter().Enter().Esc().Enter()},
    };
    for (auto& c : cases) {
        auto outcome = RunProgram(c.script);
        EXPECT_TRUE(outcome.scriptEnded) << c.name;
        // Every key was used, so the script did not stop short at an earlier prompt.
        EXPECT_TRUE(headless::ScriptConsumed()) << c.name;
        EXPECT_TRUE(St.FileLoaded) << c.name;
        EXPECT_EQ(St.RecordTable[1].Title.Str(), "T1") << c.name;
        EXPECT_EQ(Text(20, 20, 21), "< File: Z-FILER.VTL >") << c.name;
    }
}

// The File Task's modes hold only while Make or Edit run their records: an
// Edit that could not open its file or a Make given up leaves neither behind
// for the next choice of the same File Task.
TEST_F(FileTaskScreen, ModesEndWithTheChoiceThatSetThem) {
    // The Edit fails for want of a file and the blank closes its box. The M that follows in the
    // same File Task must find Edit's mode already cleared, or both modes would be set.
    RunProgram(Start().Keys("FE").Enter().Key(' ').Keys("M").Enter().Keys("1").Enter().Keys("One").Enter());
    EXPECT_EQ(Text(50, 4, 30), "╠═» MAKE FILE: Select Item «═╣");
    EXPECT_TRUE(St.MakeFileMode);
    EXPECT_FALSE(St.EditFileMode);

    // Esc at ConfirmRec gives up the Make; the mode must be off while the menu is still open, not
    // just after leaving it.
    RunProgram(Start().Keys("FM").Enter().Keys("2").Enter().Keys("One").Enter().Esc().Esc());
    EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
    EXPECT_FALSE(St.MakeFileMode);
}

// Function and cursor keys are read whole and ignored by every menu of the
// File Task, silently, as in the program's other menus.
TEST_F(FileTaskScreen, FunctionAndCursorKeysInItsMenusAreIgnoredWithoutATone) {
    WriteBytes("Z-Filer.Vtl", TenRecordFile());
    // Goes through all the tones of the run, since a chirp might come before other sounds.
    auto chirped = [] {
        for (const auto& t : headless::Tones())
            if (t.hz == 120) return true;  // the error chirp's first tone
        return false;
    };
    // Each script stops in one menu and sends it two extended keys; the label shows that the menu
    // is still standing. Down has the scan code 80, the letter P, which would mean Previous in the
    // Edit bar if the key were read in two halves.
    struct Case {
        const char* name;
        headless::Script script;
        const char* label;
    } cases[] = {
        {"menu", Start().Keys("F").Ext(plat::kScanF1).Ext(plat::kScanDown), "» FileTask «"},
        {"name confirmation", Start().Keys("FL").Ext(plat::kScanF1).Ext(plat::kScanRight), "» FileLoad «"},
        {"File Exist", Start().Keys("FM").Enter().Ext(plat::kScanF1).Ext(plat::kScanIns), "»File Exist«"},
        {"Edit menu bar", Start().Keys("FE").Enter().Esc().Ext(plat::kScanF1).Ext(plat::kScanDown), "» Editing  «"},
    };
    for (auto& c : cases) {
        auto outcome = RunProgram(c.script);
        EXPECT_TRUE(outcome.scriptEnded) << c.name;
        EXPECT_EQ(Text(4, 20, 12), c.label) << c.name;
        EXPECT_FALSE(chirped()) << c.name;
    }
    // ConfirmRec, on a name not yet used.
    auto outcome = RunProgram(Start().Keys("FMC").Keys("new").Enter().Enter().Keys("1").Enter().Keys("One").Enter()
                                  .Esc().Ext(plat::kScanF1).Ext(plat::kScanLeft));
    EXPECT_TRUE(outcome.scriptEnded);
    // The name "new" has no file yet, so Make passes File Exist by and the script reaches
    // ConfirmRec.
    EXPECT_EQ(Text(4, 20, 12), "»ConfirmRec«");
    EXPECT_FALSE(chirped());
}

// The File Task's state table, row by row.
TEST_F(FileTaskScreen, StateAfterEachChoice) {
    // One choice and the state it must leave. The titles are read from the record table, which can
    // keep records after the file has stopped counting as loaded.
    struct Row {
        const char* name;
        headless::Script script;
        bool fileLoaded;
        const char* fileName;
        const char* title1;  // RecordTable[1]
        const char* title2;  // RecordTable[2]
        // The item as the editor holds it, not the one in the record table: after a load it is
        // still 500, and only paging or Make changes it here.
        double item1;        // the ItemSet's item 1
    };
    // In the row given up at ConfirmRec, "Kept" was confirmed and stays in the table, while "Gone"
    // was not and leaves "Rec # 2" in place. The 42 typed for the first stays in the item set. A
    // failed Load keeps the name it tried, but a delete or a finished Make empties it.
    Row rows[] = {
        {"Load, success", Start().Keys("FL").Enter().Enter(), true, "Z-Filer.Vtl", "T1", "T2", 500},
        {"Load, failure", Start().Keys("FLC").Keys("none").Enter().Enter().Key(' ').Enter(), false, "none.Vtl",
         "Rec # 1", "Rec # 2", 500},
        {"Delete, success", Start().Keys("FD").Enter().Enter(), false, "", "Rec # 1", "Rec # 2", 500},
        {"Make, written",
         Start().Keys("FMC").Keys("new").Enter().Enter().Keys("1").Enter().Keys("Made").Enter().Keys("1").Enter()
             .Keys("42").Enter().Esc().Enter().Enter(),
         false, "", "Made", "Rec # 2", 42},
        {"Make, given up with 0", Start().Keys("FMC").Keys("new").Enter().Enter().Keys("0").Enter().Enter(), false, "",
         "Rec # 1", "Rec # 2", 500},
        {"Make, given up at ConfirmRec",
         Start().Keys("FMC").Keys("new").Enter().Enter().Keys("2").Enter().Keys("Kept").Enter().Keys("1").Enter()
             .Keys("42").Enter().Esc().Enter().Keys("Gone").Enter().Esc().Esc().Enter(),
         false, "", "Kept", "Rec # 2", 42},
        {"Edit, Done", Start().Keys("FE").Enter().Esc().Keys("D").Enter(), true, "Z-Filer.Vtl", "T1", "T2", 500},
        {"Edit, Esc", Start().Keys("FE").Enter().Esc().Esc().Enter(), false, "Z-Filer.Vtl", "T1", "T2", 500},
        {"Esc in the menu", Loaded().Keys("Q").Keys("F").Esc(), false, "Z-Filer.Vtl", "T1", "T2", 500},
        {"Enter in the menu", Loaded().Keys("Q").Keys("F").Enter(), true, "Z-Filer.Vtl", "T1", "T2", 100},
    };
    for (auto& row : rows) {
        // Files left by an earlier row would change the next one: a "new.Vtl" already there would
        // bring up File Exist and shift the meaning of the keys.
        for (const auto& name : FolderNames(Dir())) fs::remove(Dir() / name);
        WriteBytes("Z-Filer.Vtl", TenRecordFile());
        auto outcome = RunProgram(row.script);
        EXPECT_TRUE(outcome.scriptEnded) << row.name;
        EXPECT_TRUE(headless::ScriptConsumed()) << row.name;
        EXPECT_EQ(St.FileLoaded, row.fileLoaded) << row.name;
        if (St.FileLoaded) {
            // Only the row that pressed Q once has 100 on screen, and there the Queue stands at 2.
            // In the other rows that end loaded nothing was paged, so it stands at 1.
            EXPECT_EQ(St.QueuePosition, row.item1 == 100 ? 2 : 1) << row.name;
        }
        EXPECT_EQ(St.FileName.Str(), row.fileName) << row.name;
        EXPECT_EQ(St.RecordTable[1].Title.Str(), row.title1) << row.name;
        EXPECT_EQ(St.RecordTable[2].Title.Str(), row.title2) << row.name;
        EXPECT_EQ(St.Set.Items[1], row.item1) << row.name;
        // None of the three flags may outlast the File Task, whichever way it ended.
        EXPECT_FALSE(St.EditFileMode || St.MakeFileMode || St.EscToFileTask) << row.name;
        // The label's place shows plain frame again, so the last key really left the File Task and
        // did not just return to its menu.
        EXPECT_EQ(Text(4, 20, 12), "════════════") << row.name << ": the File Task has ended";
    }
}

}  // namespace
