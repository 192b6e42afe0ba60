// Fuzz target: a cards file's text through the reader. A refused file must
// say why in one printable line; an accepted one must hold 1 to 10 cards
// that a run may start from, and its plan (capped at kMonthCap months) must
// write a table with no control byte and a JSON document that parses.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/cards_file.h"
#include "app/commands.h"
#include "app/output.h"
#include "app/plan_formats.h"
#include "model/item_limits.h"
#include "engine/plan.h"

namespace {

constexpr int kMonthCap = 400;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "cards_file_fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

void CheckPrintable(const char* what, const std::string& text) {
    for (unsigned char c : text)
        if ((c < 32 && c != '\n') || c == 127) Fail(what, text);
}

// The plan's months through a writer, stopped at the cap.
std::string Written(const std::string& format, const PlanCards& cards, const PlanSettings& s) {
    std::ostringstream out, err;
    PlanInputs in;
    in.Begin = "1988-03-10";
    in.Strategy = PlanStrategyName(s, cards.Cards);
    in.Allocation = "proportional";
    in.Cards = &cards.Cards;
    in.Settings = &s;
    Output o;
    OpenOutput(o, "", "", out, err);
    PlanWriter w = MakePlanWriter(format, false, in, o);
    w.Begin();
    PlanRun run;
    PlanStart(run, cards.Cards, s);
    PlanMonth m;
    PlanStep step;
    while (PlanOpen(run) && run.Month < kMonthCap) {
        step = PlanNextMonth(run, m);
        if (step.Outcome == PlanOutcome::Refused) return "";
        w.Month(run, m);
        if (step.Outcome == PlanOutcome::NeverPaid) break;
    }
    w.End(PlanResultOf(run, step), {});
    CloseOutput(o, true, 0, err);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlanCards cards;
    std::ostringstream err;
    const int status = CardsFromToml(text, "fuzz.toml", "03/10/1988", cards, err);
    if (status != kExitDone) {
        if (status != kExitUsage) Fail("status", std::to_string(status));
        const std::string message = err.str();
        if (message.rfind("vantrell: fuzz.toml", 0) != 0 || message.back() != '\n' ||
            message.find('\n') != message.size() - 1)
            Fail("refusal not one line naming the file", message);
        CheckPrintable("refusal with a control byte", message);
        return 0;
    }
    if (cards.Cards.empty() || cards.Cards.size() > static_cast<size_t>(kMaxPlanCards))
        Fail("card count", std::to_string(cards.Cards.size()));
    PlanSettings s;
    for (const auto& c : cards.Cards) {
        if (StoredItemOutOfRange(c.Items) != 0) Fail("accepted card out of range", c.Name);
        CheckPrintable("card name", c.Name);
        s.Budget += c.Items.Items[Item::BalancePur] * 0.05 + 50;
    }
    const std::string table = Written("table", cards, s);
    CheckPrintable("table", table);
    const std::string json = Written("json", cards, s);
    if (!json.empty() && !nlohmann::json::accept(json)) Fail("JSON does not parse", json.substr(0, 400));
    return 0;
}
