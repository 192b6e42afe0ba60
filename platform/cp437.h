// Code page 437, the character set of every screen, data file and report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The Unicode code point shown for a code page 437 byte (bytes 1-31 and 127
// as their PC glyphs, byte 0 as a blank).
char32_t Cp437ToUnicode(uint8_t byte);
// The byte for a code point, or -1 when code page 437 has none. Control code
// points are taken as themselves so that typed control keys keep their codes.
int UnicodeToCp437(char32_t cp);
// UTF-8 text to code page 437 bytes; a character with no byte becomes '?'.
std::string Utf8ToCp437(std::u8string_view utf8);
// Code page 437 bytes to UTF-8, every byte as its glyph.
std::string Cp437ToUtf8(std::string_view bytes);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// How a byte is drawn on a terminal whose character set is not UTF-8: a
// character of the terminal's alternate (line-drawing) set, named by its
// curses letter ('q' the horizontal line, double lines drawn single), or a
// plain ASCII stand-in (e for é, > for »). Never a control character.
struct NarrowGlyph {
    char ch;
    bool lineDrawing;
};
NarrowGlyph Cp437ToNarrow(uint8_t byte);

}  // namespace plat
