#pragma once

// The Print Task menu of the lower panel (P in the editor).
void PrintTask();

// Its three dialogues; each leaves its last key in St.LastKey, and Enter
// there also ends the Print Task.
void ToggleReportFormat();
void EnterReportTitle();
void ReactivateLastTitle();
