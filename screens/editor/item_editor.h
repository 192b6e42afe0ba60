// The item editor: the keyboard loop at the main screen's prompt.
#pragma once

// Whom the editor works for. On the main screen it hands its commands back
// and Esc at its prompt opens the sign-off; for a record of the File Task's
// Make or Edit it knows only item entries, undo and Esc, which returns to
// the File Task.
enum class EditorRole { MainScreen, MakeFileRecord, EditFileRecord };

// What Esc at the editor's prompt means for a role.
enum class EscMeaning { SignOff, BackToFileTask };
constexpr EscMeaning EscMeaningOf(EditorRole role) {
    return role == EditorRole::MainScreen ? EscMeaning::SignOff : EscMeaning::BackToFileTask;
}

// What the editor returns for: Esc at its prompt (after a cancelled sign-off,
// or back to the File Task), or a command for the caller to run.
enum class EditorCommand { Leave, FileTask, Go, Help, PrintTask, Calculators, Plan };

// The keyboard loop of the main screen (and of the File Task's record
// edits). It keeps EscToFileTask set while Esc means the File Task, for the
// console kit's key classification and the main screen's Esc mark.
EditorCommand ItemEditor(EditorRole role);
// The File Task's item-selection panel, titled for Make or Edit.
void ShowFileSelectPanel(EditorRole role);
