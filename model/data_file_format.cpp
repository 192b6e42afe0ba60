/*
 * Joins the ten records into one 890-byte string and splits it again; record n starts at (n - 1) *
 * 89, so record 2 begins at byte 89.
 */
#include "model/data_file_format.h"

std::string EncodeRecords(const AccountRecord (&records)[kRecordCount + 1]) {
    std::string bytes;
    bytes.reserve(kDataFileBytes);
    for (int n = 1; n <= kRecordCount; ++n) bytes += EncodeAccountRecord(records[n]);
    return bytes;
}

void DecodeRecords(std::string_view bytes, AccountRecord (&records)[kRecordCount + 1]) {
    for (int n = 1; n <= kRecordCount; ++n)
        records[n] = DecodeAccountRecord(bytes.substr((n - 1) * kRecordBytes, kRecordBytes));
}
