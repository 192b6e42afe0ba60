// The data file: the ten records of the RecordTable as one block of 890
// bytes, no header, and the moves of records between items, table and disk.
#pragma once

#include <string>
#include <string_view>

#include "console/items.h"
#include "model/data_file_format.h"

// The RecordTable as the file's bytes.
std::string EncodeDataFile();
// Reads FileName into the RecordTable (QueuePosition 1, FileLoaded) or
// reports the error and changes nothing. Sets IoErrorCode.
void LoadDataFile();
// Writes the RecordTable to FileName (FileLoaded) or reports the error and
// notes the records as unsaved (UnsavedFileName). Sets IoErrorCode.
void WriteDataFile();
// The ItemSet and RecordTitle into record n (1-10).
void StoreRecord(int n);
