/*
 * Checks the help pages as data, without running the program. A catalogue of expected titles and
 * page sizes is walked in step with HelpTopics, and the lines are read through HelpLine. The pages
 * lie in HelpText as one run of 47-character lines with no separators, so a topic is found only by
 * its offset, its lines per page and its number of pages. One test checks that these numbers cover
 * the text without gaps, another checks the form of each page, and the last looks for sentences in
 * the page text once its padding is folded away.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "screens/help/help_text.h"

namespace {

// The catalogue of help pages: for each topic, in the order of HelpTopicId,
// the menu entry that shows it, its lines per page and the title line of each
// of its pages, byte for byte.
struct CataloguedTopic {
    // Serves only to label failures; it is not compared with the menus.
    const char* entry;
    int linesPerPage;
    // One title for each page, so the size is also the expected number of pages.
    std::vector<std::string> titles;
};

// Position is the only link between a row and its topic, so a topic added to HelpTopicId needs its
// row at the same place. The order is not that of the menus: the Editor Input Box comes before the
// Editor Options, and the File Menu sits between entries B and C of the Auxiliary Option Menu.
const std::vector<CataloguedTopic>& Catalogue() {
    static const std::vector<CataloguedTopic> catalogue = {
    {"Items Menu, A", 10,
     {" Help File: Balance of Purchases.      1 of 1. "}},
    {"Items Menu, B", 7,
     {" Help File: Balance of Advances.       1 of 1. "}},
    {"Items Menu, C", 19,
     {" Help File: Fixed Monthly Payments.    1 of 3. ",
      " Help File: Fixed Monthly Payments.    2 of 3. ",
      " Help File: Fixed Monthly Payments.    3 of 3. "}},
    {"Items Menu, D", 17,
     {" Help File: Percentage Payments.       1 of 3. ",
      " Help File: Percentage Payments (A|a). 2 of 3. ",
      " Help File: Percentage Payments.       3 of 3. "}},
    {"Items Menu, E", 13,
     {" Help File: Smallest Percent Payments. 1 of 1. "}},
    {"Items Menu, F and G", 14,
     {" Help File: APR for Purchase/Advance.  1 of 2. ",
      " Help File: APR for Purchase/Advance.  2 of 2. "}},
    {"Items Menu, H", 9,
     {" Help File: Target Interest Monitor.   1 of 1. "}},
    {"Items Menu, I", 7,
     {" Help File: Maximum Interest Function  1 of 1. "}},
    {"Items Menu, J", 8,
     {" Help File: Credit Insurance.          1 of 1. "}},
    {"Items Menu, K", 10,
     {" Help File: Recurrent Charges.         1 of 1. "}},
    {"Items Menu, L", 18,
     {" Help File: Payment Due Date.          1 of 2. ",
      " Help File: Payment Due Date.          2 of 2. "}},
    {"Items Menu, M", 8,
     {" Help File: Calendar Date.             1 of 1. "}},
    {"Editor Input Box, A", 11,
     {" Help File: The Item Box.              1 of 1. "}},
    {"Editor Input Box, B", 19,
     {" Help File: The Entry Box.             1 of 1. "}},
    {"Editor Input Box, C", 14,
     {" Help File: The Messages Box.          1 of 1. "}},
    {"Editor Options Menu, A", 10,
     {" Help File: `U' Undo Option.           1 of 1. "}},
    {"Editor Options Menu, B", 18,
     {" Help File: `Q' Queue Option.          1 of 1. "}},
    {"Editor Options Menu, C", 18,
     {" Help File: The `G' Go Option.         1 of 1. "}},
    {"Editor Options Menu, D", 6,
     {" Help File: The DeSelect Option.       1 of 1. "}},
    {"Editor Options Menu, E", 11,
     {" Help File: The Interrupt Menu.        1 of 1. "}},
    {"Auxiliary Option Menu, A", 6,
     {" Comment File: Help.                   1 of 1. "}},
    {"Auxiliary Option Menu, B", 15,
     {" Help File: File Manager Intro.        1 of 1. "}},
    {"File Menu, A", 17,
     {" Help File: File Manager Menu.         1 of 1. "}},
    {"File Menu, B", 12,
     {" Help File: File Manager General.      1 of 3. ",
      " Help File: File Manager General.      2 of 3. ",
      " Comment File: File Manager General.   3 of 3. "}},
    {"File Menu, C", 16,
     {" Help File: File Manager FileMake.     1 of 6. ",
      " Help File: File Manager FileMake.     2 of 6. ",
      " Help File: File Manager FileMake.     3 of 6. ",
      " Help File: File Manager FileMake.     4 of 6. ",
      " Help File: File Manager FileMake.     5 of 6. ",
      " Help File: File Manager FileMake.     6 of 6. "}},
    {"File Menu, D", 7,
     {" Help File: File Manager Delete.       1 of 1. "}},
    {"File Menu, E", 13,
     {" Help File: File Manager Edit.         1 of 4. ",
      " Help File: File Manager Edit.         2 of 4. ",
      " Help File: File Manager Edit.         3 of 4. ",
      " Help File: File Manager Edit.         4 of 4. "}},
    {"File Menu, F", 8,
     {" Help File: File Manager Load.         1 of 1. "}},
    {"File Menu, G", 15,
     {" Help File: File Manager Quit.         1 of 1. "}},
    {"File Menu, H", 6,
     {" Help File: File Manager <Enter>.      1 of 1. "}},
    {"Auxiliary Option Menu, C", 10,
     {" Help File: Printed Reports Intro.     1 of 1. "}},
    {"Print Menu, A", 17,
     {" Help File: Print Task Menu.           1 of 1. "}},
    {"Print Menu, B", 13,
     {" Help File: Print Option Name.         1 of 1. "}},
    {"Print Menu, C", 8,
     {" Help File: Print Option ReActivate.   1 of 1. "}},
    {"Print Menu, D", 18,
     {" Help File: Print Option Toggle.       1 of 1. "}},
    {"Print Menu, E", 9,
     {" Help File: Print Option Quit.         1 of 1. "}},
    {"Mentionables Column, A", 12,
     {" Comment File: Report(s) Content.      1 of 1. "}},
    {"Mentionables Column, B", 19,
     {" Comment File: Program Audience.       1 of 1. "}},
    {"Mentionables Column, C", 7,
     {" Comment File: Program Intent.         1 of 1. "}},
    {"Mentionables Column, D", 13,
     {" Comment File: Letters to the Author.  1 of 1. "}},
    };
    return catalogue;
}

// An empty line counts as blank too; a line with a tab does not.
bool Blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

TEST(HelpText, EveryTopicHasThePagesAndLinesOfTheCatalogue) {
    const auto& catalogue = Catalogue();
    // Fatal, because the loop indexes the catalogue by topic number and would run past the end of
    // a shorter one.
    ASSERT_EQ(catalogue.size(), static_cast<size_t>(HelpTopicCount));
    int pages = 0, lines = 0, expectedFirst = 0;
    for (int t = 0; t < HelpTopicCount; ++t) {
        const CataloguedTopic& c = catalogue[static_cast<size_t>(t)];
        const HelpTopic& topic = HelpTopics[static_cast<size_t>(t)];
        SCOPED_TRACE(c.entry);
        // The offset counts characters. The first topic has one page of 10 lines, so the second
        // must start at 10 times 47, or 470; that one has 7 lines, so the third starts at 799. A
        // gap or an overlap between topics shows up here.
        EXPECT_EQ(topic.first, expectedFirst);
        EXPECT_EQ(topic.linesPerPage, c.linesPerPage);
        ASSERT_EQ(topic.pages, static_cast<int>(c.titles.size()));
        expectedFirst += topic.linesPerPage * topic.pages * kHelpLineWidth;
        pages += topic.pages;
        lines += topic.linesPerPage * topic.pages;
    }
    EXPECT_EQ(pages, 56);
    // The rows of the catalogue add up to 735 lines of 47 characters.
    EXPECT_EQ(lines, 735);
    EXPECT_EQ(HelpText.size(), static_cast<size_t>(735 * 47));
    // The end of the last topic must be the end of the text, with no characters left over.
    EXPECT_EQ(expectedFirst, static_cast<int>(HelpText.size()));
}

TEST(HelpText, EveryPageHasItsTitleABlankLineAndABody) {
    const auto& catalogue = Catalogue();
    for (int t = 0; t < HelpTopicCount; ++t) {
        const CataloguedTopic& c = catalogue[static_cast<size_t>(t)];
        const HelpTopic& topic = HelpTopics[static_cast<size_t>(t)];
        for (int p = 0; p < topic.pages; ++p) {
            SCOPED_TRACE(c.titles[static_cast<size_t>(p)]);
            std::string_view title = HelpLine(topic, p, 0);
            EXPECT_EQ(title, c.titles[static_cast<size_t>(p)]);
            // The count takes seven characters, such as "2 of 3.", at offsets 39 to 45, and a
            // blank fills the last column. There is room for one digit on each side, so a topic of
            // ten pages would not pass.
            std::string count = std::to_string(p + 1) + " of " + std::to_string(topic.pages) + ".";
            EXPECT_EQ(title.substr(39, 7), count);
            EXPECT_EQ(title[46], ' ');
            EXPECT_TRUE(title.starts_with(" Help File: ") || title.starts_with(" Comment File: "));
            EXPECT_TRUE(Blank(HelpLine(topic, p, 1)));
            bool hasBody = false;
            for (int k = 0; k < topic.linesPerPage; ++k) {
                std::string_view line = HelpLine(topic, p, k);
                // Fatal, since the next check reads the first character of the line.
                ASSERT_EQ(line.size(), 47u);
                EXPECT_EQ(line[0], ' ') << "line " << k + 1;
                // Bytes from 128 up fail either way: they are negative where char is signed and
                // too large where it is not.
                for (char ch : line)
                    EXPECT_TRUE(ch >= 32 && ch < 127) << "line " << k + 1 << " holds byte " << int(uint8_t(ch));
                if (k >= 2 && !Blank(line)) hasBody = true;
            }
            EXPECT_TRUE(hasBody);
        }
    }
}

// A page's text with the justifying runs of spaces folded to one.
std::string PageText(HelpTopicId id, int page) {
    const HelpTopic& topic = HelpTopics[static_cast<size_t>(id)];
    std::string text;
    for (int k = 2; k < topic.linesPerPage; ++k) {
        // Lines are joined without a separator: the blank that starts each line keeps its first
        // word apart from the last word of the line before, and further blanks are dropped. A line
        // of blanks adds no more than that one blank.
        for (char ch : HelpLine(topic, page, k)) {
            if (ch == ' ' && (text.empty() || text.back() == ' ')) continue;
            text += ch;
        }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST(HelpText, PagesSayWhatTheProgramDoes) {
    struct Case {
        HelpTopicId topic;
        // Counts from 0, as HelpLine takes it.
        int page;
        const char* says;
        const char* saysNot;  // nullptr when nothing is ruled out
    } cases[] = {
        // The reset notice of item 4 is cleared by the prompt before it is seen.
        {TopicPercentagePayments, 0, "A percentage sets the fixed payment, item 3, to zero.", "`3' Reset"},
        // A missing advance rate takes the purchase rate.
        {TopicBalanceOfAdvances, 0, "at the rate of item 7, or of item 6 when item 7 is zero.", nullptr},
        // An absolute interest of 0 sets no ceiling at all.
        {TopicMaximumInterestFunction, 0, "a ceiling on total interest; zero sets none.", nullptr},
        // A failed erase leaves the loaded file as it was.
        {TopicFileManagerDelete, 0,
         "without a further prompt; a loaded file is then dropped. A file that is not there is reported as "
         "\"File not Found.\", and nothing changes.",
         nullptr},
        // The verbose print has a days entry in every block, "Avg" with Averaging.
        {TopicReportContent, 0, "the days of a cycle with a due day; a verbose print shows \"Avg\" for Averaging.",
         "days of a cycle only with a due day"},
    };
    for (const auto& c : cases) {
        std::string text = PageText(c.topic, c.page);
        // The first phrase has 53 characters, more than a line of 47, so it can be found only in
        // the joined text. Line breaks and padding may move without failing this check, but the
        // wording may not change.
        EXPECT_NE(text.find(c.says), std::string::npos) << c.says << "\n in: " << text;
        if (c.saysNot) {
            // Only the page named in the case is searched, not the topic's other pages.
            EXPECT_EQ(text.find(c.saysNot), std::string::npos) << c.saysNot << "\n in: " << text;
        }
    }
}

}  // namespace
