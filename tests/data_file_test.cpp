// The data file's bytes, the platform's file rules and error numbers, and
// data files as outside input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <random>

#include "console/items.h"
#include "console/state.h"
#include "model/format.h"
#include "model/real48.h"
#include "platform/platform.h"
#include "screens/files/data_file.h"
#include "screens/frame/main_screen.h"
#include "tests/file_test_support.h"
#include "tests/harness.h"

namespace {

using namespace file_tests;
using plat::testing::FileStep;
using headless::Text;
using testing_support::RunOperation;

class DataFile : public InTempFolder {};

TEST_F(DataFile, StartUpTableIsTenRecordsOf89BytesWithRecordFourAtOffset267) {
    std::string bytes;
    RunOperation({}, [&] {
        InitDefaults();
        bytes = EncodeDataFile();
    });
    ASSERT_EQ(bytes.size(), 890u);
    std::string rec4 = bytes.substr(267, 89);
    EXPECT_EQ(Hex(rec4.substr(0, 8)), "07 52 65 63 20 23 20 34");
    EXPECT_EQ(rec4.substr(11, 66), std::string(66, '\0'));
    EXPECT_EQ(Hex(rec4.substr(77, 12)), "01 0A 3C 20 4E 6F 44 61 74 65 20 3E");
    EXPECT_EQ(bytes.substr(801, 9), std::string("\x08Rec # 10", 9));
}

// Records as another writer may leave them: bytes past each text's length
// and zero reals with fraction bytes all carry over.
std::string ValidFileWithLooseBytes(std::mt19937& rng) {
    std::string bytes;
    std::uniform_int_distribution<int> byte(0, 255), len(0, 10), day(1, 29), pick(0, 5);
    for (int n = 0; n < 10; ++n) {
        std::string rec(89, '\0');
        for (auto& c : rec) c = static_cast<char>(byte(rng));
        rec[0] = static_cast<char>(len(rng));
        int d = day(rng);
        rec[77] = static_cast<char>(d == 29 ? 65 : d);
        rec[78] = static_cast<char>(len(rng));
        for (int i = 0; i < 11; ++i) {
            char* real = &rec[static_cast<size_t>(11 + 6 * i)];
            int kind = pick(rng);
            if (kind == 0) real[0] = 0;                        // zero, with loose fraction bytes
            if (kind == 1) real[0] = static_cast<char>(0x81);  // around 1
        }
        bytes += rec;
    }
    return bytes;
}

TEST_F(DataFile, LoadingAndWritingBackKeepsEveryByteEvenThroughTheEditorsStore) {
    std::mt19937 rng(4711);
    for (int round = 0; round < 50; ++round) {
        std::string original = ValidFileWithLooseBytes(rng);
        WriteBytes("KEEP.VTL", original);
        RunOperation({}, [&] {
            InitDefaults();
            St.FileName = "KEEP.VTL";
            LoadDataFile();
            ASSERT_EQ(St.IoErrorCode, 0);
            // Edit's way: each record into the items and stored back unchanged.
            St.EditFileMode = true;
            for (int n = 1; n <= 10; ++n) {
                St.QueuePosition = static_cast<uint8_t>(n);
                LoadItemSet();
                StoreRecord(n);
            }
            WriteDataFile();
            ASSERT_EQ(St.IoErrorCode, 0);
        });
        ASSERT_EQ(Hex(ReadBytes("KEEP.VTL")), Hex(original)) << "round " << round;
    }
}

TEST_F(DataFile, StoreRecordTakesTheItemSet) {
    RunOperation({}, [&] {
        InitDefaults();
        St.Set.RecordTitle = "Budget";
        St.Set.Items[1] = 999999.99;
        St.Set.Items[11] = 19.8;
        St.Set.DueDay = AveragingDay;
        St.Set.BeginDate = " 1/ 5/1988";
        StoreRecord(3);
        std::string rec = EncodeDataFile().substr(2 * 89, 89);
        EXPECT_EQ(Hex(rec.substr(0, 7)), "06 42 75 64 67 65 74");
        EXPECT_EQ(Hex(rec.substr(11, 6)), "94 0A D7 FF 23 74");
        EXPECT_EQ(Hex(rec.substr(71, 6)), "85 66 66 66 66 1E");
        EXPECT_EQ(static_cast<uint8_t>(rec[77]), 65);
        EXPECT_EQ(rec.substr(78, 11), std::string("\x0A 1/ 5/1988"));
        // An item changed from a zero with loose bytes gets its own bytes.
        St.RecordTable[3].Items[2] = Real48{{0, 1, 2, 3, 4, 5}};
        St.Set.Items[2] = 0;
        StoreRecord(3);
        EXPECT_EQ(St.RecordTable[3].Items[2], (Real48{{0, 1, 2, 3, 4, 5}}));
        St.Set.Items[2] = 20;
        StoreRecord(3);
        EXPECT_EQ(St.RecordTable[3].Items[2], EncodeReal48(20));
    });
}

TEST_F(DataFile, ShortFileIsReadErrorAndChangesNothingLongerFileLoadsItsFirst890Bytes) {
    std::string ten = TenRecordFile();
    WriteBytes("SHORT.VTL", ten.substr(0, 889));
    WriteBytes("LONG.VTL", ten + std::string(500, 'x'));
    auto outcome = RunOperation(headless::Script().Key(' '), [&] {
        InitDefaults();
        St.FileName = "SHORT.VTL";
        LoadDataFile();
    });
    EXPECT_TRUE(outcome.scriptEnded == false);
    EXPECT_EQ(St.IoErrorCode, 100);
    EXPECT_FALSE(St.FileLoaded);
    EXPECT_EQ(St.RecordTable[1].Title, "Rec # 1");
    EXPECT_EQ(headless::Text(33, 22, 16), "Disk Read Error.");

    RunOperation({}, [&] {
        InitDefaults();
        St.FileName = "LONG.VTL";
        LoadDataFile();
    });
    EXPECT_EQ(St.IoErrorCode, 0);
    EXPECT_TRUE(St.FileLoaded);
    EXPECT_EQ(St.RecordTable[10].Title, "T10");
    EXPECT_EQ(ReadBytes("LONG.VTL").size(), 1390u);  // loading never writes
}

TEST_F(DataFile, FailedWritesLeaveTheOldFileByteForByteAndNoStrayFile) {
    struct Case {
        FileStep step;
        int error;
        size_t after;
        int shown;
    } cases[] = {
        {FileStep::Write, plat::testing::kSysNoSpace, 300, 101},
        {FileStep::Write, plat::testing::kSysQuota, 0, 101},
        {FileStep::Write, plat::testing::kSysIo, 889, 101},
        {FileStep::Sync, plat::testing::kSysIo, 0, 101},
        {FileStep::Rename, plat::testing::kSysReadOnlyFs, 0, 150},
        {FileStep::Open, plat::testing::kSysAccess, 0, 5},
        {FileStep::Open, plat::testing::kSysTooManyFiles, 0, 4},
        {FileStep::Rename, plat::testing::kSysBusy, 0, 101},
    };
    std::string old = TenRecordFile();
    for (const auto& c : cases) {
        WriteBytes("OLD.VTL", old);
        plat::testing::InjectFileFault(c.step, c.error, c.after);
        RunOperation(headless::Script().Key('x'), [&] {
            InitDefaults();  // the start-up table differs from the file in every record
            St.FileName = "OLD.VTL";
            WriteDataFile();
        });
        EXPECT_EQ(St.IoErrorCode, c.shown) << int(c.step);
        EXPECT_FALSE(St.FileLoaded);
        EXPECT_EQ(ReadBytes("OLD.VTL"), old) << int(c.step);
        EXPECT_EQ(FolderNames(Dir()), std::vector<std::string>{"OLD.VTL"}) << int(c.step);
        plat::testing::ClearFileFaults();
    }
    // Without a fault the same write goes through.
    RunOperation({}, [&] {
        InitDefaults();
        St.FileName = "OLD.VTL";
        WriteDataFile();
    });
    EXPECT_EQ(St.IoErrorCode, 0);
    EXPECT_EQ(ReadBytes("OLD.VTL").substr(0, 8), std::string("\x07Rec # 1"));
    EXPECT_EQ(FolderNames(Dir()), std::vector<std::string>{"OLD.VTL"});
}

TEST_F(DataFile, SystemErrorsMapToTheProgramsNumbers) {
    using namespace plat::testing;
    struct Case {
        FileStep step;
        int error;
        int number;
    } cases[] = {
        {FileStep::Open, kSysNotFound, 2},        {FileStep::Open, kSysNotFolder, 3},
        {FileStep::Open, kSysTooManyFiles, 4},    {FileStep::Open, kSysSystemFiles, 4},
        {FileStep::Open, kSysAccess, 5},          {FileStep::Erase, kSysNotPermitted, 5},
        {FileStep::Open, kSysIsFolder, 5},        {FileStep::Write, kSysReadOnlyFs, 150},
        {FileStep::Read, kSysIo, 100},            {FileStep::Write, kSysIo, 101},
        {FileStep::Sync, kSysIo, 101},            {FileStep::Write, kSysNoSpace, 101},
        {FileStep::Write, kSysQuota, 101},        {FileStep::Open, kSysNameTooLong, 1000 + kSysNameTooLong},
        {FileStep::Erase, kSysBusy, 1000 + kSysBusy},
        // Any other failure of a read or of a write is a read or a write error.
        {FileStep::Read, kSysBusy, 100},          {FileStep::Write, kSysBusy, 101},
        {FileStep::Sync, kSysNameTooLong, 101},   {FileStep::Rename, kSysBusy, 101},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorNumberFor(c.step, c.error), c.number) << c.error;
    EXPECT_EQ(plat::kUnknownErrorBase, 1000);
}

TEST_F(DataFile, NamesFoldersAndLetterCase) {
    std::string ten = TenRecordFile(), got;
    fs::create_directory("sub");
    WriteBytes("plain", "x");
    // Drive prefixes name no folder here.
    EXPECT_EQ(plat::FileRead("C:\\DATA\\BUDGET.Vtl", got, 890), 15);
    EXPECT_EQ(plat::FileWrite("c:BUDGET.Vtl", ten), 15);
    EXPECT_EQ(plat::FileErase("C:X.Vtl"), 15);
    // Missing things.
    EXPECT_EQ(plat::FileRead("none.Vtl", got, 890), 2);
    EXPECT_EQ(plat::FileRead("nofolder\\none.Vtl", got, 890), 3);
    EXPECT_EQ(plat::FileWrite("nofolder/none.Vtl", ten), 3);
    EXPECT_EQ(plat::FileRead("plain\\x.Vtl", got, 890), 3);  // a file where a folder should be
    EXPECT_EQ(plat::FileErase("none.Vtl"), 2);
    // A folder where a file is expected.
    EXPECT_EQ(plat::FileRead("sub", got, 890), 5);
    EXPECT_EQ(plat::FileWrite("sub", ten), 5);
    EXPECT_EQ(plat::FileErase("sub"), 5);
    EXPECT_FALSE(plat::FileExists("sub"));
    // \ and / both separate folders, for writing and reading.
    EXPECT_EQ(plat::FileWrite("sub\\A.Vtl", ten), 0);
    EXPECT_EQ(ReadBytes("sub/A.Vtl"), ten);
    EXPECT_EQ(plat::FileRead("sub/A.Vtl", got, 890), 0);
    EXPECT_EQ(got, ten);
    EXPECT_EQ(plat::FileRead(".\\sub\\..\\sub\\A.Vtl", got, 890), 0);
    // Letter case: one file that differs only in case is the file.
    WriteBytes("BUDGET.VTL", ten);
    EXPECT_TRUE(plat::FileExists("budget.Vtl"));
    EXPECT_EQ(plat::FileRead("budget.Vtl", got, 890), 0);
    EXPECT_EQ(got, ten);
    EXPECT_EQ(plat::FileWrite("Budget.Vtl", std::string(890, 'b')), 0);
    EXPECT_EQ(ReadBytes("BUDGET.VTL"), std::string(890, 'b'));
    EXPECT_EQ(FolderNames(Dir()), (std::vector<std::string>{"BUDGET.VTL", "plain", "sub"}));
    EXPECT_EQ(plat::FileErase("budget.vtl"), 0);
    EXPECT_FALSE(fs::exists("BUDGET.VTL"));
    // With two such files neither is taken.
    WriteBytes("two.vtl", ten);
    WriteBytes("TWO.VTL", ten);
    EXPECT_EQ(plat::FileRead("Two.Vtl", got, 890), 2);
    EXPECT_EQ(plat::FileRead("two.vtl", got, 890), 0);
    // Letters beyond ASCII are code page 437 in the program, UTF-8 on disk.
    EXPECT_EQ(plat::FileWrite("Caf\x82.Vtl", ten), 0);
    EXPECT_EQ(ReadBytes("Café.Vtl"), ten);
}

TEST_F(DataFile, WriteKeepsTheFilesPermissionsAndFollowsALink) {
    std::string ten = TenRecordFile();
    WriteBytes("MODE.VTL", "old");
    chmod("MODE.VTL", 0640);
    ASSERT_EQ(plat::FileWrite("MODE.VTL", ten), 0);
    struct stat st {};
    ASSERT_EQ(stat("MODE.VTL", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    fs::create_directory("real");
    WriteBytes("real/TARGET.VTL", "old");
    fs::create_symlink("real/TARGET.VTL", "LINK.VTL");
    ASSERT_EQ(plat::FileWrite("LINK.VTL", ten), 0);
    EXPECT_TRUE(fs::is_symlink("LINK.VTL"));
    EXPECT_EQ(ReadBytes("real/TARGET.VTL"), ten);
}

// A data file is opened as one that will be saved again: a file that cannot
// be written is refused when it is opened, with its error, before any work
// is done on it. Root may write a mode-444 file, so the refusals of the
// system are injected at the opens that ask to write.
TEST_F(DataFile, AFileThatCannotBeWrittenIsRefusedAtTheOpen) {
    using namespace plat::testing;
    const struct {
        const char* what;
        int systemError;
        int number;
        const char* message;
    } kCases[] = {
        {"read-only file", kSysAccess, 5, "File Access Denied."},
        {"immutable file", kSysNotPermitted, 5, "File Access Denied."},
        {"read-only file system", kSysReadOnlyFs, 150, "Disk Write Protected."},
    };
    const std::string ten = TenRecordFile();
    WriteBytes("Z-Filer.Vtl", ten);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string message = c.message;
        const int col = 40 - (static_cast<int>(message.size()) - 1) / 2;
        // Loading: nothing in memory changes.
        InjectFileFault(FileStep::OpenToWrite, c.systemError);
        RunOperation(headless::Script().Key(' '), [&] {
            InitDefaults();
            St.FileName = "Z-Filer.Vtl";
            LoadDataFile();
        });
        EXPECT_EQ(St.IoErrorCode, c.number);
        EXPECT_FALSE(St.FileLoaded);
        EXPECT_EQ(St.RecordTable[1].Title, "Rec # 1");
        EXPECT_EQ(Text(col, 22, static_cast<int>(message.size())), message);
        // Edit: the box comes at once, and the menu after it.
        InjectFileFault(FileStep::OpenToWrite, c.systemError);
        testing_support::RunProgram(testing_support::ToMainScreen().Keys("FE").Enter());
        EXPECT_EQ(Text(4, 20, 12), "»Error Rprt«");
        EXPECT_EQ(Text(col, 22, static_cast<int>(message.size())), message);
        InjectFileFault(FileStep::OpenToWrite, c.systemError);
        testing_support::RunProgram(testing_support::ToMainScreen().Keys("FE").Enter().Key(' '));
        EXPECT_EQ(Text(4, 20, 12), "» FileTask «");
        EXPECT_FALSE(St.EditFileMode);
        // Delete opens the file as loading does, and leaves it.
        InjectFileFault(FileStep::OpenToWrite, c.systemError);
        EXPECT_EQ(plat::FileErase("Z-Filer.Vtl"), c.number);
        EXPECT_EQ(ReadBytes("Z-Filer.Vtl"), ten);
        ClearFileFaults();
    }
    // Without the fault the same file loads.
    std::string got;
    EXPECT_EQ(plat::FileRead("Z-Filer.Vtl", got, 890), 0);
    EXPECT_EQ(got, ten);
}

// The same with a real mode-444 file. Permissions do not bind root, so as
// root the checks run in a child process that has become the user "nobody".
TEST_F(DataFile, AMode444FileIsRefusedAtTheOpen) {
    const std::string ten = TenRecordFile();
    WriteBytes("RO.VTL", ten);
    ASSERT_EQ(chmod("RO.VTL", 0444), 0);
    // What the program may do with it, one bit per refusal: load 1, erase 2, replace 4.
    auto refusals = [] {
        std::string got;
        int bits = 0;
        if (plat::FileRead("RO.VTL", got, 890) == 5) bits |= 1;
        if (plat::FileErase("RO.VTL") == 5) bits |= 2;
        if (plat::FileWrite("RO.VTL", std::string(890, 'x')) == 5) bits |= 4;
        return bits;
    };
    int bits = 0;
    if (geteuid() != 0) {
        bits = refusals();
    } else {
        ASSERT_EQ(chmod(Dir().c_str(), 0777), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
            _exit(refusals());
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        bits = WEXITSTATUS(status);
        if (bits == 100) GTEST_SKIP() << "cannot become the user nobody to try a mode-444 file without root's rights";
    }
    EXPECT_EQ(bits, 1 | 2 | 4);
    EXPECT_EQ(ReadBytes("RO.VTL"), ten);
}

// A symbolic link stands for the file it leads to, however it is reached:
// a write replaces that file in its own folder, and the link stays a link.
TEST_F(DataFile, WritesGoThroughLinksFoundByLetterCaseChainedOrLeadingToNoFileYet) {
    const std::string ten = TenRecordFile(), other(890, 'o'), third(890, 't');
    fs::create_directory("real");
    WriteBytes("real/TARGET.VTL", "old");
    fs::create_symlink("real/TARGET.VTL", "LINK.VTL");
    // Named in small letters, as the file-name dialogue gives "link.Vtl".
    ASSERT_EQ(plat::FileWrite("link.Vtl", ten), 0);
    EXPECT_TRUE(fs::is_symlink("LINK.VTL"));
    EXPECT_EQ(ReadBytes("real/TARGET.VTL"), ten);
    // A link to the link.
    fs::create_symlink("LINK.VTL", "CHAIN.VTL");
    ASSERT_EQ(plat::FileWrite("Chain.Vtl", other), 0);
    EXPECT_TRUE(fs::is_symlink("CHAIN.VTL"));
    EXPECT_TRUE(fs::is_symlink("LINK.VTL"));
    EXPECT_EQ(ReadBytes("real/TARGET.VTL"), other);
    // A link to a file not made yet: the file is made where it leads.
    fs::create_symlink("real/NEW.VTL", "DANGLING.VTL");
    std::string got;
    EXPECT_EQ(plat::FileRead("dangling.Vtl", got, 890), 2);
    EXPECT_FALSE(plat::FileExists("DANGLING.VTL"));
    ASSERT_EQ(plat::FileWrite("dangling.Vtl", third), 0);
    EXPECT_TRUE(fs::is_symlink("DANGLING.VTL"));
    EXPECT_EQ(ReadBytes("real/NEW.VTL"), third);
    EXPECT_EQ(plat::FileRead("DANGLING.VTL", got, 890), 0);
    EXPECT_EQ(got, third);
    EXPECT_EQ(FolderNames(Dir()), (std::vector<std::string>{"CHAIN.VTL", "DANGLING.VTL", "LINK.VTL", "real"}));
    EXPECT_EQ(FolderNames(Dir() / "real"), (std::vector<std::string>{"NEW.VTL", "TARGET.VTL"}));
    // Links that lead round in a circle name no file and stay as they are.
    fs::create_symlink("LOOP2.VTL", "LOOP1.VTL");
    fs::create_symlink("LOOP1.VTL", "LOOP2.VTL");
    EXPECT_NE(plat::FileWrite("loop1.Vtl", ten), 0);
    EXPECT_NE(plat::FileRead("LOOP1.VTL", got, 890), 0);
    EXPECT_TRUE(fs::is_symlink("LOOP1.VTL"));
    EXPECT_TRUE(fs::is_symlink("LOOP2.VTL"));

    // Make over a link through the File Task: "File Exist", then the records
    // go to the file the link leads to.
    testing_support::RunProgram(testing_support::ToMainScreen()
                                    .Keys("FMC").Keys("link").Enter().Enter().Keys("C").Keys("1").Enter()
                                    .Keys("Linked").Enter().Esc().Enter());
    EXPECT_TRUE(fs::is_symlink("LINK.VTL"));
    EXPECT_EQ(ReadBytes("real/TARGET.VTL").substr(0, 7), "\x06Linked");
}

// "~/" at the start of a typed name is the home folder, with either separator.
TEST_F(DataFile, ALeadingTildeNamesTheHomeFolder) {
    const char* old = std::getenv("HOME");
    const std::string saved = old ? old : "";
    fs::create_directory("home");
    setenv("HOME", (Dir() / "home").c_str(), 1);
    const std::string ten = TenRecordFile();
    std::string got;
    EXPECT_EQ(plat::FileWrite("~/A.Vtl", ten), 0);
    EXPECT_EQ(ReadBytes("home/A.Vtl"), ten);
    EXPECT_EQ(plat::FileRead("~\\a.vtl", got, 890), 0);
    EXPECT_TRUE(plat::FileExists("~/A.Vtl"));
    // Only a leading "~" followed by a separator.
    EXPECT_EQ(plat::FileRead("x~/A.Vtl", got, 890), 3);
    EXPECT_EQ(plat::FileWrite("~A.Vtl", ten), 0);
    EXPECT_TRUE(fs::exists("~A.Vtl"));
    // Through the dialogue: loaded, and shown by its own name.
    testing_support::RunProgram(testing_support::ToMainScreen().Keys("FLC").Keys("~/A").Enter().Enter());
    EXPECT_TRUE(St.FileLoaded);
    EXPECT_EQ(St.FileNameShown.Str(), "A.VTL");
    EXPECT_EQ(St.RecordTable[10].Title, "T10");
    if (old)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(DataFile, APipeInPlaceOfADataFileIsRefusedWithoutHanging) {
    ASSERT_EQ(mkfifo("PIPE.VTL", 0600), 0);
    std::string got;
    EXPECT_EQ(plat::FileRead("PIPE.VTL", got, 890), 5);
    EXPECT_FALSE(plat::FileExists("PIPE.VTL"));
    EXPECT_EQ(plat::FileWrite("PIPE.VTL", TenRecordFile()), 5);
    EXPECT_TRUE(fs::is_fifo("PIPE.VTL"));
}

TEST_F(DataFile, InjectedReadFaultIsReadErrorAndChangesNothing) {
    WriteBytes("R.VTL", TenRecordFile());
    for (int error : {plat::testing::kSysIo, plat::testing::kSysBusy}) {
        plat::testing::InjectFileFault(FileStep::Read, error);
        RunOperation(headless::Script().Key(' '), [&] {
            InitDefaults();
            St.FileName = "R.VTL";
            LoadDataFile();
        });
        EXPECT_EQ(St.IoErrorCode, 100) << error;
        EXPECT_EQ(headless::Text(33, 22, 16), "Disk Read Error.") << error;
        EXPECT_FALSE(St.FileLoaded);
        EXPECT_EQ(St.RecordTable[1].Title, "Rec # 1");
    }
}

// ---- Data files as outside input -------------------------------------------

// Random record bytes, weighted towards the values the editor never makes.
std::string HostileRecord(std::mt19937& rng) {
    std::uniform_int_distribution<int> byte(0, 255), coin(0, 3);
    std::string rec(89, '\0');
    for (auto& c : rec) c = static_cast<char>(byte(rng));
    static const uint8_t lengths[] = {0, 10, 11, 200, 255};
    static const uint8_t days[] = {0, 1, 28, 29, 64, 65, 66, 255};
    static const uint8_t exponents[] = {0, 1, 2, 128, 129, 200, 254, 255};
    if (coin(rng) == 0) rec[0] = static_cast<char>(lengths[byte(rng) % 5]);
    if (coin(rng) == 0) rec[78] = static_cast<char>(lengths[byte(rng) % 5]);
    if (coin(rng) != 0) rec[77] = static_cast<char>(days[byte(rng) % 8]);
    for (int i = 0; i < 11; ++i)
        if (coin(rng) != 0) rec[static_cast<size_t>(11 + 6 * i)] = static_cast<char>(exponents[byte(rng) % 8]);
    return rec;
}

TEST(DataFileDecoder, RandomRecordsDecodeSoundlyAndReencodeWithClampedLengths) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 20000; ++round) {
        std::string rec = HostileRecord(rng);
        AccountRecord r = DecodeAccountRecord(rec);
        ASSERT_LE(r.Title.length, 10);
        ASSERT_LE(r.Date.length, 10);
        for (int i = 1; i <= kItemCount; ++i) ASSERT_TRUE(std::isfinite(DecodeReal48(r.Items[i])));
        std::string back = EncodeAccountRecord(r);
        std::string expect = rec;
        if (static_cast<uint8_t>(expect[0]) > 10) expect[0] = 10;
        if (static_cast<uint8_t>(expect[78]) > 10) expect[78] = 10;
        ASSERT_EQ(Hex(back), Hex(expect)) << "round " << round;
    }
}

// The item lines' text outside the value column, as DrawItemsBox leaves it.
std::string ItemsBoxOutsideValues() {
    std::string out;
    for (int row = 4; row <= 19; ++row) out += headless::Text(2, row, 35) + "|" + headless::Text(47, row, 2) + "\n";
    return out;
}

TEST_F(DataFile, RandomFilesLoadAndShowEveryRecordInsideTheValueColumn) {
    std::mt19937 rng(1988);
    std::string clean;
    RunOperation({}, [&] { DrawMainScreen(); });
    clean = ItemsBoxOutsideValues();
    for (int file = 0; file < 2000; ++file) {
        std::string bytes;
        for (int n = 0; n < 10; ++n) bytes += HostileRecord(rng);
        WriteBytes("FUZZ.VTL", bytes);
        bool broken = false;
        std::string where;
        auto outcome = RunOperation({}, [&] {
            InitDefaults();
            DrawMainScreen();
            St.FileName = "FUZZ.VTL";
            LoadDataFile();
            ASSERT_EQ(St.IoErrorCode, 0);
            for (int n = 1; n <= 11; ++n) {
                LoadItemSet();
                ShowItemValues();
                DrawHeader();
                DrawItemsBox();
                ShowItemValues();
                if (ItemsBoxOutsideValues() != clean) {
                    broken = true;
                    where = ItemsBoxOutsideValues();
                    return;
                }
            }
        });
        ASSERT_FALSE(outcome.scriptEnded);
        ASSERT_FALSE(broken) << "file " << file << "\n" << where;
        ASSERT_EQ(ReadBytes("FUZZ.VTL"), bytes);
    }
}

// ---- Loaded records meet the engine ----------------------------------------

double Cents(std::mt19937& rng, double upper) {
    std::uniform_int_distribution<long long> cents(0, static_cast<long long>(upper * 100));
    return static_cast<double>(cents(rng)) / 100;
}

// Items the editor could have stored: each value within the limits it
// checks as the value is typed, a due day of 1-28 or Averaging, a date as
// the date entry writes it. Balances stay small enough that runs end within
// some thousands of cycles; some payments barely beat the interest (long
// runs), some do not (account errors), some records have no balance.
AccountRecord EditorRecord(std::mt19937& rng) {
    std::uniform_int_distribution<int> percent(0, 99), day(1, 28), month(1, 12), year(1980, 2030);
    auto chance = [&](int p) { return percent(rng) < p; };
    double it[12] = {};
    it[1] = chance(15) ? 0 : Cents(rng, 20000);
    it[2] = chance(60) ? 0 : Cents(rng, 5000);
    const bool longRun = chance(25);
    it[6] = longRun ? Cents(rng, 3) : (chance(5) ? Cents(rng, 100) : Cents(rng, 30));
    it[7] = chance(50) ? 0 : (longRun ? Cents(rng, 3) : Cents(rng, 30));
    it[8] = chance(30) ? Cents(rng, 100) : 0;
    it[9] = chance(20) ? (chance(20) ? Cents(rng, 9999999.99) : Cents(rng, 3000)) : 0;
    it[10] = chance(20) ? Cents(rng, 1) : 0;
    it[11] = chance(25) ? Cents(rng, longRun ? 5 : 60) : 0;
    const bool averaging = chance(30);
    const double balance = it[1] + it[2];
    if (longRun) {
        // A fixed payment a little above the largest cycle's charges.
        double rate = std::max(it[6], it[7]) / 100 * (averaging ? 1.0 / 12 : 31.0 / 365.25);
        double charges = balance * rate * 1.01 + balance / 100 * it[10] * 1.1 + it[11];
        std::uniform_real_distribution<double> margin(1.5, 8);
        it[3] = std::round((charges + margin(rng)) * 100) / 100;
    } else if (chance(50)) {
        it[3] = 1 + Cents(rng, std::max(1.0, balance * 0.2));  // typed against earlier balances, not bounded by these
    } else if (chance(85)) {
        it[4] = 1 + Cents(rng, chance(80) ? 9 : 99);
        if (chance(50)) it[5] = Cents(rng, balance * it[4] / 100);
    }  // otherwise no payment at all
    AccountRecord r;
    std::uniform_int_distribution<int> letter(32, 126), length(0, 10);
    std::string title;
    for (int n = length(rng); n > 0; --n) title += static_cast<char>(letter(rng));
    r.Title = title;
    for (int i = 1; i <= kItemCount; ++i) r.Items[i] = EncodeReal48(it[i]);
    r.DueDay = static_cast<uint8_t>(averaging ? AveragingDay : day(rng));
    int m = month(rng);
    int d = std::uniform_int_distribution<int>(1, m == 2 ? 28 : 30)(rng);
    int y = chance(3) ? std::uniform_int_distribution<int>(0, 9999)(rng) : year(rng);
    r.Date = FormatInt(m, 2) + "/" + FormatInt(d, 2) + "/" + FormatInt(y, 4);
    return r;
}

// An editor's record with one field the editor never writes.
AccountRecord SpoiledRecord(std::mt19937& rng, bool& outOfRange) {
    AccountRecord r = EditorRecord(rng);
    std::uniform_int_distribution<int> what(0, 5), byte(0, 255), item(1, kItemCount);
    outOfRange = true;
    switch (what(rng)) {
        case 0: {
            static const uint8_t days[] = {0, 29, 64, 66, 255};
            r.DueDay = days[byte(rng) % 5];
            break;
        }
        case 1: {
            // About 1.7e38, or its negative. Items 3 to 5 have no upper limit
            // of their own: so large a payment pays the account out.
            int k = item(rng);
            r.Items[k].bytes[0] = 0xFF;
            if (k >= 3 && k <= 5 && (r.Items[k].bytes[5] & 0x80) == 0) outOfRange = false;
            break;
        }
        case 2: r.Items[item(rng)] = EncodeReal48(-Cents(rng, 100) - 0.01); break;
        case 3: {
            // Above the item's limit (items 3 to 5 have none of their own).
            static const int items[] = {1, 2, 6, 7, 8, 9, 10, 11};
            static const double above[] = {1e6, 1e6, 100.01, 250, 100.5, 1e7, 10.01, 1e6};
            int k = byte(rng) % 8;
            r.Items[items[k]] = EncodeReal48(above[k]);
            break;
        }
        case 4: {
            // A date of any bytes: the run reads what numbers it finds.
            outOfRange = false;
            for (auto& c : r.Date.chars) c = static_cast<char>(byte(rng));
            r.Date.length = static_cast<uint8_t>(byte(rng) % 11);
            if (byte(rng) % 2 == 0) r.Date = (byte(rng) % 2 == 0) ? "13/01/1988" : "1/1/-5";
            break;
        }
        default:
            outOfRange = false;
            r.Title.length = 10;
            for (auto& c : r.Title.chars) c = static_cast<char>(byte(rng));
            break;
    }
    return r;
}

enum class RunEnd { EndBar, AccountError, ZeroBalances, OutOfRange, Other };

RunEnd HowTheRunEnded() {
    if (headless::RowText(24).find("`T' Top: Entry Screen.") != std::string::npos) return RunEnd::EndBar;
    if (headless::Text(26, 2, 32) == " Account Error Reporting Display") return RunEnd::AccountError;
    if (headless::Text(4, 20, 12) == "»VtlErrRprt«") {
        std::string message = headless::RowText(22);
        if (message.find("Zero Balance(s).") != std::string::npos) return RunEnd::ZeroBalances;
        if (message.find("Item(s) out of Range.") != std::string::npos) return RunEnd::OutOfRange;
    }
    return RunEnd::Other;
}

// The cycle count on the run's last page, which widens past four digits.
long CyclesShown() {
    std::string text = headless::Text(21, 20, 8);
    return std::strtol(text.c_str(), nullptr, 10);
}

TEST_F(DataFile, RandomRecordsLoadedFromAFileRunToTheirEnd) {
    // Each record is loaded through the File Task, brought into the items
    // by the Queue and run in Automatic Mode; every run must end with the
    // end bar, the account error display or the refusal box.
    std::mt19937 rng(31415);
    std::uniform_int_distribution<int> kind(0, 9);
    int ends[5] = {};
    long longest = 0;
    for (int file = 0; file < 40; ++file) {
        AccountRecord records[kRecordCount + 1];
        enum { Editor, Spoiled, SpoiledInRange, Hostile } kinds[kRecordCount + 1];
        std::string bytes;
        for (int n = 1; n <= kRecordCount; ++n) {
            int k = kind(rng);
            std::string rec;
            if (k < 6) {
                rec = EncodeAccountRecord(EditorRecord(rng));
                kinds[n] = Editor;
            } else if (k < 8) {
                bool outOfRange = false;
                rec = EncodeAccountRecord(SpoiledRecord(rng, outOfRange));
                kinds[n] = outOfRange ? Spoiled : SpoiledInRange;
            } else {
                rec = HostileRecord(rng);
                kinds[n] = Hostile;
            }
            records[n] = DecodeAccountRecord(rec);
            bytes += rec;
        }
        WriteBytes("FUZZ.VTL", bytes);
        for (int n = 1; n <= kRecordCount; ++n) {
            SCOPED_TRACE("file " + std::to_string(file) + ", record " + std::to_string(n) + ": " +
                         Hex(EncodeAccountRecord(records[n])));
            headless::Script script = testing_support::ToMainScreen();
            // Load FUZZ.VTL, leave the File Task, queue to the record, run.
            script.Keys("FLC").Keys("FUZZ").Enter().Enter().Enter();
            for (int q = 0; q < n; ++q) script.Keys("Q");
            script.Keys("GA");
            auto outcome = testing_support::RunProgram(script);
            ASSERT_TRUE(outcome.scriptEnded);
            ASSERT_TRUE(headless::ScriptConsumed());
            ASSERT_TRUE(St.FileLoaded);
            RunEnd end = HowTheRunEnded();
            ASSERT_NE(end, RunEnd::Other) << headless::ScreenText();
            ++ends[static_cast<int>(end)];
            // Nothing scrolled the run screen, and the run left the items as loaded.
            if (end == RunEnd::AccountError)
                EXPECT_EQ(headless::Text(2, 1, 1), "╔");
            else
                EXPECT_EQ(headless::Text(2, 1, 8), "Vantrell");
            for (int i = 1; i <= kItemCount; ++i)
                ASSERT_EQ(St.Set.Items[i], DecodeReal48(records[n].Items[i])) << "item " << i;
            const bool noBalance = DecodeReal48(records[n].Items[1]) <= 0 && DecodeReal48(records[n].Items[2]) <= 0;
            if (kinds[n] == Editor && noBalance) {
                EXPECT_EQ(end, RunEnd::ZeroBalances);
            } else if (kinds[n] == Editor) {
                // The engine takes whatever the editor can store.
                EXPECT_TRUE(end == RunEnd::EndBar || end == RunEnd::AccountError);
            }
            if (kinds[n] == Spoiled && !noBalance) {
                EXPECT_EQ(end, RunEnd::OutOfRange);
            }
            if (end == RunEnd::EndBar) longest = std::max(longest, CyclesShown());
        }
        ASSERT_EQ(ReadBytes("FUZZ.VTL"), bytes);  // loading and running never write the file
    }
    EXPECT_GT(ends[static_cast<int>(RunEnd::EndBar)], 0);
    EXPECT_GT(ends[static_cast<int>(RunEnd::AccountError)], 0);
    EXPECT_GT(ends[static_cast<int>(RunEnd::ZeroBalances)], 0);
    EXPECT_GT(ends[static_cast<int>(RunEnd::OutOfRange)], 0);
    EXPECT_GE(longest, 1000);
    std::printf("[ runs     ] %d end bar, %d account error, %d zero balances, %d out of range; longest %ld cycles\n",
                ends[0], ends[1], ends[2], ends[3], longest);
}

TEST_F(DataFile, HugeValuesShowTheMarkerAndTheLargestEnteredValuesShowInFull) {
    std::string bytes = TenRecordFile();
    bytes[11] = static_cast<char>(0xFF);  // record 1, item 1: about 1.7e38
    bytes[17 + 5] = static_cast<char>(0x80);
    bytes[17] = static_cast<char>(0xFF);  // item 2: about -1.7e38
    WriteBytes("HUGE.VTL", bytes);
    RunOperation({}, [&] {
        InitDefaults();
        DrawMainScreen();
        St.FileName = "HUGE.VTL";
        LoadDataFile();
        LoadItemSet();
        St.Set.Items[9] = 9999999.99;
        ShowItemValues();
    });
    EXPECT_EQ(headless::Text(36, 4, 13), "$**********  ");
    EXPECT_EQ(headless::Text(37, 5, 10), "**********");
    EXPECT_EQ(headless::Text(37, 14, 10), "9999999.99");
}

}  // namespace
