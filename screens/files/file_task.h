#pragma once

// The File Task menu of the lower panel (F in the editor).
void FileTask();
// Its Make and Edit dialogues.
void MakeFile();
void EditFile();
