// The account a subcommand runs: the program's default items or a record
// of a data file, then the items given as options, each held to the
// editor's rules and limits.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/account_run.h"
#include "model/item_limits.h"
#include "model/item_set.h"

namespace CLI {
class App;
}

// One option per item, named for the command line (items 1-13).
struct ItemOptionInfo {
    int Item;
    const char* Name;     // without the leading "--"
    const char* Value;    // the value's name in --help
    const char* Help;
};
const std::vector<ItemOptionInfo>& ItemOptions();

struct AccountOptions {
    std::string Given[kAllItems + 1];// the text given for item n; empty when not given
    bool IsGiven[kAllItems + 1] = {};
    std::string File;
    std::string Record;      // as given; empty when not given
    bool ListCommas = false; // a comma separates a list's values (compare), never thousands
};

// Adds --file, --record (when `withRecord`) and the item options: the
// thirteen, or only those of `items`.
void AddAccountOptions(CLI::App& command, AccountOptions& options, bool withRecord,
                       const std::vector<int>& items = {});


// The data file `--file given` names, as the file functions take it
// (code page 437, ".Vtl" in place of any extension); empty for no name.
std::string GivenDataFile(const std::string& given);

// Adds --cents: statement rounding of the run (EngineState::StatementRounding).
void AddCentsFlag(CLI::App& command, bool& cents);

// A data file's ten records, read by the file-name rules of the File Task
// (".Vtl" in place of any extension, a name in another letter case found).
// Returns the exit status; a failure is reported on `err`, naming the file.
int ReadRecords(const std::string& given, AccountRecord (&records)[kRecordCount + 1], std::string& shownName,
                std::ostream& err);

// Text from a record or the screen (code page 437) as UTF-8, control bytes
// as their glyphs.
std::string ShownText(std::string_view cp437);

// Why BuildAccount refused: a value that is no value (or both payment
// methods), a value beyond its limit, or a record the editor would refuse.
enum class AccountRefusal { None, Usage, Limit, Record };

// The items to run: the defaults (today as the beginning date) or record
// `recordNumber` (1-10) of `records`, then every given option. Each value is
// checked by the editor's rules; a refusal is written to `err` and its exit
// status returned (kExitDone otherwise), its kind in `refusal`.
int BuildAccount(const AccountOptions& options, const AccountRecord* record, const std::string& recordName,
                 ItemSet& items, std::ostream& err, AccountRefusal* refusal = nullptr);

// One item's value as given: a number (the due day as its code, 65 for
// Averaging) or, for item 13, the date as the date entry stores it.
struct ItemValue {
    double Number = 0;
    std::string Date;
};
// Reads the text by the editor's rules for the item, as pasted (a "$" on
// money, a "%" on a percentage, thousands commas unless `listCommas`, an ISO
// date); false with the message in `why`.
bool ParseItemValue(int item, const std::string& text, ItemValue& value, std::string& why, bool listCommas = false);
// The limits an item option is held to: the editor's, but for the smallest
// payment, which may be anything from 0 to the balances together.
ItemRange OptionLimits(int item, const ItemSet& items);
// Checks a value against the item's limits in the set as it stands; false
// with the message ("--fixed-payment 600: at most 500.00, the purchase
// balance") in `why`.
bool CheckItemValue(int item, const std::string& text, const ItemValue& value, const ItemSet& items,
                    std::string& why);
// The limit a value of item 1-12 passes in the set as it stands ("at most
// 100.00"), or empty when it lies within them.
std::string ItemLimitText(int item, double value, const ItemSet& items);
// Stores the value as an accepted entry does, with the resets of the other
// payment method (a fixed payment clears items 4 and 5, a percentage item 3).
void StoreItemValue(int item, const ItemValue& value, ItemSet& items);

// --months N: a whole number of cycles, 1 to the most a run can take;
// false with the message in `why`.
bool ParseMonths(const std::string& text, int32_t& months, std::string& why);

// The option name of item n, with its dashes.
std::string OptionName(int item);
// Money with two decimals, as the refusals and the summaries write it.
std::string Amount(double value);
// Today's date as the program starts with it (MM/DD/YYYY with zeros).
std::string TodayText();
// Tests fix today's date (as MM/DD/YYYY); empty returns to the system's.
void SetTodayForTests(std::string_view today);

// --allocation: how a payment above the minimum is split between the two
// balances. Adds the option to `command`, holding its text in `text`.
void AddAllocationOption(CLI::App& command, std::string& text, const char* help);
// Reads proportional or highest-apr; false with the message in `why`.
bool ParseAllocation(const std::string& text, PaymentSplit& split, std::string& why);
