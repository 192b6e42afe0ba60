// Values as people paste them: the plain text each pasted form gives, and
// the forms refused because they could be read more than one way.
#include <gtest/gtest.h>

#include <string>

#include "model/pasted_input.h"

namespace {

TEST(PastedInput, SignsAndThousandsCommasComeOffOnlyWhereTheyBelong) {
    // The kind and the thousands flag decide as much as the text does: "3,200" gives 3200 with the
    // flag set and is refused without it, and "22.9%" gives 22.9 as Percent and is refused as
    // Money. "12a" is taken, so a true result does not mean that the text is a number.
    const struct {
        const char* text;
        PastedKind kind;
        bool thousands;
        const char* plain;  // nullptr: refused
    } kCases[] = {
        {"3,200", PastedKind::Money, true, "3200"},
        {"$3200", PastedKind::Money, true, "3200"},
        {"$3,200.50", PastedKind::Money, true, "3200.50"},
        {"1,234,567.8", PastedKind::Money, true, "1234567.8"},
        {"-1,000", PastedKind::Money, true, "-1000"},
        {"22.9%", PastedKind::Percent, true, "22.9"},
        {"7.5", PastedKind::Plain, true, "7.5"},
        {".5e3", PastedKind::Money, true, ".5e3"},  // left to the entry rules
        {"12a", PastedKind::Money, true, "12a"},
        {"3,20", PastedKind::Money, true, nullptr},       // not a thousands group
        {"3,2000", PastedKind::Money, true, nullptr},
        {",200", PastedKind::Money, true, nullptr},
        {"1234,567", PastedKind::Money, true, nullptr},
        {"1.234,50", PastedKind::Money, true, nullptr},   // a decimal comma
        {"1,000.5,0", PastedKind::Money, true, nullptr},
        {"3,200", PastedKind::Money, false, nullptr},     // a list's values take no comma
        {"$22.9", PastedKind::Percent, true, nullptr},    // a sign of the other kind
        {"22.9%", PastedKind::Money, true, nullptr},
        {"$5", PastedKind::Plain, true, nullptr},
        {"$", PastedKind::Money, true, nullptr},
        {"%", PastedKind::Percent, true, nullptr},
        {"$$5", PastedKind::Money, true, nullptr},
        {"5%%", PastedKind::Percent, true, nullptr},
        {"$5%", PastedKind::Money, true, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // The starting value matches no expected text, so a call that returns true without setting
        // the result fails the comparison.
        std::string plain = "unchanged", why;
        const bool read = PlainNumberText(c.text, c.kind, c.thousands, plain, why);
        EXPECT_EQ(read, c.plain != nullptr);
        if (c.plain) {
            EXPECT_EQ(plain, c.plain);
        } else {
            EXPECT_EQ(why, "not a number (" + PastedForms(c.kind, c.thousands) + ")");
            // The comparison above builds its expected text with PastedForms too, so it would not
            // notice if the example went missing from that wording. This check does.
            EXPECT_NE(why.find("such as"), std::string::npos);
        }
    }
}

TEST(PastedInput, DatesAsMonthDayYearOrIso) {
    // The month marks a refusal because the year cannot: 0000-12-31 is a valid row whose year is
    // 0.
    const struct {
        const char* text;
        long month, day, year;  // month 0: refused
    } kCases[] = {
        {"03/01/2027", 3, 1, 2027}, {"3/1/2027", 3, 1, 2027}, {"2027-03-01", 3, 1, 2027},
        {"2027-3-1", 3, 1, 2027},   {"0000-12-31", 12, 31, 0}, {"2027/03/01", 0, 0, 0},
        {"03-01-2027", 0, 0, 0},    {"01.03.2027", 0, 0, 0},   {"2027-03-01T00", 0, 0, 0},
        {"27-03-01", 0, 0, 0},      {"2027-003-01", 0, 0, 0},  {"03/01/27", 0, 0, 0},
        {"", 0, 0, 0},              {"--", 0, 0, 0},           {"2027--01", 0, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // The fields start at -1 rather than 0, since 0 is a valid year and a field left unset
        // would otherwise go unnoticed.
        long month = -1, day = -1, year = -1;
        const bool read = PastedDateFields(c.text, month, day, year);
        EXPECT_EQ(read, c.month != 0);
        // The fields are compared only for a date that was read, so the test does not settle what
        // a refused text leaves in them.
        if (read) {
            EXPECT_EQ(month, c.month);
            EXPECT_EQ(day, c.day);
            EXPECT_EQ(year, c.year);
        }
    }
}

}  // namespace
