/*
 * Turns the text of command-line options into a checked ItemSet for a run. AddAccountOptions only
 * records the raw text of the item options in AccountOptions. BuildAccount later starts from a
 * record or the defaults, reads the given texts, stores them, and then checks them against the
 * account as it has become. Reading, storing and checking are separate functions that pass an
 * ItemValue along, so a caller can also use one step for one item. The only state that changes
 * between calls is the date set for tests.
 */
#include "app/account_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/commands.h"
#include "engine/engine.h"
#include "model/data_file_format.h"
#include "model/entry.h"
#include "model/file_name_rules.h"
#include "model/format.h"
#include "model/io_error_text.h"
#include "model/item_limits.h"
#include "model/pasted_input.h"
#include "platform/command_line_io.h"
#include "platform/cp437.h"
#include "platform/platform.h"

// The Item number of a row is also the index into AccountOptions::Given, IsGiven and
// ItemSet::Items, so a row must keep its number even if the rows are reordered. The order of the
// rows is the order in which the options are added to a command. The table is built on the first
// call and then shared, so references to it stay valid.
const std::vector<ItemOptionInfo>& ItemOptions() {
    static const std::vector<ItemOptionInfo> kOptions = {
        {1, "purchases", "AMOUNT", "balance owed on purchases, 0 to 999999.99 (default 500)"},
        {2, "advances", "AMOUNT", "balance owed on cash advances, 0 to 999999.99 (default 0)"},
        {3, "fixed-payment", "AMOUNT",
         "fixed payment every cycle, 1 to the balances together (default 20); sets --percent-payment and "
         "--smallest-payment to 0"},
        {4, "percent-payment", "PERCENT", "payment as a percentage of the balance, 1 to 100; sets --fixed-payment to 0"},
        {5, "smallest-payment", "AMOUNT",
         "smallest payment when paying by percentage, 0 to the balances together: every cycle pays at least "
         "this, or what is left (the screen's editor keeps its limit, the first cycle's percentage payment)"},
        {6, "apr-purchases", "PERCENT", "annual percentage rate on purchases, 0 to 100 (default 19.8)"},
        {7, "apr-advances", "PERCENT", "annual percentage rate on advances, 0 to 100 (0: the purchases' rate)"},
        {8, "target-goal", "PERCENT", "target for the total interest, percent of the beginning balance, 0 to 100"},
        {9, "absolute-interest", "AMOUNT",
         "ceiling on the total interest, 0 to 9999999.99; once passed, the next cycle pays everything"},
        {10, "insurance", "CENTS", "card insurance in cents per $100 of balance, 0 to 10"},
        {11, "recurrent-charge", "AMOUNT", "average new charges per cycle, 0 to 999999.99"},
        {Item::DueDay, "due-day", "DAY", "day the payment is due, 1-28, or A for monthly averages (default 1)"},
        {Item::BeginDate, "begin", "DATE", "beginning calendar date, MM/DD/YYYY or YYYY-MM-DD, year 0000-9999 (default today)"},
    };
    return kOptions;
}

// An item without a row still gets a name, such as "--item-14" for 14, so that a message can be
// written for any number.
std::string OptionName(int item) {
    for (const auto& o : ItemOptions())
        if (o.Item == item) return std::string("--") + o.Name;
    return "--item-" + std::to_string(item);
}

std::string Amount(double value) { return FormatReal(value, 1, 2); }

namespace {
// Empty means that the system's date is used.
std::string gToday;
}

void SetTodayForTests(std::string_view today) { gToday = today; }

std::string TodayText() {
    if (!gToday.empty()) return gToday;
    plat::Date d = plat::SystemDate();
    char text[32];
    // The remainders keep the month and day to two digits and the year to four, so that the text
    // has the fixed width of MM/DD/YYYY; month 3 is written as "03".
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.month % 100, d.day % 100, d.year % 10000);
    return text;
}

std::string ShownText(std::string_view cp437) { return plat::Cp437ToUtf8(cp437); }

// The options are bound to `options` by reference, so it must outlive the parsing of `command`. An
// empty `items` adds the whole table.
void AddAccountOptions(CLI::App& command, AccountOptions& options, bool withRecord, const std::vector<int>& items) {
    command.add_option("--file", options.File, "data file (\".Vtl\" is added; another letter case is found)")
        ->option_text("NAME");
    if (withRecord) command.add_option("--record", options.Record, "record of the data file, 1-10")->option_text("N");
    for (const auto& o : ItemOptions()) {
        // A copy for the callback below, which runs during parsing, long after this loop has
        // ended.
        int item = o.Item;
        if (!items.empty() && std::find(items.begin(), items.end(), item) == items.end()) continue;
        command
            .add_option_function<std::string>(
                std::string("--") + o.Name,
                [&options, item](const std::string& text) {
                    // The text is kept unread. BuildAccount reads it once the whole command line
                    // is known, so the order in which the options were typed does not matter.
                    options.Given[item] = text;
                    // Kept apart from the text, so that an empty text still counts as given and is
                    // refused when it is read, not passed over.
                    options.IsGiven[item] = true;
                },
                o.Help)
            ->option_text(o.Value)
            ->group("Account items");
    }
}

