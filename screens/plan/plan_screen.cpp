/*
 * Plans how the cards of the loaded file are paid off and lets the user scroll through the months.
 * PlanTask collects the cards, asks for a budget and a strategy and hands them to PlanScreen.
 * BuildView runs the plan to its end once, keeping the line count of each month and a copy of the
 * run at intervals; ShowTable later replays from the nearest copy, so a page can start at any
 * month without storing them all. This relies on PlanNextMonth giving the same result again from
 * the same run.
 */
#include "screens/plan/plan_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "engine/schedule.h"
#include "model/entry.h"
#include "model/format.h"
#include "model/item_limits.h"
#include "platform/platform.h"

namespace {

constexpr int kFirstTableRow = 6;
constexpr int kNameWidth = 10;
// A plan's months are kept as a run saved every `Every` months; past this
// many saves every other one goes and `Every` doubles, so that a plan of a
// million months holds a few hundred.
constexpr size_t kMostSaved = 512;

std::string Money(double value, int width) { return FormatReal(value, width, 2); }

// A card's name in code page 437, cut or padded to the column.
std::string NameCell(const std::string& name) {
    std::string cell = name.substr(0, kNameWidth);
    cell.resize(kNameWidth, ' ');
    return cell;
}

struct PlanView {
    std::vector<PlanRun> Saved;  // Saved[i]: the run before month i * Every + 1
    int Every = 64;
    // Lines[m - 1] belongs to month m, so the size is the number of months that can be shown.
    std::vector<uint8_t> Lines;  // the screen lines of each month: its cards and its total
    PlanRun Last;
    PlanStep LastStep;
};

void BuildView(PlanView& v, const std::vector<PlanCard>& cards, const PlanSettings& settings) {
    PlanRun run;
    PlanStart(run, cards, settings);
    PlanMonth m;
    for (;;) {
        // Saving comes before the test for an open plan, so Saved[0] exists even for a run of no
        // months. The run after 64 months goes to index 1.
        if (run.Month % v.Every == 0) {
            if (v.Saved.size() == kMostSaved) {
                // With 512 saves at 64 months each, month 32768 finds the list full: the even
                // entries move down to 256 places, Every becomes 128, and the run is then stored
                // at index 256, again its month divided by Every.
                for (size_t i = 0; i < kMostSaved / 2; ++i) v.Saved[i] = v.Saved[2 * i];
                v.Saved.resize(kMostSaved / 2);
                v.Every *= 2;
            }
            if (run.Month % v.Every == 0) v.Saved.push_back(run);
        }
        if (!PlanOpen(run)) break;
        v.LastStep = PlanNextMonth(run, m);
        // A refused month ends the plan without being listed, while a month that shows the debt is
        // never paid is counted first and so appears in the table.
        if (v.LastStep.Outcome == PlanOutcome::Refused) break;
        uint8_t lines = 1;
        // Counts the same cards that ShowTable prints; the page arithmetic below fails if the two
        // ever differ.
        for (int c = 0; c < run.CardCount; ++c) lines += m.Cards[c].Taken;
        v.Lines.push_back(lines);
        if (v.LastStep.Outcome == PlanOutcome::NeverPaid) break;
    }
    v.Last = run;
}

int MonthCount(const PlanView& v) { return static_cast<int>(v.Lines.size()); }

// The last month that can head a page: the rest from it fills one page.
int LastTop(const PlanView& v) {
    // If a page had 12 rows and each of 50 months took 4, months 50, 49 and 48 would fit and 48
    // would be returned.
    int top = MonthCount(v), lines = 0;
    while (top >= 1 && lines + v.Lines[static_cast<size_t>(top - 1)] <= kPlanPageRows) lines += v.Lines[static_cast<size_t>(--top)];
    return std::max(1, top + 1);
}

// Months that fit whole on a page headed by `top` (at least one).
int MonthsOnPage(const PlanView& v, int top) {
    int lines = 0, months = 0;
    for (int m = top; m <= MonthCount(v); ++m) {
        lines += v.Lines[static_cast<size_t>(m - 1)];
        if (lines > kPlanPageRows) break;
        ++months;
    }
    // A month taller than the page counts as one, so that PgDn still moves on.
    return std::max(1, months);
}

// The head of the page before the one headed by `top`.
int PageBefore(const PlanView& v, int top) {
    int lines = 0, m = top - 1;
    while (m >= 1 && lines + v.Lines[static_cast<size_t>(m - 1)] <= kPlanPageRows) lines += v.Lines[static_cast<size_t>(--m)];
    // When the month before is too tall for a page, m + 1 is still top, and the minimum steps back
    // one month regardless. At the first month the outer maximum keeps the result at 1.
    return std::max(1, std::min(m + 1, top - 1));
}

void PutLine(int row, const std::string& text) {
    At(1, row);
    plat::ClrEol();
    Put(text.size() > static_cast<size_t>(plat::kCols) ? text.substr(0, plat::kCols) : text);
}

void ShowTable(const PlanView& v, int top) {
    // For top 200 with Every at 64, 199 / 64 gives Saved[3], the run after 192 months. Seven
    // months are replayed unseen and the first one printed is 200.
    const int saved = std::min(static_cast<int>(v.Saved.size()) - 1, (top - 1) / v.Every);
    // A copy, so that stepping forward leaves the saved run as it was.
    PlanRun run = v.Saved[static_cast<size_t>(saved)];
    PlanMonth m;
    while (run.Month < top - 1) PlanNextMonth(run, m);
    int row = kFirstTableRow;
    const auto& cards = *run.Cards;
    while (row < kFirstTableRow + kPlanPageRows && run.Month < MonthCount(v)) {
        PlanNextMonth(run, m);
        std::string month;
        for (int c = 0; c < run.CardCount && row < kFirstTableRow + kPlanPageRows; ++c) {
            const PlanCardMonth& k = m.Cards[c];
            if (!k.Taken) continue;
            const std::string_view date = run.Card[c].State.Items.CycleDate.View();
            if (month.empty()) month = IsoCycleMonth(date);
            std::string iso = IsoCycleDate(date).substr(0, 10);
            iso.resize(10, ' ');
            SetColours(Black, Cyan);
            PutLine(row++, FormatInt(m.Number, 5) + " " + iso + " " + NameCell(cards[static_cast<size_t>(c)].Name) +
                               Money(k.Minimum, 9) + Money(k.Extra, 9) + Money(k.Payment, 9) +
                               Money(k.Interest, 9) + Money(k.Balance, 12));
        }
        if (row >= kFirstTableRow + kPlanPageRows) break;
        month.resize(10, ' ');
        SetColours(Blue, Cyan);
        // Six blanks stand in for the number and its space, so the amounts line up with those of
        // the card lines.
        PutLine(row, "      " + month + " " + NameCell("total") + Money(m.Minimums, 9) +
                         Money(m.Paid - m.Minimums, 9) + Money(m.Paid, 9) + Money(m.Interest, 9) +
                         Money(m.Balance, 12));
        if (m.OverBudget) {
            SetColours(LightRed, Cyan);
            // Column 18 is where the name column starts, so the ten letters replace the padded
            // word total.
            PutAt(18, row, "OVERBUDGET");
        }
        ++row;
    }
    SetColours(Black, Cyan);
    for (; row < kFirstTableRow + kPlanPageRows; ++row) PutLine(row, "");
    const int last = std::min(MonthCount(v), top + MonthsOnPage(v, top) - 1);
    const std::string where =
        "Months " + std::to_string(top) + "-" + std::to_string(last) + " of " + std::to_string(MonthCount(v));
    SetColours(Yellow, Black);
    PutAt(2, 23, "~~" + std::string(76 - where.size(), ' ') + where);
}

void DrawFrame(const PlanView& v, const std::vector<PlanCard>& cards, const PlanSettings& settings,
               const PlanResult& minimums) {
    const PlanResult r = PlanResultOf(v.Last, v.LastStep);
    SetColours(Blue, Cyan);
    plat::ClrScr();
    PutAt(2, 1, "Vantrell" + PadLeft(Cp(u8"≡"), 13));
    PutAt(57, 1, "Plan of the File's Cards");
    auto field = [](int col, int row, const std::string& label, const std::string& value) {
        SetColours(Blue, Cyan);
        PutAt(col, row, label);
        SetColours(Black, Cyan);
        Put(value);
    };
    if (r.PaidOff)
        field(2, 2, "Debt-free: ", IsoCycleDate(r.DebtFreeDate).substr(0, 16));
    else
        field(2, 2, "Debt-free: ", "never (month " + std::to_string(r.Months) + " fails)");
    field(40, 2, "Months: ", std::to_string(r.Months));
    field(2, 3, "Total interest: ", CsvMoney(r.Interest));
    // A saving is given just when both plans end: 900 of interest on minimums against 650 here
    // shows 250. If the minimums end and this plan does not, their interest is shown alone.
    if (!minimums.PaidOff)
        field(40, 3, "Minimums only: ", "never paid off");
    else if (r.PaidOff)
        field(40, 3, "Saves vs minimums: ", CsvMoney(minimums.Interest - r.Interest));
    else
        field(40, 3, "Minimums only: ", CsvMoney(minimums.Interest) + " interest");
    field(2, 4, "Strategy: ", PlanStrategyName(settings, cards));
    field(40, 4, "Budget: ", settings.Strategy == PlanStrategy::Minimum ? std::string("not used")
                                                                        : CsvMoney(settings.Budget));
    SetColours(White, Blue);
    PutAt(1, 5, "Month Date       Card          Minimum    Extra  Payment Interest     Balance      ");
    SetColours(Yellow, Black);
    At(1, 24);
    plat::ClrEol();
    // Columns 2-79: "~~" at both ends around the keys.
    std::string keys = "   " + Cp(u8"↑↓") + " Month  PgUp PgDn Page  Home End                     `T' `Esc' Back";
    keys.resize(74, ' ');
    PutAt(2, 24, "~~" + keys + "~~");
}

// The records of the loaded file with a balance, beginning today. False
// with nothing planned when a record holds a value the editor refuses
// (shown in the lower panel) or no record has a balance.
bool FileCards(std::vector<PlanCard>& cards) {
    for (int n = 1; n <= kRecordCount; ++n) {
        ItemSet items = RecordItemSet(St.RecordTable[n]);
        if (items.Items[Item::BalancePur] == 0 && items.Items[Item::BalanceAdv] == 0) continue;
        // Set on the copy before the check, so the record's own beginning date is not what gets
        // judged and the stored record stays unchanged.
        items.BeginDate = St.Defaults.TodayDate;
        if (StoredItemOutOfRange(items) != 0) {
            ClearPanelRows();
            SetColours(LightGreen, Black);
            PutAt(4, 22, " Record " + std::to_string(n) + " holds a value the editor refuses: mend it with `F' Edit.");
            PutAt(4, 24, " Press any key.");
            plat::ReadKey();
            return false;
        }
        DropInterestGoals(items);
        PlanCard card;
        card.Name = St.RecordTable[n].Title.Empty() ? std::to_string(n) : St.RecordTable[n].Title.Str();
        // Keeps the record number, as skipped records make it differ from the index: with balances
        // in records 2 and 5 alone, cards[1] has position 5.
        card.Position = n;
        card.Items = items;
        cards.push_back(card);
    }
    if (cards.empty()) PostMsg("No Balance");
    return !cards.empty();
}

// The first month's minimums, to the cent above: the least budget.
double FirstMinimums(const std::vector<PlanCard>& cards) {
    PlanSettings s;
    s.Strategy = PlanStrategy::Minimum;
    PlanRun run;
    PlanStart(run, cards, s);
    PlanMonth m;
    PlanNextMonth(run, m);
    // The small amount taken off keeps rounding noise from adding a cent: 4510.00000001 cents
    // stays 4510, while 4510.1 becomes 4511, or 45.11.
    return std::ceil(m.Minimums * 100 - 1e-7) / 100;
}

bool AskBudget(double lowest, int cardCount, double& budget) {
    ClearPanelRows();
    SetColours(LightGreen, Black);
    ShowPanelLabel("Plan Cards");
    PutAt(4, 21, " " + std::to_string(cardCount) + (cardCount == 1 ? " card" : " cards") +
                     ": the records with a balance.   First minimums: $" + Money(lowest, 10));
    PutAt(4, 22, " Monthly budget  : $");
    PutAt(4, 24, " The plan begins today.                        Empty <Enter> Quits Plan.");
    for (;;) {
        SetColours(Blue, Cyan);
        PutAt(24, 22, std::string(11, ' '));
        At(24, 22);
        std::string entry = plat::ReadLine(10);
        if (entry.empty()) return false;
        int errorPos = 0;
        if (!ConvertEntry(entry, budget, errorPos)) {
            PostMsg("ValErr@" + std::to_string(errorPos));
            continue;
        }
        bool ok = false;
        RangeCheck(budget, kAbsoluteInterestLimit, lowest, ok);
        if (ok) return true;
    }
}

bool AskStrategy(size_t cardCount, PlanStrategy& strategy) {
    SetColours(LightGreen, Black);
    ClearPanelRow(23);
    ClearPanelRow(24);
    PutAt(4, 23, " `A' Avalanche   `S' Snowball   `B' Best Order   `M' Minimums Only");
    PutAt(4, 24, " Avalanche: the dearest rate first.  Snowball: the smallest balance first.");
    for (;;) {
        const uint8_t key = ReadMenuKey();
        switch (key) {
            case plat::kEsc: return false;
            case 'A': strategy = PlanStrategy::Avalanche; return true;
            case 'S': strategy = PlanStrategy::Snowball; return true;
            case 'M': strategy = PlanStrategy::Minimum; return true;
            case 'B':
                // Orders grow as a factorial: 8 cards have 40,320 and 9 would have 362,880. The
                // break leaves just the switch, so another key is awaited.
                if (cardCount > static_cast<size_t>(kMaxBestCards)) {
                    PostMsg("Max 8 Card");
                    break;
                }
                strategy = PlanStrategy::Best;
                return true;
            default: break;
        }
    }
}

}  // namespace

