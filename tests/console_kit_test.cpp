// The console kit: colours, messages, tones, key classification, the clock.
#include <gtest/gtest.h>

#include "console/console_kit.h"
#include "console/items.h"
#include "screens/frame/main_screen.h"
#include "tests/harness.h"

namespace {

using headless::Fg;
using headless::Text;
using testing_support::FindSnapshot;
using testing_support::RunOperation;

// Each case fakes the time of day through the harness options and reads the twelve cells from
// column 59 of row 20: a mark, ten characters of time, a mark. Hours past 12 lose twelve, so
// 14:05:09 gives 02:05:09pm, with every part padded to two digits.
TEST(ConsoleKit, ClockTexts) {
    struct Case {
        int h, m, s;
        const char* text;
    } cases[] = {
        {12, 30, 0, "12:30:00am"}, {0, 15, 0, "00:15:00am"}, {13, 0, 0, "01:00:00pm"},
        {14, 5, 9, "02:05:09pm"},  {23, 59, 59, "11:59:59pm"},
    };
    for (const auto& c : cases) {
        headless::Options o;
        o.time = {c.h, c.m, c.s};
        RunOperation({}, [] { ShowClock(); }, o);
        EXPECT_EQ(Text(59, 20, 12), std::string("»") + c.text + "«") << c.text;
        EXPECT_EQ(Fg(60, 20), LightGreen);
        // Drawing the clock must leave the cursor at column 53 of row 6, not beside the time it
        // has just written.
        EXPECT_EQ(headless::CursorCol(), 53);
        EXPECT_EQ(headless::CursorRow(), 6);
    }
}

// The message field is ten cells wide, columns 69 to 78, so "Twelve chars" loses its last two
// letters. The field is blank again when the call returns, so the text can only be checked in a
// snapshot taken while it stood.
TEST(ConsoleKit, PostMsgKeepsTenCharactersForAboutASecond) {
    RunOperation({}, [] { PostMsg("Twelve chars"); });
    // The text stands from the end of the tone until 1111 ms later.
    const auto* shown = FindSnapshot(69, 6, "Twelve cha");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->timeMs, 100u);
    EXPECT_EQ(headless::SnapshotText(*shown, 69, 6, 11), "Twelve cha ");
    // Snapshot cells count from 0, row by row at 80 to a row, so column 69 of row 6 is index 5 *
    // 80 + 68.
    EXPECT_EQ(shown->cells[5 * 80 + 68].attr, plat::Attr(Red, Black));
    // The 100 ms tone and the 1111 ms wait add up to 1211 on the simulated clock.
    EXPECT_EQ(headless::ClockMs(), 1211u);
    EXPECT_EQ(Text(69, 6, 10), "          ");
    ASSERT_EQ(headless::Tones().size(), 1u);
    EXPECT_EQ(headless::Tones()[0].hz, 450);
    EXPECT_EQ(headless::Tones()[0].durationMs, 100u);
    EXPECT_EQ(headless::CursorCol(), 53);
}

TEST(ConsoleKit, RangeCheckLimitsAreInclusive) {
    struct Case {
        double value;
        bool ok;
        const char* msg;
    } cases[] = {{1, true, ""}, {28, true, ""}, {28.01, false, "Too  Large"}, {0.99, false, "Too  Small"}};
    for (const auto& c : cases) {
        // Starting from the opposite of the expected answer proves that RangeCheck writes the flag
        // both when it accepts and when it refuses.
        bool ok = !c.ok;
        double v = c.value;
        // The upper limit comes before the lower one: 28, then 1.
        RunOperation({}, [&] { RangeCheck(v, 28, 1, ok); });
        EXPECT_EQ(ok, c.ok) << c.value;
        EXPECT_EQ(FindSnapshot(69, 6, c.msg, 100) != nullptr, !c.ok) << c.value;
        EXPECT_EQ(headless::Tones().empty(), c.ok) << c.value;
    }
}

// The key is passed by reference and rewritten in place, while the digit and letter findings are
// left in St, which is still readable after the run. A digit value of -1 means the key is no
// digit, which keeps it apart from the key 0.
TEST(ConsoleKit, ClassifyKeyTable) {
    struct Case {
        uint8_t in, out;
        int digit;
        bool alpha;
    } cases[] = {
        {'a', 'A', -1, true}, {'z', 'Z', -1, true}, {'Q', 'Q', -1, true}, {'0', '0', 0, false},
        {'7', '7', 7, false}, {13, 13, -1, false},  {27, ' ', -1, false}, {'!', '!', -1, false},
        {155, 155, -1, false},
    };
    for (const auto& c : cases) {
        uint8_t ch = c.in;
        RunOperation({}, [&] { ClassifyKey(ch); });
        EXPECT_EQ(ch, c.out) << int(c.in);
        EXPECT_EQ(St.DigitValue, c.digit) << int(c.in);
        EXPECT_EQ(St.KeyIsAlpha, c.alpha) << int(c.in);
        EXPECT_TRUE(headless::Tones().empty());
    }
}

