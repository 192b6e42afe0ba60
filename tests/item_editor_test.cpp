// The item editor on the main screen: selection, entry, checks, undo, Queue.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "console/console_kit.h"
#include "console/items.h"
#include "model/entry.h"
#include "screens/editor/item_editor.h"
#include "screens/frame/main_screen.h"
#include "tests/harness.h"

namespace {

using headless::Fg;
using headless::Text;
using testing_support::FindSnapshot;
using testing_support::Posted;
using testing_support::RunOperation;
using testing_support::RunProgram;
using testing_support::ToMainScreen;
using testing_support::Typed;

// Feeds scripted keystrokes to the item editor and checks the screen, the tones and the item
// values that result. Tests of typed entries run the whole program from its start, while those
// about file modes and returned commands set up the shared state St by hand and call ItemEditor
// directly. Results are read by column and row from the final screen, or from an earlier snapshot
// where the final screen has already moved on. In the key strings | stands for Enter and the item
// number comes first, so 612.25| puts 12.25 into item 6.
std::string Value(int item) { return Text(37, ItemRow[item], 10); }

// A lone 1 is ambiguous because 10 to 13 begin with it, so Enter is needed to settle on item 1,
// while 2 or 9 is taken at once. In the case 15 the second digit completes no item: the box goes
// back to its waiting mark, and no tone sounds.
TEST(ItemEditor, ItemSelection) {
    struct Case {
        const char* keys;
        const char* itemBox;  // columns 52-55 while the editor waits
    } cases[] = {
        {"1|", " 1  "}, {"10", " 10 "}, {"11", " 11 "}, {"12", " 12 "}, {"2", " 2  "}, {"9", " 9  "}, {"15", "»   "},
    };
    for (const auto& c : cases) {
        RunProgram(Typed(c.keys));
        EXPECT_EQ(Text(52, 6, 4), c.itemBox) << c.keys;
        EXPECT_TRUE(headless::Tones().empty()) << c.keys;
    }
    // 1 then 3 is item 13, the date entry.
    RunProgram(Typed("13"));
    EXPECT_EQ(Text(4, 20, 11), "»UsersDate«");
    // After 1 the msgs box offers Enter for item 1.
    RunProgram(Typed("1"));
    EXPECT_EQ(Text(69, 6, 10), "Enter = 01");
    EXPECT_EQ(Fg(69, 6), Brown);
    EXPECT_TRUE(headless::Blink(69, 6));
}

// 0, a bare Enter, ! and x name no item and share one message. The letter u is a real option that
// needs an item first, so it is answered differently.
TEST(ItemEditor, PromptMessages) {
    struct Case {
        const char* keys;
        const char* msg;
    } cases[] = {{"0", "Not Choice"}, {"|", "Not Choice"}, {"!", "Not Choice"}, {"u", "Which One?"}, {"x", "Not Choice"}};
    for (const auto& c : cases) {
        RunProgram(Typed(c.keys));
        EXPECT_TRUE(Posted(c.msg)) << c.keys;
    }
    headless::Script s = ToMainScreen();
    s.Ext(59);  // F1 chirps, then counts as a space
    RunProgram(s);
    EXPECT_TRUE(Posted("Not Choice"));
    ASSERT_FALSE(headless::Tones().empty());
    EXPECT_EQ(headless::Tones()[0].hz, 120);
}

// One scripted entry. The shown text is compared as all ten columns of the value, so its leading
// blanks count.
struct EntryCase {
    const char* keys;
    const char* msg;  // "" when none is expected
    int item;
    const char* shown;  // the item's value column afterwards
};

// Each case is a fresh run that starts from the default items, so one key string may chain entries
// that depend on each other, such as 2100|3600|. An empty msg skips only the message check; the
// value is compared every time, which also shows that a refused entry leaves the item alone.
void RunEntryCases(const std::vector<EntryCase>& cases) {
    for (const auto& c : cases) {
        RunProgram(Typed(c.keys));
        if (*c.msg) {
            EXPECT_TRUE(Posted(c.msg)) << c.keys << " expected " << c.msg;
        }
        EXPECT_EQ(Value(c.item), c.shown) << c.keys;
    }
}

// Item 6 starts at 19.80 and item 1 at 500.00, so seeing these again after a message means the
// entry was refused. 99999999.99| is item 9 followed by the ten characters 9999999.99; the tenth
// is dropped and 9999999.9 is stored. 1010.01| is item 10 with 10.01. A blank before the number is
// accepted, but one after it is an error at its own position.
TEST(ItemEditor, EntriesAndTheirMessages) {
    RunEntryCases({
        {"6abc|", "Not Number", 6, "     19.80"},
        {"612a|", "ValErr@3", 6, "     19.80"},
        {"6150|", "Too  Large", 6, "     19.80"},
        {"6.5|", "", 6, "      0.50"},
        {"612.25|", "", 6, "     12.25"},
        {"61e1|", "", 6, "     10.00"},
        {"6 12|", "", 6, "     12.00"},
        {"612 |", "ValErr@3", 6, "     19.80"},
        {"1|-1|", "Too  Small", 1, "    500.00"},
        {"1|999999.99|", "", 1, " 999999.99"},
        {"1|1000000|", "Too  Large", 1, "    500.00"},
        {"99999999.99|", "", 9, "9999999.90"},  // the entry keeps nine characters
        {"1010.01|", "Too  Large", 10, "      0.00"},
        {"6|", "", 6, "     19.80"},  // an empty entry leaves the item
        {"1|-0|", "", 1, "      0.00"},
        {"5-0.0|", "", 5, "      0.00"},
    });
}

// Positions count from 1 and name the offending character, so 12a fails at 3. Text that breaks off
// too soon reports one past its end, as 1e does with 3, but the nine-character 12345678e reports
// 9, not 10.
TEST(ItemEditor, ConversionErrorPositions) {
    struct Case {
        const char* text;
        bool ok;
        int pos;
    } cases[] = {
        {"12a", false, 3}, {"a", false, 1}, {"-", false, 2}, {"1e", false, 3}, {"1.", false, 3},
        {"1.5.", false, 4}, {"123456789", true, 0}, {"12345678e", false, 9}, {"+5", true, 0}, {"2E-1", true, 0},
        {".5", true, 0}, {"  7", true, 0}, {"7 ", false, 2}, {"1,5", false, 2},
    };
    for (const auto& c : cases) {
        double v = 0;
        int pos = 0;
        EXPECT_EQ(ConvertEntry(c.text, v, pos), c.ok) << c.text;
        // The position is compared only after a failure; the 0 in the successful rows is not a
        // promise about pos.
        if (!c.ok) {
            EXPECT_EQ(pos, c.pos) << c.text;
        }
    }
    double v = 0;
    int pos = 0;
    ASSERT_TRUE(ConvertEntry(".5", v, pos));
    EXPECT_EQ(v, 0.5);
    // A typed "-0" is the zero the items hold, without a sign.
    ASSERT_TRUE(ConvertEntry("-0", v, pos));
    EXPECT_EQ(v, 0);
    // Negative zero compares equal to 0, so the check above would pass for it too; only the sign
    // bit tells them apart.
    EXPECT_FALSE(std::signbit(v));
}

// The upper limit is the sum of items 1 and 2. With the default 500 in item 1, 2100| raises it to
// 600, so 600 passes and 601 does not. Once both balances are 0 that limit falls away and 750 is
// accepted, while the lower limit still refuses 0.
TEST(ItemEditor, FixedPaymentDependsOnTheBalances) {
    RunEntryCases({
        {"3600|", "Too  Large", 3, "     20.00"},
        {"3500|", "", 3, "    500.00"},
        {"31|", "", 3, "      1.00"},
        {"30.5|", "Too  Small", 3, "     20.00"},
        {"2100|3600|", "", 3, "    600.00"},   // purchases and advances
        {"2100|3601|", "Too  Large", 3, "     20.00"},
        {"1|0|2200|3200|", "", 3, "    200.00"},  // advances only
        {"1|0|2200|3201|", "Too  Large", 3, "     20.00"},
        {"1|0|3750|", "", 3, "    750.00"},  // no balance: no upper bound from it
        {"1|0|30|", "Too  Small", 3, "     20.00"},
        {"3u|", "Bad  Alpha", 3, "     20.00"},
    });
}

// The keys set item 4 to 5 and item 5 to 5.50, then enter 20 for item 3. The fixed payment
// excludes a percentage payment, so both other items must drop to zero.
TEST(ItemEditor, AcceptingAFixedPaymentResetsItemsFourAndFive) {
    RunProgram(Typed("45|55.5|320|"));
    EXPECT_EQ(Value(3), "     20.00");
    EXPECT_EQ(Value(4), "      0.00");
    EXPECT_EQ(Value(5), "      0.00");
    const auto* four = FindSnapshot(69, 6, "  4 Reset");
    const auto* five = FindSnapshot(69, 6, "  5 Reset");
    ASSERT_NE(four, nullptr);
    ASSERT_NE(five, nullptr);
    // The two resets are announced one after the other in the same box, half a second apart, so
    // the final screen cannot show both and snapshots are needed.
    EXPECT_EQ(five->timeMs - four->timeMs, 500u);
    EXPECT_EQ(headless::SnapshotText(*four, 37, 9, 10), "      5.50");  // item 5 not yet reset
    EXPECT_EQ(headless::SnapshotText(*five, 37, 8, 10), "      0.00");
}

// The reverse of the fixed payment rule: accepting 5 percent in item 4 clears the 20.00 that item
// 3 holds by default. A half percent is too small and 101 is too large.
TEST(ItemEditor, PercentagePaymentResetsItemThree) {
    RunEntryCases({
        {"4u|", "Bad  Alpha", 4, "      0.00"},
        {"45|", "", 4, "      5.00"},
        {"40.5|", "Too  Small", 4, "      0.00"},
        {"4101|", "Too  Large", 4, "      0.00"},
    });
    RunProgram(Typed("45|"));
    EXPECT_EQ(Value(3), "      0.00");
}

// The limit is the percentage of the balance: 5 percent of the default 500.00 is 25.00, so 25
// passes and 25.01 is refused. Item 4 has to be entered first, since at its default of 0 even 1
// exceeds the limit.
TEST(ItemEditor, SmallestPaymentLimitFollowsBalanceAndPercentage) {
    RunEntryCases({
        {"45|525|", "", 5, "     25.00"},
        {"45|525.01|", "Too  Large", 5, "      0.00"},
        {"51|", "Too  Large", 5, "      0.00"},  // no percentage: the limit is 0
    });
}

// The fraction is cut off before the range check: 28.9 becomes 28 and is accepted, though 29 is
// refused. An entry that begins with A in either case selects averaging, whatever follows, as Ax
// shows.
TEST(ItemEditor, DueDay) {
    RunEntryCases({
        {"12a|", "", 12, "Averaging "},
        {"1228.9|", "", 12, "        28"},
        {"1229|", "Too  Large", 12, "         1"},
        {"120|", "Too  Small", 12, "         1"},
        {"12u|", "Bad  Alpha", 12, "         1"},
        {"12Ax|", "", 12, "Averaging "},
    });
}

// Undo swaps the current value with the saved one, so a second undo brings 100.00 back instead of
// reaching further into the past. Upper and lower case work alike.
TEST(ItemEditor, UndoTwiceOnAnItem) {
    RunProgram(Typed("2100|"));
    EXPECT_EQ(Value(2), "    100.00");
    RunProgram(Typed("2100|2u|"));
    EXPECT_EQ(Value(2), "      0.00");
    EXPECT_EQ(Text(51, 10, 10), " `U' UnDo.");
    RunProgram(Typed("2100|2u|2U|"));
    EXPECT_EQ(Value(2), "    100.00");
}

TEST(ItemEditor, QueueRestoresTheDefaults) {
    // These keys leave 9 in item 6 and averaging in item 12; q then has to bring back 19.80 and
    // day 1. No file is loaded, so the menu line still offers the defaults and not the records.
    RunProgram(Typed("1250|69|7a|12a|q"));
    EXPECT_EQ(Value(1), "    500.00");
    EXPECT_EQ(Value(6), "     19.80");
    EXPECT_EQ(Value(12), "         1");
    EXPECT_EQ(Text(51, 11, 28), " `Q' Queue Restore Defaults ");
}

TEST(ItemEditor, FileTaskModesOnlyKnowUndoAndEsc) {
    // These are the main screen's commands plus two keys that are wrong in any mode. Each key gets
    // its own run, so a message left by one cannot satisfy the check for the next.
    for (char key : std::string("FGHPQWfgx0")) {
        headless::Script s;
        s.Key(static_cast<uint8_t>(key));
        RunOperation(s, [] {
            InitDefaults();
            St.FileLoaded = true;
            // The flag in St and the role passed to ItemEditor describe the same mode, so they are
            // set together.
            St.EditFileMode = true;
            DrawMainScreen();
            ItemEditor(EditorRole::EditFileRecord);
        });
        EXPECT_TRUE(Posted("Not Choice")) << key;
    }
    headless::Script s;
    s.Key('u').Esc();
    auto out = RunOperation(s, [] {
        InitDefaults();
        St.MakeFileMode = true;
        DrawMainScreen();
        ItemEditor(EditorRole::MakeFileRecord);
    });
    EXPECT_TRUE(Posted("Which One?"));
    EXPECT_FALSE(out.scriptEnded);  // Esc returned to the caller
    EXPECT_FALSE(out.exited);
    EXPECT_EQ(Text(50, 4, 30), "╠═» MAKE FILE: Select Item «═╣");
    EXPECT_EQ(Text(52, 15, 26), "When  <Esc>  is  displayed");
    EXPECT_EQ(Text(64, 14, 3), "«·»");  // the Esc mark is hidden again by the Esc
}

// On the main screen the editor hands its commands back instead of running
// them: the caller finds the prompt as the key left it.
TEST(ItemEditor, ReturnsTheCommandsItDoesNotRunItself) {
    struct Case {
        char key;
        EditorCommand command;
    } cases[] = {
        {'F', EditorCommand::FileTask}, {'f', EditorCommand::FileTask}, {'G', EditorCommand::Go},
        {'H', EditorCommand::Help},     {'P', EditorCommand::PrintTask}, {'w', EditorCommand::Calculators},
    };
    for (const auto& c : cases) {
        // Starts as a value that no case expects, so an editor that never returned could not pass
        // the comparison by accident.
        EditorCommand got = EditorCommand::Leave;
        headless::Script s;
        s.Key(static_cast<uint8_t>(c.key));
        auto out = RunOperation(s, [&] {
            InitDefaults();
            LoadItemSet();
            DrawMainScreen();
            got = ItemEditor(EditorRole::MainScreen);
        });
        EXPECT_FALSE(out.scriptEnded) << c.key;
        EXPECT_EQ(got, c.command) << c.key;
        EXPECT_FALSE(St.StartNewRun) << c.key;           // G's run is the caller's to start
        EXPECT_EQ(Text(4, 20, 3), "═══") << c.key;  // no task put its label on the panel
        EXPECT_FALSE(Posted("Not Choice")) << c.key;
    }
    // Esc opens the sign-off; a second Esc there comes back as Leave.
    EditorCommand got = EditorCommand::FileTask;
    headless::Script s;
    s.Esc().Esc();
    RunOperation(s, [&] {
        InitDefaults();
        DrawMainScreen();
        got = ItemEditor(EditorRole::MainScreen);
    });
    EXPECT_EQ(got, EditorCommand::Leave);
    EXPECT_EQ(Text(30, 1, 22), "...Sign-Off Display...");
}

TEST(ItemEditor, EscMarkShowsInFileTaskModesAndHidesWhileTyping) {
    RunOperation(Typed("").Keys("6"), [] {
        InitDefaults();
        St.EditFileMode = true;
        DrawMainScreen();
        ItemEditor(EditorRole::EditFileRecord);
    });
    EXPECT_EQ(Text(50, 4, 30), "╠═» EDIT FILE: Select Item «═╣");
    // The selected 6 has put the editor into typing, which hides the mark. That it was shown
    // before can be seen only in a snapshot.
    EXPECT_EQ(Text(64, 14, 3), "«·»");
    EXPECT_TRUE(FindSnapshot(64, 14, "Esc") != nullptr);
}

TEST(ItemEditor, ClockAndBannerWhileIdle) {
    headless::Script s = ToMainScreen();
    s.Idle(9000);
    headless::Options o;
    // An afternoon hour makes the conversion to a twelve-hour clock visible: 13 must come out as
    // 01 with pm.
    o.time = {13, 0, 0};
    RunProgram(s, o);
    EXPECT_EQ(Text(60, 20, 10), "01:00:08pm");
    // The start-up header gives way to the banner after eight seconds.
    EXPECT_EQ(Text(3, 2, 30), "              Vantrell    v.3.");
    const auto* banner = FindSnapshot(17, 2, "Vantrell");
    ASSERT_NE(banner, nullptr);
    // The change is due at 8000 ms; the window allows 100 ms on either side.
    EXPECT_GE(banner->timeMs, 7900u);
    EXPECT_LE(banner->timeMs, 8100u);
}

TEST(ItemEditor, GoLeftWithEscStaysAtThePromptWithoutARedraw) {
    headless::Script s = Typed("g");
    s.Esc();
    RunProgram(s);
    // A full redraw would drop the General label and its text, so their presence shows that only
    // the editor boxes were drawn again.
    EXPECT_EQ(Text(4, 20, 11), "» General «");  // no full redraw
    EXPECT_EQ(Text(4, 21, 27), "Press `H' anytime for Help.");
    EXPECT_EQ(Text(49, 20, 2), "═╩");  // the editor boxes are back over the menu
    EXPECT_EQ(Text(51, 8, 28), "  °∙·  Editor Options  ·∙°  ");
    EXPECT_EQ(Text(52, 6, 1), "»");
    EXPECT_TRUE(St.StartNewRun);
}

TEST(ItemEditor, AKeyAtThePromptErasesTheClock) {
    RunProgram(Typed("2"));
    // The clock with its two marks is twelve columns wide, and the whole width must turn back into
    // plain frame.
    EXPECT_EQ(Text(59, 20, 12), "════════════");
}

// Random keys at the editor never crash, hang, scroll the screen or leave an
// item outside what the editor accepts.
TEST(ItemEditor, RandomKeyStreamsKeepItemsWithinLimits) {
    // Repeated characters are drawn more often. F, G, H, P, W and Esc are left out because they
    // would take control away from the editor.
    const std::string alphabet = "0123456789012345678901234.-+eEaAuUqQx |||||||||";
    // The fixed seed makes a failure repeatable. Plain remainders are used below because the
    // output of mt19937 is the same on every standard library, while that of the distribution
    // classes is not. The generator outlives the loop, so the rounds differ.
    std::mt19937 rng(20261222);
    for (int round = 0; round < 6; ++round) {
        headless::Script s = ToMainScreen();
        for (int i = 0; i < 3000; ++i) {
            // Of 100 possible values, two give a Backspace and one an extended key; the other 97
            // draw from the alphabet.
            int r = static_cast<int>(rng() % 100);
            if (r < 2)
                s.Key(plat::kBackspace);
            else if (r < 3)
                s.Ext(72);
            else
                s.Key(static_cast<uint8_t>(alphabet[rng() % alphabet.size()]));
        }
        auto out = RunProgram(s);
        // The script must run out while the program is still reading keys; an early exit would
        // leave the rest of the stream untested.
        ASSERT_TRUE(out.scriptEnded) << round;
        const double* it = St.Set.Items;
        auto within = [](double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
        EXPECT_TRUE(within(it[1], 0, 999999.99)) << it[1];
        EXPECT_TRUE(within(it[2], 0, 999999.99)) << it[2];
        EXPECT_TRUE(it[3] == 0 || within(it[3], 0, 2 * 999999.99 * 2)) << it[3];
        EXPECT_TRUE(within(it[4], 0, 100)) << it[4];
        // Two balances of at most 999999.99 at 100 percent give the highest possible limit,
        // 1999999.98.
        EXPECT_TRUE(within(it[5], 0, 2 * 999999.99)) << it[5];
        for (int k : {6, 7, 8}) EXPECT_TRUE(within(it[k], 0, 100)) << k << " " << it[k];
        EXPECT_TRUE(within(it[9], 0, 9999999.99)) << it[9];
        EXPECT_TRUE(within(it[10], 0, 10)) << it[10];
        EXPECT_TRUE(within(it[11], 0, 999999.99)) << it[11];
        // Averaging is stored in the same field as the day, as a value outside 1 to 28, so it has
        // to be allowed separately.
        EXPECT_TRUE((St.Set.DueDay >= 1 && St.Set.DueDay <= 28) || St.Set.DueDay == AveragingDay) << St.Set.DueDay;
        EXPECT_EQ(Text(2, 1, 2), "╔═") << round;  // nothing scrolled
        EXPECT_EQ(Text(2, 25, 2), "╚═") << round;
    }
}

}  // namespace
