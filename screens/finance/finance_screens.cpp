#include "screens/finance/finance_screens.h"

#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "model/calculators.h"
#include "platform/platform.h"
#include "screens/frame/main_screen.h"

FinanceState Fin;

void ResetFinance() { Fin = FinanceState{}; }

namespace {

constexpr int kFieldColumn = 27;
constexpr int kFieldLength = kFinEntryLength;
constexpr int kResultColumn = 17, kResultRow = 16;

constexpr const char* kFirstHelp = " All values must be greater than Zero. ";

bool IsCountLabel(const char* label) { return label[20] == '#'; }

// A sub-menu's entries open the calculators from `first` on, in order.
struct SubMenu {
    const char* title;
    int titleColumn;
    int entryCount;
    const char* entries[4];
    int first;
};

const SubMenu kInvestment = {
    "Investment.", 9, 4,
    {"  A.. Final Value", "  B.. Principle", "  C.. Interest Rate", "  D.. Term in Months"}, 0,
};

const SubMenu kLoan = {
    "Loan.", 12, 3, {"  A.. Payment", "  B.. Principle", "  C.. Term in Months"}, 4,
};

const SubMenu kAnnuity = {
    "Annuity", 11, 3, {"  A.. Final Value", "  B.. Regular Deposit", "  C.. Total Deposits"}, 7,
};

const SubMenu kWithdrawals = {
    "Withdrawals", 8, 3, {"  A.. Principle", "  B.. Max. Periodic", "  C.. Depletion Total"}, 10,
};

// The grey calculator box, with the green double line left of it.
void ClearCalculatorBox() {
    plat::Window(4, 4, 47, 19);
    SetColours(Black, LightGrey);
    plat::ClrScr();
    plat::FullWindow();
    // A full entry field ends in column 48, one past the box.
    for (int row = 6; row <= 9; ++row) PutAt(48, row, " ");
    SetColours(Green, Black);
    for (int row = 7; row <= 13; ++row) PutAt(2, row, u8"║");
}

// Clears the menu panel and writes a menu in it; the panel stays the active
// window for the prompt that follows.
void DrawMenuPanel(const char* title, int titleColumn, int entryCount, const char* const entries[]) {
    plat::Window(51, 4, 78, 13);
    SetColours(LightGreen, Black);
    plat::ClrScr();
    PutAt(titleColumn, 1, title);
    for (int i = 0; i < entryCount; ++i) PutAt(1, 3 + i, entries[i]);
}

void DrawMervaneMenu() {
    ClearCalculatorBox();
    SetColours(Green, Black);
    for (int row = 4; row <= 9; ++row) {
        PutAt(50, row, u8"║");
        PutAt(79, row, u8"║");
    }
    static constexpr const char* kBanner[5] = {
        "     Mervane, Tolquisa,", "       Brennelgarthe,", "            and", "          Company",
        "   [probably fictitious]",
    };
    plat::Window(52, 15, 77, 19);
    SetColours(Green, Black);
    plat::ClrScr();
    for (int i = 0; i < 5; ++i) PutAt(1, 1 + i, kBanner[i]);
    plat::FullWindow();
    static constexpr const char* kEntries[4] = {
        "  A.. Investments", "  B.. Loans", "  C.. Annuities", "  D.. Withdrawls",
    };
    DrawMenuPanel("Mervane Functions", 7, 4, kEntries);
}

// Reads one field at its row until an entry is accepted. False when Esc
// left the box.
bool ReadField(int row, bool count, double& value) {
    for (;;) {
        SetColours(Blue, LightGrey);
        PutAt(kFieldColumn, row, std::string(kFieldLength, ' '));
        At(kFieldColumn, row);
        std::string entry;
        bool discarded = false;
        while (static_cast<int>(entry.size()) < kFieldLength) {
            uint8_t key = plat::ReadKey();
            if (key == 0) {
                // A function or cursor key: its scan code is no digit of the entry.
                plat::ReadKey();
                discarded = true;
                break;
            }
            // Every key shows where it was typed, Esc as its arrow glyph, which
            // stays in the field it left. Enter and Backspace only move the
            // cursor on this screen, so they leave nothing.
            if (key != plat::kEnter && key != plat::kBackspace) plat::WriteChar(key);
            if (key == plat::kEsc) return false;
            if (key == plat::kEnter) break;
            if ((key >= '0' && key <= '9') || key == '.') {
                entry += static_cast<char>(key);
            } else {
                discarded = true;
                break;
            }
        }
        if (discarded) continue;
        double v = 0;
        if (CheckFinEntry(entry, count, v) != EntryVerdict::Accepted) continue;
        value = v;
        return true;
    }
}

void RunCalculatorScreen(const SubMenu& menu) {
    for (;;) {
        DrawMenuPanel(menu.title, menu.titleColumn, menu.entryCount, menu.entries);
        uint8_t key = MenuKeyPrompt(static_cast<char>('A' + menu.entryCount - 1));
        SetColours(LightGreen, Black);
        PutAt(2, 10, std::string(" Item Selected > ") + static_cast<char>(key == plat::kEsc ? ' ' : key) + ".       ");
        plat::FullWindow();
        if (key != plat::kEsc) {
            const Calculator& calc = kCalculators[menu.first + (key - 'A')];
            const char* help[5] = {kFirstHelp};
            const char* labels[4];
            for (int k = 0; k < 4; ++k) {
                labels[k] = FieldInfo(calc.fields[k]).label;
                help[k + 1] = FieldInfo(calc.fields[k]).help;
            }
            FieldHelpLines(help);
            ValueInputBox(calc.title, labels);
            if (Fin.FinEscaped) {
                Fin.FinEscaped = false;
            } else {
                Fin.FinResult = calc.formula(Fin.FinFields);
                ShowFinResult(calc.unit);
            }
        }
        ClearLowerPanel();
        if (key == plat::kEsc) return;
    }
}

}  // namespace

