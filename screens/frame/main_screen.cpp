/*
 * Paints the text screen region by region, each function placing its own rows at absolute
 * positions. DrawMainScreen fixes the order: the header comes first because it clears the screen,
 * and the values come last because they are written over the fields of the items box. What appears
 * depends on flags and titles in the shared St, such as FileLoaded and PrintOn. The header, editor
 * and title functions end in Blue on Cyan, so later output starts from known colours.
 */
#include "screens/frame/main_screen.h"

#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "model/format.h"
#include "platform/platform.h"

// Indexed by item number 1 to 13; item 3 stands on row 7 because row 6 is a blank divider in the
// items box. ShowItemValues never reads entry 0, which holds the row of the editor's prompt line.
const uint8_t ItemRow[14] = {6, 4, 5, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19};

namespace {

const std::string kDouble = Cp(u8"═");

// The item lines of the items box, each 45 columns from column 4.
struct ItemLine {
    int row;
    const char8_t* text;
};
// The words down the right side lie within the ten places from column 37, where ShowItemValue
// writes. They therefore vanish as the values are filled in.
constexpr ItemLine kItemLines[] = {
    {4, u8"1 > Balance Purchases ........: $            "},
    {5, u8"2 > Balance Advances .........: $            "},
    {6, u8"                                             "},
    {7, u8"3 > Fixed  Payments .......(A): $            "},
    {8, u8"4 > Percentage Payments ...(A): %    PLEASE  "},
    {9, u8"5 > Smallest Percent Payment .: $     WAIT   "},
    {10, u8"                                             "},
    {11, u8"6 > A.P.R. for Purchases .....: %      AS    "},
    {12, u8"7 > A.P.R. for Advances ......: %    SCREEN  "},
    {13, u8"8 > Interest Target Goal .....: %    BUILDS  "},
    {14, u8"9 > Interest as Absolute .....: $            "},
    {15, u8"                                             "},
    {16, u8"10> Card Insurance ... ¢/$100 :            ¢ "},
    {17, u8"11> Recurrent Charges as Avg..: $            "},
    {18, u8"12> Day Payment Due (1-28 / A):              "},
    {19, u8"13> Beginning Calendar Date ..:              "},
};

// Columns 51-78 of the editor option rows; an empty text marks a row drawn apart.
struct OptionLine {
    int row;
    const char8_t* text;
};
constexpr OptionLine kOptionLines[] = {
    {8, u8"  °∙·  Editor Options  ·∙°  "},
    {9, u8"                            "},
    {10, u8" `U' UnDo  Last to Current  "},
    {12, u8" `G' Go.      Edit Complete "},
    {13, u8"  DeSelect =  Empty <Enter> "},
    {15, u8"  °∙· Auxiliary Option ·∙°  "},
    {16, u8"  `H'...  Help Commentary   "},
    {19, u8"  `W'...  Mervane & Co.     "},
};

constexpr const char* kPlanLine = " `L' Plan  the File's Cards ";

// Leaves the cursor at column 51 and the colours at Green on Black, so a text put next fills the
// 28 columns between the bars at 50 and 79.
void BoxSides(int row) {
    SetColours(Green, Black);
    PutAt(49, row, " ");
    Put(u8"║");
    PutAt(79, row, u8"║");
    At(51, row);
}

}  // namespace

void ShowBanner() {
    SetColours(LightGreen, Black);
    // The pieces add up to 14 + 8 + 4 + 5 + 45 = 76 characters, exactly columns 3 to 78 between
    // the frame's bars.
    PutAt(3, 2, std::string(14, ' ') + "Vantrell" + std::string(4, ' ') + "v.3.0" + std::string(45, ' '));
}

void DrawHeader() {
    SetColours(Blue, Cyan);
    plat::ClrScr();
    SetColours(Red, Black);
    PutAt(2, 1, Cp(u8"╔") + Repeat(kDouble, 76) + Cp(u8"╗"));
    PutAt(2, 2, u8"║");
    if (St.FirstHeader) {
        SetColours(LightGreen, Black);
        PutAt(3, 2, " Vantrell");
        PutAt(25, 2, u8"≡");
        PutAt(56, 2, u8"≡");
        PutAt(67, 2, "Version 3.0 ");
    } else {
        ShowBanner();
    }
    SetColours(Red, Black);
    PutAt(79, 2, u8"║");
    PutAt(2, 3, Cp(u8"╠") + Repeat(kDouble, 47) + Cp(u8"╦") + Repeat(kDouble, 28) + Cp(u8"╣"));
    if (St.FileLoaded) {
        // The title itself starts at column 67. Ten characters, the closing mark and one line
        // character then end at column 78, just before the frame; a longer title would run over
        // it.
        PutAt(52, 3, "<Record Title: ");
        SetColours(LightBlue, Black);
        if (St.Set.RecordTitle.Empty())
            Put("Queue");
        else
            Put(St.Set.RecordTitle.View());
        SetColours(Red, Black);
        Put(">" + kDouble);
    } else {
        PutAt(52, 3, Repeat(kDouble, 27));
    }
    St.FirstHeader = false;
    SetColours(Blue, Cyan);
}

void DrawItemsBox() {
    SetColours(Green, Black);
    for (int row = 4; row <= 19; ++row) {
        At(2, row);
        switch (row) {
            case 7: Put(u8"╨ "); break;
            case 8: Put("i "); break;
            case 9: Put("t "); break;
            case 10: Put("e "); break;
            case 11: Put("m "); break;
            case 12: Put("s "); break;
            case 13: Put(u8"╥ "); break;
            default: Put(u8"║ "); break;
        }
    }
    SetColours(Black, LightGrey);
    for (const auto& line : kItemLines) PutAt(4, line.row, line.text);
}

