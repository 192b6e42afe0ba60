// The headless console's bounds for key streams no one wrote by hand (the
// fuzz targets), and the confinement of file names to one folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files_testing.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/file_test_support.h"

namespace {

headless::Options Bounded(uint64_t endAfterIdleMs, uint64_t maxKeyDelayMs) {
    headless::Options o;
    o.endAfterIdleMs = endAfterIdleMs;
    o.maxKeyDelayMs = maxKeyDelayMs;
    return o;
}

// A program that waits by the clock and never looks at the keyboard.
void WaitsForever() {
    for (;;) plat::Delay(10);
}

TEST(HeadlessBounds, ARunLeftToItselfEndsAsAScriptThatEndedOnceEveryKeyIsTaken) {
    headless::Script s;
    s.Timed(40, 'A');
    headless::Install(s, Bounded(5000, 60000));
    uint8_t key = 0;
    auto out = headless::Run([&] {
        key = plat::ReadKey();
        WaitsForever();
    });
    EXPECT_EQ(key, 'A');
    EXPECT_TRUE(out.scriptEnded);
    EXPECT_FALSE(out.exited);
    // The key came at 40 ms; the run ended 5 s of idle later.
    EXPECT_EQ(headless::ClockMs(), 5040u);
}

TEST(HeadlessBounds, AProgramThatLeavesADueKeyUnreadHangs) {
    headless::Script s;
    s.Timed(40, 'A').Timed(40, 'B');
    headless::Install(s, Bounded(5000, 1000));
    EXPECT_THROW(headless::Run([] {
                     plat::ReadKey();
                     WaitsForever();
                 }),
                 headless::Hang);
    // 'B' was due at 80 ms: the bound ran out a second after that.
    EXPECT_LE(headless::ClockMs(), 1090u);
    EXPECT_FALSE(headless::ScriptConsumed());
}

TEST(HeadlessBounds, AProgramThatPollsWhileItWaitsTakesEveryKeyAndEndsWhenTheyRunOut) {
    headless::Script s;
    s.Timed(40, 'A').Idle(3000).Timed(40, 'B');
    headless::Install(s, Bounded(2000, 1000));
    std::string keys;
    auto out = headless::Run([&] {
        for (;;) {
            while (!plat::KeyPressed()) plat::Delay(10);
            keys += static_cast<char>(plat::ReadKey());
        }
    });
    EXPECT_EQ(keys, "AB");
    EXPECT_TRUE(out.scriptEnded);
    EXPECT_TRUE(headless::ScriptConsumed());
}

TEST(HeadlessBounds, WithoutBoundsAWaitAfterTheLastKeyGoesOn) {
    headless::Script s;
    s.Timed(40, 'A');
    headless::Install(s);
    auto out = headless::Run([] {
        plat::ReadKey();
        plat::Delay(3'600'000);  // an hour: no bound cuts it short
        plat::ProgramExit(7);
    });
    EXPECT_TRUE(out.exited);
    EXPECT_EQ(out.exitCode, 7);
}

using ConfinedFiles = file_tests::InTempFolder;

TEST_F(ConfinedFiles, NamesStayInsideTheFolderAndThoseThatLeaveItLeadNowhere) {
    namespace fs = std::filesystem;
    fs::create_directory("inside");
    fs::create_directory("inside/sub");
    const std::string inside = (fs::current_path() / "inside").string();
    plat::testing::ConfineFiles(inside);
    EXPECT_EQ(plat::FileWrite("A.VTL", "abc"), 0);
    EXPECT_EQ(plat::FileWrite("sub\\B.VTL", "def"), 0);
    EXPECT_TRUE(fs::exists("inside/A.VTL"));
    EXPECT_TRUE(fs::exists("inside/sub/B.VTL"));
    EXPECT_FALSE(fs::exists("A.VTL"));
    std::string bytes;
    EXPECT_EQ(plat::FileRead("a.vtl", bytes, 3), 0);
    EXPECT_EQ(bytes, "abc");

    const std::string outside = (fs::current_path() / "OUT.VTL").string();
    for (const std::string& name : {outside, std::string("../OUT.VTL"), std::string("sub/../../OUT.VTL"),
                                    std::string("..\\OUT.VTL"), std::string("sub/..")}) {
        EXPECT_EQ(plat::FileWrite(name, "x"), 3) << name;
        EXPECT_EQ(plat::FileRead(name, bytes, 1), 3) << name;
        EXPECT_EQ(plat::FileErase(name), 3) << name;
    }
    EXPECT_FALSE(fs::exists("OUT.VTL"));
    // A name that merely holds two dots is no folder.
    EXPECT_EQ(plat::FileWrite("..A.VTL", "x"), 0);
    EXPECT_TRUE(fs::exists("inside/..A.VTL"));

    plat::testing::ConfineFiles("");
    EXPECT_EQ(plat::FileWrite("OUT.VTL", "x"), 0);
    EXPECT_TRUE(fs::exists("OUT.VTL"));
}

}  // namespace