void AddCentsFlag(CLI::App& command, bool& cents) {
    command.add_flag("--cents", cents,
                     "statement rounding: each cycle's interest on each balance, the insurance and each payment "
                     "rounded half-up to the cent before they are added, so that every column foots");
}

namespace {

// Writes `stored` only on success; otherwise `why` holds the whole message with the text as given.
bool ParseDate(const std::string& text, std::string& stored, std::string& why) {
    const std::string head = "--begin " + text + ": ";
    long month = -1, day = -1, year = -1;
    if (!PastedDateFields(text, month, day, year)) {
        why = head + "not a date as " + kPastedDateForms;
        return false;
    }
    // Checked before the month goes to MonthLength, whose result bounds the day.
    if (month < 1 || month > 12) {
        why = head + "the month must be 1 to 12";
        return false;
    }
    int length = MonthLength(static_cast<int>(month));
    if (day < 1 || day > length) {
        why = head + "the day must be 1 to " + std::to_string(length) + (month == 2 ? " (no leap years)" : "");
        return false;
    }
    stored = BeginDateText(static_cast<int>(month), static_cast<int>(day), static_cast<int>(year));
    return true;
}

// Money may carry a "$", a percentage a "%".
PastedKind ItemKind(int item) {
    switch (item) {
        case Item::BalancePur: case Item::BalanceAdv: case Item::FixedPayment: case Item::SmallestPayment:
        case Item::AbsoluteInterest: case Item::RecurrentCharge: return PastedKind::Money;
        case Item::PercentPayment: case Item::AprPur: case Item::AprAdv: case Item::TargetGoal: return PastedKind::Percent;
        // The insurance, which is in cents, takes neither sign. The due day and the beginning date
        // do not get this far, as ParseItemValue handles them first.
        default: return PastedKind::Plain;
    }
}

}  // namespace

// Only reads the text and applies no limit to a number: "--due-day 40" succeeds here and is left
// to CheckItemValue. A date goes to value.Date, anything else to value.Number, and the other
// member is left as it was.
bool ParseItemValue(int item, const std::string& text, ItemValue& value, std::string& why, bool listCommas) {
    if (item == Item::BeginDate) return ParseDate(text, value.Date, why);
    // The letter must be caught before the number conversion, which is for digits.
    if (item == Item::DueDay && (text == "A" || text == "a")) {
        value.Number = AveragingDay;
        return true;
    }
    const std::string head = OptionName(item) + " " + text + ": ";
    // The due day is neither money nor a percentage, so it skips PlainNumberText and goes to
    // ConvertEntry as typed.
    if (item == Item::DueDay) {
        int errorPos = 0;
        if (text.empty() || !ConvertEntry(text, value.Number, errorPos)) {
            why = head + "not a number (1-28, or A)";
            return false;
        }
        // A fraction is dropped before the limits are checked: 28.7 becomes 28, and 0.5 becomes 0.
        value.Number = std::trunc(value.Number);
        return true;
    }
    const PastedKind kind = ItemKind(item);
    std::string plain;
    // Within a list a comma ends a value, so thousands commas are allowed only when `listCommas`
    // is false. The call leaves just its reason in `why`, and the option and its text are put in
    // front of it below.
    if (!PlainNumberText(text, kind, !listCommas, plain, why)) {
        why = head + why;
        return false;
    }
    int errorPos = 0;
    // A text can pass the sign and comma rules and still hold no number, so an empty remainder is
    // refused here too.
    if (plain.empty() || !ConvertEntry(plain, value.Number, errorPos)) {
        why = head + "not a number (" + PastedForms(kind, !listCommas) + ")";
        return false;
    }
    return true;
}

ItemRange OptionLimits(int item, const ItemSet& items) {
    ItemRange r = EntryLimits(item, items);
    // The engine raises every cycle's payment to the smallest payment, so
    // "2% or 25, whichever is greater" holds for any balance: on the command
    // line only the balances bound it.
    if (item == Item::SmallestPayment) {
        // With purchases of 500.00 and advances of 250.50 the limit is 750.50. The sum is rounded
        // because cents are not exact in binary: 0.10 and 0.20 add up to slightly more than 0.30.
        r.Upper = RoundToCentHalfUp(items.Items[Item::BalancePur] + items.Items[Item::BalanceAdv]);
        r.UpperDependsOn = "the balances together";
    }
    return r;
}