// A 0 announces a two-part key, so ClassifyKey itself has to fetch the second half from the
// script.
TEST(ConsoleKit, ExtendedKeyChirpsAndCountsAsSpace) {
    uint8_t ch = 0;
    headless::Script s;
    s.Key(59);  // the scan code of F1 follows the 0
    auto out = RunOperation(s, [&] { ClassifyKey(ch); });
    EXPECT_FALSE(out.scriptEnded);
    EXPECT_EQ(ch, ' ');
    const auto& t = headless::Tones();
    ASSERT_EQ(t.size(), 6u);
    int hz[] = {120, 135, 150, 60, 65, 45};
    uint64_t ms[] = {10, 15, 30, 10, 55, 35};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t[i].hz, hz[i]);
        EXPECT_EQ(t[i].durationMs, ms[i]);
    }
    // The first four tones last 10 + 15 + 30 + 10 = 65 ms, and a silence of 150 ms puts the fifth
    // at 215.
    EXPECT_EQ(t[4].startMs, 65u + 150u);  // the pause between the two halves
}

// The flags in St decide what Esc becomes, and the last run sets neither, so the test relies on
// flags from earlier runs not carrying over.
TEST(ConsoleKit, EscDependsOnWhoAsks) {
    uint8_t ch = 27;
    RunOperation({}, [&] {
        St.EscToFileTask = true;
        ClassifyKey(ch);
    });
    EXPECT_EQ(ch, 27);
    EXPECT_EQ(Text(64, 14, 3), "«·»");
    EXPECT_EQ(Fg(64, 14), Green);

    // At the editor's prompt Esc stays Esc for the editor, which opens the
    // sign-off; the kit itself draws nothing and reads no key.
    ch = 27;
    auto out = RunOperation({}, [&] {
        St.AwaitingItemKey = true;
        ClassifyKey(ch);
    });
    EXPECT_EQ(ch, 27);
    EXPECT_FALSE(out.scriptEnded);
    EXPECT_EQ(headless::RowText(1), std::string(80, ' '));

    // Anywhere else it is no key at all.
    ch = 27;
    RunOperation({}, [&] { ClassifyKey(ch); });
    EXPECT_EQ(ch, ' ');
}

// The pitches follow 450 + i/3 rounded to the nearest whole number: i = 2 gives 450.67, hence 451.
TEST(ConsoleKit, BuzzTones) {
    RunOperation({}, [] { Buzz(); });
    const auto& t = headless::Tones();
    ASSERT_EQ(t.size(), 10u);
    int hz[] = {450, 450, 451, 451, 451, 452, 452, 452, 453, 453};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(t[i].hz, hz[i]);
        EXPECT_EQ(t[i].durationMs, 2u);
    }
}

// The start column is 40 - (length - 1) / 2 in whole numbers, so ten characters start at 40 - 4 =
// 36 and eighty at 1. An odd cell left over falls to the right of the text.
TEST(ConsoleKit, CentreLineColumnRule) {
    struct Case {
        std::string text;
        int col;
    } cases[] = {{"", 40}, {"x", 40}, {"xx", 40}, {"xxx", 39}, {"0123456789", 36}, {std::string(80, 'w'), 1}};
    for (const auto& c : cases) {
        std::string t = c.text;
        RunOperation({}, [&] {
            SetColours(LightGrey, Black);
            CentreLine(3, t);
        });
        EXPECT_EQ(Text(c.col, 3, static_cast<int>(t.size())), t) << t.size();
        // The cell to the left must be blank, or the text began too early; a full row has no such
        // cell.
        if (c.col > 1) {
            EXPECT_EQ(Text(c.col - 1, 3, 1), " ") << t.size();
        }
    }
    // A longer text is cut to 80 characters and does not wrap onto the next row.
    std::string longText(85, 'z');
    RunOperation({}, [&] { CentreLine(3, longText); });
    EXPECT_EQ(Text(1, 3, 80), std::string(80, 'z'));
    EXPECT_EQ(Text(1, 4, 5), "     ");
}

TEST(ConsoleKit, MonochromeTurnsEveryColourGrey) {
    RunOperation({}, [] {
        St.ColourMode = false;
        SetColours(Red + Flashing, Cyan);
        PutAt(1, 1, "x");
    });
    // Comparing the whole attribute shows that the flashing is dropped along with both colours.
    EXPECT_EQ(plat::CellAt(1, 1).attr, plat::Attr(LightGrey, Black));
}

