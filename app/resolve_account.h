// The account of a subcommand, resolved once from its options: the data
// file and record they name, then the items given, with the messages of a
// refusal on the command's error stream.
#pragma once

#include <iosfwd>
#include <string>

#include "app/account_options.h"
#include "model/item_set.h"

// A data file's records as --file read them.
struct RecordFile {
    AccountRecord Records[kRecordCount + 1];
    std::string Shown;  // the file's name as the messages give it
};

// --record's number, 1-10; otherwise a refusal on `err` and kExitUsage.
int ParseRecordNumber(const std::string& given, long& number, std::ostream& err);
// How the messages name record n: record 3 ("Visa") of CARDS.Vtl.
std::string RecordName(const RecordFile& file, int n);
// The refusal of record n when it has no balance: "record 7 of plan.Vtl has
// no balance" (with its title when it has one).
std::string EmptyRecordText(const RecordFile& file, int n);
// True when the account's empty balances are the record's own, no balance
// option given: its refusal names the record ("record 7 of plan.Vtl has no
// balance"), not options the user never gave.
bool NoBalanceFromRecord(const AccountOptions& o, const ItemSet& items);

struct ResolvedAccount {
    ItemSet Items;
    std::string Name;  // the record's name; empty for the program's default items
    std::string EmptyText;  // the record's refusal when it has no balance
};

// The program's default items, or record N of --file (which then needs
// --record), with every item option given in place of its own. Returns the
// exit status: kExitDone, or the refusal's, written to `err`.
int ResolveAccount(const AccountOptions& o, ResolvedAccount& account, std::ostream& err);
