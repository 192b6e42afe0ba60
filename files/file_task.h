#pragma once

// The File Task menu of the lower panel (F in the editor).
void FileTask();
