/*
 * Turns the --file and --record options into the items a run starts from, refusing a mismatched
 * pair before anything is read. ResolveAccount parses the record number, reads the records,
 * prepares both message texts, then lets BuildAccount lay the given options over the record. Each
 * step returns an exit status, and a nonzero one ends the chain with its message already on the
 * error stream.
 */
#include "app/resolve_account.h"

#include <cstdlib>
#include <ostream>

#include "app/commands.h"

int ParseRecordNumber(const std::string& given, long& number, std::ostream& err) {
    char* end = nullptr;
    number = std::strtol(given.c_str(), &end, 10);
    // The empty test is needed because strtol leaves `end` on the terminator for "" too. Text such
    // as "3x" stops short of it, and a number too large for long is clamped by strtol and fails
    // the range test.
    if (*end != '\0' || given.empty() || number < 1 || number > kRecordCount) {
        err << "vantrell: --record " << given << ": a record number is 1 to 10\n";
        return kExitUsage;
    }
    return kExitDone;
}

std::string RecordName(const RecordFile& file, int n) {
    return "record " + std::to_string(n) + " (\"" + ShownText(file.Records[n].Title.View()) + "\") of " + file.Shown;
}

std::string EmptyRecordText(const RecordFile& file, int n) {
    const std::string title = ShownText(file.Records[n].Title.View());
    return "record " + std::to_string(n) + (title.empty() ? "" : " (\"" + title + "\")") + " of " + file.Shown +
           " has no balance";
}

bool NoBalanceFromRecord(const AccountOptions& o, const ItemSet& items) {
    return !o.IsGiven[Item::BalancePur] && !o.IsGiven[Item::BalanceAdv] && items.Items[Item::BalancePur] == 0 &&
           items.Items[Item::BalanceAdv] == 0;
}

int ResolveAccount(const AccountOptions& o, ResolvedAccount& account, std::ostream& err) {
    if (!o.Record.empty() && o.File.empty()) {
        err << "vantrell: --record goes with --file\n";
        return kExitUsage;
    }
    if (o.File.empty()) return BuildAccount(o, nullptr, "", account.Items, err);
    if (o.Record.empty()) {
        err << "vantrell: --file needs --record N (1-10)\n";
        return kExitUsage;
    }
    long n = 0;
    if (int status = ParseRecordNumber(o.Record, n, err)) return status;
    RecordFile file;
    if (int status = ReadRecords(o.File, file.Records, file.Shown, err)) return status;
    account.Name = RecordName(file, static_cast<int>(n));
    account.EmptyText = EmptyRecordText(file, static_cast<int>(n));
    return BuildAccount(o, &file.Records[n], account.Name, account.Items, err);
}
