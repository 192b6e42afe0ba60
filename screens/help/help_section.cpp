/*
 * Runs a tree of menus in the left panel and shows the pages of a chosen topic in the right one.
 * HelpSection draws the frames once and enters the Main Menu; RunHelpMenu then reads a letter,
 * looks up its entry in kMenus, shows the topic and calls itself for a sub-menu, so Esc at a menu
 * goes back one level. Topics are cut into lines by HelpLine, and those of several pages are
 * driven by HelpPager. MenuAt and PageAt turn panel positions into screen positions.
 */
#include "screens/help/help_section.h"

#include <cstdint>
#include <string>

#include "console/console_kit.h"
#include "model/format.h"
#include "platform/platform.h"

namespace {

// The values index kMenus, so both lists must keep the same order; a menu moved in one alone would
// open under the wrong entry.
enum HelpMenuId : int {
    MainMenu,
    ItemsMenu,
    EditorOptionsMenu,
    AuxiliaryOptionMenu,
    FileMenu,
    PrintMenu,
    EditorInputBoxMenu,
    MentionablesColumnMenu,
};

// Zero cannot serve as the empty mark, because it is the id of the first topic and of the Main
// Menu.
constexpr int kNone = -1;

// Both ids may be set: the File Manager entry first shows its introduction and then opens
// FileMenu.
struct HelpEntry {
    const char* text;
    int topic;    // HelpTopicId shown first, or kNone
    int subMenu;  // HelpMenuId run next, or kNone
};

struct HelpMenu {
    const char* title;
    int titleCol;
    const char* escLine;
    bool showsItemSelected;  // the choice is echoed on the prompt line
    // Needed where entries open sub-menus, since these clear the whole menu panel.
    bool redrawsWhole;       // after a choice, the whole menu is drawn again
    // Must equal the number of entries listed. The unused slots are zero-filled, which would read
    // as the first topic and the Main Menu rather than as kNone.
    int count;
    HelpEntry entries[13];
};

constexpr HelpEntry Topic(const char* text, int topic) { return {text, topic, kNone}; }
constexpr HelpEntry Menu(const char* text, int menu) { return {text, kNone, menu}; }

constexpr HelpMenu kMenus[] = {
    {" Main Menu ", 10, "<Esc> End Help / Go Editor", false, true, 5,
     {Menu("... Items Section", ItemsMenu), Menu("... Editor Options", EditorOptionsMenu),
      Menu("... Auxiliary Options", AuxiliaryOptionMenu), Menu("... Editor Input Box", EditorInputBoxMenu),
      Menu("... Mentionables Column", MentionablesColumnMenu)}},
    {" Items Menu ", 9, "<Esc> End Items / Go Main", true, false, 13,
     {Topic("... Balance Purchases", TopicBalanceOfPurchases), Topic("... Balance Advances", TopicBalanceOfAdvances),
      Topic("... Fixed Payments", TopicFixedMonthlyPayments),
      Topic("... Percentage Payments", TopicPercentagePayments),
      Topic("... Smallest PrCt Payment", TopicSmallestPercentPayments),
      Topic("... APR for Purchaces", TopicAprForPurchaseAdvance),
      Topic("... APR for Advances", TopicAprForPurchaseAdvance),
      Topic("... Interest Target Goal", TopicTargetInterestMonitor),
      Topic("... Interest as Absolute", TopicMaximumInterestFunction),
      Topic("... Credit Card Insurance", TopicCreditInsurance),
      Topic("... Avg Recurrent Charge", TopicRecurrentCharges), Topic("... Day Payment Due", TopicPaymentDueDate),
      Topic("... Begin Calendar Date", TopicCalendarDate)}},
    {" Editor Options Menu ", 5, "<Esc> End Ed-Opt / Go Main", false, false, 5,
     {Topic("... `U' Undo Function", TopicUndoOption), Topic("... `Q' Queue Function", TopicQueueOption),
      Topic("... `G' Go calculations", TopicGoOption), Topic("... DeSelect, empty <CR>", TopicDeSelectOption),
      Topic("... `I' Interrupt Menu", TopicInterruptMenu)}},
    {" Auxiliary Option Menu ", 4, "<Esc> End Aux-Opt/ Go Main", false, true, 3,
     {Topic("... `H' Help on Help", TopicHelp), {"... `F' File Manager", TopicFileManagerIntro, FileMenu},
      {"... `P' Printed Reports", TopicPrintedReportsIntro, PrintMenu}}},
    {" File  Menu ", 9, "<Esc> End Files / Go Aux.", true, false, 8,
     {Topic("... Menu", TopicFileManagerMenu), Topic("... General", TopicFileManagerGeneral),
      Topic("... Make", TopicFileManagerFileMake), Topic("... Delete", TopicFileManagerDelete),
      Topic("... Edit", TopicFileManagerEdit), Topic("... Load", TopicFileManagerLoad),
      Topic("... Quit", TopicFileManagerQuit), Topic("... <Enter>", TopicFileManagerEnter)}},
    {" Print Menu ", 9, "<Esc> End Print / Go Aux.", true, false, 5,
     {Topic("... Menu", TopicPrintTaskMenu), Topic("... Name", TopicPrintOptionName),
      Topic("... ReActivate", TopicPrintOptionReActivate), Topic("... Toggle", TopicPrintOptionToggle),
      Topic("... Quit", TopicPrintOptionQuit)}},
    {" Editor Input Box ", 6, "<Esc> End Ed-Inp'/ Go Main", false, false, 3,
     {Topic("... `item'  box", TopicItemBox), Topic("... `entry' box", TopicEntryBox),
      Topic("... `msgs'  box", TopicMessagesBox)}},
    {" Mentionables Column ", 5, "<Esc> End Mention/ Go Main", true, false, 4,
     {Topic("... Report Contents", TopicReportContent), Topic("... Program's audience", TopicProgramAudience),
      Topic("... Program's intent", TopicProgramIntent),
      Topic("... Letters to the author", TopicLettersToTheAuthor)}},
};

// The letter chosen at the current menu, a space when there is none. Cleared
// whenever a sub-menu starts or ends, so that the Esc which closes one menu
// never closes the menu above it too.
uint8_t HelpChoice = ' ';

// Positions inside the menu panel (columns 3-30, rows 4-23) and the page
// panel (columns 32-78, rows 4-23), counted from 1 at their top left.
void MenuAt(int col, int row) { At(2 + col, 3 + row); }
void PageAt(int col, int row) { At(31 + col, 3 + row); }

// The clear works on the current window, so the window is narrowed to the area and widened again
// before anything else is positioned.
void ClearArea(int x1, int y1, int x2, int y2) {
    plat::Window(x1, y1, x2, y2);
    plat::ClrScr();
    plat::FullWindow();
}

void ClearMenuRow(int row) {
    SetColours(Green, Black);
    MenuAt(1, row);
    Put(std::string(28, ' '));
}

void ClearPagePanel() {
    SetColours(LightGreen, Black);
    ClearArea(32, 4, 78, 23);
}

// Called alone after a choice, this puts back the two bottom rows that ShowItemSelected wiped and
// leaves the entries above untouched. The Main Menu skips the wiping since it always comes here
// from DrawHelpMenu, with the panel just cleared.
void DrawSelectionLines(const HelpMenu& m) {
    if (&m == &kMenus[MainMenu]) {
        SetColours(LightGreen, Black);
    } else {
        ClearMenuRow(19);
        ClearMenuRow(20);
        SetColours(Green, Black);
    }
    MenuAt(2, 19);
    Put(m.escLine);
    SetColours(Black, LightGrey);
    MenuAt(2, 20);
    Put(" Please Select :          ");
    MenuAt(19, 20);
}

void DrawHelpMenu(const HelpMenu& m) {
    SetColours(Green, Black);
    ClearArea(3, 4, 30, 23);
    SetColours(Black, LightGrey);
    MenuAt(m.titleCol, 1);
    Put(m.title);
    for (int i = 0; i < m.count; ++i) {
        MenuAt(1, i + 3);
        // The braces build a string of three characters; a menu of 13 entries gets the letters A
        // to M on rows 3 to 15.
        Put(std::string{' ', static_cast<char>('A' + i), ' '});
    }
    SetColours(LightGreen, Black);
    for (int i = 0; i < m.count; ++i) {
        MenuAt(4, i + 3);
        Put(m.entries[i].text);
    }
    DrawSelectionLines(m);
}

// Waits for one of the menu's letters (either case) or Esc; other keys are
// ignored with nothing redrawn. An extended key is read whole, so that its
// scan code is never taken for a letter (the Up arrow's code is an H).
uint8_t ReadHelpChoice(const HelpMenu& m) {
    for (;;) {
        uint8_t k = ReadMenuKey();
        if (k == plat::kEsc) return k;
        // A menu of 5 accepts A to E, which keeps the index that RunHelpMenu takes from the letter
        // inside the listed entries.
        if (k >= 'A' && k < 'A' + m.count) return k;
    }
}

void ShowItemSelected(uint8_t letter) {
    ClearMenuRow(19);
    ClearMenuRow(20);
    SetColours(White, Black);
    MenuAt(2, 20);
    Put(" Item Selected : " + std::string(1, static_cast<char>(letter)) + "        ");
}

// A topic of several pages: the first waits for any key, the others for the
// pager's keys. The last page shown stays up, with its prompt.
void PageThroughTopic(const HelpTopic& topic) {
    int page = 0;
    for (;;) {
        ClearPagePanel();
        ShowHelpPage(topic, page);
        if (page == 0) {
            PageAt(27, 20);
            Put("Any key Continues...");
            ReadPlainKey();
            PageAt(27, 20);
            Put(std::string(20, ' '));
            page = 1;
        } else {
            PagerKey key = HelpPager();
            if (key == PagerKey::Esc) return;
            if (key == PagerKey::PgUp) {
                if (page > 0) --page;
            } else {
                ++page;
            }
        }
        // With 3 pages, a key on page 0 leads to page 1 and two PgDn presses bring the count to 3,
        // which ends the topic while page 2 is still shown. PgUp from page 1 returns to the first
        // page and its any-key prompt.
        if (page == topic.pages) return;
    }
}

void ShowTopic(const HelpTopic& topic) {
    if (topic.pages == 1)
        ShowHelpPage(topic, 0);
    else
        PageThroughTopic(topic);
}

void RunHelpMenu(int id) {
    const HelpMenu& m = kMenus[id];
    HelpChoice = ' ';
    DrawHelpMenu(m);
    for (;;) {
        HelpChoice = ReadHelpChoice(m);
        if (HelpChoice == plat::kEsc) break;
        const HelpEntry& entry = m.entries[HelpChoice - 'A'];
        if (m.showsItemSelected) ShowItemSelected(HelpChoice);
        // Removes the last topic even when the entry has none of its own, and keeps a shorter page
        // from leaving old lines below it.
        ClearPagePanel();
        if (entry.topic != kNone) ShowTopic(HelpTopics[static_cast<size_t>(entry.topic)]);
        // The nested call returns on its own Esc with HelpChoice blank, and the loop here then
        // waits for a new letter.
        if (entry.subMenu != kNone) RunHelpMenu(entry.subMenu);
        if (m.redrawsWhole)
            DrawHelpMenu(m);
        else
            DrawSelectionLines(m);
    }
    HelpChoice = ' ';
}

void DrawHelpFrames() {
    const std::string dbl = Cp(u8"═");
    SetColours(Green, Black);
    ClearArea(2, 3, 30, 25);
    PutAt(2, 3, Cp(u8"╠") + Repeat(dbl, 28));
    for (int row = 4; row <= 23; ++row) PutAt(2, row, u8"║");
    PutAt(2, 24, Cp(u8"╚") + Repeat(dbl, 28));

    ClearArea(31, 3, 79, 25);
    PutAt(31, 3, Cp(u8"╤") + Repeat(dbl, 47) + Cp(u8"╣"));
    for (int row = 4; row <= 23; ++row) PutAt(31, row, Cp(u8"│") + std::string(47, ' ') + Cp(u8"║"));
    PutAt(31, 24, Cp(u8"╧") + Repeat(dbl, 47) + Cp(u8"╝"));

    SetColours(Blue, Cyan);
    PutAt(1, 25, std::string(79, ' '));
    SetColours(White, Blue);
    PutAt(27, 25, " Vantrell Help Section. ");
}

}  // namespace

