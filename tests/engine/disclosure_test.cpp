// The minimum payment warning, by the engine alone. The expected figures
// were worked out apart from the program, with exact fractions in Python
// (tests/disclosure_reference.py, run once; its output pasted here).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/disclosure.h"
#include "engine/disclosure_text.h"

namespace {

// Builds one balance from readable figures. A negative promoApr means no promotional term, because
// 0 is itself a valid promotional rate, and lastMonth is stored only when there is a term. The
// cents pass through unchanged, so Balance(50000, 17, 0, 6) is 500.00 at 17 % with 0 % ahead of
// it.
DisclosureBalance Balance(int64_t cents, double apr, double promoApr = -1, int lastMonth = 0) {
    DisclosureBalance b;
    b.Cents = cents;
    // The cast truncates, so the added half turns it into rounding. A rate such as 19.99 has no
    // exact double, and its product could otherwise land one unit low.
    b.Apr = static_cast<int64_t>(apr * kRateUnit + 0.5);
    if (promoApr >= 0) {
        b.Promotional = true;
        b.PromoApr = static_cast<int64_t>(promoApr * kRateUnit + 0.5);
        b.PromoLastMonth = lastMonth;
    }
    return b;
}

// The defaults give the minimum "2 % or 20.00", so a test names only what differs from that.
DisclosureInput Input(std::vector<DisclosureBalance> balances, bool plusInterest = false, double percent = 2,
                      int64_t floorCents = 2000) {
    DisclosureInput in;
    // Keeps the caller's order, which matters to the result: balances with equal rates are paid in
    // the order given. Count is both the index and the tally, so it has to start at zero.
    for (const auto& b : balances) in.Balances[in.Count++] = b;
    in.Minimum.PlusInterest = plusInterest;
    in.Minimum.Percent = static_cast<int64_t>(percent * kRateUnit + 0.5);
    in.Minimum.FloorCents = floorCents;
    return in;
}

// The worked example: 500 at 0 % until month 6 then 17 %, 250 at 17 %,
// 250 at 21 %; the minimum 2 % or 20.
TEST(Disclosure, TheWorkedExampleComesOutAsPublished) {
    DisclosureInput in = Input({Balance(50000, 17, 0, 6), Balance(25000, 17), Balance(25000, 21)});
    ASSERT_EQ(CheckDisclosureInput(in), DisclosureRefusal::None);
    Disclosure d = Disclose(in);
    EXPECT_EQ(d.End, DisclosureEnd::PaidOff);
    // 94 months is 7.83 years, shown below as 8.
    EXPECT_EQ(d.Months, 94);
    EXPECT_TRUE(d.ShowsYears);
    EXPECT_EQ(d.ShownTime, 8);
    EXPECT_EQ(d.TotalCents, 187238);
    EXPECT_EQ(d.TotalDollars, 1872);
    EXPECT_EQ(d.Payment36Cents, 3545);
    EXPECT_EQ(d.Total36Cents, 127620);
    EXPECT_EQ(d.Total36Dollars, 1276);
    // The difference of the two whole-dollar totals, 1872 - 1276, not of the cents. The case "two
    // promotional terms" tells them apart: 3708 - 2804 is 904, while the exact 904.79 would round
    // to 905.
    EXPECT_EQ(d.SavingsDollars, 596);
    EXPECT_TRUE(d.Shows36);
}

// Each month's payment goes to the lowest APR first; the promotional
// balance keeps its 0 % in months 1-5 and is paid first until then.
TEST(Disclosure, MonthsFollowTheLowestRateFirstAndThePromotionalMonthRule) {
    DisclosureInput in = Input({Balance(50000, 17, 0, 6), Balance(25000, 17), Balance(25000, 21)});
    std::vector<DisclosureMonth> months;
    Disclosure d = Disclose(in, &months);
    ASSERT_EQ(months.size(), 94u);
    // Month 1: interest 3.54 + 4.38 on the other two, 20.00 off the 0 % one.
    EXPECT_EQ(months[0].Interest, 792);
    // 2 % of the opening 1000.00. Taken after the month's interest, on 1007.92, it would be 20.16.
    EXPECT_EQ(months[0].Payment, 2000);
    EXPECT_EQ(months[0].Balances[0], 48000);
    // Each balance's interest is rounded to the cent by itself: 250.00 at 17 % / 12 is 3.5417, so
    // 3.54, and at 21 % / 12 it is 4.375, so 4.38.
    EXPECT_EQ(months[0].Balances[1], 25354);
    EXPECT_EQ(months[0].Balances[2], 25438);
    // From month 6 the first balance earns 17 % like the second; equal
    // rates are paid in the order given, so it is still the one paid.
    const int64_t othersInterest =
        (months[5].Balances[1] - months[4].Balances[1]) + (months[5].Balances[2] - months[4].Balances[2]);
    // The vector counts from 0, so months[5] is month 6. Neither of these two balances is paid in
    // that month, so their growth is exactly their interest.
    EXPECT_GT(othersInterest, 0);
    // The 2000 is the floor: by now the total is near 940.00, and 2 % of that is under 20.00. The
    // month's interest less the others' share is what the first balance earned.
    EXPECT_EQ(months[5].Balances[0], months[4].Balances[0] + (months[5].Interest - othersInterest) - 2000);
    EXPECT_GT(months[5].Interest - othersInterest, 0);  // 17 % on the first balance now
    int64_t paidSum = 0;
    for (const auto& m : months) paidSum += m.Payment;
    EXPECT_EQ(paidSum, d.TotalCents);
    EXPECT_EQ(months.back().Balances[0] + months.back().Balances[1] + months.back().Balances[2], 0);
}

// One row of the table below. The total and the 36-month figures are in cents, savings in whole
// dollars. The last four fields are compared only when the end is PaidOff; other rows fill them
// with zeros.
struct Case {
    const char* name;
    DisclosureInput in;
    DisclosureEnd end;
    int months;
    int64_t total, payment36, total36;
    bool showsYears;
    int shown;
    int64_t savings;
    bool shows36;
};

TEST(Disclosure, CasesAgreeWithTheExactReference) {
    // Some rows traced. "paid in the first month": interest of 0.25 and 0.33 makes 50.58 owed,
    // less than the 60.00 floor, so the payment is 50.58. "30 months": 581.00 takes 29 payments of
    // 20.00 and a last one of 1.00. "negative amortization": a month's interest of 249.92 exceeds
    // the 200.00 paid. "no amortization": interest and payment are both 12.00, so the balance
    // never moves.
    const std::vector<Case> cases = {
        {"single balance", Input({Balance(300000, 19.99)}, false, 2, 2500), DisclosureEnd::PaidOff, 370, 1318119,
         11148, 401328, true, 31, 9168, true},
        {"under two years: months, no 36-month row", Input({Balance(40000, 15)}, false, 2, 2500),
         DisclosureEnd::PaidOff, 18, 44905, 1387, 49932, false, 18, -50, false},
        {"promotional rate ending", Input({Balance(200000, 19.99, 0, 12)}, false, 2, 2500), DisclosureEnd::PaidOff,
         194, 520946, 6770, 243720, true, 16, 2772, true},
        {"two promotional terms", Input({Balance(150000, 22, 3.99, 18), Balance(80000, 14)}, false, 3, 3000),
         DisclosureEnd::PaidOff, 101, 370847, 7788, 280368, true, 8, 904, true},
        {"interest+", Input({Balance(500000, 22.9), Balance(150000, 27.24)}, true, 1, 2500), DisclosureEnd::PaidOff,
         266, 1963631, 25468, 916848, true, 22, 10468, true},
        {"interest+ with a promotional rate", Input({Balance(400000, 24, 0, 6), Balance(100000, 18)}, true, 1, 3500),
         DisclosureEnd::PaidOff, 201, 1300264, 18480, 665280, true, 17, 6350, true},
        // The last month pays every balance still owing, not only the last.
        {"paid in the first month", Input({Balance(3000, 10), Balance(2000, 20)}, false, 2, 6000),
         DisclosureEnd::PaidOff, 1, 5058, 171, 6156, false, 1, -11, false},
        // 29 months is 2 years, 30 months 3 years; no savings at 0 %.
        {"29 months", Input({Balance(58000, 0)}, false, 0, 2000), DisclosureEnd::PaidOff, 29, 58000, 1611, 57996,
         true, 2, 0, false},
        {"30 months", Input({Balance(58100, 0)}, false, 0, 2000), DisclosureEnd::PaidOff, 30, 58100, 1614, 58104,
         true, 3, 0, false},
        // A payoff in month 1200 is 100 years; a cent more is never paid off.
        {"month 1200", Input({Balance(120000, 0)}, false, 0, 100), DisclosureEnd::PaidOff, 1200, 120000, 3333,
         119988, true, 100, 0, false},
        {"past month 1200", Input({Balance(120001, 0)}, false, 0, 100), DisclosureEnd::Over100Years, 0, 0, 3333,
         119988, false, 0, 0, false},
        {"negative amortization", Input({Balance(1000000, 29.99)}, false, 2, 2000),
         DisclosureEnd::NegativeAmortization, 0, 0, 42446, 1528056, false, 0, 0, false},
        {"no amortization", Input({Balance(120000, 12)}, false, 1, 1200), DisclosureEnd::NoAmortization, 0, 0, 3986,
         143496, false, 0, 0, false},
        // 2 % pays more than the 0 % month's interest, then less than 24.99 %.
        {"promotional end, then over 100 years", Input({Balance(200000, 24.99, 0, 12)}, false, 2, 2500),
         DisclosureEnd::Over100Years, 0, 0, 7097, 255492, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT leaves the whole test, so a refused row also stops the rows after it;
        // the EXPECTs below let them go on.
        ASSERT_EQ(CheckDisclosureInput(c.in), DisclosureRefusal::None);
        Disclosure d = Disclose(c.in);
        EXPECT_EQ(d.End, c.end);
        EXPECT_EQ(d.Months, c.months);
        EXPECT_EQ(d.TotalCents, c.total);
        // Checked for every end, since the 36-month payment is worked out even when the minimum
        // never pays the account off.
        EXPECT_EQ(d.Payment36Cents, c.payment36);
        EXPECT_EQ(d.Total36Cents, c.total36);
        if (c.end != DisclosureEnd::PaidOff) continue;
        EXPECT_EQ(d.ShowsYears, c.showsYears);
        EXPECT_EQ(d.ShownTime, c.shown);
        EXPECT_EQ(d.SavingsDollars, c.savings);
        EXPECT_EQ(d.Shows36, c.shows36);
    }
}

// Halves round away from zero on the exact value: 2 % of 1 012.25 is 20.25
// (20.245), 579.00 at 18 % / 12 earns 8.69 (8.685); doubles give 20.24 and 8.68.
TEST(Disclosure, HalvesRoundAwayFromZeroOnTheExactValue) {
    std::vector<DisclosureMonth> months;
    Disclose(Input({Balance(101225, 0)}), &months);
    ASSERT_FALSE(months.empty());
    // The 20.245 is above the 20.00 floor, so the rounded percentage is what shows here.
    EXPECT_EQ(months[0].Payment, 2025);
    // Emptied so that months[0] below can only come from the second run.
    months.clear();
    Disclose(Input({Balance(57900, 18)}), &months);
    ASSERT_FALSE(months.empty());
    EXPECT_EQ(months[0].Interest, 869);
    EXPECT_EQ(WholeDollars(171750), 1718);
    EXPECT_EQ(WholeDollars(171749), 1717);
}

// The last two arguments are the monthly rate as a fraction, 0/1 for none and 1/100 for 1 %. The
// payment is rounded to the nearest cent, up for 27.777... and down for 33.2143.
TEST(Disclosure, LevelPaymentAtZeroAndAtARate) {
    EXPECT_EQ(LevelPayment36(100000, 0, 1), 2778);  // 1000 / 36 = 27.777...
    EXPECT_EQ(LevelPayment36(3600, 0, 1), 100);
    // 1000 at 12 % a year (1 % a month) over 36 months: 33.2143...
    EXPECT_EQ(LevelPayment36(100000, 1, 100), 3321);
}

TEST(Disclosure, RefusesWhatCannotBeDisclosed) {
    EXPECT_EQ(CheckDisclosureInput(Input({})), DisclosureRefusal::NoBalances);
    // Two balances are present, so this gets past the empty-list refusal and fails on their sum.
    EXPECT_EQ(CheckDisclosureInput(Input({Balance(0, 10), Balance(0, 12)})), DisclosureRefusal::ZeroTotal);
    EXPECT_EQ(CheckDisclosureInput(Input({Balance(100, 101)})), DisclosureRefusal::RateOutOfRange);
    // A promotional rate of 0 is accepted as a term, but its last month has to be at least 1.
    EXPECT_EQ(CheckDisclosureInput(Input({Balance(100, 10, 0, 0)})), DisclosureRefusal::PromoMonthOutOfRange);
    EXPECT_EQ(CheckDisclosureInput(Input({Balance(kDisclosureAmountLimit + 1, 10)})),
              DisclosureRefusal::AmountOutOfRange);
}

// The largest balance at 100 % once its promotional month has passed, with
// 1 % paid: it grows past the ceiling (in about ten years), with no overflow.
TEST(Disclosure, AGrowingBalanceStopsAtTheCeiling) {
    // With a last month of 2, only month 1 is at 0 % for the large balance. After that interest
    // runs at about 8.3 % a month against 1 % paid, and the zero floor adds nothing.
    DisclosureInput in = Input({Balance(kDisclosureAmountLimit, 100, 0, 2), Balance(100000000, 100)}, false, 1, 0);
    std::vector<DisclosureMonth> months;
    Disclosure d = Disclose(in, &months);
    EXPECT_EQ(d.End, DisclosureEnd::BalanceCeiling);
    // Also guards the months.back() below, which needs a month to look at.
    ASSERT_GT(months.size(), 100u);
    EXPECT_LT(months.size(), 200u);
    // The last month recorded is still within the ceiling.
    EXPECT_LE(months.back().Balances[0] + months.back().Balances[1], kDisclosureBalanceCeiling);
    EXPECT_GT(d.Payment36Cents, 0);
}

// The readers return whether the text was accepted, with the value in the second argument and, on
// refusal, the reason in the third.
TEST(DisclosureText, ReadsExactDecimalsAndRefusesTheRest) {
    int64_t v = 0;
    std::string why;
    EXPECT_TRUE(ReadAmount("1012.25", v, why));
    EXPECT_EQ(v, 101225);
    EXPECT_TRUE(ReadAmount(" .5 ", v, why));
    EXPECT_EQ(v, 50);
    EXPECT_FALSE(ReadAmount("1.005", v, why));
    EXPECT_EQ(why, "1.005 is not an amount (digits with at most two decimals, such as 1250.75)");
    EXPECT_FALSE(ReadAmount("1e3", v, why));
    EXPECT_FALSE(ReadAmount("-5", v, why));
    EXPECT_FALSE(ReadAmount("1000000000", v, why));
    EXPECT_EQ(why, "1000000000 is above 999999999.99");
    EXPECT_FALSE(ReadRate("999999999999999999.999999", v, why));  // no overflow on the way
    EXPECT_EQ(why, "999999999999999999.999999 is above 100");
    // Leading zeros don't count towards the size of the number.
    EXPECT_TRUE(ReadRate("000000000000000017.5", v, why));
    EXPECT_EQ(v, 17500000);
    // Six decimals are kept exactly, so 100.000001 below is the smallest step over the limit.
    EXPECT_TRUE(ReadRate("19.999999", v, why));
    EXPECT_EQ(v, 19999999);
    EXPECT_FALSE(ReadRate("100.000001", v, why));
    EXPECT_EQ(why, "100.000001 is above 100");

    MinimumFormula f;
    EXPECT_TRUE(ReadMinimum("interest+1,25", f, why));
    EXPECT_TRUE(f.PlusInterest);
    EXPECT_EQ(f.Percent, 1 * kRateUnit);
    EXPECT_EQ(f.FloorCents, 2500);
    // The text is rebuilt from the stored values, so the floor read as 25 comes back with its
    // cents.
    EXPECT_EQ(MinimumText(f), "interest+1,25.00");
    EXPECT_FALSE(ReadMinimum("2", f, why));
    // The message names the part at fault and shows the control character as a question mark.
    EXPECT_FALSE(ReadMinimum("2,x\x1b", f, why));
    EXPECT_EQ(why, "the floor: x? is not an amount (digits with at most two decimals, such as 1250.75)");

    DisclosureBalance b;
    // The amount and its rate, then after the comma the promotional rate and its last month.
    EXPECT_TRUE(ReadBalance("500@17,0@6", b, why));
    EXPECT_EQ(b.Cents, 50000);
    EXPECT_EQ(b.Apr, 17 * kRateUnit);
    EXPECT_TRUE(b.Promotional);
    EXPECT_EQ(b.PromoLastMonth, 6);
    EXPECT_FALSE(ReadBalance("500@17,0@0", b, why));
    EXPECT_EQ(why, "the promotional last month: 0 is not a month (1 to 1200)");
    // An amount without a rate is refused; only the promotional part may be left out.
    EXPECT_FALSE(ReadBalance("500", b, why));

    EXPECT_EQ(CentsText(187238), "1872.38");
    // Cents are padded to two digits, while RateText below drops trailing zeros.
    EXPECT_EQ(CentsText(5), "0.05");
    EXPECT_EQ(RateText(19800000), "19.8");
    EXPECT_EQ(DollarsText(1872), "$1,872");
    EXPECT_EQ(DollarsText(1234567), "$1,234,567");
}

}  // namespace
