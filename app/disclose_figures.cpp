/*
 * Turns a computed Disclosure into words and CSV fields, keeping the number of columns the same
 * whether the account is paid off, never paid off or refused.
 */
#include "app/disclose_figures.h"

#include "engine/disclosure_text.h"

std::string ShownTimeText(const Disclosure& d) {
    const std::string n = std::to_string(d.ShownTime);
    if (d.ShowsYears) return n + (d.ShownTime == 1 ? " year" : " years");
    return n + (d.ShownTime == 1 ? " month" : " months");
}

void AppendFigureFields(std::string& line, const Disclosure& d) {
    const bool paid = d.End == DisclosureEnd::PaidOff;
    if (paid) {
        line += std::to_string(d.Months) + ',' + ShownTimeText(d) + ',' + CentsText(d.TotalCents) + ',' +
                std::to_string(d.TotalDollars) + ',';
    } else {
        // Four empty fields, months to total_dollars, each with the comma that ends it.
        line += ",,,,";
    }
    line += CentsText(d.Payment36Cents) + ',' + std::to_string(d.Payment36Dollars) + ',';
    if (paid)
        line += CentsText(d.Total36Cents) + ',' + std::to_string(d.Total36Dollars) + ',' + std::to_string(d.SavingsDollars);
    else
        line += ",,";
    line += d.Shows36 ? ",yes," : ",no,";
    line += NeverPaidText(d.End);
}

// Eleven empty fields need only the ten commas between them.
void AppendEmptyFigureFields(std::string& line) { line.append(kFigureColumns - 1, ','); }
