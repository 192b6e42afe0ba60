// Items, defaults, the Queue, undo and the record form.
#include <gtest/gtest.h>

#include "console/items.h"
#include "tests/harness.h"

namespace {

using testing_support::RunOperation;

// Checks the item set behind the screen: its defaults, paging through the ten records of a file,
// undo, and the byte layout of a record. The tests run their steps inside RunOperation and begin
// with InitDefaults, because the items, the record table and the undo copies all live in the
// shared St; the layout test alone builds a record without it. Items count from 1, so element 0 of
// this table is a filler that is never compared.
const double kDefaults[12] = {0, 500, 0, 20, 0, 0, 19.8, 0, 0, 0, 0, 0};

// The expected start date is that of a run given no date of its own; a test that sets another date
// in Options cannot use this helper.
void ExpectDefaults() {
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(St.Set.Items[i], kDefaults[i]) << i;
    EXPECT_EQ(St.Set.DueDay, 1);
    EXPECT_EQ(St.Set.BeginDate.Str(), "03/10/1988");
}

TEST(Items, DefaultsAndTheDateOfToday) {
    headless::Options o;
    o.date = {1988, 3, 7};
    RunOperation({}, [] { InitDefaults(); }, o);
    EXPECT_EQ(St.Defaults.TodayDate.Str(), "03/07/1988");
    // The start date is taken from today's date, so both follow the date set in the options.
    EXPECT_EQ(St.Set.BeginDate.Str(), "03/07/1988");
    EXPECT_EQ(St.FileName.Str(), "Z-Filer");
    EXPECT_EQ(St.RecordTable[1].Title.Str(), "Rec # 1");
    EXPECT_EQ(St.RecordTable[10].Title.Str(), "Rec # 10");
    EXPECT_EQ(St.RecordTable[10].Date.Str(), "< NoDate >");
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(St.PreviousItems[i], 0);
}

TEST(Items, QueueWithoutAFileRestoresTheDefaultsAndKeepsTheTitle) {
    RunOperation({}, [] {
        InitDefaults();
        // Everything LoadItemSet should restore is moved off its default first. The title is
        // changed as well, to show that it is the one value left alone.
        St.Set.Items[1] = 1234;
        St.Set.Items[6] = 5;
        St.Set.DueDay = 65;
        St.Set.BeginDate = "12/01/1999";
        St.Set.RecordTitle = "Kept";
        LoadItemSet();
    });
    ExpectDefaults();
    EXPECT_EQ(St.Set.RecordTitle.Str(), "Kept");
}

TEST(Items, QueueWithAFilePagesThroughTenRecordsAndWraps) {
    std::vector<std::string> titles;
    RunOperation({}, [&] {
        InitDefaults();
        St.FileLoaded = true;
        St.QueuePosition = 1;
        St.RecordTable[4].DueDay = 65;
        St.RecordTable[4].Items[1] = EncodeReal48(250.5);
        // Eleven loads for ten records: the last one must wrap round to record 1.
        for (int i = 0; i < 11; ++i) {
            LoadItemSet();
            titles.push_back(St.Set.RecordTitle.Str());
            // Counting from 0, this is the fourth load and so record 4, the one prepared above.
            // 250.5 has a short binary form and survives the Real48 conversion exactly.
            if (i == 3) {
                EXPECT_EQ(St.Set.DueDay, AveragingDay);
                EXPECT_EQ(St.Set.Items[1], 250.5);
                EXPECT_EQ(St.Set.BeginDate.Str(), "< NoDate >");
            }
        }
    });
    std::vector<std::string> expected;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) expected.push_back("Rec # " + std::to_string(n));
    EXPECT_EQ(titles, expected);
}

TEST(Items, EditFileModeKeepsTakingTheSameRecord) {
    RunOperation({}, [] {
        InitDefaults();
        St.FileLoaded = true;
        St.EditFileMode = true;
        St.QueuePosition = 7;
        for (int i = 0; i < 3; ++i) {
            LoadItemSet();
            EXPECT_EQ(St.Set.RecordTitle.Str(), "Rec # 7");
        }
        EXPECT_EQ(St.QueuePosition, 7);
    });
}

// Undo exchanges the item with its saved copy: the first call brings in 0 and saves 19.8, the
// second exchanges them again.
TEST(Items, UndoTwiceReturnsTheValueBeforeTheFirstUndo) {
    RunOperation({}, [] {
        InitDefaults();
        UndoItem(6);  // never edited: the undo copy is 0
        EXPECT_EQ(St.Set.Items[6], 0);
        UndoItem(6);
        EXPECT_EQ(St.Set.Items[6], 19.8);
    });
}

TEST(Items, MadeRecordEncodesByteForByte) {
    std::string bytes;
    AccountRecord back;
    RunOperation({}, [&] {
        InitDefaults();
        bytes = EncodeAccountRecord(St.RecordTable[4]);
        back = DecodeAccountRecord(bytes);
    });
    // 11 bytes of title, 11 items of 6 bytes, 1 byte for the day and 11 bytes of date make 89.
    // Title and date each start with a length byte.
    ASSERT_EQ(bytes.size(), 89u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x07Rec # 4", 8));
    for (int i = 11; i < 77; ++i) EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(bytes[77], 1);
    EXPECT_EQ(bytes.substr(78), std::string("\x0A< NoDate >", 11));
    EXPECT_EQ(back.Title.Str(), "Rec # 4");
    EXPECT_EQ(back.DueDay, 1);
    EXPECT_EQ(back.Date.Str(), "< NoDate >");
}

TEST(Items, RecordFieldsLieAtTheirOffsets) {
    AccountRecord r;
    r.Title = "Budget";
    for (int i = 1; i <= 11; ++i) r.Items[i] = EncodeReal48(i * 100.0);
    r.DueDay = 15;
    r.Date = " 1/ 5/1988";
    std::string bytes = EncodeAccountRecord(r);
    ASSERT_EQ(bytes.size(), 89u);
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(bytes.substr(1, 6), "Budget");
    // item 1 = 100 at offset 11, item 11 = 1100 at offset 71
    EXPECT_EQ(static_cast<uint8_t>(bytes[11]), 0x87);
    // 100 is 1.5625 times 2 to the 6th. The exponent byte is 0x81 plus 6, or 0x87, and the
    // fraction 0.5625 times 128 is 72, or 0x48, in the last of the six bytes.
    EXPECT_EQ(static_cast<uint8_t>(bytes[16]), 0x48);
    Real48 eleven;
    // Item 11 begins ten items of 6 bytes after offset 11, at 71.
    for (int k = 0; k < 6; ++k) eleven.bytes[k] = static_cast<uint8_t>(bytes[71 + k]);
    EXPECT_EQ(DecodeReal48(eleven), 1100.0);
    EXPECT_EQ(bytes[77], 15);
    EXPECT_EQ(bytes.substr(78, 11), std::string("\x0A 1/ 5/1988", 11));
    AccountRecord back = DecodeAccountRecord(bytes);
    // Comparing the encoded bytes checks all the fields of the decoded record at once.
    EXPECT_EQ(EncodeAccountRecord(back), bytes);
}

}  // namespace
