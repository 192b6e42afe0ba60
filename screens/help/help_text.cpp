#include "screens/help/help_text.h"

#include <array>

namespace {

// Every page of every topic, compiled in as one block of code page 437 text.
constexpr char kHelpBlock[] =
#include "screens/help/pages_items.inc"
#include "screens/help/pages_editor.inc"
#include "screens/help/pages_files.inc"
#include "screens/help/pages_print.inc"
    ;

struct Shape {
    int linesPerPage, pages;
};

// Lines per page and pages of each topic, in HelpTopicId order.
constexpr Shape kShapes[HelpTopicCount] = {
    {10, 1}, {7, 1}, {19, 3}, {17, 3}, {13, 1}, {14, 2}, {9, 1}, {7, 1}, {8, 1}, {10, 1},
    {18, 2}, {8, 1}, {11, 1}, {19, 1}, {14, 1}, {10, 1}, {18, 1}, {18, 1}, {6, 1}, {11, 1},
    {6, 1}, {15, 1}, {17, 1}, {12, 3}, {16, 6}, {7, 1}, {13, 4}, {8, 1}, {15, 1}, {6, 1},
    {10, 1}, {17, 1}, {13, 1}, {8, 1}, {18, 1}, {9, 1}, {12, 1}, {19, 1}, {7, 1}, {13, 1},
};

constexpr std::array<HelpTopic, HelpTopicCount> MakeTopics() {
    std::array<HelpTopic, HelpTopicCount> topics{};
    int first = 0;
    for (int i = 0; i < HelpTopicCount; ++i) {
        topics[i] = HelpTopic{first, kShapes[i].linesPerPage, kShapes[i].pages};
        first += kShapes[i].linesPerPage * kShapes[i].pages * kHelpLineWidth;
    }
    return topics;
}

constexpr std::array<HelpTopic, HelpTopicCount> kTopics = MakeTopics();

// A page whose text is a line too long or too short shifts every page after
// it; catch that when the program is built. Each page must open with its
// count, "p of N.", in characters 40-46 of its title line.
constexpr bool PagesLineUp() {
    const HelpTopic& last = kTopics.back();
    int total = last.first + last.linesPerPage * last.pages * kHelpLineWidth;
    if (total != static_cast<int>(sizeof kHelpBlock) - 1) return false;
    for (const HelpTopic& t : kTopics)
        for (int p = 0; p < t.pages; ++p) {
            const char* title = kHelpBlock + t.first + p * t.linesPerPage * kHelpLineWidth;
            if (title[0] != ' ' || title[39] != '1' + p || title[44] != '0' + t.pages || title[45] != '.')
                return false;
        }
    return true;
}
static_assert(PagesLineUp(), "a help page does not have the lines its topic gives");

}  // namespace

const std::string_view HelpText(kHelpBlock, sizeof kHelpBlock - 1);

const std::array<HelpTopic, HelpTopicCount> HelpTopics = kTopics;

std::string_view HelpLine(const HelpTopic& topic, int page, int line) {
    size_t at = static_cast<size_t>(topic.first + (page * topic.linesPerPage + line) * kHelpLineWidth);
    return HelpText.substr(at, kHelpLineWidth);
}
