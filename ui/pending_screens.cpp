// Screens reached from the editor that are still being built: each returns
// at once for now. A screen's own file replaces its line here.
#include "help/help_section.h"

void HelpSection() {}
