/*
 * Builds the list of cards for a plan, either from TOML text with one table per card or from the
 * records of a data file that have a balance. Both ways give every card the same beginning date,
 * hold its values to limits and stop at the first refusal with a message and an exit status. A
 * TOML card is read key by key and checked once it is complete, while a record goes through
 * BuildAccount. Cards are added as they pass, so the output is complete only when the status is
 * kExitDone.
 */
#include "app/cards_file.h"

#include <toml++/toml.h>

#include <charconv>
#include <cmath>
#include <ostream>

#include "app/account_options.h"
#include "app/commands.h"
#include "app/resolve_account.h"
#include "model/item_limits.h"
#include "platform/command_line_io.h"

namespace {

// A cards file larger than this is not one somebody typed.
constexpr size_t kMostCardsFileBytes = 1 << 20;
constexpr size_t kMostNameLength = 10;  // as a record's title

// The keys of a [[card]] table: the item options of `schedule` with "_"
// for "-", without the interest goals.
struct CardKey {
    const char* Name;
    int Item;  // 0 for the name
};
// The order here is also the order in which a card's limits are checked, whatever order the file
// uses, so the first message for a given card is predictable.
constexpr CardKey kCardKeys[] = {
    {"name", 0},
    {"purchases", Item::BalancePur},
    {"advances", Item::BalanceAdv},
    {"fixed_payment", Item::FixedPayment},
    {"percent_payment", Item::PercentPayment},
    {"smallest_payment", Item::SmallestPayment},
    {"apr_purchases", Item::AprPur},
    {"apr_advances", Item::AprAdv},
    {"insurance", Item::InsurancePer100},
    {"recurrent_charge", Item::RecurrentCharge},
    {"due_day", 12},
};

// The match is exact, letter case included. The pointer is into the constant table and stays
// valid; null means an unknown key.
const CardKey* FindKey(std::string_view name) {
    for (const auto& k : kCardKeys)
        if (name == k.Name) return &k;
    return nullptr;
}

// A number as the file gave it: integers as integers, the shortest text
// that reads back for the others.
std::string NumberText(const toml::node& node) {
    // Only a true integer is taken here, so 25 is shown as "25" without passing through a double.
    if (auto i = node.value_exact<int64_t>()) return std::to_string(*i);
    double v = node.value<double>().value_or(0);
    // TOML allows nan and inf as numbers, so they can reach this point and need a text for the
    // message.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char text[64];
    // Gives 19.8 as "19.8", not with the long tail of its binary value. No terminating zero is
    // written, so the end pointer marks the length.
    auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// Text from the file as a message shows it: control bytes as "?", so that
// none reaches a terminal.
std::string Shown(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 32 || c == 127) out[i] = '?';
        // C1 controls (U+0080-U+009F) are C2 80 - C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xA0) out[i] = out[i + 1] = '?';
    }
    return out;
}

// Printable text of at most ten characters (UTF-8 code points).
bool NameAcceptable(std::string_view name) {
    size_t points = 0;
    for (unsigned char c : name) {
        if (c < 32 || c == 127) return false;
        // Bytes of the form 10xxxxxx continue a character and are not counted, so a letter with an
        // accent stored in two bytes counts as one of the ten.
        if ((c & 0xC0) != 0x80) ++points;
    }
    // C1 controls (U+0080-U+009F) are written as C2 80 - C2 9F.
    for (size_t i = 0; i + 1 < name.size(); ++i)
        if (static_cast<unsigned char>(name[i]) == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0)
            return false;
    return points >= 1 && points <= kMostNameLength;
}

// Carries what a message needs to point at one card. A new one is made for each card, so a name
// cannot carry over to the next; the file name and the stream are borrowed and must outlive it.
struct CardReader {
    const std::string& File;
    std::ostream& Err;
    int Position = 0;
    std::string Name;

    // "cards.toml: card 2 (\"Visa\")"
    std::string Where() const {
        std::string w = File + ": card " + std::to_string(Position);
        // The name is left out until it has been read and accepted, and for cards without one.
        if (!Name.empty()) w += " (\"" + Name + "\")";
        return w;
    }
    // Returns the usage status, so that a check can report and leave in one statement.
    int Refuse(const std::string& what) {
        Err << "vantrell: " << Where() << ": " << what << "\n";
        return kExitUsage;
    }
};

