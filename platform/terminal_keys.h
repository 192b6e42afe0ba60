// Terminal input to PC key codes, decided in one place.
//
// The terminal backend reads keys through curses and hands each one here:
// characters as code points, function keys by their curses name (KEY_UP,
// KEY_F(5), and the terminfo names of modified keys such as kLFT5). The
// result is what a PC keyboard would have put in its buffer: one byte for a
// character, 0 and a scan code for an extended key.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

// The scan code sent for a key the PC has no code for (a character outside
// code page 437, a terminal key with no PC counterpart). The dialogues refuse
// it like any unknown extended key; a control-range value is used so that a
// reader that drops the 0 sees a control code, which every dialogue ignores.
constexpr uint8_t kScanUnmapped = 2;

enum class KeyDecode {
    Keys,       // codes were appended
    Interrupt,  // Ctrl-C: end the program as SIGINT would
    Ignore,     // nothing for the program (resize, mouse)
};

// A character typed; alt when it came straight after an Esc (Meta sends Esc
// and the key).
KeyDecode DecodeCharKey(char32_t ch, bool alt, std::vector<uint8_t>& out);
// A curses function key by its curses name.
KeyDecode DecodeNamedKey(std::string_view name, bool alt, std::vector<uint8_t>& out);

// A key sequence that curses did not know for this terminal type (the
// terminal sends other sequences than its terminfo entry says): the bytes
// after the Esc, from the '[' or 'O' to the final byte. The VT220 and xterm
// forms become their keys, anything else one refused key, so no part of the
// sequence arrives as typed characters.
KeyDecode DecodeEscapeSequence(std::string_view seq, std::vector<uint8_t>& out);
// Whether seq (after the Esc) is a whole sequence, ended by its final byte.
bool EscapeSequenceComplete(std::string_view seq);

// Pasted text (the terminal's bracketed paste) as keys, one character at a
// time: a character as it would be typed, CR, LF or CR LF as one Enter, any
// other control character dropped, and nothing past kPasteLimit characters.
constexpr int kPasteLimit = 256;
struct PasteState {
    int taken = 0;
    bool afterCr = false;
};
void DecodePastedChar(PasteState& paste, char32_t ch, std::vector<uint8_t>& out);
// A whole paste given as UTF-8 (bytes that are no UTF-8 count as characters
// code page 437 lacks).
std::vector<uint8_t> DecodePastedText(std::string_view utf8);

}  // namespace plat
