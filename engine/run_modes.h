#pragma once

// The Mode Menu after G: Automatic or Page Mode, then the run.
void ModeMenu();
