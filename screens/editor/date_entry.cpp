#include "screens/editor/date_entry.h"

#include <cmath>
#include <string>

#include "console/console_kit.h"
#include "console/state.h"
#include "model/item_limits.h"
#include "platform/platform.h"
#include "screens/frame/error_displays.h"
#include "screens/frame/main_screen.h"

namespace {

enum class DigitsResult { Done, Restart, Escaped };

// Reads `count` digits at the cursor into value.
DigitsResult ReadDigits(int count, int& value) {
    for (int i = 0; i < count; ++i) {
        ReadClassifiedKey();
        if (St.LastKey == plat::kEsc) return DigitsResult::Escaped;
        if (St.DigitValue < 0) {
            PostMsg("Re-Started");
            return DigitsResult::Restart;
        }
        Put(std::string(1, static_cast<char>('0' + St.DigitValue)));
        value = value * 10 + St.DigitValue;
    }
    return DigitsResult::Done;
}

// A whole number read as a typed line: blanks before it are skipped, empty
// lines are passed over, and what follows the number is ignored. False when
// the text is not a whole number that fits.
bool ReadWholeNumber(int row, int& n, int& typedWidth) {
    for (;;) {
        At(40, row);
        // Seven columns keep the typed count inside the prompt's blanks (40-46).
        std::string line = plat::ReadLine(7);
        typedWidth = static_cast<int>(line.size());
        size_t i = line.find_first_not_of(' ');
        if (i == std::string::npos) continue;
        size_t end = line.find(' ', i);
        std::string token = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
        size_t k = 0;
        if (token[0] == '+' || token[0] == '-') k = 1;
        if (k >= token.size()) return false;
        long value = 0;
        for (; k < token.size(); ++k) {
            if (token[k] < '0' || token[k] > '9') return false;
            value = value * 10 + (token[k] - '0');
            if (value > 32767) return false;  // the count is a 16-bit integer
        }
        n = static_cast<int>(token[0] == '-' ? -value : value);
        return true;
    }
}

}  // namespace

void UsersDate() {
    SetColours(LightGreen, Black);
    ShowPanelLabel("UsersDate");
    ClearPanelRow(21);
    PutAt(4, 22, "Please enter a date by the format shown in the \"msgs\" box." + std::string(16, ' '));
    PutAt(4, 23, "       January as 01..., the 5th as ...05..., the year 20 as ...0020 .    ");
    ClearPanelRow(24);
    for (;;) {
        ShowItemNumber(13);
        int month = 0, day = 0, year = 0;
        SetColours(LightGrey, Black);
        PutAt(69, 6, "MM/DD/YYYY");
        SetColours(Blue, Cyan);
        At(58, 6);
        DigitsResult r = ReadDigits(2, month);
        if (r == DigitsResult::Done) {
            PutAt(60, 6, "/");
            r = ReadDigits(2, day);
        }
        if (r == DigitsResult::Done) {
            PutAt(63, 6, "/");
            r = ReadDigits(4, year);
        }
        if (r == DigitsResult::Escaped) return;
        if (r == DigitsResult::Restart) continue;
        bool ok = false;
        RangeCheck(month, 12, 1, ok);
        if (!ok) {
            PostMsg("Month  Bad");
            continue;
        }
        RangeCheck(day, MonthLength(month), 1, ok);
        if (!ok) {
            PostMsg("Day is Bad");
            continue;
        }
        St.Set.BeginDate = BeginDateText(month, day, year);
        SetColours(Blue, LightGrey);
        ShowItemValue(13);
        return;
    }
}

void PaymentAssist(int item) {
    double* it = St.Set.Items;
    double balance = it[Item::BalancePur] + it[Item::BalanceAdv];
    if (balance == 0) {
        PostMsg("Balance= 0");
        return;
    }
    if (it[Item::AprPur] + it[Item::AprAdv] == 0) {
        PostMsg("Interest=0");
        return;
    }
    // Items loaded from a data file may lie outside what the editor takes;
    // the payment is only worked out from balances and rates it would accept.
    bool ok = true;
    for (int k : {Item::BalancePur, Item::BalanceAdv, Item::AprPur, Item::AprAdv}) {
        if (ok) RangeCheck(it[k], k <= Item::BalanceAdv ? 999999.99 : 100, 0, ok);
    }
    if (!ok) return;
    const double aprPur = it[Item::AprPur], aprAdv = it[Item::AprAdv];
    double annual = (aprPur == 0 || aprAdv == 0) ? aprPur + aprAdv : (aprPur + aprAdv) / 2;
    bool fixed = item == Item::FixedPayment;
    int row = item + 4;
    SetColours(LightGreen, Black);
    PutAt(8, row, std::string(fixed ? "Pmt Calc" : "Est PrCt") + ": How many months :" + std::string(12, ' '));
    int months = 0, typed = 0;
    bool isNumber = false;
    for (;;) {
        isNumber = ReadWholeNumber(row, months, typed);
        if (!isNumber || (months >= 1 && months <= 2400)) break;
        // Erase what was typed (at least the four columns of a count) and ask again.
        PutAt(40, row, std::string(static_cast<size_t>(typed > 4 ? typed : 4), ' '));
    }
    if (!isNumber) {
        CalcArgumentError(161);
    } else {
        double r = annual / 1200;
        double d = 1 - 1 / std::exp(months * std::log(1 + r));
        double payment = balance * r / d;
        if (fixed) {
            it[Item::FixedPayment] = payment;
            it[Item::PercentPayment] = 0;
            it[Item::SmallestPayment] = 0;
        } else {
            it[Item::FixedPayment] = 0;
            it[Item::PercentPayment] = payment / balance * 100;
            it[Item::SmallestPayment] = balance * it[Item::PercentPayment] * 0.008;
        }
    }
    SetColours(Black, LightGrey);
    PutAt(8, row, fixed ? "Fixed Payments ........(A): $" : "Percentage Payments ...(A): %");
    ShowItemValues();
    ClearLowerPanel();
}
