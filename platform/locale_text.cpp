/*
 * Finds the user's code set from the environment and converts text between it and UTF-8, leaving
 * the process's own locale as it is. Both directions walk UTF-8 with one decoder, which answers 0
 * for bytes it does not accept, and hand other code sets to iconv. Input is converted whole or
 * else repaired byte by byte; output goes character by character, so one that fails to convert
 * costs only itself.
 */
#include "platform/locale_text.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"

namespace plat {
namespace {

// The length of the UTF-8 character at the start of `s` and its code point,
// or 0 when `s` starts with no valid UTF-8 character.
size_t Utf8Char(std::string_view s, char32_t& cp) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (s.empty()) return 0;
    if (b(0) < 0x80) {
        cp = b(0);
        return 1;
    }
    size_t n = b(0) >= 0xF0 && b(0) <= 0xF4 ? 4 : b(0) >= 0xE0 ? 3 : b(0) >= 0xC2 && b(0) < 0xE0 ? 2 : 0;
    if (n == 0 || s.size() < n) return 0;
    // The shift leaves the lead byte's payload bits: for é, C3 A9, n is 2, so C3 & 1F gives 3, and
    // the loop makes (3 << 6) | 29 = E9.
    cp = b(0) & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // Indexed by length: a code point below its entry is an overlong form, so E0 80 80, which
    // decodes to 0, is refused.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool IsUtf8(std::string_view s) {
    char32_t cp = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = Utf8Char(s.substr(i), cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Converts all of `in` with iconv; false when any of it does not convert.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string buffer(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    // A stateful code set may need closing bytes, which the second call, without input, writes.
    // `out` is changed only when both calls succeed.
    bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0 &&
              iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (ok) out.assign(buffer.data(), buffer.size() - dstLeft);
    return ok;
}

// A plain ASCII stand-in for a character a code set lacks.
std::string Standin(char32_t cp) {
    if (cp >= 0x2010 && cp <= 0x2015) return "-";
    if (cp == 0x2018 || cp == 0x2019) return "'";
    if (cp == 0x201C || cp == 0x201D) return "\"";
    if (cp == 0x2026) return "...";
    int byte = UnicodeToCp437(cp);
    if (byte >= 0) {
        NarrowGlyph g = Cp437ToNarrow(static_cast<uint8_t>(byte));
        if (!g.lineDrawing) return std::string(1, g.ch);
    }
    return "?";
}

}  // namespace

bool IsUtf8Codeset(const std::string& codeset) {
    std::string c;
    for (char ch : codeset)
        if (ch != '-') c += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return c == "UTF8";
}

std::string LocaleCodeset() {
    if (locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))) {
        // Copied before freelocale, after which the returned pointer may no longer be valid.
        std::string codeset = nl_langinfo_l(CODESET, loc);
        freelocale(loc);
        return codeset;
    }
    // Not installed: the code set its name gives (fr_FR.ISO-8859-1@euro).
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(var);
        if (value == nullptr || *value == '\0') continue;
        const char* dot = std::strchr(value, '.');
        // The first variable that is set decides, even when its name gives no code set: later ones
        // are not asked, and the answer is plain ASCII.
        if (dot == nullptr) break;
        std::string codeset(dot + 1);
        return codeset.substr(0, codeset.find('@'));
    }
    return "ANSI_X3.4-1968";
}

std::string TextToUtf8(std::string_view text, const std::string& codeset) {
    if (IsUtf8(text)) return std::string(text);
    std::string out;
    // Text that failed the check above gains nothing from a UTF-8 code set, so it goes straight to
    // the repair below.
    if (!IsUtf8Codeset(codeset) && Convert("UTF-8", codeset.c_str(), text, out) && IsUtf8(out)) return out;
    out.clear();
    char32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8Char(text.substr(i), cp);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD, the replacement character
            // One byte only, so that decoding resumes at the very next: under UTF-8, 61 E9 62
            // gives a, U+FFFD, b.
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string Utf8ToText(std::string_view utf8, const std::string& codeset) {
    if (IsUtf8Codeset(codeset)) return std::string(utf8);
    std::string out, converted;
    char32_t cp = 0;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = Utf8Char(utf8.substr(i), cp);
        if (n <= 1) {
            out += utf8[i++];  // ASCII, or a byte of the locale's own
            continue;
        }
        std::string_view ch = utf8.substr(i, n);
        out += Convert(codeset.c_str(), "UTF-8", ch, converted) ? converted : Standin(cp);
        i += n;
    }
    return out;
}

}  // namespace plat
