/*
 * Translates between code page 437 bytes and Unicode, and finds substitutes for terminals limited
 * to ASCII and line-drawing letters. One table indexed by byte serves both directions: it is read
 * directly for byte to code point, and inverted into a hash map on first use for the way back. The
 * string functions decode or encode UTF-8 around those lookups, one character at a time. That map
 * is the only thing built at run time, so calls can come in any order.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace plat {
namespace {

// Position is meaning here: entry b is the glyph of byte b, so an entry inserted or dropped shifts
// the later ones. Entry 196, for example, is U+2500, the horizontal line. The entries all lie
// below U+10000, hence the three bytes per character that Cp437ToUtf8 reserves.
constexpr std::array<char32_t, 256> kTable = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// ASCII stand-ins for bytes 0-31 and 127-255; a '@' marks a byte drawn from
// the line-drawing set instead (kLineDrawing).
constexpr char kAsciiLow[] = " oo*@**@#o#*****><|!PS_|@@@@L-^v";
constexpr char kAsciiHigh[] =
    "^"                 // 127
    "CueaaaaceeeiiiAA"  // 128-143
    "EaAooouuyOUc@YPf"  // 144-159
    "aiounNao?--//!<>"  // 160-175
    "@@@@@@@@@@@@@@@@"  // 176-191
    "@@@@@@@@@@@@@@@@"  // 192-207
    "@@@@@@@@@@@@@@@@"  // 208-223
    "aBG@SsutFOOd8fen"  // 224-239
    "=@@@()/~@@@vn2@ "; // 240-255
static_assert(sizeof kAsciiLow == 32 + 1 && sizeof kAsciiHigh == 129 + 1);

struct LineDrawing {
    uint8_t byte;
    char acs;  // the curses letter of the alternate character
};
// Each '@' placeholder in the two strings needs an entry here, or Cp437ToNarrow would draw a real
// '@'. Bytes may share a letter: 179 and 186, the single and double vertical lines, both give 'x'.
constexpr LineDrawing kLineDrawing[] = {
    {4, '`'},   {7, '~'},   {24, '-'},  {25, '.'},  {26, '+'},  {27, ','},  {156, '}'},
    {176, 'a'}, {177, 'a'}, {178, 'a'},
    {179, 'x'}, {180, 'u'}, {181, 'u'}, {182, 'u'}, {183, 'k'}, {184, 'k'}, {185, 'u'}, {186, 'x'},
    {187, 'k'}, {188, 'j'}, {189, 'j'}, {190, 'j'}, {191, 'k'}, {192, 'm'}, {193, 'v'}, {194, 'w'},
    {195, 't'}, {196, 'q'}, {197, 'n'}, {198, 't'}, {199, 't'}, {200, 'm'}, {201, 'l'}, {202, 'v'},
    {203, 'w'}, {204, 't'}, {205, 'q'}, {206, 'n'}, {207, 'v'}, {208, 'v'}, {209, 'w'}, {210, 'w'},
    {211, 'm'}, {212, 'm'}, {213, 'l'}, {214, 'l'}, {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'},
    {219, '0'}, {220, '0'}, {221, '0'}, {222, '0'}, {223, '0'},
    {227, '{'}, {241, 'g'}, {242, 'z'}, {243, 'y'}, {248, 'f'}, {249, '~'}, {250, '~'}, {254, '0'},
};

const std::unordered_map<char32_t, uint8_t>& ReverseTable() {
    static const std::unordered_map<char32_t, uint8_t> reverse = [] {
        std::unordered_map<char32_t, uint8_t> m;
        // Byte 0 is left out because its blank is U+0020 too, which belongs to byte 32.
        for (int b = 255; b >= 1; --b) m[kTable[b]] = static_cast<uint8_t>(b);
        return m;
    }();
    return reverse;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) { return kTable[byte]; }

NarrowGlyph Cp437ToNarrow(uint8_t byte) {
    char ascii = byte < 32 ? kAsciiLow[byte] : byte < 127 ? static_cast<char>(byte) : kAsciiHigh[byte - 127];
    // Bytes 32 to 126 stand for themselves and skip the search. For the rest a line-drawing entry
    // wins: 196 gives 'q' with the flag set, while 130 has no entry and gives 'e' from
    // kAsciiHigh[3].
    if (byte < 32 || byte >= 127) {
        for (const auto& d : kLineDrawing)
            if (d.byte == byte) return NarrowGlyph{d.acs, true};
    }
    return NarrowGlyph{ascii, false};
}

int UnicodeToCp437(char32_t cp) {
    // Settled before the map, which knows bytes 1-31 and 127 only by their glyphs: U+0001 and
    // U+263A both give 1.
    if (cp < 0x20 || cp == 0x7F) return static_cast<int>(cp);
    if (cp < 0x7F) return static_cast<int>(cp);
    auto it = ReverseTable().find(cp);
    return it == ReverseTable().end() ? -1 : it->second;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+2500 becomes E2 94 80.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8ToCp437(std::u8string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto c = static_cast<uint8_t>(utf8[i]);
        char32_t cp;
        size_t extra;
        // The lead byte tells how many bytes follow and supplies the top bits. For C3 A9, C3
        // leaves 3 with one byte to come, and A9 adds 41: 3 * 64 + 41 = 233, which is é, byte 130.
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else { cp = c & 0x07; extra = 3; }
        ++i;
        // The test on i stops at the end of the text when a sequence is cut short.
        for (size_t k = 0; k < extra && i < utf8.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<uint8_t>(utf8[i]) & 0x3F);
        int b = UnicodeToCp437(cp);
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    // Without the cast, bytes above 127 would give a negative index where char is signed.
    for (char ch : bytes) AppendUtf8(out, kTable[static_cast<uint8_t>(ch)]);
    return out;
}

}  // namespace plat