void DrawEditorBoxes() {
    SetColours(Green, Black);
    PutAt(49, 4, Cp(u8" ╠═»") + "         Editor         " + Cp(u8"«═╣"));
    PutAt(49, 5, Cp(u8" ╟─item┬───entry───╥───msgs───╢"));
    PutAt(49, 6, Cp(u8" ║ "));
    SetColours(DarkGrey + Flashing, Cyan);
    Put(u8"»");
    SetColours(Blue, Cyan);
    Put("   ");
    SetColours(Green, Black);
    Put(Cp(u8"│") + std::string(11, ' ') + Cp(u8"│") + std::string(10, ' ') + Cp(u8"║"));
    // In this state just the prompt rows 4 to 6 are drawn and the rest of the editor side is left
    // as it is. The colours are set here as well because the normal end of the function is not
    // reached.
    if (St.EscToFileTask) {
        SetColours(Blue, Cyan);
        return;
    }
    PutAt(49, 7, Cp(u8" ╠═════╧═══════════╩══════════╣"));
    for (const auto& line : kOptionLines) {
        BoxSides(line.row);
        Put(line.text);
    }
    if (St.FileLoaded) {
        // The plan of the file's cards is there only with a file.
        BoxSides(9);
        SetColours(LightCyan, Black);
        Put(kPlanLine);
    }
    BoxSides(11);
    Put(" `Q' Queue ");
    if (St.FileLoaded) {
        SetColours(LightCyan, Black);
        // Column 61 is the last blank of the Queue text; 18 characters from there end at column
        // 78, inside the right bar.
        PutAt(61, 11, "    Page Records  ");
    } else {
        PutAt(61, 11, " Restore Defaults ");
    }
    SetColours(Green, Black);
    PutAt(49, 14, Cp(u8" ╠") + Repeat(kDouble, 28) + Cp(u8"╣"));
    BoxSides(17);
    Put(" ");
    SetColours(St.FileLoaded ? LightCyan : Green, Black);
    Put(" `F'...  File Manager      ");
    BoxSides(18);
    Put(" ");
    SetColours(St.PrintOn ? LightCyan : Green, Black);
    Put(" `P'...  Printed Reports   ");
    // Column 49 of row 20 belongs to the lower frame, so the box's last row
    // starts at column 50.
    SetColours(Red, Black);
    PutAt(50, 20, Cp(u8"╩") + Repeat(kDouble, 28) + Cp(u8"╣"));
    SetColours(Blue, Cyan);
}

void DrawFileTitleLine() {
    SetColours(Red, Black);
    PutAt(2, 20, Cp(u8"╠") + Repeat(kDouble, 47));
    if (St.FileLoaded) {
        PutAt(20, 20, "< File: ");
        SetColours(LightBlue, Black);
        Put(St.FileNameShown.View());
        SetColours(Red, Black);
        Put(" >");
    }
    for (int row = 21; row <= 24; ++row) {
        PutAt(2, row, Cp(u8"║") + std::string(76, ' ') + Cp(u8"║"));
    }
    // The bar is drawn on the line under the panel, so the print title has to follow it or it
    // would be painted over.
    EscapeBar(true);
    if (St.PrintOn) {
        PutAt(5, 25, "< Print Title: ");
        SetColours(LightBlue, Black);
        if (St.PrintTitle == " ")
            Put("None Named");
        else
            Put(St.PrintTitle.View());
        SetColours(Red, Black);
        Put(" >");
    }
    SetColours(Blue, Cyan);
}

void DrawGeneralText() {
    SetColours(LightGreen, Black);
    ShowPanelLabel(" General ");
    PutAt(4, 21, "Press `H' anytime for Help.  Items `3' & `4' are exclusive of each other.");
    PutAt(4, 22, "Select any number and it will appear @ the flashing cursor to confrim your");
    PutAt(4, 23, "choice.   Another cursor will appear and then you may enter data or select");
    PutAt(4, 24, "an Editor Option, if appropriate.      `Q' Queue  or  `G' Go  at any time.");
}

void ShowItemValue(int item) {
    At(37, ItemRow[item]);
    // Up to kItemCount the value is a number in Set.Items; of the two left, 12 is the due day and
    // 13 the beginning date.
    if (item <= kItemCount) {
        // A value read from a data file may need more than the column's ten
        // places; it is marked rather than allowed to run over the box.
        std::string text = FormatReal(St.Set.Items[item], 10, 2);
        // For example 1234567.89 just fits in ten characters, while 12345678.90 needs eleven and
        // shows ten asterisks.
        Put(text.size() > 10 ? std::string(10, '*') : text);
    } else if (item == 12) {
        // Both forms are ten wide, so either one covers what the field held before.
        Put(St.Set.DueDay >= AveragingDay ? std::string("Averaging ") : FormatInt(St.Set.DueDay, 10));
    } else {
        Put(St.Set.BeginDate.View());
    }
}

void ShowItemValues() {
    SetColours(Blue, LightGrey);
    for (int item = 1; item <= 13; ++item) ShowItemValue(item);
}

void DrawMainScreen() {
    DrawHeader();
    DrawItemsBox();
    DrawEditorBoxes();
    DrawFileTitleLine();
    ShowItemValues();
}
