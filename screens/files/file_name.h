// The file-name dialogue with which every File Task choice begins.
#pragma once

// Leaves a confirmed name ending in ".Vtl" in FileName, or sets FileNameQuit.
void FileNameDialogue();
// Reads a new name (at most 27 characters) into FileName.
void EnterFileName();
// Strips the extension from FileName and shows the name for confirmation.
void ShowFileNameChoice();
// FileNameShown: FileName without its folders, in capitals.
void SetShownName();