uint8_t MenuKeyPrompt(char lastLetter) {
    SetColours(LightGreen, Black);
    PutAt(2, 10, " Item:      <Escape> Quits");
    At(9, 10);
    for (;;) {
        uint8_t key = ReadMenuKey();
        if (key == 0) continue;  // a function key (F7-F10 would read as A-D)
        St.LastKey = key;
        if (key == plat::kEsc || (key >= 'A' && key <= static_cast<uint8_t>(lastLetter))) return key;
    }
}

void FieldHelpLines(const char* const lines[5]) {
    SetColours(Green, Black);
    for (int i = 0; i < 5; ++i) PutAt(4, 20 + i, lines[i]);
}

void ValueInputBox(const char* title, const char* const labels[4]) {
    ClearCalculatorBox();
    SetColours(Blue, LightGrey);
    PutAt(4, 4, title);
    for (int k = 1; k <= 4; ++k) PutAt(4, 5 + k, labels[k - 1]);
    for (int k = 1; k <= 4; ++k) PutAt(kFieldColumn, 5 + k, std::string(kFieldLength, ' '));
    for (int k = 1; k <= 4; ++k) {
        if (!ReadField(5 + k, IsCountLabel(labels[k - 1]), Fin.FinFields[k])) {
            Fin.FinEscaped = true;
            return;
        }
    }
}

void ShowFinResult(char unit) {
    SetColours(Blue, LightGrey);
    PutAt(kResultColumn, kResultRow, DescribeFinResult(Fin.FinResult, unit).shown);
    St.LastKey = ' ';
}

void InvestmentScreen() { RunCalculatorScreen(kInvestment); }
void LoanScreen() { RunCalculatorScreen(kLoan); }
void AnnuityScreen() { RunCalculatorScreen(kAnnuity); }
void WithdrawalsScreen() { RunCalculatorScreen(kWithdrawals); }

void FinanceChooser() {
    ClearLowerPanel();
    ShowBanner();
    for (;;) {
        DrawMervaneMenu();
        uint8_t key = MenuKeyPrompt('D');
        plat::FullWindow();
        switch (key) {
            case 'A': InvestmentScreen(); break;
            case 'B': LoanScreen(); break;
            case 'C': AnnuityScreen(); break;
            case 'D': WithdrawalsScreen(); break;
            default: return;  // Esc, with the whole screen the active window
        }
    }
}
