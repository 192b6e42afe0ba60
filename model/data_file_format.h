// The data file's layout: the ten records of a file, 89 bytes each in
// record order, 890 bytes with no header.
#pragma once

#include <string>
#include <string_view>

#include "model/item_set.h"

constexpr int kDataFileBytes = kRecordCount * kRecordBytes;

// Records 1-10 (index 0 unused) as the file's bytes.
std::string EncodeRecords(const AccountRecord (&records)[kRecordCount + 1]);
// The file's bytes (at least kDataFileBytes) as records 1-10.
void DecodeRecords(std::string_view bytes, AccountRecord (&records)[kRecordCount + 1]);
