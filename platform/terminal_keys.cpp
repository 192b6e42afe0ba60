#include "platform/terminal_keys.h"

#include <charconv>
#include <string>

#include "platform/cp437.h"

namespace plat {
namespace {

enum Mod { Plain, Shift, Ctrl, Alt };

// Scan codes of the cursor block with no modifier, with Ctrl and with Alt
// (Shift gives the plain codes, as the PC's grey keys do).
struct NavKey {
    const char* curses;      // curses name of the plain key
    const char* curses2;     // a second curses name for it (keypad), or null
    const char* shifted;     // curses name of the shifted key
    const char* terminfo;    // terminfo stem of the modified keys (kLFT5 ...)
    uint8_t plain, ctrl, alt;
};

constexpr NavKey kNavKeys[] = {
    {"KEY_HOME", "KEY_A1", "KEY_SHOME", "kHOM", 71, 119, 151},
    {"KEY_UP", nullptr, "KEY_SR", "kUP", 72, 141, 152},
    {"KEY_PPAGE", "KEY_A3", "KEY_SPREVIOUS", "kPRV", 73, 132, 153},
    {"KEY_LEFT", nullptr, "KEY_SLEFT", "kLFT", 75, 115, 155},
    {"KEY_B2", nullptr, nullptr, nullptr, 76, 143, kScanUnmapped},
    {"KEY_RIGHT", nullptr, "KEY_SRIGHT", "kRIT", 77, 116, 157},
    {"KEY_END", "KEY_C1", "KEY_SEND", "kEND", 79, 117, 159},
    {"KEY_DOWN", nullptr, "KEY_SF", "kDN", 80, 145, 160},
    {"KEY_NPAGE", "KEY_C3", "KEY_SNEXT", "kNXT", 81, 118, 161},
    {"KEY_IC", nullptr, "KEY_SIC", "kIC", 82, 146, 162},
    {"KEY_DC", nullptr, "KEY_SDC", "kDC", 83, 147, 163},
    // Some terminals send Find and Select for the Home and End keys.
    {"KEY_FIND", nullptr, nullptr, nullptr, 71, 119, 151},
    {"KEY_SELECT", nullptr, nullptr, nullptr, 79, 117, 159},
};

// Function keys F1-F12 with each modifier.
constexpr uint8_t kFKeys[4][12] = {
    {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134},
    {84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 135, 136},
    {94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138},
    {104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 139, 140},
};

// Alt with a letter: the scan code of the letter's key.
constexpr uint8_t kAltLetters[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
};

// Alt with the other keys of the main block, by their unshifted character.
struct AltKey { char key; uint8_t scan; };
constexpr AltKey kAltOthers[] = {
    {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125}, {'7', 126},
    {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131}, {'[', 26},  {']', 27},
    {';', 39},  {'\'', 40}, {'`', 41},  {'\\', 43}, {',', 51},  {'.', 52},  {'/', 53},
};

// A shifted character to the unshifted one of its key (US layout): Alt
// gives the key's code whatever the Shift key.
char Unshift(char c) {
    static constexpr std::string_view kShifted = "!@#$%^&*()_+{}:\"~|<>?";
    static constexpr std::string_view kBase = "1234567890-=[];'`\\,./";
    size_t i = kShifted.find(c);
    return i == std::string_view::npos ? c : kBase[i];
}

void Extended(std::vector<uint8_t>& out, uint8_t scan) {
    out.push_back(0);
    out.push_back(scan);
}

uint8_t AltScanFor(char32_t ch) {
    if (ch >= 'a' && ch <= 'z') return kAltLetters[ch - 'a'];
    if (ch >= 'A' && ch <= 'Z') return kAltLetters[ch - 'A'];
    if (ch == 13 || ch == 10) return 28;
    if (ch == 8 || ch == 127) return 14;
    if (ch == 9) return 165;
    if (ch == 27) return 1;
    if (ch < 128) {
        char base = Unshift(static_cast<char>(ch));
        for (const auto& k : kAltOthers)
            if (k.key == base) return k.scan;
    }
    return kScanUnmapped;
}

uint8_t NavScan(const NavKey& k, Mod mod) {
    switch (mod) {
        case Ctrl: return k.ctrl;
        case Alt: return k.alt;
        default: return k.plain;
    }
}

// The modifier of an xterm-style modified key: 2 Shift, 3 Alt, 4 Shift+Alt,
// 5 Ctrl, 6 Shift+Ctrl, 7 and 8 with Ctrl and Alt (taken as Alt).
Mod TerminfoMod(int n) {
    switch (n) {
        case 3: case 4: case 7: case 8: return Alt;
        case 5: case 6: return Ctrl;
        default: return Plain;
    }
}

}  // namespace

KeyDecode DecodeCharKey(char32_t ch, bool alt, std::vector<uint8_t>& out) {
    if (alt) {
        if (ch == ' ') {
            out.push_back(' ');  // the PC gives a plain space for Alt+Space
        } else {
            Extended(out, AltScanFor(ch));
        }
        return KeyDecode::Keys;
    }
    switch (ch) {
        case 3: return KeyDecode::Interrupt;
        case 0: Extended(out, 3); return KeyDecode::Keys;  // Ctrl-2 (Ctrl-@)
        case 10: case 13: out.push_back(13); return KeyDecode::Keys;
        case 8: case 127: out.push_back(8); return KeyDecode::Keys;
        default: break;
    }
    int byte = UnicodeToCp437(ch);
    if (byte < 0) {
        Extended(out, kScanUnmapped);
    } else {
        out.push_back(static_cast<uint8_t>(byte));
    }
    return KeyDecode::Keys;
}

KeyDecode DecodeNamedKey(std::string_view name, bool alt, std::vector<uint8_t>& out) {
    if (name == "KEY_RESIZE" || name == "KEY_MOUSE") return KeyDecode::Ignore;
    if (name == "KEY_ENTER") return DecodeCharKey(13, alt, out);
    if (name == "KEY_BACKSPACE") return DecodeCharKey(8, alt, out);
    if (name == "KEY_BTAB") {
        Extended(out, alt ? kScanUnmapped : 15);
        return KeyDecode::Keys;
    }
    if (name.starts_with("KEY_F(") && name.ends_with(")")) {
        int n = 0;
        auto digits = name.substr(6, name.size() - 7);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec == std::errc() && end == digits.data() + digits.size() && n >= 1 && n <= 72) {
            // curses numbers the modified F keys on: 13-24 Shift, 25-36
            // Ctrl, 37-48 Ctrl+Shift, 49-60 Alt, 61-72 Alt+Shift.
            static constexpr Mod kGroups[6] = {Plain, Shift, Ctrl, Ctrl, Alt, Alt};
            Mod mod = alt ? Alt : kGroups[(n - 1) / 12];
            Extended(out, kFKeys[mod][(n - 1) % 12]);
            return KeyDecode::Keys;
        }
    }
    for (const auto& k : kNavKeys) {
        Mod mod = Plain;
        bool match = name == k.curses || (k.curses2 && name == k.curses2);
        if (!match && k.shifted && name == k.shifted) {
            match = true;
            mod = Shift;
        }
        if (!match && k.terminfo) {
            std::string_view stem = k.terminfo;
            if (name.size() == stem.size() + 1 && name.starts_with(stem) && name.back() >= '2' &&
                name.back() <= '8') {
                match = true;
                mod = TerminfoMod(name.back() - '0');
            }
        }
        if (match) {
            Extended(out, NavScan(k, alt ? Alt : mod));
            return KeyDecode::Keys;
        }
    }
    Extended(out, kScanUnmapped);
    return KeyDecode::Keys;
}

