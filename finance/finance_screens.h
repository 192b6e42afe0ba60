#pragma once

// The "Mervane Functions" menu and its calculators (W in the editor).
void FinanceChooser();
