#include "screens/program/dispatch.h"

#include "console/state.h"
#include "screens/editor/item_editor.h"
#include "screens/files/file_task.h"
#include "screens/finance/finance_screens.h"
#include "screens/help/help_section.h"
#include "screens/reports/print_task.h"
#include "screens/run/run_modes.h"

void EditMainScreen() {
    for (;;) {
        switch (ItemEditor(EditorRole::MainScreen)) {
            case EditorCommand::FileTask:
                FileTask();
                break;
            case EditorCommand::PrintTask:
                PrintTask();
                break;
            case EditorCommand::Go:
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
