// Text between the program, which works in UTF-8 (and code page 437 on its
// screens), and the user's locale, whose code set may be another (LC_ALL=C,
// a Latin-1 locale): arguments typed in it, messages shown in it.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The code set the locale (LC_ALL, LC_CTYPE, LANG) names, installed or not:
// "UTF-8", "ISO-8859-1", "ANSI_X3.4-1968" (plain ASCII, the C locale)...
std::string LocaleCodeset();
bool IsUtf8Codeset(const std::string& codeset);

// Text the user gave as UTF-8: as it is when it is UTF-8 already, else
// converted from `codeset`; a byte that is neither becomes U+FFFD.
std::string TextToUtf8(std::string_view text, const std::string& codeset);

// The program's UTF-8 text in `codeset`: as it is under UTF-8; else each
// character converted, or where the code set lacks it its ASCII stand-in
// as the screens draw it (e for é; - for a dash; ? for the rest). Bytes that
// are no UTF-8 pass as they are: text the user gave in the locale's own code
// set, which the terminal shows as given.
std::string Utf8ToText(std::string_view utf8, const std::string& codeset);

}  // namespace plat
