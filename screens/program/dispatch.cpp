/*
 * Runs the item editor and carries out the command it hands back. The file and print tasks, a plan
 * left at its questions and a menu left without a run loop round to the editor, while the other
 * commands return to the caller. Go passes through GoFromEditor, whose RunExit picks between the
 * two paths.
 */
#include "screens/program/dispatch.h"

#include "console/state.h"
#include "screens/editor/item_editor.h"
#include "screens/files/file_task.h"
#include "screens/finance/finance_screens.h"
#include "screens/frame/signoff.h"
#include "screens/frame/main_screen.h"
#include "screens/help/help_section.h"
#include "screens/plan/plan_screen.h"
#include "screens/reports/print_task.h"
#include "screens/run/run_modes.h"

RunExit GoFromEditor() {
    St.StartNewRun = true;
    const RunExit exit = ModeMenu();
    // Esc at the sign-off comes back to a main screen to be redrawn.
    if (exit == RunExit::Quit) SignOffDisplay();
    return exit;
}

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
                // This break leaves only the switch, so the editor starts again; Quit and the
                // other results go on to the return.
                if (GoFromEditor() == RunExit::Prompt) break;
                return;
            case EditorCommand::Help:
                HelpSection();
                return;
            case EditorCommand::Calculators:
                FinanceChooser();
                return;
            case EditorCommand::Plan:
                if (PlanTask()) return;
                // Left at its questions: the lower panel as the prompt had it.
                DrawFileTitleLine();
                break;
            case EditorCommand::Leave:
                return;
        }
    }
}
