/*
 * Shows a finished run as a table that scrolls by cycle, and exports the same history as CSV.
 * ScheduleScreen draws the frame and key line once, then on each pass redraws the table from the
 * top cycle and acts on one key. The name of the last file written is kept there and handed to
 * ShowScheduleTable for the status row. ShowScheduleFigures and ExportScheduleCsv do not depend on
 * that loop; the chart uses the first for its own heading.
 */
#include "screens/reports/schedule_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console_kit.h"
#include "console/state.h"
#include "engine/engine.h"
#include "engine/schedule.h"
#include "engine/schedule_history.h"
#include "model/format.h"
#include "model/io_error_text.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screens/frame/io_error.h"
#include "screens/reports/chart_screen.h"

namespace {

constexpr int kFirstTableRow = 6;

// A bar line of 78 columns from column 2, "~~" at both ends, `text` from
// column `col` (cut to fit).
std::string BarLine(int col, std::string text) {
    std::string line = "~~" + std::string(74, ' ') + "~~";
    size_t at = static_cast<size_t>(col - 2);
    // Text may run only up to the closing "~~". From column 13 the index is 11, which leaves 74 -
    // 9 = 65 characters; from column 5 it leaves 73. A column below 4 would overwrite the opening
    // "~~".
    if (text.size() > 74 - (at - 2)) text.resize(74 - (at - 2));
    line.replace(at, text.size(), text);
    return line;
}

std::string Money(double value, int width) { return FormatReal(value, width, 2); }

// A file name given on the command line (UTF-8) as screen text of at most
// `room` characters: a longer one keeps its end, where its own name is.
std::string NameToFit(const std::string& utf8, size_t room) {
    // Converting first makes size() count screen characters instead of UTF-8 bytes. With room for
    // 21, a name of 30 becomes "..." and its last 18 characters; room must be at least 3, or the
    // subtraction wraps round.
    std::string name = plat::Utf8ToCp437(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
    if (name.size() > room) name = "..." + name.substr(name.size() - (room - 3));
    return name;
}

// One table row: cycle, date, start balance, interest, insurance plus
// recurrent charge, payment, new balance, interest to date.
std::string RowText(const ScheduleRow& r) {
    std::string date = r.Date.size() > 11 ? r.Date.substr(0, 11) : r.Date;
    // The date is exactly 11 wide whether cut or padded, so the amounts line up. A row takes 7 + 1
    // + 11 + 6 * 10 = 79 columns unless a number outgrows its field.
    date.resize(11, ' ');
    return FormatInt(r.Cycle, 7) + " " + date + Money(r.StartPur + r.StartAdv, 10) +
           Money(r.InterestPur + r.InterestAdv, 10) + Money(r.Insurance + r.Recurrent, 10) +
           Money(r.PaymentPur + r.PaymentAdv, 10) + Money(r.NewBalance, 10) + Money(r.InterestToDate, 10);
}

void DrawFrame(const EngineState& last) {
    ShowScheduleFigures(last, "Schedule of the Run");
    SetColours(White, Blue);
    PutAt(1, 5, "  Cycle Date       " + std::string(" Start Bal  Interest Ins+Chrgs   Payment   New Bal Int ToDate "));
}

}  // namespace

void ShowScheduleFigures(const EngineState& last, const std::string& heading) {
    const ScheduleSummary m = MakeScheduleSummary(last);
    SetColours(Blue, Cyan);
    plat::ClrScr();
    PutAt(2, 1, "Vantrell" + PadLeft(Cp(u8"≡"), 13));
    // The heading ends at column 80: the 19 characters of "Schedule of the Run" start at column
    // 62.
    PutAt(81 - static_cast<int>(heading.size()), 1, heading);
    // Put carries on where the label ended, so a value needs no column of its own.
    auto field = [](int col, int row, const std::string& label, const std::string& value) {
        SetColours(Blue, Cyan);
        PutAt(col, row, label);
        SetColours(Black, Cyan);
        Put(value);
    };
    field(2, 2, "Cycles: ", std::to_string(m.Cycles));
    field(40, 2, "Last date: ", m.LastDate.substr(0, 16));
    field(2, 3, "Total interest: ", CsvMoney(m.TotalInterest));
    field(40, 3, "Total paid: ", CsvMoney(m.TotalPaid));
    field(2, 4, "Interest: ", std::string(InterestMethodText(m.MonthlyRates)));
}

void ShowScheduleTable(const RunHistory& h, int top, const std::string& written) {
    // Only the rows of this page are built, and near the end of a short run there can be fewer
    // than the page holds. Each screen row is cleared before that is checked, so nothing of the
    // previous page stays behind.
    std::vector<ScheduleRow> rows = ScheduleRows(h, top, kSchedulePageRows);
    SetColours(Black, Cyan);
    for (int i = 0; i < kSchedulePageRows; ++i) {
        At(1, kFirstTableRow + i);
        plat::ClrEol();
        if (i < static_cast<int>(rows.size())) {
            // Amounts of ten million and more widen their fields; the row
            // stays on its own line.
            std::string text = RowText(rows[static_cast<size_t>(i)]);
            if (text.size() > plat::kCols) text.resize(plat::kCols);
            Put(text);
        }
    }
    // Row 23: the file last written at the left, where the table stands at
    // the right; the name gives way to the count.
    const std::string where = "Cycles " + std::to_string(top) + "-" +
                              std::to_string(std::min(top + kSchedulePageRows - 1, h.LastCycle)) + " of " +
                              std::to_string(h.LastCycle);
    std::string line = written.empty() ? "~~" : "~~  CSV written: " + written;
    const size_t width = 78;  // columns 2-79
    // The left part is cut to leave one blank before the count. With a count of 18 characters it
    // keeps 78 - 1 - 18 = 59, and the padding below then comes to one space.
    if (line.size() + 1 + where.size() > width) line.resize(width - 1 - where.size());
    line += std::string(width - line.size() - where.size(), ' ') + where;
    SetColours(Yellow, Black);
    PutAt(2, 23, line);
}

namespace {

void DrawKeys() {
    SetColours(Yellow, Black);
    At(1, 23);
    plat::ClrEol();
    At(1, 24);
    plat::ClrEol();
    PutAt(2, 24, BarLine(5, Cp(u8"↑↓ Row PgUp PgDn Page Home End  `C' Chart  `E' Export CSV  `T' `Esc' Back")));
}

}  // namespace

// From column 13 the bar has room for 65 characters. The keys and "Printed to: " take 44 of them,
// which is where the 21 given to NameToFit comes from; a longer key text needs a smaller number
// there.
void ShowScheduleHint(const std::string& written, const std::string& printedTo) {
    SetColours(Yellow, Black);
    // A file's whole name before the chart's key, which still works.
    if (!written.empty())
        PutAt(2, 23, BarLine(13, "`S' Schedule    CSV written: " + written));
    else if (!printedTo.empty())
        PutAt(2, 23, BarLine(13, "`S' Schedule   `E' Export CSV   Printed to: " + NameToFit(printedTo, 21)));
    else
        PutAt(2, 23, "~~         `S' Schedule          `C' Chart         `E' Export CSV           ~~");
}

std::string ScheduleCsvName(const ItemSet& items) {
    const int record = St.QueuePosition - 1;
    // The file's name is used only while the run's items still match the loaded record, so a run
    // on edited items is not filed under that record. The range test must come before RecordTable
    // is indexed.
    if (St.FileLoaded && record >= 1 && record <= kRecordCount && !St.LoadedFileName.Empty() &&
        ItemsAreRecord(items, St.RecordTable[record])) {
        std::string name = St.LoadedFileName.Str();
        size_t folder = name.find_last_of("/\\");
        size_t dot = name.rfind('.');
        // A dot counts as an extension only after the last folder separator: "cards.dat" with
        // record 3 gives "cards-3.csv", while the dot in "old.d/cards" is kept.
        if (dot != std::string::npos && (folder == std::string::npos || dot > folder)) name.resize(dot);
        return name + "-" + std::to_string(record) + ".csv";
    }
    return "VANTRELL.CSV";
}

std::string ExportScheduleCsv(const RunHistory& history) {
    plat::ScreenImage before;
    // The error box is drawn over the screen, so the picture is taken beforehand and put back on
    // failure. An empty result tells the caller that the export failed.
    plat::SaveScreen(before);
    const std::string name = ScheduleCsvName(history.Items);
    ScheduleCsvWriter writer;
    StartScheduleCsv(writer, history.Items);
    // The writer keeps its place between calls, so the file is fed piece by piece and the whole
    // text is never joined here.
    int error = plat::FileWritePieces(name, [&](std::string& piece) { return NextScheduleCsvPiece(writer, piece); });
    if (error != 0) {
        ReportIoError(error);
        plat::RestoreScreen(before);
        return "";
    }
    return name;
}

void ScheduleScreen(const EngineState& last, const RunHistory& history) {
    // The last page ends on the last cycle; a run that fits on one page gives 1, and the table
    // then cannot scroll.
    const int lastTop = std::max(1, history.LastCycle - kSchedulePageRows + 1);
    int top = 1;
    std::string written;
    DrawFrame(last);
    DrawKeys();
    for (;;) {
        ShowScheduleTable(history, top, written);
        At(1, 25);
        uint8_t key = plat::ReadKey();
        if (key == 0) {
            // A zero byte announces a cursor or function key whose code is the next read. Left
            // unread, that code would be taken for a letter on the next pass.
            switch (plat::ReadKey()) {
                case plat::kScanUp: top -= 1; break;
                case plat::kScanDown: top += 1; break;
                case plat::kScanPgUp: top -= kSchedulePageRows; break;
                case plat::kScanPgDn: top += kSchedulePageRows; break;
                case plat::kScanHome: top = 1; break;
                case plat::kScanEnd: top = lastTop; break;
                default: break;
            }
            // The moves above may overshoot either end; this single clamp brings top back into
            // range before the table is drawn.
            top = std::clamp(top, 1, lastTop);
            continue;
        }
        if (key == plat::kEsc || key == 'T' || key == 't') return;
        if (key == 'E' || key == 'e') {
            std::string name = ExportScheduleCsv(history);
            // A failed export leaves the name of the last file written on the status row.
            if (!name.empty()) written = name;
        }
        if (key == 'C' || key == 'c') {
            // Back to the table exactly as it stood.
            plat::ScreenImage table;
            plat::SaveScreen(table);
            ChartScreen(last, history, false);
            plat::RestoreScreen(table);
        }
    }
}
