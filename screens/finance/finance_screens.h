// The "Mervane Functions" menu and its calculators (W in the editor): four
// sub-menus of calculators, each a grey box of four typed values, one
// formula and its result.
#pragma once

#include <cstdint>

// The last calculator's values: fields 1-4 (index 0 unused), its result, and
// whether the user left the fields with Esc.
struct FinanceState {
    double FinFields[5] = {};
    double FinResult = 0;
    bool FinEscaped = false;
};

extern FinanceState Fin;

// Back to the values of a program that has just started.
void ResetFinance();

void FinanceChooser();
void InvestmentScreen();
void LoanScreen();
void AnnuityScreen();
void WithdrawalsScreen();

// Waits in the menu panel for a letter from A to lastLetter (either case)
// or Esc, and returns it upper-cased; other keys are ignored.
uint8_t MenuKeyPrompt(char lastLetter);
void FieldHelpLines(const char* const lines[5]);
// Reads the four fields into Fin.FinFields, or sets Fin.FinEscaped.
void ValueInputBox(const char* title, const char* const labels[4]);
// Writes Fin.FinResult with its unit: D dollars, P percent, M months.
void ShowFinResult(char unit);
