// The data file's bytes, the platform's file rules and error numbers, and
// data files as outside input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <random>

#include "core/items.h"
#include "core/state.h"
#include "files/data_file.h"
#include "platform/platform.h"
#include "tests/file_test_support.h"
#include "tests/harness.h"
#include "ui/main_screen.h"

namespace {

using namespace file_tests;
using plat::testing::FileStep;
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
