#pragma once

// The Print Task menu of the lower panel (P in the editor).
void PrintTask();
