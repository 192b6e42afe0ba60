#pragma once

#include "screens/help/help_text.h"

// The help screens (H in the editor): a tree of menus on the left, the pages
// of the chosen topic on the right. Returns on Esc at the Main Menu; the
// caller redraws the main screen.
void HelpSection();

// Writes page `page` (from 0) of a topic into the page panel.
void ShowHelpPage(const HelpTopic& topic, int page);

enum class PagerKey { PgUp, PgDn, Esc };
// Shows the pager prompt under a page and waits for PgUp, PgDn or Esc.
PagerKey HelpPager();
