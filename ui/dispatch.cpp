/*
 * Runs the item editor in a loop and calls the task behind each command it returns.
 */
#include "ui/dispatch.h"

#include "core/state.h"
#include "engine/run_modes.h"
#include "files/file_task.h"
#include "finance/finance_screens.h"
#include "help/help_section.h"
#include "reports/print_task.h"
#include "ui/item_editor.h"

void EditMainScreen() {
    for (;;) {
        // A break below leaves only the switch, so the loop opens the editor again.
        switch (ItemEditor(EditorRole::MainScreen)) {
            case EditorCommand::FileTask:
                FileTask();
                break;
            case EditorCommand::PrintTask:
                PrintTask();
                break;
            case EditorCommand::Go:
                // Set before the menu opens, so that its value afterwards tells whether a run took
                // place.
                St.StartNewRun = true;
                ModeMenu();
                // Still set: the menu was left without a run.
                if (St.StartNewRun) break;
                return;
            case EditorCommand::Help:
                HelpSection();
                return;
            case EditorCommand::Calculators:
                FinanceChooser();
                return;
            case EditorCommand::Leave:
                return;
        }
    }
}