// Takes the name first, then the other keys, then checks the finished card. card.Items is set only
// at the very end, after the last check.
int ReadCard(CardReader& r, const toml::table& table, const std::string& beginStored, PlanCard& card) {
    // Read ahead of the loop, so that messages about other keys can show the name even if it
    // stands last in the table.
    if (auto name = table["name"]) {
        if (!name.is_string()) return r.Refuse("name: a text in quotes");
        const std::string text = name.as_string()->get();
        if (!NameAcceptable(text)) return r.Refuse("name: 1 to 10 characters, none of them a control character");
        // Set only after the check, so that a name with control characters is not printed.
        r.Name = text;
    }
    ItemSet items;
    items.BeginDate = beginStored;
    // Indexed by item number. The size fits the highest item in kCardKeys, 12, and has to grow if
    // a later item gets a key.
    std::string given[13];
    bool present[13] = {};
    for (auto&& [key, node] : table) {
        const CardKey* k = FindKey(key.str());
        // A misspelt key is refused, because skipping it would run the card without the value its
        // writer meant to set.
        if (!k) return r.Refuse("unknown key '" + Shown(key.str()) + "' (the keys are name, purchases, advances, "
                                "fixed_payment, percent_payment, smallest_payment, apr_purchases, apr_advances, "
                                "insurance, recurrent_charge, due_day)");
        if (k->Item == 0) continue;
        present[k->Item] = true;
        if (k->Item == 12) {
            if (node.is_string() && (node.as_string()->get() == "A" || node.as_string()->get() == "a")) {
                items.DueDay = AveragingDay;
                given[12] = "\"A\"";
                continue;
            }
            // A day such as 15.0 is a float in TOML and is refused, unlike on the command line,
            // where a fraction is dropped.
            if (!node.is_integer()) return r.Refuse("due_day: an integer 1-28, or \"A\"");
            const int64_t day = node.as_integer()->get();
            given[12] = std::to_string(day);
            // Brought into the range of int16_t before the cast, which would otherwise turn 65537
            // into 1, a valid day. The text kept for the message still shows the number from the
            // file.
            items.DueDay = static_cast<int16_t>(day < -32768 ? -32768 : day > 32767 ? 32767 : day);
            continue;
        }
        if (!node.is_number()) return r.Refuse(std::string(k->Name) + ": a number");
        given[k->Item] = NumberText(node);
        items.Items[k->Item] = node.value<double>().value_or(0);
    }
    // A card without a name is called by its place in the file, "3" for the third.
    if (r.Name.empty()) card.Name = std::to_string(r.Position);
    else card.Name = r.Name;
    const bool fixed = present[Item::FixedPayment], percent = present[Item::PercentPayment];
    // Equal flags mean both or neither, and both cases are refused. What counts is that the key is
    // there, so "fixed_payment = 0" is still a choice of method.
    if (fixed == percent)
        return r.Refuse(fixed ? "fixed_payment and percent_payment: a card pays one way, not both"
                              : "no fixed_payment or percent_payment: a card sets exactly one of them");
    if (fixed && present[Item::SmallestPayment]) return r.Refuse("smallest_payment goes with percent_payment");
    if (items.Items[Item::BalancePur] == 0 && items.Items[Item::BalanceAdv] == 0)
        return r.Refuse("purchases and advances are both 0: there is no balance to repay");
    // The limits of the card as it stands, in the order of the options.
    for (const auto& k : kCardKeys) {
        // Runs after all keys are read, since a payment's limit depends on balances that may stand
        // below it in the file.
        if (k.Item == 0 || !present[k.Item]) continue;
        // The letter A needs no limit. The integer 65 has the same code but a different text, so
        // it goes on to the check.
        if (k.Item == 12 && items.DueDay == AveragingDay && given[12] == "\"A\"") continue;
        const double v = k.Item == 12 ? items.DueDay : items.Items[k.Item];
        const std::string limit = ItemLimitText(k.Item, v, items);
        if (!limit.empty()) return r.Refuse(std::string(k.Name) + " " + given[k.Item] + ": " + limit);
    }
    // A last look at the whole card, including items that had no key.
    if (int bad = StoredItemOutOfRange(items)) return r.Refuse("item " + std::to_string(bad) + " is out of range");
    card.Items = items;
    return kExitDone;
}

}  // namespace