namespace {

// The modifier parameter of an xterm key (2 Shift, 3 Alt, 5 Ctrl, ...) as
// the curses F-key group: 13-24 Shift, 25-36 Ctrl, 37-48 Ctrl+Shift, 49-60 Alt.
int FKeyGroup(int mod) {
    switch (mod) {
        case 2: return 1;
        case 5: return 2;
        case 6: return 3;
        case 3: case 7: return 4;
        case 4: case 8: return 5;
        default: return 0;
    }
}

KeyDecode FKey(int n, int mod, std::vector<uint8_t>& out) {
    return DecodeNamedKey("KEY_F(" + std::to_string(n + 12 * FKeyGroup(mod)) + ")", false, out);
}

// A cursor-block key by its curses name and terminfo stem.
KeyDecode NavKeyNamed(const char* name, const char* stem, int mod, std::vector<uint8_t>& out) {
    if (mod >= 2 && mod <= 8) return DecodeNamedKey(std::string(stem) + static_cast<char>('0' + mod), false, out);
    return DecodeNamedKey(name, false, out);
}

}  // namespace

bool EscapeSequenceComplete(std::string_view seq) {
    if (seq.size() < 2) return false;
    if (seq == "[[") return false;  // the Linux console's F1-F5 have one more
    auto last = static_cast<unsigned char>(seq.back());
    return last >= 0x40 && last <= 0x7E;
}

