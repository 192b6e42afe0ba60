/*
 * Reads CSV rows of account balances, runs Disclose on them and writes one CSV line of figures or
 * of a refusal reason per non-blank row, in input order. ReadRow cuts the stream into rows,
 * FillChunk gathers them, ProcessChunk turns a chunk into output text with its own counts, and
 * WriteChunk emits the text and adds up the counts. RunDisclosureBatch needs a valid header first,
 * because BatchColumns tells where the fields of later rows lie. With one job all of it runs on
 * the calling thread; with more, workers take over ProcessChunk while reading, writing and totals
 * stay with the caller.
 */
#include "app/disclose_batch.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

#include "app/disclose_figures.h"
#include "app/output.h"
#include "engine/disclosure_text.h"
#include "engine/schedule.h"
#include "platform/command_line_io.h"

namespace {

constexpr size_t kRowLimit = 8192;           // bytes of one row; a longer one is refused unread
// FillChunk stops at whichever of the two chunk limits is met first, so very short rows end a
// chunk by their number and long ones by their bytes.
constexpr size_t kChunkBytes = 128 * 1024;   // rows handed to a worker at a time
constexpr size_t kChunkRows = 2048;
constexpr size_t kReadBlock = 64 * 1024;
// Reached at 64 jobs, where 64 * 2 + 2 = 130; asking for more jobs adds no further slots.
constexpr size_t kMostSlots = 130;

// The order must match the table of arrays in ReadBatchHeader, which is indexed by the same kind.
const char* const kColumnNames[] = {"balance", "apr", "promo_apr", "promo_last_month"};

// ---- Fields of a row --------------------------------------------------------

// Splits an RFC 4180 row into fields (quotes taken off, "" as one quote).
// False with the reason for a quote out of place; the fields before the
// faulty one are then whole.
bool SplitFields(std::string_view row, std::vector<std::string>& fields, size_t& count, std::string& why) {
    // The vector grows but is not shrunk, so its strings keep their memory from row to row.
    // Entries at or past count are left from earlier rows and must not be read.
    count = 0;
    size_t i = 0;
    for (;;) {
        if (count == fields.size()) fields.emplace_back();
        // Counted before it is parsed, so after a failure count includes the faulty field and the
        // messages number fields from 1.
        std::string& f = fields[count++];
        f.clear();
        if (i < row.size() && row[i] == '"') {
            // For "a""b",c the first quote opens the field, the doubled one adds a single quote,
            // and the one before the comma closes it: the fields are a"b and c. Commas and line
            // ends in between are plain text.
            for (++i;; ++i) {
                if (i >= row.size()) {
                    why = "field " + std::to_string(count) + " opens a quote that is not closed";
                    return false;
                }
                if (row[i] != '"') {
                    f += row[i];
                } else if (i + 1 < row.size() && row[i + 1] == '"') {
                    f += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            if (i < row.size() && row[i] != ',') {
                why = "field " + std::to_string(count) + " has text after its closing quote";
                return false;
            }
        } else {
            size_t end = row.find(',', i);
            if (end == std::string_view::npos) end = row.size();
            std::string_view text = row.substr(i, end - i);
            if (text.find('"') != std::string_view::npos) {
                why = "field " + std::to_string(count) + " has a quote inside it (quote the whole field)";
                return false;
            }
            f.assign(text);
            i = end;
        }
        // Tested before the comma is skipped, so a trailing comma yields one more, empty field:
        // "a," gives two fields, and an empty row gives one.
        if (i >= row.size()) return true;
        ++i;  // the comma
    }
}

// True for empty text and for spaces alone; a tab counts as content.
bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool HasControlByte(std::string_view text) {
    // The cast keeps bytes of 128 and up, as in UTF-8 text, from comparing as negative where char
    // is signed and so being taken for control bytes.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
    return false;
}

// The id as written back: control bytes as '?', quoted as CSV needs.
std::string OutputId(std::string_view id) { return CsvField(EchoedText(id, std::string_view::npos)); }

// The row's account; false with the reason in `why`.
bool RowAccount(const BatchColumns& c, const std::vector<std::string>& fields, const MinimumFormula& fallback,
                DisclosureInput& in, std::string& why) {
    // A column the header lacks has index -1 and reads as empty text, so the checks below treat it
    // like a blank cell. The other indices are in range because the caller has matched the row's
    // field count to the header's.
    auto field = [&](int column) -> std::string_view {
        return column < 0 ? std::string_view() : std::string_view(fields[static_cast<size_t>(column)]);
    };
    std::string inner;
    in = DisclosureInput{};
    for (int n = 0; n < kDisclosureBalances; ++n) {
        const std::string suffix = std::to_string(n + 1);
        std::string_view amount = field(c.Balance[n]), apr = field(c.Apr[n]);
        std::string_view promoApr = field(c.PromoApr[n]), promoLast = field(c.PromoLastMonth[n]);
        if (Blank(amount)) {
            if (!Blank(apr) || !Blank(promoApr) || !Blank(promoLast)) {
                why = "balance" + suffix + " is empty but its rates are given";
                return false;
            }
            // A wholly blank group is skipped without taking a place. With balance1 blank and
            // balance2 given, the second lands in Balances[0], while messages still say balance2,
            // since their suffix comes from n and not from Count.
            continue;
        }
        // Filled in place but not yet part of the account: Count rises only after the whole group
        // has been read.
        DisclosureBalance& b = in.Balances[in.Count];
        if (!ReadAmount(amount, b.Cents, inner)) {
            why = "balance" + suffix + ": " + inner;
            return false;
        }
        if (Blank(apr)) {
            why = "balance" + suffix + " has no apr" + suffix;
            return false;
        }
        if (!ReadRate(apr, b.Apr, inner)) {
            why = "apr" + suffix + ": " + inner;
            return false;
        }
        if (Blank(promoApr) != Blank(promoLast)) {
            why = "promo_apr" + suffix + " and promo_last_month" + suffix + " go together";
            return false;
        }
        if (!Blank(promoApr)) {
            b.Promotional = true;
            if (!ReadRate(promoApr, b.PromoApr, inner)) {
                why = "promo_apr" + suffix + ": " + inner;
                return false;
            }
            if (!ReadPromoMonth(promoLast, b.PromoLastMonth, inner)) {
                why = "promo_last_month" + suffix + ": " + inner;
                return false;
            }
        }
        ++in.Count;
    }
    // The fallback goes in first and a non-blank minimum cell then replaces it for this row alone.
    in.Minimum = fallback;
    if (!Blank(field(c.Minimum)) && !ReadMinimum(field(c.Minimum), in.Minimum, inner)) {
        why = "minimum: " + inner;
        return false;
    }
    // Runs last because it judges the account as a whole, with its balances, Count and minimum all
    // set.
    if (DisclosureRefusal r = CheckDisclosureInput(in); r != DisclosureRefusal::None) {
        why = RefusalText(r);
        return false;
    }
    return true;
}

// ---- Rows from the stream ---------------------------------------------------

struct RowRef {
    // An offset rather than a pointer or view, because appending later rows to the shared text may
    // move its storage.
    uint32_t Offset = 0, Length = 0;
    bool TooLong = false;
};

// Bytes from Pos up to End are read but not yet used. They carry over between ReadRow calls, so
// the header and the rows after it must come from the same Reader.
struct Reader {
    const BatchRead* Read = nullptr;
    std::unique_ptr<char[]> Buffer{new char[kReadBlock]};
    size_t Pos = 0, End = 0;
    bool Eof = false;
    long long BytesRead = 0;
};

// Appends the next row's bytes (without its line end) to `text`: 1 for a
// row, 0 at the end of the input, -1 on a read failure. A line end inside
// quotes belongs to the row; a row past kRowLimit keeps none of its bytes.
int ReadRow(Reader& r, std::string& text, RowRef& ref) {
    const size_t start = text.size();
    bool inQuotes = false, tooLong = false, any = false;
    for (;;) {
        // The buffer is refilled only when used up. A row may span several blocks, which is why
        // the quote state and the length flag live outside this loop.
        if (r.Pos == r.End) {
            if (r.Eof) break;
            long n = (*r.Read)(r.Buffer.get(), kReadBlock);
            if (n < 0) return -1;
            if (n == 0) {
                r.Eof = true;
                break;
            }
            r.Pos = 0;
            r.End = static_cast<size_t>(n);
            r.BytesRead += n;
        }
        // Set once at least one byte is seen, a bare line end included. It tells a blank line or a
        // last row without a line end, which return 1, from the end of the input, which returns 0.
        any = true;
        const char* from = r.Buffer.get() + r.Pos;
        const char* end = r.Buffer.get() + r.End;
        const char* at = from;
        bool ended = false;
        for (; at < end; ++at) {
            if (*at == '"') {
                // A doubled quote flips this twice and leaves it as it was, so escaped quotes need
                // no case of their own here.
                inQuotes = !inQuotes;
            } else if (*at == '\n' && !inQuotes) {
                ended = true;
                break;
            }
        }
        // Once a row is too long its bytes are dropped, but the scan goes on tracking quotes until
        // its line end, so the next call starts at a fresh row instead of in the middle of this
        // one.
        if (!tooLong) {
            text.append(from, at);
            if (text.size() - start > kRowLimit) {
                tooLong = true;
                // Cuts back to where this row began; earlier rows in the same text stay untouched.
                text.resize(start);
            }
        }
        // Steps over the line end when there was one; otherwise Pos equals End and the next pass
        // refills.
        r.Pos = static_cast<size_t>(at - r.Buffer.get()) + (ended ? 1 : 0);
        if (ended) break;
    }
    if (!any) return 0;
    if (!tooLong && text.size() > start && text.back() == '\r') text.pop_back();
    ref.Offset = static_cast<uint32_t>(start);
    ref.Length = static_cast<uint32_t>(text.size() - start);
    ref.TooLong = tooLong;
    return 1;
}

// A self-contained piece of work: input text, the rows' places in it, the output and the counts. A
// worker can fill in the results without touching another chunk. Done is set and awaited under the
// Workers lock.
struct Chunk {
    std::string Text;
    std::vector<RowRef> Rows;
    std::string Out;
    BatchCounts Counts;
    bool Done = false;
};

// Fills the chunk with the next rows: -1 on a read failure, else the rows read.
long FillChunk(Reader& r, Chunk& c) {
    // Clearing rather than replacing lets a reused slot keep its storage. Done must be reset too,
    // or a refilled slot would pass as finished before a worker had run it.
    c.Text.clear();
    c.Rows.clear();
    c.Out.clear();
    c.Counts = BatchCounts{};
    c.Done = false;
    while (c.Text.size() < kChunkBytes && c.Rows.size() < kChunkRows) {
        RowRef ref;
        int got = ReadRow(r, c.Text, ref);
        // Rows already gathered for this chunk are given up along with it, as the caller does not
        // process a chunk whose fill failed.
        if (got < 0) return -1;
        if (got == 0) break;
        // Blank lines are stored as well. They count toward the return value, so a chunk made of
        // blank lines alone is not mistaken for the end of the input.
        c.Rows.push_back(ref);
    }
    return static_cast<long>(c.Rows.size());
}

void ProcessChunk(const BatchColumns& columns, const MinimumFormula& fallback, Chunk& c) {
    for (const RowRef& ref : c.Rows) {
        if (ref.TooLong) {
            ++c.Counts.Rows;
            ++c.Counts.Refused;
            // The id went with the row's dropped bytes, so its field is left empty. The message
            // holds no comma or quote and can go out without CsvField.
            c.Out += ',';
            AppendEmptyFigureFields(c.Out);
            c.Out += ",the row is longer than " + std::to_string(kRowLimit) + " bytes\r\n";
            continue;
        }
        std::string_view row(c.Text.data() + ref.Offset, ref.Length);
        if (row.empty()) continue;  // a blank line is no account
        DiscloseBatchRow(columns, row, fallback, c.Counts, c.Out);
    }
}

// ---- The progress bar -------------------------------------------------------

struct Progress {
    bool On = false;
    long long Size = -1;
    long long LastDrawn = 0;
    bool Drawn = false;
};

// Redraws at most once per 100 ms unless forced. The row count passed in is of rows written, while
// the bar follows bytes read, so with workers the bar can be ahead of the count.
void DrawProgress(Progress& p, const Reader& r, int64_t rows, std::ostream& err, bool force = false) {
    if (!p.On) return;
    const long long now = plat::MonotonicMilliseconds();
    if (!force && p.Drawn && now - p.LastDrawn < 100) return;
    p.LastDrawn = now;
    p.Drawn = true;
    std::string line = "\rdisclose ";
    // Without a positive size only the row count is shown. With 50000 of 200000 bytes read, 50000
    // * 30 / 200000 gives 7 marks and 23 spaces, and the figure is 25%.
    if (p.Size > 0) {
        const int width = 30;
        const long long done = r.BytesRead * width / p.Size;
        line += "[" + std::string(static_cast<size_t>(done), '#') + std::string(static_cast<size_t>(width - done), ' ') +
                "] " + std::to_string(r.BytesRead * 100 / p.Size) + "% ";
    }
    line += std::to_string(rows) + " rows";
    err << line << std::flush;
}

// The bar at its end, then cleared for the closing line.
void ClearProgress(Progress& p, const Reader& r, int64_t rows, std::ostream& err) {
    if (!p.On) return;
    DrawProgress(p, r, rows, err, true);
    err << '\r' << std::string(60, ' ') << '\r' << std::flush;
}

// Writes a finished chunk and adds up its counts.
bool WriteChunk(Chunk& c, Output& out, BatchCounts& counts) {
    // The counts are added even when the write fails, so the totals may include a chunk that did
    // not fully reach the output.
    Emit(out, c.Out);
    counts.Rows += c.Counts.Rows;
    counts.PaidOff += c.Counts.PaidOff;
    counts.NeverPaid += c.Counts.NeverPaid;
    counts.Refused += c.Counts.Refused;
    return !out.Failed;
}

// Worker threads take chunks from a queue; the caller reads and writes.
struct Workers {
    // Guards Queue, Stop and the Done flag of submitted chunks. The rest of a chunk needs no lock:
    // it belongs to one thread at a time and changes hands through Submit and WaitFor.
    std::mutex Lock;
    std::condition_variable WorkReady, ChunkDone;
    std::deque<Chunk*> Queue;
    bool Stop = false;
    std::vector<std::thread> Threads;

    // The threads keep references to columns and fallback, so both must outlive the call to
    // Finish.
    void Start(int count, const BatchColumns& columns, const MinimumFormula& fallback) {
        for (int i = 0; i < count; ++i)
            Threads.emplace_back([this, &columns, &fallback] {
                for (;;) {
                    Chunk* c;
                    {
                        std::unique_lock<std::mutex> hold(Lock);
                        WorkReady.wait(hold, [this] { return Stop || !Queue.empty(); });
                        // An empty queue here means Stop is set, as the wait ends for no other
                        // reason.
                        if (Queue.empty()) return;
                        c = Queue.front();
                        Queue.pop_front();
                    }
                    // Done outside the lock, so that workers compute in parallel and the caller
                    // can go on submitting.
                    ProcessChunk(columns, fallback, *c);
                    {
                        std::lock_guard<std::mutex> hold(Lock);
                        // Setting the flag under the lock makes the chunk's output and counts
                        // visible to the caller that sees it set, and keeps WaitFor from missing
                        // the wake-up.
                        c->Done = true;
                    }
                    ChunkDone.notify_all();
                }
            });
    }
    void Submit(Chunk& c) {
        {
            std::lock_guard<std::mutex> hold(Lock);
            Queue.push_back(&c);
        }
        WorkReady.notify_one();
    }
    void WaitFor(Chunk& c) {
        std::unique_lock<std::mutex> hold(Lock);
        ChunkDone.wait(hold, [&c] { return c.Done; });
    }
    bool IsDone(Chunk& c) {
        std::lock_guard<std::mutex> hold(Lock);
        return c.Done;
    }
    // Must run before the object is destroyed, since destroying a std::thread still joinable ends
    // the program. A chunk already being processed is completed first, so the slots must still
    // exist at that point.
    void Finish() {
        {
            std::lock_guard<std::mutex> hold(Lock);
            Stop = true;
            Queue.clear();  // chunks not started are not wanted any more
        }
        WorkReady.notify_all();
        for (auto& t : Threads) t.join();
        Threads.clear();
    }
};

}  // namespace

BatchColumns::BatchColumns() {
    // -1 marks a column as absent; the header checks and RowAccount rely on it, since 0 is a real
    // position.
    for (int n = 0; n < kDisclosureBalances; ++n) Balance[n] = Apr[n] = PromoApr[n] = PromoLastMonth[n] = -1;
}

bool ReadBatchHeader(std::string_view row, BatchColumns& columns, std::string& why) {
    columns = BatchColumns{};
    if (row.substr(0, 3) == "\xEF\xBB\xBF") row.remove_prefix(3);  // a byte order mark
    std::vector<std::string> fields;
    size_t count = 0;
    if (!SplitFields(row, fields, count, why)) {
        why = "the header row: " + why;
        return false;
    }
    for (size_t k = 0; k < count; ++k) {
        std::string name = fields[k];
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        // Points into the caller's columns, so one duplicate check and one assignment serve all
        // names. For "apr2" kind 1 matches the prefix and '2' - '1' picks Apr[1].
        int* slot = nullptr;
        if (name == "id") slot = &columns.Id;
        if (name == "minimum") slot = &columns.Minimum;
        for (int kind = 0; kind < 4 && !slot; ++kind) {
            const std::string prefix = kColumnNames[kind];
            // The length must be the prefix plus one digit, so "balance10" is refused. So is the
            // empty name that a trailing comma in the header produces.
            if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) continue;
            const char digit = name.back();
            if (digit < '1' || digit > '0' + kDisclosureBalances) continue;
            int* table[] = {columns.Balance, columns.Apr, columns.PromoApr, columns.PromoLastMonth};
            slot = &table[kind][digit - '1'];
        }
        if (!slot) {
            why = "the header row: unknown column \"" + EchoedText(name) +
                  "\" (the columns are id, balanceN, aprN, promo_aprN, promo_last_monthN for N 1 to 5, and minimum)";
            return false;
        }
        if (*slot >= 0) {
            why = "the header row: column " + name + " is given twice";
            return false;
        }
        *slot = static_cast<int>(k);
    }
    // Kept so that DiscloseBatchRow can refuse a row with a different number of fields before any
    // of them is looked up by column.
    columns.Count = static_cast<int>(count);
    if (columns.Id < 0) {
        why = "the header row has no id column";
        return false;
    }
    bool anyBalance = false;
    for (int n = 0; n < kDisclosureBalances; ++n) {
        const std::string suffix = std::to_string(n + 1);
        anyBalance = anyBalance || columns.Balance[n] >= 0;
        // Checked after all names are placed, because the columns may come in any order.
        if ((columns.Balance[n] >= 0) != (columns.Apr[n] >= 0)) {
            why = "the header row: balance" + suffix + " and apr" + suffix + " go together";
            return false;
        }
        if ((columns.PromoApr[n] >= 0) != (columns.PromoLastMonth[n] >= 0) ||
            (columns.PromoApr[n] >= 0 && columns.Balance[n] < 0)) {
            why = "the header row: promo_apr" + suffix + " and promo_last_month" + suffix + " go with balance" +
                  suffix + " and with each other";
            return false;
        }
    }
    if (!anyBalance) {
        why = "the header row has no balance column (balance1 and apr1 at least)";
        return false;
    }
    return true;
}

std::string BatchOutputHeader() { return std::string("id,") + kFigureHeader + ",error\r\n"; }

void DiscloseBatchRow(const BatchColumns& columns, std::string_view row, const MinimumFormula& fallback,
                      BatchCounts& counts, std::string& out) {
    // One vector per thread, so workers don't share it and its strings are reused from row to row.
    thread_local std::vector<std::string> fields;
    size_t count = 0;
    std::string why;
    DisclosureInput in;
    ++counts.Rows;
    bool ok = SplitFields(row, fields, count, why);
    // A row cut short by a quote out of place still names itself when its
    // id came before the fault.
    const int whole = static_cast<int>(ok ? count : count - 1);
    std::string_view id = columns.Id < whole ? std::string_view(fields[static_cast<size_t>(columns.Id)]) : "";
    if (ok && static_cast<int>(count) != columns.Count) {
        why = std::to_string(count) + (count == 1 ? " field" : " fields") + " where the header has " +
              std::to_string(columns.Count);
        ok = false;
    }
    if (ok && HasControlByte(id)) {
        why = "the id holds a control character";
        ok = false;
    }
    // Skipped after an earlier fault, which keeps the first reason and avoids looking up fields a
    // short row does not have.
    ok = ok && RowAccount(columns, fields, fallback, in, why);
    out += OutputId(id);
    out += ',';
    if (!ok) {
        ++counts.Refused;
        AppendEmptyFigureFields(out);
        out += ',';
        out += CsvField(why);
        out += "\r\n";
        return;
    }
    const Disclosure d = Disclose(in);
    // An end other than PaidOff counts as never paid, so Rows equals PaidOff, NeverPaid and
    // Refused added together.
    ++(d.End == DisclosureEnd::PaidOff ? counts.PaidOff : counts.NeverPaid);
    AppendFigureFields(out, d);
    // The error field stays empty, which keeps the column count the same as in refused rows.
    out += ",\r\n";
}

std::string BatchSummaryLine(const BatchCounts& counts) {
    return std::to_string(counts.Rows) + (counts.Rows == 1 ? " row: " : " rows: ") + std::to_string(counts.PaidOff) +
           " paid off, " + std::to_string(counts.NeverPaid) + " never paid off, " + std::to_string(counts.Refused) +
           " refused";
}

BatchEnd RunDisclosureBatch(const BatchSettings& settings, const BatchRead& read, Output& out, std::ostream& err,
                            BatchCounts& counts) {
    Reader reader;
    reader.Read = &read;
    counts = BatchCounts{};

    // The header: the first row that is not blank.
    std::string headerText;
    // The text is cleared after each blank line, so the header starts at offset 0 and headerText
    // can be passed on whole. TooLong is tested too, because such a row also has length 0 but must
    // be reported, not skipped.
    RowRef ref;
    int got;
    while ((got = ReadRow(reader, headerText, ref)) == 1 && !ref.TooLong && ref.Length == 0) headerText.clear();
    if (got < 0) return BatchEnd::ReadFailed;
    BatchColumns columns;
    std::string why;
    if (got == 0) {
        err << "vantrell: --batch: the input is empty; it needs a header row (id,balance1,apr1,...)\n";
        return BatchEnd::BadHeader;
    }
    if (ref.TooLong || !ReadBatchHeader(headerText, columns, why)) {
        err << "vantrell: --batch: " << (ref.TooLong ? "the header row is too long" : why) << "\n";
        return BatchEnd::BadHeader;
    }
    // Written only after the header has been accepted, so a refused input puts nothing in the
    // output.
    Emit(out, BatchOutputHeader());

    Progress progress;
    progress.On = settings.Progress;
    progress.Size = settings.InputSize;
    BatchEnd end = BatchEnd::Done;

    if (settings.Jobs <= 1) {
        Chunk c;
        for (;;) {
            long rows = FillChunk(reader, c);
            if (rows < 0) {
                end = BatchEnd::ReadFailed;
                break;
            }
            if (rows == 0) break;
            ProcessChunk(columns, settings.Minimum, c);
            if (!WriteChunk(c, out, counts)) {
                end = BatchEnd::WriteFailed;
                break;
            }
            DrawProgress(progress, reader, counts.Rows, err);
        }
        ClearProgress(progress, reader, counts.Rows, err);
        return end;
    }

    // Chunk n goes to slot n mod the slot count; a slot is filled again only
    // once the chunk it held has been written, so at most that many chunks
    // are held and the output keeps the input's order.
    // At most kMostSlots chunks (about 35 MB) are held however many jobs are
    // asked for; a worker beyond half of them would have nothing to do.
    const size_t slotCount = std::min(static_cast<size_t>(settings.Jobs) * 2 + 2, kMostSlots);
    // The vector is not resized afterwards, as the queue holds pointers to its elements.
    std::vector<Chunk> slots(slotCount);
    Workers workers;
    // Two jobs give 2 * 2 + 2 = 6 slots and min(2, 3) = 2 workers.
    workers.Start(std::min(settings.Jobs, static_cast<int>(slotCount / 2)), columns, settings.Minimum);
    // Both only go up. Chunks from written up to submitted are out with the workers or waiting to
    // be written.
    size_t submitted = 0, written = 0;
    auto writeNext = [&] {
        Chunk& c = slots[written % slotCount];
        workers.WaitFor(c);
        ++written;
        return WriteChunk(c, out, counts);
    };
    for (bool more = true; more && end == BatchEnd::Done;) {
        // True when all slots are in use. With 6 slots, 6 submitted and 0 written, the next chunk
        // would go to slot 0, so chunk 0 has to be written first.
        while (end == BatchEnd::Done && written + slotCount <= submitted)
            if (!writeNext()) end = BatchEnd::WriteFailed;
        if (end != BatchEnd::Done) break;
        Chunk& c = slots[submitted % slotCount];
        long rows = FillChunk(reader, c);
        if (rows < 0) {
            end = BatchEnd::ReadFailed;
            break;
        }
        // No rows means the end of the input; the chunk is not submitted and its slot stays free.
        more = rows > 0;
        if (more) {
            workers.Submit(c);
            ++submitted;
        }
        // Writes what is ready without waiting. It stops at the first unfinished chunk even if
        // later ones are done, which keeps the order.
        while (end == BatchEnd::Done && written < submitted && workers.IsDone(slots[written % slotCount]))
            if (!writeNext()) end = BatchEnd::WriteFailed;
        DrawProgress(progress, reader, counts.Rows, err);
    }
    // After the end of the input the remaining chunks are awaited and written in turn. After a
    // read or write failure this is skipped and they are dropped.
    while (end == BatchEnd::Done && written < submitted)
        if (!writeNext()) end = BatchEnd::WriteFailed;
    // Reached on failures as well, because the loop leaves by break and not by return.
    workers.Finish();
    ClearProgress(progress, reader, counts.Rows, err);
    return end;
}