int CardsFromToml(std::string_view text, const std::string& shownName, const std::string& begin, PlanCards& out,
                  std::ostream& err) {
    out = PlanCards{};
    ItemValue date;
    std::string why;
    // The date is shared by all cards, so it is read once and a bad one is reported before the
    // text is parsed.
    if (!ParseItemValue(13, begin, date, why)) {
        err << "vantrell: " << why << "\n";
        return kExitUsage;
    }
    toml::table doc;
    try {
        // Only the parse is inside the try, because it reports bad TOML by throwing; the later
        // checks return a status.
        doc = toml::parse(text, shownName);
    } catch (const toml::parse_error& e) {
        err << "vantrell: " << shownName << ":" << e.source().begin.line << ":" << e.source().begin.column
            << ": not TOML: " << Shown(e.description()) << "\n";
        return kExitUsage;
    }
    for (auto&& [key, node] : doc) {
        if (key.str() != "card") {
            err << "vantrell: " << shownName << ": unknown key '" << Shown(key.str()) << "' (a cards file holds [[card]] tables)\n";
            return kExitUsage;
        }
    }
    const toml::array* cards = doc["card"].as_array();
    // The key is there but is no array, as with "card = 5" or a single [card] table. A missing key
    // falls through to the message below.
    if (!cards && doc.contains("card")) {
        err << "vantrell: " << shownName << ": card: one [[card]] table per card\n";
        return kExitUsage;
    }
    if (!cards || cards->empty()) {
        err << "vantrell: " << shownName << ": no cards (one [[card]] table per card, 1 to "
            << kMaxPlanCards << ")\n";
        return kExitUsage;
    }
    if (cards->size() > static_cast<size_t>(kMaxPlanCards)) {
        err << "vantrell: " << shownName << ": " << cards->size() << " cards: a plan takes at most " << kMaxPlanCards
            << "\n";
        return kExitUsage;
    }
    for (size_t i = 0; i < cards->size(); ++i) {
        CardReader reader{shownName, err, static_cast<int>(i + 1), {}};
        const toml::table* table = (*cards)[i].as_table();
        // An array can also hold plain values, as in "card = [1, 2]".
        if (!table) return reader.Refuse("one [[card]] table per card");
        PlanCard card;
        card.Position = static_cast<int>(i + 1);
        // Relies on kExitDone being zero: any other status ends the reading, and the cards after
        // this one are not looked at.
        if (int status = ReadCard(reader, *table, date.Date, card)) return status;
        out.Cards.push_back(card);
    }
    return kExitDone;
}

int CardsFromTomlFile(const std::string& path, const std::string& begin, PlanCards& out, std::ostream& err) {
    std::string text, reason;
    // At most 1048576 bytes are accepted. A file that cannot be read is a failure, while bad
    // contents are a usage error, and `out` is not touched in the first case.
    if (!plat::InputReadAll(path, text, kMostCardsFileBytes, reason)) {
        err << "vantrell: " << path << ": " << reason << "\n";
        return kExitFailure;
    }
    return CardsFromToml(text, path, begin, out, err);
}

int CardsFromDataFile(const std::string& name, const std::string& begin, PlanCards& out, std::ostream& err) {
    out = PlanCards{};
    RecordFile file;
    if (int status = ReadRecords(name, file.Records, file.Shown, err)) return status;
    // Each record as `schedule --file --record N --begin` takes it.
    AccountOptions options;
    options.Given[Item::BeginDate] = begin;
    // The beginning date is the only option given, so the other items are those of the record.
    options.IsGiven[Item::BeginDate] = true;
    for (int n = 1; n <= kRecordCount; ++n) {
        const AccountRecord& record = file.Records[n];
        ItemSet items = RecordItemSet(record);
        // Records without a balance are passed over before BuildAccount sees them, so an unused
        // record cannot cause a refusal. BuildAccount then fills `items` again, with the new date.
        if (items.Items[Item::BalancePur] == 0 && items.Items[Item::BalanceAdv] == 0) continue;
        const std::string title = ShownText(record.Title.View());
        if (int status = BuildAccount(options, &record, RecordName(file, n), items, err)) return status;
        PlanCard card;
        // The record's own number, not a running count: if only records 1 and 4 have balances, the
        // positions are 1 and 4.
        card.Position = n;
        card.Name = title.empty() ? std::to_string(n) : title;
        card.Items = items;
        // Done on the card's copy after the record has been checked as stored. The names are
        // collected so that the caller can tell which cards lost their goals.
        if (DropInterestGoals(card.Items)) out.GoalsDropped.push_back(card.Name);
        out.Cards.push_back(card);
    }
    if (out.Cards.empty()) {
        err << "vantrell: " << file.Shown << ": no record has a balance: there is nothing to plan\n";
        return kExitUsage;
    }
    return kExitDone;
}
