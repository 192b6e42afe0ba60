// The terminal backend's output: the cell buffer drawn through curses.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/ioctl.h>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/terminal_internal.h"

namespace plat {
namespace {

// PC colour numbers 0-7 to the curses colours of the same look.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short PairFor(int fg, int bg) {
    auto& t = Term();
    if (t.colours == ColourModel::Sixteen) return static_cast<short>(1 + fg + 16 * bg);
    int index = (fg & 7) + 8 * bg;
    if (t.pairZeroForGrey) {
        // 64 pairs including pair 0: light grey on black takes the
        // terminal's own colours, the other 63 combinations pairs 1-63.
        if (index == 7) return 0;
        return static_cast<short>(index < 7 ? index + 1 : index);
    }
    return static_cast<short>(1 + index);
}

void SetCell(cchar_t& out, const Cell& cell, char32_t wide) {
    wchar_t glyph[2] = {static_cast<wchar_t>(wide != 0 ? wide : Cp437ToUnicode(cell.ch)), L'\0'};
    int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
    attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
    if (!Term().unicode) {
        // curses sends a character of the alternate set as the terminal
        // wants it, or its own ASCII fallback where the terminal has none.
        NarrowGlyph narrow = Cp437ToNarrow(cell.ch);
        glyph[0] = static_cast<wchar_t>(static_cast<unsigned char>(narrow.ch));
        if (narrow.lineDrawing) attrs |= A_ALTCHARSET;
    }
    short pair = 0;
    switch (Term().colours) {
        case ColourModel::Sixteen:
            pair = PairFor(fg, bg);
            break;
        case ColourModel::Eight:
            pair = PairFor(fg, bg);
            if (fg >= 8) attrs |= A_BOLD;  // bright colours shown as bold
            break;
        case ColourModel::None:
            if (fg >= 8) attrs |= A_BOLD;
            if (bg != 0) attrs |= A_REVERSE;
            break;
    }
    setcchar(&out, glyph, attrs, pair, nullptr);
}

// Word-wraps the message into the width there is.
void ShowTooSmall(int rows, int cols) {
    auto& t = Term();
    if (t.tooSmall && t.smallRows == rows && t.smallCols == cols && !t.redrawAll) return;
    t.tooSmall = true;
    t.smallRows = rows;
    t.smallCols = cols;
    t.redrawAll = false;
    std::string text = "Vantrell needs a terminal of at least " + std::to_string(kCols) + " x " +
                       std::to_string(kRows) + "; this one is " + std::to_string(cols) + " x " +
                       std::to_string(rows) + ". Please enlarge it.";
    erase();
    attrset(A_NORMAL);
    int row = 0;
    size_t pos = 0;
    while (pos < text.size() && row < rows && cols > 0) {
        size_t len = text.size() - pos;
        if (static_cast<int>(len) > cols) {
            len = static_cast<size_t>(cols);
            size_t space = text.rfind(' ', pos + len);
            if (space != std::string::npos && space > pos) len = space - pos;
        }
        mvaddnstr(row++, 0, text.c_str() + pos, static_cast<int>(len));
        pos += len;
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    curs_set(0);
    refresh();
}

}  // namespace

void TermInitColours() {
    auto& t = Term();
    t.colours = ColourModel::None;
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS >= 129) {
        t.colours = ColourModel::Sixteen;
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg)
                init_pair(PairFor(fg, bg), static_cast<short>(kCursesColour[fg & 7] + (fg & 8)), kCursesColour[bg]);
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        t.colours = ColourModel::Eight;
        t.pairZeroForGrey = COLOR_PAIRS < 65;
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 8; ++fg) {
                short pair = PairFor(fg, bg);
                if (pair != 0) init_pair(pair, kCursesColour[fg], kCursesColour[bg]);
            }
    }
}

GlyphRange TermGlyphs() {
    if (!Term().unicode) return GlyphRange::Narrow;
    // The Linux console's font holds code page 437's glyphs, not braille.
    const char* term = std::getenv("TERM");
    if (term && std::strcmp(term, "linux") == 0) return GlyphRange::Cp437;
    return GlyphRange::Unicode;
}

DisplayKind TermDisplay() {
    const char* noColour = std::getenv("NO_COLOR");
    if (noColour && *noColour) return DisplayKind::Monochrome;
    switch (Term().colours) {
        case ColourModel::None: return DisplayKind::Monochrome;
        case ColourModel::Eight: return DisplayKind::Ask;
        case ColourModel::Sixteen: return DisplayKind::Colour;
    }
    return DisplayKind::Colour;
}

void TermResized() {
    auto& t = Term();
    if (!t.active) return;
    struct winsize ws{};
    if (ioctl(t.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resize_term(ws.ws_row, ws.ws_col);
    // Whatever the terminal did with its contents, paint it anew.
    erase();
    clearok(curscr, TRUE);
    t.redrawAll = true;
}

void TermPresent() {
    auto& t = Term();
    if (!t.active) return;
    // Presents come at least 30 times a second while the program computes:
    // the place to notice Ctrl-C, a signal or a resize then.
    TermDrainInput();
    TermCheckSignals();
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    if (rows < kRows || cols < kCols) {
        ShowTooSmall(rows, cols);
        return;
    }
    if (t.tooSmall) {
        t.tooSmall = false;
        t.redrawAll = true;
        erase();
        curs_set(1);
    }
    const Cell* cells = ScreenBuffer();
    const char32_t* wide = WideBuffer();
    int col = CursorCol(), row = CursorRow();
    if (!t.redrawAll && col == t.shownCol && row == t.shownRow &&
        std::memcmp(cells, t.shown, sizeof t.shown) == 0 && std::memcmp(wide, t.shownWide, sizeof t.shownWide) == 0)
        return;
    cchar_t line[kCols];
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kCols; ++x) SetCell(line[x], cells[y * kCols + x], t.unicode ? wide[y * kCols + x] : 0);
        // Placing a line leaves the cursor where it is and never scrolls,
        // even on the screen's last cell.
        mvadd_wchnstr(y, 0, line, kCols);
    }
    move(row - 1, col - 1);
    // curses sends only the cells that differ from what the terminal shows.
    refresh();
    std::memcpy(t.shown, cells, sizeof t.shown);
    std::memcpy(t.shownWide, wide, sizeof t.shownWide);
    t.shownCol = col;
    t.shownRow = row;
    t.redrawAll = false;
}

}  // namespace plat