// `items` must already hold the other given values, because a limit may depend on them.
// BuildAccount therefore stores everything before its first call.
bool CheckItemValue(int item, const std::string& text, const ItemValue& value, const ItemSet& items,
                    std::string& why) {
    // The text is compared as well as the number, because somebody can type the code of the letter
    // A, 65, as a day. That number goes on to the limits like any other day.
    if (item == Item::BeginDate || (item == Item::DueDay && value.Number == AveragingDay && (text == "A" || text == "a"))) return true;
    const std::string limit = ItemLimitText(item, value.Number, items);
    if (limit.empty()) return true;
    why = OptionName(item) + " " + text + ": " + limit;
    return false;
}

std::string ItemLimitText(int item, double v, const ItemSet& items) {
    const ItemRange r = OptionLimits(item, items);
    std::string limit;
    // A NaN compares false with both limits and would pass as lying within them, so it is tested
    // by name.
    if (v > r.Upper || std::isnan(v)) {
        // A day is written as a whole number, where Amount would give "28.00".
        limit = "at most " + (item == Item::DueDay ? std::string("28") : Amount(r.Upper));
        if (!r.UpperDependsOn.empty()) limit += ", " + std::string(r.UpperDependsOn);
    } else if (v < r.Lower) {
        limit = "at least " + (item == Item::DueDay ? std::string("1") : Amount(r.Lower));
    }
    return limit;
}

// Stores without checking. Storing order matters, because a payment method clears items that may
// have been given beside it.
void StoreItemValue(int item, const ItemValue& value, ItemSet& items) {
    if (item == Item::BeginDate) {
        items.BeginDate = value.Date;
    } else if (item == Item::DueDay) {
        // Checked after storing: a value far out of range must still fit.
        items.DueDay = static_cast<int16_t>(std::clamp(value.Number, -32768.0, 32767.0));
    } else {
        items.Items[item] = value.Number;
        // This also clears the smallest payment, so item 3 has to be stored before item 5.
        // Otherwise a smallest payment given with it would vanish without a word instead of being
        // checked.
        if (item == Item::FixedPayment) items.Items[Item::PercentPayment] = items.Items[Item::SmallestPayment] = 0;
        // The smallest payment is left alone here, since it belongs to paying by percentage.
        if (item == Item::PercentPayment) items.Items[Item::FixedPayment] = 0;
    }
}

// The bytes of `given` are taken as UTF-8; the cast only changes the character type that the
// conversion sees and copies nothing.
std::string GivenDataFile(const std::string& given) {
    // Names are code page 437 text to the file functions; the folders as
    // given, the file's own name by the dialogue's rules.
    return DataFileName(plat::Utf8ToCp437(std::u8string_view(reinterpret_cast<const char8_t*>(given.data()), given.size())));
}

// Records are numbered from 1, which is why the array has one slot more than there are records. A
// missing name is a usage error, a file that cannot be read is a failure, and the two have
// different exit statuses.
int ReadRecords(const std::string& given, AccountRecord (&records)[kRecordCount + 1], std::string& shownName,
                std::ostream& err) {
    const std::string name = GivenDataFile(given);
    if (name.empty()) {
        err << "vantrell: --file " << given << ": no file name\n";
        return kExitUsage;
    }
    // Set before the read, so that the caller has the name even when the read fails.
    shownName = ShownText(name);
    std::string bytes;
    int code = plat::FileRead(name, bytes, kDataFileBytes);
    if (code != 0) {
        err << "vantrell: " << shownName << ": " << IoErrorMessage(code)
            << (code == 100 ? " (a data file holds " + std::to_string(kDataFileBytes) + " bytes)" : std::string())
            << "\n";
        return kExitFailure;
    }
    DecodeRecords(bytes, records);
    return kExitDone;
}

