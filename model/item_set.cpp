/*
 * Moves an account between the working item set, whose amounts are doubles, and the 89-byte
 * record, whose amounts are six-byte reals. Reading goes from bytes to AccountRecord to ItemSet.
 * Encoder and decoder share one layout: title at 0, items from 11, due day at 77, date at 78.
 */
#include "model/item_set.h"

ItemSet StartItemSet(std::string_view today) {
    ItemSet set;
    set.Items[Item::BalancePur] = 500;
    set.Items[Item::FixedPayment] = 20;
    set.Items[Item::AprPur] = 19.8;
    set.DueDay = 1;
    set.BeginDate = today;
    return set;
}

ItemSet RecordItemSet(const AccountRecord& r) {
    ItemSet set;
    for (int i = 1; i <= kItemCount; ++i) set.Items[i] = DecodeReal48(r.Items[i]);
    set.RecordTitle = r.Title;
    set.DueDay = r.DueDay;
    set.BeginDate = r.Date;
    return set;
}

bool ItemsAreRecord(const ItemSet& items, const AccountRecord& r) {
    for (int i = 1; i <= kItemCount; ++i)
        if (items.Items[i] != DecodeReal48(r.Items[i]) && !(EncodeReal48(items.Items[i]) == r.Items[i])) return false;
    return items.DueDay == r.DueDay && items.BeginDate.View() == r.Date.View();
}

namespace {

template <int N>
void PutShort(std::string& out, const ShortString<N>& s) {
    // All N characters are written whatever the length, so the fields after it keep their offsets.
    out += static_cast<char>(s.length);
    out.append(s.chars.data(), N);
}

template <int N>
ShortString<N> GetShort(std::string_view bytes, size_t offset) {
    ShortString<N> s;
    // A length byte larger than the field reads as the whole field.
    uint8_t len = static_cast<uint8_t>(bytes[offset]);
    // Characters beyond the length are copied too, so they survive a read and a write back.
    for (int i = 0; i < N; ++i) s.chars[i] = bytes[offset + 1 + i];
    s.length = len > N ? static_cast<uint8_t>(N) : len;
    return s;
}

}  // namespace

std::string EncodeAccountRecord(const AccountRecord& r) {
    std::string out;
    out.reserve(kRecordBytes);
    PutShort(out, r.Title);
    for (int i = 1; i <= kItemCount; ++i) out.append(reinterpret_cast<const char*>(r.Items[i].bytes.data()), 6);
    out += static_cast<char>(r.DueDay);
    PutShort(out, r.Date);
    return out;
}

// The view must hold at least 89 bytes, as indexing it checks no bounds.
AccountRecord DecodeAccountRecord(std::string_view bytes) {
    AccountRecord r;
    r.Title = GetShort<10>(bytes, 0);
    for (int i = 1; i <= kItemCount; ++i)
        for (int k = 0; k < 6; ++k) r.Items[i].bytes[k] = static_cast<uint8_t>(bytes[11 + 6 * (i - 1) + k]);
    r.DueDay = static_cast<uint8_t>(bytes[77]);
    r.Date = GetShort<10>(bytes, 78);
    return r;
}