void PlanScreen(const std::vector<PlanCard>& cards, const PlanSettings& settings) {
    PlanView view;
    BuildView(view, cards, settings);
    // A plan refused in its first month has no lines, and nothing is drawn.
    if (view.Lines.empty()) return;
    PlanSettings minimum = settings;
    minimum.Strategy = PlanStrategy::Minimum;
    const PlanResult minimums = PlanToEnd(cards, minimum);
    const int lastTop = LastTop(view);
    int top = 1;
    DrawFrame(view, cards, settings, minimums);
    for (;;) {
        ShowTable(view, top);
        At(1, 25);
        const uint8_t key = plat::ReadKey();
        if (key == 0) {
            switch (plat::ReadKey()) {
                case plat::kScanUp: top -= 1; break;
                case plat::kScanDown: top += 1; break;
                case plat::kScanPgUp: top = PageBefore(view, top); break;
                case plat::kScanPgDn: top += MonthsOnPage(view, top); break;
                case plat::kScanHome: top = 1; break;
                case plat::kScanEnd: top = lastTop; break;
                default: break;
            }
            // The moves above may overshoot: Up on month 1 gives 0 and comes back to 1, and PgDn
            // near the end stops at lastTop, which keeps the last page full.
            top = std::clamp(top, 1, lastTop);
            continue;
        }
        if (key == plat::kEsc || key == 'T' || key == 't') return;
    }
}

// Returns false when there is nothing to plan or the user quits a question, and true once
// PlanScreen has returned.
bool PlanTask() {
    std::vector<PlanCard> cards;
    if (!FileCards(cards)) return false;
    double budget = 0;
    if (!AskBudget(FirstMinimums(cards), static_cast<int>(cards.size()), budget)) return false;
    PlanSettings settings;
    settings.Budget = budget;
    if (!AskStrategy(cards.size(), settings.Strategy)) return false;
    if (settings.Strategy == PlanStrategy::Best) {
        SetColours(LightGreen, Black);
        ClearPanelRow(24);
        PutAt(4, 24, " Trying every order of the cards ...");
        const BestOrder best = PlanBest(cards, settings);
        // The order found travels in the settings, which PlanScreen passes to the engine with the
        // strategy.
        if (best.Found) settings.Order = best.Order;
    }
    PlanScreen(cards, settings);
    return true;
}
