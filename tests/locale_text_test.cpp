// Text between the program's UTF-8 and the user's locale: arguments typed in
// another code set reach the program as UTF-8, and the program's messages
// reach the terminal in the locale's code set.
#include <gtest/gtest.h>

#include <string>

#include "platform/locale_text.h"

namespace {

TEST(LocaleText, TextTheUserGaveBecomesValidUtf8) {
    const struct {
        const char* codeset;
        std::string given, utf8;
    } kCases[] = {
        {"UTF-8", "Caf\xc3\xa9", "Caf\xc3\xa9"},                        // UTF-8 already
        {"ISO-8859-1", "Caf\xc3\xa9", "Caf\xc3\xa9"},                   // valid UTF-8 stays as it is
        {"ISO-8859-1", "Caf\xe9", "Caf\xc3\xa9"},                       // converted from the code set
        {"ISO-8859-15", "\xa4", "\xe2\x82\xac"},                        // the euro of Latin-9
        {"UTF-8", "a\xff" "b\xc3", "a\xef\xbf\xbd" "b\xef\xbf\xbd"},    // bad bytes as U+FFFD
        {"ANSI_X3.4-1968", "Caf\xe9", "Caf\xef\xbf\xbd"},               // ASCII has no such byte
        {"NO-SUCH-CODESET", "\xe9", "\xef\xbf\xbd"},
        {"UTF-8", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate is no UTF-8
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.codeset) + " " + testing::PrintToString(c.given));
        EXPECT_EQ(plat::TextToUtf8(c.given, c.codeset), c.utf8);
    }
}

TEST(LocaleText, MessagesAreShownInTheLocalesCodeSet) {
    const struct {
        const char* codeset;
        std::string utf8, shown;
    } kCases[] = {
        {"UTF-8", "52.57 \xe2\x80\x94 the", "52.57 \xe2\x80\x94 the"},
        {"ANSI_X3.4-1968", "52.57 \xe2\x80\x94 the", "52.57 - the"},  // the screens' stand-ins
        {"ANSI_X3.4-1968", "\"Caf\xc3\xa9\" \xc2\xbd \xe2\x82\xac", "\"Cafe\" / ?"},
        {"ISO-8859-1", "\"Caf\xc3\xa9\" \xe2\x80\x94", "\"Caf\xe9\" -"},   // what the code set has, as it has it
        {"ISO-8859-1", "file \xe9.Vtl", "file \xe9.Vtl"},                 // the user's own bytes pass
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.codeset) + " " + testing::PrintToString(c.utf8));
        EXPECT_EQ(plat::Utf8ToText(c.utf8, c.codeset), c.shown);
    }
    EXPECT_TRUE(plat::IsUtf8Codeset("utf8"));
    EXPECT_FALSE(plat::IsUtf8Codeset("ISO-8859-1"));
}

}  // namespace
