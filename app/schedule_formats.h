// The forms of a schedule: an aligned table with a closing summary, CSV
// rows, or one JSON document of the inputs, the rows and the summary. Rows
// are written as the run computes them, never all held.
#pragma once

#include <string>

#include "engine/engine.h"
#include "model/item_set.h"

struct Output;

struct ScheduleWriter {
    enum class Kind { Table, Csv, Json, Printed };
    Kind Form = Kind::Table;
    bool SummaryOnly = false;
    const ItemSet* Items = nullptr;
    std::string Title;
    Output* Out = nullptr;
    bool FirstRow = true;
    // Table columns shown for these items.
    bool Days = true, Purchases = true, Advances = true, Insurance = true, Recurrent = true;

    void Begin();
    void Row(const EngineState& s);
    void End(const EngineState& s, bool neverPaid);
};

ScheduleWriter MakeScheduleWriter(const std::string& format, bool summaryOnly, const ItemSet& items,
                                  const std::string& title, Output& out);

// Money as a JSON number with the two decimals of the CSV.
double JsonMoney(double value);
// The beginning date with zeros for the spaces the date entry stores.
std::string DateAsTyped(std::string_view stored);
