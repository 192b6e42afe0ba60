#pragma once

// Ends the program with status 0 unless the user presses Esc, in which case
// it returns with LastKey = Esc and the sign-off still on screen.
void SignOffDisplay();