namespace {

// A stored value as the refusal of a record shows it.
std::string StoredText(int item, const ItemSet& set) {
    if (item == Item::DueDay) return std::to_string(set.DueDay);
    // The quotes make an empty date or one with blanks visible in the message.
    if (item == Item::BeginDate) return "\"" + ShownText(set.BeginDate.View()) + "\"";
    return FormatReal(set.Items[item], 1, 2);
}

// Explains the item that StoredItemOutOfRange has already picked; it does not decide whether the
// value is bad.
std::string StoredLimit(int item, const ItemSet& set) {
    if (item == Item::DueDay) return "the due day must be 1-28 or A";
    if (item == Item::BeginDate) return "not a date the calendar can advance";
    double v = set.Items[item];
    // Comes before the comparisons, since a NaN would fail the test for a negative and be reported
    // as too large.
    if (!std::isfinite(v)) return "not a number";
    if (v < 0) return "at least 0.00";
    return "at most " + Amount(EntryLimits(item, set).Upper);
}

}  // namespace

// Reads all given values, then stores them, then checks them, and stops at the first refusal.
// `items` is overwritten from the start, so after a refusal it may hold a half-built account and
// must not be run.
int BuildAccount(const AccountOptions& options, const AccountRecord* record, const std::string& recordName,
                 ItemSet& items, std::ostream& err, AccountRefusal* refusal) {
    AccountRefusal ignored;
    // Lets the code below set the kind of refusal without testing for a null pointer each time.
    AccountRefusal& why = refusal ? *refusal : ignored;
    why = AccountRefusal::None;
    items = record ? RecordItemSet(*record) : StartItemSet(TodayText());
    // Refused before anything is stored, because each method clears the other and the result would
    // depend on the storing order.
    if (options.IsGiven[Item::FixedPayment] && options.IsGiven[Item::PercentPayment]) {
        err << "vantrell: --fixed-payment and --percent-payment: an account pays one way, not both\n";
        why = AccountRefusal::Usage;
        return kExitUsage;
    }
    ItemValue values[kAllItems + 1];
    std::string message;
    // A text that cannot be read is reported before any value is stored or any limit is checked.
    for (int item = 1; item <= kAllItems; ++item) {
        if (!options.IsGiven[item]) continue;
        if (!ParseItemValue(item, options.Given[item], values[item], message, options.ListCommas)) {
            err << "vantrell: " << message << "\n";
            why = AccountRefusal::Usage;
            return kExitUsage;
        }
    }
    // The payment method first, so that its resets come before the values
    // given with it; the limits are those of the account as it ends up.
    for (int item : {3, 4, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13})
        if (options.IsGiven[item]) StoreItemValue(item, values[item], items);
    // The checks wait for the stores so that values are judged together: "--purchases 1000
    // --fixed-payment 800" is held to the new balance, not to the default of 500.
    for (int item = 1; item <= kAllItems; ++item) {
        if (!options.IsGiven[item]) continue;
        if (!CheckItemValue(item, options.Given[item], values[item], items, message)) {
            err << "vantrell: " << message << "\n";
            why = AccountRefusal::Limit;
            return kExitUsage;
        }
    }
    // Looks at the account as a whole, including items that no option touched, such as a value
    // stored in the record.
    if (int bad = StoredItemOutOfRange(items)) {
        why = record ? AccountRefusal::Record : AccountRefusal::Limit;
        err << "vantrell: " << (record ? recordName : std::string("the account")) << ": " << OptionName(bad) << " "
            << StoredText(bad, items) << ": " << StoredLimit(bad, items) << "\n";
        return kExitUsage;
    }
    return kExitDone;
}

bool ParseMonths(const std::string& text, int32_t& months, std::string& why) {
    std::string plain;
    std::string ignored;
    // Seven digits at most and nothing but digits, so std::stol can neither throw nor overflow.
    bool digits = PlainNumberText(text, PastedKind::Plain, true, plain, ignored) && !plain.empty() && plain.size() <= 7 &&
                  plain.find_first_not_of("0123456789") == std::string::npos;
    // Unreadable text becomes 0, which the range test refuses, so "12.5", "-3" and "0" share one
    // message.
    long value = digits ? std::stol(plain) : 0;
    if (value < 1 || value > kMaxRunCycles) {
        why = "--months " + text + ": a whole number of cycles, 1 to " + std::to_string(kMaxRunCycles);
        return false;
    }
    months = static_cast<int32_t>(value);
    return true;
}

void AddAllocationOption(CLI::App& command, std::string& text, const char* help) {
    command.add_option("--allocation", text, help)->option_text("RULE");
}

// An empty text is an option that was not given and means the proportional split. `split` is left
// unchanged on a refusal.
bool ParseAllocation(const std::string& text, PaymentSplit& split, std::string& why) {
    if (text.empty() || text == "proportional") {
        split = PaymentSplit::Proportional;
    } else if (text == "highest-apr") {
        split = PaymentSplit::HighestApr;
    } else {
        why = "--allocation " + text + ": proportional or highest-apr";
        return false;
    }
    return true;
}
