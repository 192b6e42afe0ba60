// The file-name dialogue and the I/O error report on screen.
#include <gtest/gtest.h>

#include "console/console_kit.h"
#include "console/state.h"
#include "model/io_error_text.h"
#include "screens/frame/io_error.h"
#include "screens/frame/main_screen.h"
#include "tests/file_test_support.h"
#include "tests/harness.h"

namespace {

using namespace file_tests;
using headless::Fg;
using headless::Text;
using testing_support::RunOperation;
using testing_support::RunProgram;

// Plays scripted keys into the program and checks the screen cells and the shared state St they
// leave behind. Scripts for the dialogue begin at the main screen and stop at the moment to be
// examined, so a later stage is reached by replaying a longer script from Start. The error report
// is tested without the menus: RunOperation calls ReportIoError directly after the main screen is
// drawn. Both fixtures build on InTempFolder, and the tests name their files relative to its
// folder.
headless::Script Start() { return testing_support::ToMainScreen(); }

class FileNameDialogueScreen : public InTempFolder {};

TEST_F(FileNameDialogueScreen, StartUpNameIsOfferedAndOtherKeysDoNothing) {
    RunProgram(Start().Keys("FL").Keys("x5").Ext(plat::kScanF1).Ext(46));
    EXPECT_EQ(Text(4, 20, 12), "» FileLoad «");
    EXPECT_EQ(Text(4, 22, 39), " File Name with extention : Z-Filer.Vtl");
    EXPECT_EQ(Fg(10, 22), 10);
    EXPECT_EQ(Text(4, 23, 74), " `C' to Change.                                       <Enter> to Confirm. ");
    EXPECT_EQ(Text(4, 24, 74), " Any characters over 27 truncated.                     <Esc>   to Quit.   ");
    // Enter accepts the offered name. FileName keeps its mixed case while FileNameShown holds it
    // in capitals; with no such file in the folder, the load then ends in the error message.
    RunProgram(Start().Keys("FL").Enter());
    EXPECT_EQ(St.FileName.Str(), "Z-Filer.Vtl");
    EXPECT_EQ(St.FileNameShown.Str(), "Z-FILER.VTL");
    EXPECT_EQ(Text(33, 22, 15), "File not Found.");
}

TEST_F(FileNameDialogueScreen, TypedNamesAreShownWithoutTheirExtensionAndConfirmedWithVtl) {
    struct Case {
        // `shown` is the typed text cut to 27 characters and stripped from the first dot of its
        // last path part, so dots in folders stay. `shownName` is that last part alone, in
        // capitals, with .VTL.
        std::string typed, shown, shownName;
    } cases[] = {
        {"C:\\DATA\\BUDGET.XYZ", "C:\\DATA\\BUDGET", "BUDGET.VTL"},
        {"..\\data\\budget.new", "..\\data\\budget", "BUDGET.VTL"},
        {"../up/plan.x", "../up/plan", "PLAN.VTL"},
        {".\\abc", ".\\abc", "ABC.VTL"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1.VTL"},
        {"Mixed.case.name", "Mixed", "MIXED.VTL"},
    };
    for (const auto& c : cases) {
        RunProgram(Start().Keys("FLC").Keys(c.typed).Enter());
        // The label takes 28 cells and ".Vtl " five, so C:\DATA\BUDGET with its 14 characters is
        // read as 47 cells. The closing blank shows that nothing typed is left behind the
        // extension.
        EXPECT_EQ(Text(4, 22, 28 + static_cast<int>(c.shown.size()) + 5),
                  " File Name with extention : " + c.shown + ".Vtl ")
            << c.typed;
        // The first Enter ends the typing, the second confirms the name.
        RunProgram(Start().Keys("FLC").Keys(c.typed).Enter().Enter());
        EXPECT_EQ(St.FileName.Str(), c.shown + ".Vtl") << c.typed;
        EXPECT_EQ(St.FileNameShown.Str(), c.shownName) << c.typed;
        // Only the alphabet case has 35 characters: 27 are kept and the extension adds 4, which
        // makes 31.
        if (c.typed.size() == 35) {
            EXPECT_EQ(St.FileName.length, 31);
        }
    }
    // The drive is refused when the file is opened.
    RunProgram(Start().Keys("FLC").Keys("C:\\DATA\\BUDGET.XYZ").Enter().Enter());
    EXPECT_EQ(Text(30, 22, 21), "Invalid Drive Number.");
    EXPECT_EQ(St.IoErrorCode, 15);
}

TEST_F(FileNameDialogueScreen, EnteringANameShowsTheFieldAndAnEmptyEntryQuits) {
    RunProgram(Start().Keys("FLC"));
    EXPECT_EQ(Text(4, 21, 74), std::string(74, ' '));
    EXPECT_EQ(Text(4, 23, 73), " File Name : ___________________________.VTL       (Empty <Enter> = Quit ");
    // The label " File Name : " fills 13 cells from column 4, so the first underscore, where
    // typing starts, is at column 17.
    EXPECT_EQ(headless::CursorCol(), 17);
    EXPECT_EQ(headless::CursorRow(), 23);
    auto outcome = RunProgram(Start().Keys("FLC").Enter());
    // The keys ran out while the program still wanted one, so it is waiting in the menu and has
    // not ended.
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_TRUE(St.FileNameQuit);
    EXPECT_EQ(St.FileName.Str(), "");
    EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
    EXPECT_TRUE(FolderNames(Dir()).empty());
}

// A name with nothing before its extension would name a hidden ".Vtl" or a
// folder: the dialogue refuses it as it refuses an empty entry, so Make,
// given the keys it would take next, writes nothing.
TEST_F(FileNameDialogueScreen, ANameWithNothingBeforeItsExtensionIsRefusedAsAnEmptyEntryIs) {
    fs::create_directory("sub");
    for (std::string typed : {".", "..", "...", "   ", ".Vtl", ". x", "sub\\", "sub/...", "sub\\  .x", "..\\", "~/"}) {
        SCOPED_TRACE("typed \"" + typed + "\"");
        auto outcome = RunProgram(Start().Keys("FMC").Keys(typed).Enter());
        EXPECT_TRUE(outcome.scriptEnded);
        EXPECT_TRUE(St.FileNameQuit);
        EXPECT_EQ(St.FileName.Str(), "");
        EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
        // These are the keys a full Make would take: confirm, count 1, title, end of items,
        // confirm the record. Had the name been accepted, a file would now stand in the folder or
        // in sub.
        RunProgram(Start().Keys("FMC").Keys(typed).Enter().Enter().Keys("1").Enter().Keys("One").Enter().Esc().Enter());
        EXPECT_EQ(FolderNames(Dir()), std::vector<std::string>{"sub"});
        EXPECT_TRUE(FolderNames(Dir() / "sub").empty());
    }
    // One character before the extension is a name.
    for (std::string typed : {"a.", " a", "sub\\b..", "..\\wt-x"}) {
        RunProgram(Start().Keys("FMC").Keys(typed).Enter());
        EXPECT_FALSE(St.FileNameQuit) << typed;
        EXPECT_EQ(Text(4, 20, 12), "» MakeFile «") << typed;
    }
}

TEST_F(FileNameDialogueScreen, EscAtTheConfirmationQuitsAndKeepsTheNameAsShown) {
    RunProgram(Start().Keys("FLC").Keys("plan.abc").Enter().Esc());
    EXPECT_TRUE(St.FileNameQuit);
    // Esc leaves the name without its extension; the next Load offers it again with .Vtl added.
    EXPECT_EQ(St.FileName.Str(), "plan");
    EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
    RunProgram(Start().Keys("FLC").Keys("plan.abc").Enter().Esc().Keys("L"));
    EXPECT_EQ(Text(4, 22, 36), " File Name with extention : plan.Vtl");
}

TEST_F(FileNameDialogueScreen, AFileNamedInCapitalsIsFoundFromSmallLetters) {
    WriteBytes("BUDGET.VTL", TenRecordFile());
    fs::create_directory("sub");
    // Byte 0 of a record is the title's length, so replacing bytes 1 and 2 turns "T1" into "P1"
    // without making that length wrong.
    WriteBytes("sub/PLAN.VTL", TenRecordFile().replace(1, 2, "P1"));
    RunProgram(Start().Keys("FLC").Keys("budget").Enter().Enter());
    EXPECT_EQ(St.IoErrorCode, 0);
    EXPECT_TRUE(St.FileLoaded);
    EXPECT_EQ(St.RecordTable[1].Title, "T1");
    RunProgram(Start().Keys("FLC").Keys("sub\\plan").Enter().Enter());
    EXPECT_TRUE(St.FileLoaded);
    EXPECT_EQ(St.RecordTable[1].Title, "P1");
    EXPECT_EQ(St.FileNameShown.Str(), "PLAN.VTL");
}

TEST_F(FileNameDialogueScreen, RandomBytesLoadAndPageWithoutBreakingTheScreen) {
    // The fixed seed gives the same bytes in every run. Their number, 890, is that of a whole file
    // of ten 89-byte records, so only the contents are out of order.
    std::mt19937 rng(890);
    std::string bytes(890, '\0');
    for (auto& c : bytes) c = static_cast<char>(rng());
    WriteBytes("Z-Filer.Vtl", bytes);
    auto s = Start().Keys("FL").Enter().Enter();
    for (int i = 0; i < 10; ++i) s.Keys("Q");
    auto outcome = RunProgram(s);
    EXPECT_TRUE(outcome.scriptEnded);
    EXPECT_TRUE(St.FileLoaded);
    EXPECT_EQ(Text(52, 3, 15), "<Record Title: ");
    // These cells lie beside the item values and must stay blank, apart from the sign in row 16,
    // however wild the numbers are.
    for (int row = 4; row <= 19; ++row) {
        EXPECT_EQ(Text(47, row, 2), row == 16 ? "¢ " : "  ") << row;
        EXPECT_EQ(Text(49, row, 2).substr(0, 1), " ") << row;
    }
    EXPECT_EQ(ReadBytes("Z-Filer.Vtl"), bytes);
}

// ---- The error report ------------------------------------------------------

class IoErrorReport : public InTempFolder {};

TEST_F(IoErrorReport, ShowsTheMessageCentredWithItsLabelAndWaitsForAKey) {
    struct Case {
        int number;
        std::string message;
    } cases[] = {
        {2, "File not Found."},
        {12, "Invalid File Access Code."},
        {18, "I/O Error Unknown, Error # 18"},
        {153, "Unknmown Command."},
        {155, "Bad Drive Request Structure Length."},
        {207, "Invalid Floating Point Operation."},
        {plat::kUnknownErrorBase + 36, "I/O Error Unknown, Error # 36"},
    };
    for (const auto& c : cases) {
        auto outcome = RunOperation(headless::Script().Key('k'), [&] {
            DrawMainScreen();
            // A value that is neither the key pressed nor a blank, so the check below shows that
            // the report itself sets LastKey to a blank.
            St.LastKey = 'Z';
            ReportIoError(c.number);
        });
        // The report returned by itself after taking the one key; it did not ask for a second.
        EXPECT_FALSE(outcome.scriptEnded) << c.number;
        EXPECT_TRUE(headless::ScriptConsumed()) << c.number;
        EXPECT_EQ(St.LastKey, ' ');
        int len = static_cast<int>(c.message.size());
        // "File not Found." has 15 characters, so it starts at 40 - 14 / 2 = 33. An even length
        // would put the extra cell on the right.
        int col = 40 - (len - 1) / 2;
        EXPECT_EQ(Text(col, 22, len), c.message) << c.number;
        EXPECT_EQ(Text(col - 1, 22, 1), " ");
        EXPECT_EQ(Fg(col, 22), 10);
        EXPECT_EQ(Text(4, 20, 12), "»Error Rprt«");
        EXPECT_EQ(Text(4, 24, 74), std::string(55, ' ') + "Any Key to Continue");
        // The line sign takes several bytes, so the row is built by appending; std::string(76, c)
        // repeats a single char.
        EXPECT_EQ(Text(2, 25, 78), "╚" + [] { std::string s; for (int i = 0; i < 76; ++i) s += "═"; return s; }() + "╝");
        // Has to stop the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(headless::Tones().empty());
        EXPECT_EQ(headless::Tones().front().hz, 120);  // the error chirp
    }
    // The base is taken off before the number is printed, so base + 5 reads as 5.
    EXPECT_EQ(IoErrorMessage(plat::kUnknownErrorBase + 5), "I/O Error Unknown, Error # 5");
}

TEST_F(IoErrorReport, NumberZeroShowsNothingAndDoesNotWait) {
    std::string before;
    // With no keys in the script, any wait for one would set scriptEnded.
    auto outcome = RunOperation({}, [&] {
        DrawMainScreen();
        before = headless::ScreenText();
        St.LastKey = 'Z';
        ReportIoError(0);
    });
    EXPECT_FALSE(outcome.scriptEnded);
    EXPECT_EQ(headless::ScreenText(), before);
    EXPECT_TRUE(headless::Tones().empty());
    EXPECT_EQ(St.LastKey, 'Z');
}

}  // namespace