// Nothing is cleared here, so a page with fewer lines than the one before needs ClearPagePanel
// first. Each line is 47 characters, the full width of the panel.
void ShowHelpPage(const HelpTopic& topic, int page) {
    SetColours(LightGreen, Black);
    for (int line = 0; line < topic.linesPerPage; ++line) {
        PageAt(1, line + 1);
        Put(HelpLine(topic, page, line));
    }
}

PagerKey HelpPager() {
    SetColours(LightGreen, Black);
    PageAt(2, 20);
    Put("PG UP: previous.  ESC: quit.  PG DN: next. : ");
    for (;;) {
        // Keys typed ahead are dropped, so holding PgDn does not run through pages unseen.
        FlushKeyboard();
        PageAt(46, 20);
        uint8_t k = plat::ReadKey();
        if (k == plat::kEsc) return PagerKey::Esc;
        if (k == 0) {
            // An extended key sends 0 and then a scan code; codes other than the two paging keys
            // start the wait again.
            uint8_t scan = plat::ReadKey();
            if (scan == plat::kScanPgUp) return PagerKey::PgUp;
            if (scan == plat::kScanPgDn) return PagerKey::PgDn;
        }
    }
}

void HelpSection() {
    DrawHelpFrames();
    RunHelpMenu(MainMenu);
    plat::FullWindow();
}
