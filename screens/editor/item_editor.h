#pragma once

// Whom the editor works for. On the main screen it hands its commands back;
// for a record of the File Task's Make or Edit it knows only item entries,
// undo and Esc, which returns to the File Task.
enum class EditorRole { MainScreen, FileRecord };

// What the editor returns for: Esc at its prompt (after a cancelled sign-off,
// or back to the File Task), or a command for the caller to run.
enum class EditorCommand { Leave, FileTask, Go, Help, PrintTask, Calculators };

// The keyboard loop of the main screen (and of the File Task's record edits).
EditorCommand ItemEditor(EditorRole role);
// The role the File Task's modes (EditFileMode, MakeFileMode) give it.
EditorCommand ItemEditor();
void ShowFileSelectPanel();
