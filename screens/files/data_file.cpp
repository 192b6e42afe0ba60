#include "screens/files/data_file.h"

#include "console/state.h"
#include "model/real48.h"
#include "platform/platform.h"
#include "screens/frame/io_error.h"

std::string EncodeDataFile() { return EncodeRecords(St.RecordTable); }

void LoadDataFile() {
    std::string bytes;
    St.IoErrorCode = static_cast<int16_t>(plat::FileRead(St.FileName.Str(), bytes, kDataFileBytes));
    if (St.IoErrorCode != 0) {
        ReportIoError(St.IoErrorCode);
        return;
    }
    // The bytes are the whole file read; only now does the table change.
    DecodeRecords(bytes, St.RecordTable);
    St.QueuePosition = 1;
    St.FileLoaded = true;
    St.LoadedFileName = St.FileName;
    St.UnsavedFileName = "";
}

void WriteDataFile() {
    St.IoErrorCode = static_cast<int16_t>(plat::FileWrite(St.FileName.Str(), EncodeDataFile()));
    if (St.IoErrorCode != 0) {
        // The write replaces a file whole or not at all, so the disk is as it
        // was; the records live on in memory until a write saves them or a
        // load replaces them.
        St.UnsavedFileName = St.FileName;
        ReportIoError(St.IoErrorCode, "Nothing was saved; the records are kept in memory.");
        return;
    }
    St.UnsavedFileName = "";
    St.FileLoaded = true;
    St.LoadedFileName = St.FileName;
}

void StoreRecord(int n) {
    if (n < 1 || n > kRecordCount) return;
    AccountRecord& r = St.RecordTable[n];
    r.Title = St.Set.RecordTitle;
    for (int i = 1; i <= kItemCount; ++i) {
        // An unchanged value keeps its six bytes, so that a record is written
        // back as it was read (a zero may carry any fraction bytes).
        if (DecodeReal48(r.Items[i]) != St.Set.Items[i]) r.Items[i] = EncodeReal48(St.Set.Items[i]);
    }
    r.DueDay = static_cast<uint8_t>(St.Set.DueDay & 0xFF);
    r.Date = St.Set.BeginDate;
}