KeyDecode DecodeEscapeSequence(std::string_view seq, std::vector<uint8_t>& out) {
    auto refuse = [&] {
        Extended(out, kScanUnmapped);
        return KeyDecode::Keys;
    };
    if (!EscapeSequenceComplete(seq) || (seq[0] != '[' && seq[0] != 'O')) return refuse();
    if (seq.size() == 3 && seq[1] == '[' && seq[2] >= 'A' && seq[2] <= 'E') return FKey(seq[2] - 'A' + 1, 1, out);
    char final = seq.back();
    // Up to two numeric parameters: the key number and the modifier.
    int params[2] = {0, 0};
    int count = 0;
    for (char c : seq.substr(1, seq.size() - 2)) {
        if (c == ';') {
            if (++count > 1) return refuse();
        } else if (c >= '0' && c <= '9') {
            params[count] = params[count] * 10 + (c - '0');
            if (params[count] > 99) return refuse();
        } else {
            return refuse();
        }
    }
    int mod = count == 1 ? params[1] : (seq[0] == 'O' && params[0] > 1 ? params[0] : 1);
    switch (final) {
        case 'A': return NavKeyNamed("KEY_UP", "kUP", mod, out);
        case 'B': return NavKeyNamed("KEY_DOWN", "kDN", mod, out);
        case 'C': return NavKeyNamed("KEY_RIGHT", "kRIT", mod, out);
        case 'D': return NavKeyNamed("KEY_LEFT", "kLFT", mod, out);
        case 'H': return NavKeyNamed("KEY_HOME", "kHOM", mod, out);
        case 'F': return NavKeyNamed("KEY_END", "kEND", mod, out);
        case 'E': return DecodeNamedKey("KEY_B2", false, out);
        case 'P': case 'Q': case 'R': case 'S': return FKey(final - 'P' + 1, mod, out);
        case 'Z': return DecodeNamedKey("KEY_BTAB", false, out);
        case 'M': return seq[0] == 'O' ? DecodeCharKey(13, false, out) : refuse();
        case '~': break;
        default: return refuse();
    }
    switch (params[0]) {
        case 1: case 7: return NavKeyNamed("KEY_HOME", "kHOM", mod, out);
        case 2: return NavKeyNamed("KEY_IC", "kIC", mod, out);
        case 3: return NavKeyNamed("KEY_DC", "kDC", mod, out);
        case 4: case 8: return NavKeyNamed("KEY_END", "kEND", mod, out);
        case 5: return NavKeyNamed("KEY_PPAGE", "kPRV", mod, out);
        case 6: return NavKeyNamed("KEY_NPAGE", "kNXT", mod, out);
        case 11: case 12: case 13: case 14: case 15: return FKey(params[0] - 10, mod, out);
        case 17: case 18: case 19: case 20: case 21: return FKey(params[0] - 11, mod, out);
        case 23: case 24: return FKey(params[0] - 12, mod, out);
        default: return refuse();
    }
}

void DecodePastedChar(PasteState& paste, char32_t ch, std::vector<uint8_t>& out) {
    bool lineFeedOfCrLf = ch == 10 && paste.afterCr;
    paste.afterCr = ch == 13;
    if (lineFeedOfCrLf || paste.taken >= kPasteLimit) return;
    if (ch == 13 || ch == 10) {
        out.push_back(13);
        ++paste.taken;
        return;
    }
    // Tab, Backspace, Esc, Ctrl-C and the rest are no text.
    if (ch < 32 || ch == 127 || (ch >= 0x80 && ch < 0xA0)) return;
    DecodeCharKey(ch, false, out);
    ++paste.taken;
}

std::vector<uint8_t> DecodePastedText(std::string_view utf8) {
    std::vector<uint8_t> out;
    PasteState paste;
    for (size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        size_t length = 1;
        bool valid = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (valid) length += static_cast<size_t>(extra);
        else cp = 0xFFFD;
        DecodePastedChar(paste, cp, out);
        i += length;
    }
    return out;
}

}  // namespace plat
