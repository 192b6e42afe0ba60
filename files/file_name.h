// The file-name dialogue with which every File Task choice begins.
#pragma once

#include <string>
#include <string_view>

// Leaves a confirmed name ending in ".Vtl" in FileName, or sets FileNameQuit.
void FileNameDialogue();
// Reads a new name (at most 27 characters) into FileName.
void EnterFileName();
// Strips the extension from FileName and shows the name for confirmation.
void ShowFileNameChoice();
// FileNameShown: FileName without its folders, in capitals.
void SetShownName();
// A typed name cut to the 27 characters the dialogue takes and without its
// extension; the dialogue shows it and adds ".Vtl" on confirmation.
std::string NameWithoutExtension(std::string_view name);
