#pragma once

// The help screens (H in the editor).
void HelpSection();
