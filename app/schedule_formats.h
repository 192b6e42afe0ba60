// The forms of a schedule: an aligned table with a closing summary, CSV
// rows, one JSON document of the inputs, the rows and the summary, or the
// printed report's bytes. Rows are written as the run computes them, never
// all held.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/payoff.h"
#include "engine/report_text.h"
#include "model/item_set.h"
#include "model/short_string.h"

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
    // The printed report: its title as the Print Task keeps it, its date
    // and where it stands on its pages.
    String30 PrintTitle;
    std::string Today;
    bool TerseReport = false;
    ReportPages Pages;
    std::string Entry;
    // The table's columns: those a person reads first (80 columns), or
    // with Wide every one.
    bool Wide = false;
    // What the JSON document of a run never paid off says in its "error".
    std::string NeverPaidMessage;

    void Begin();
    // The cycle just computed; `failing` for the cycle that did not lower
    // the balance, which the printed report ends on with its abort line.
    void Row(const EngineState& s, bool failing = false);
    void End(const EngineState& s, bool neverPaid);
};

// The format names `schedule --format` takes; false for any other.
bool KnownScheduleFormat(const std::string& format);
bool IsPrintedFormat(const std::string& format);

ScheduleWriter MakeScheduleWriter(const std::string& format, bool summaryOnly, const ItemSet& items,
                                  const std::string& title, Output& out, bool wide = false);

// The answer of `schedule --months N` in a format (table, csv or json): the
// smallest fixed payment that pays off within N cycles, its cycle count,
// last date, total interest and total paid.
std::string PaymentWithinText(const std::string& format, const ItemSet& items, const std::string& title,
                              int32_t months, const PaymentWithin& found);

// The "inputs" of a JSON document: the title, the record's title and every
// item under its option's name in snake_case; null for what is absent.
nlohmann::ordered_json InputsJson(const ItemSet& items, const std::string& title);

// Money as a JSON number with the two decimals of the CSV.
double JsonMoney(double value);
// The beginning date with zeros for the spaces the date entry stores.
std::string DateAsTyped(std::string_view stored);