TEST(ConsoleKit, EditorRowHelpers) {
    RunOperation({}, [] {
        InitDefaults();
        DrawMainScreen();
        ShowItemNumber(12);
    });
    // Columns 58 to 67 are the entry field and the cursor waits in its first cell, just after the
    // blinking mark at 57.
    EXPECT_EQ(Text(52, 6, 28), " 12 │»          ║          ║");
    EXPECT_TRUE(headless::Blink(57, 6));
    EXPECT_EQ(headless::CursorCol(), 58);
    RunOperation({}, [] {
        InitDefaults();
        DrawMainScreen();
        ShowEscMark(LightCyan);
    });
    EXPECT_EQ(Text(64, 14, 3), "Esc");
    EXPECT_EQ(headless::RowText(25), " ╚════════════════════════════════════════════════════════════════════════════╝ ");
    RunOperation({}, [] {
        InitDefaults();
        DrawMainScreen();
        ClearLowerPanel();
    });
    std::string doubleLine;
    // The line character takes several bytes in UTF-8, so the string is built by appending rather
    // than by a count and a char.
    for (int i = 0; i < 46; ++i) doubleLine += "═";
    EXPECT_EQ(Text(4, 20, 46), doubleLine);
    EXPECT_EQ(Text(4, 21, 75), std::string(75, ' '));
    EXPECT_EQ(Text(79, 21, 1), "║");
}

// The lower panel's pieces, on a panel filled with X so that every cell
// they should leave alone shows.
TEST(ConsoleKit, LowerPanelPieces) {
    auto fill = [] {
        SetColours(LightGreen, Black);
        for (int row = 20; row <= 24; ++row) PutAt(1, row, std::string(80, 'X'));
    };
    RunOperation({}, [&] {
        fill();
        ShowPanelLabel("UsersDate");
        ClearPanelRow(22);
        PutRightAligned(23, "Any Key to Continue");
        PutRightAligned(24, std::string(76, 'y'));  // longer than its field: never cut
    });
    // The label starts at column 4 and replaces only its own eleven cells, marks included.
    EXPECT_EQ(headless::RowText(20), "XXX»UsersDate«" + std::string(66, 'X'));
    EXPECT_EQ(headless::RowText(22), "XXX" + std::string(74, ' ') + "XXX");
    // The field spans columns 4 to 77, 74 cells, so 55 blanks precede the 19 characters. A text of
    // 76 still starts at column 4 and runs on to column 79.
    EXPECT_EQ(headless::RowText(23), "XXX" + std::string(55, ' ') + "Any Key to Continue" + "XXX");
    EXPECT_EQ(headless::RowText(24), "XXX" + std::string(76, 'y') + "X");
    EXPECT_EQ(Fg(5, 20), LightGreen);
    RunOperation({}, [&] {
        fill();
        ClearPanelRows();
    });
    EXPECT_EQ(headless::RowText(20), std::string(80, 'X'));
    // Clearing all the rows blanks 75 cells, up to column 78, one more than ClearPanelRow does.
    for (int row = 21; row <= 24; ++row)
        EXPECT_EQ(headless::RowText(row), "XXX" + std::string(75, ' ') + "XX") << row;
}

}  // namespace

namespace {

// Text windows as on the PC screen: positions and clearing refer to the
// window, writing wraps at its right edge and scrolls it past its last row.
TEST(ConsoleKit, WindowsWrapScrollAndClearToEndOfLine) {
    RunOperation({}, [] {
        // The window is five columns by two rows. After the scroll FGHIJ stands in the upper row
        // and K starts the lower; clearing from column 2 leaves F, and L lands beside it because
        // the cursor never moved.
        plat::Window(10, 5, 14, 6);
        plat::TextAttr(Blue, Cyan);
        plat::Write("ABCDEFGHIJ");  // the tenth letter fills the last cell and scrolls
        plat::Write("K");
        plat::GotoXY(2, 1);
        plat::ClrEol();
        plat::GotoXY(9, 1);  // outside the window: ignored, the cursor stays
        plat::Write("L");
        plat::FullWindow();
    });
    EXPECT_EQ(Text(9, 4, 7), "       ");
    EXPECT_EQ(Text(9, 5, 7), " FL    ");
    EXPECT_EQ(Text(9, 6, 7), " K     ");
    EXPECT_EQ(headless::Bg(13, 5), Cyan);  // cleared in the current colours
    EXPECT_EQ(headless::Bg(15, 5), Black);  // the window's edge holds
}

TEST(ConsoleKit, ReadLineEditsAndKeepsToItsLength) {
    headless::Script s;
    // Backspace and xy make abxy, and Esc empties the line. Extended key 75 changes nothing after
    // 123, then 4 and 5 fill the five places, so 6 and 7 are refused.
    s.Keys("abc").Key(plat::kBackspace).Keys("xy").Esc().Keys("123").Ext(75).Keys("4567").Enter();
    std::string line;
    RunOperation(s, [&] {
        SetColours(Blue, Cyan);
        At(30, 10);
        line = plat::ReadLine(5);
    });
    EXPECT_EQ(line, "12345");
    // The three blanks after the text show that neither erased nor refused characters stay on the
    // screen.
    EXPECT_EQ(Text(30, 10, 8), "12345   ");
    EXPECT_EQ(Fg(30, 10), Blue);
}

}  // namespace
