#!/usr/bin/env python3
"""An independent reference of the minimum payment warning, in exact
fractions: written from the stated method, not from the program, to check
its figures.

  disclosure_reference.py                  prints the worked example's figures
  disclosure_reference.py INPUT OUTPUT     checks every row of a batch's OUTPUT
                                           that has no error against INPUT
"""
import csv
import math
import sys
from decimal import Decimal, getcontext
from fractions import Fraction as F


def rnd(x):
    """Half away from zero, to a whole number."""
    x = F(x)
    return math.floor(x + F(1, 2)) if x >= 0 else -math.floor(-x + F(1, 2))


def cents(text):
    return int(F(text) * 100)


def run(bals, kind='pct', pct='2', floor='20'):
    """bals: (amount, apr, promo_apr or None, last month L)."""
    b = [cents(x[0]) for x in bals]
    pct, floor = F(pct), cents(floor)

    def rate(i, m):
        _, apr, pa, last = bals[i]
        return F(pa) / 1200 if pa is not None and m <= last - 1 else F(apr) / 1200

    total, month, never = 0, 0, None
    while True:
        month += 1
        if month > 1200:
            never = 'over 100 years'
            break
        start = sum(b)
        ints = [rnd(b[i] * rate(i, month)) for i in range(len(b))]
        interest = sum(ints)
        minimum = rnd(start * pct / 100) + (interest if kind == 'interest+' else 0)
        minimum = max(minimum, floor)
        if month == 1 and minimum <= interest:
            never = 'no amortization' if minimum == interest else 'negative amortization'
            break
        b = [b[i] + ints[i] for i in range(len(b))]
        owed = sum(b)
        if minimum >= owed:
            total += owed
            break
        total += minimum
        left = minimum
        for i in sorted(range(len(b)), key=lambda i: (rate(i, month), i)):
            part = min(left, b[i])
            b[i] -= part
            left -= part

    start = sum(cents(x[0]) for x in bals)
    r = F(0)
    for amount, apr, pa, last in bals:
        w = F(min(last, 36), 36) if pa is not None else F(0)
        r += cents(amount) * (w * F(pa or 0) + (1 - w) * F(apr)) / 1200
    r /= start
    if r == 0:
        p36 = rnd(F(start, 36))
    else:
        getcontext().prec = 60
        rd = Decimal(r.numerator) / Decimal(r.denominator)
        p36 = rnd(F(Decimal(start) * rd / (1 - (1 + rd) ** -36)))
    res = {'never': never, 'p36': p36, 'tot36': 36 * p36}
    if never is None:
        res['months'] = month
        res['total'] = total
        res['shown'] = (f"{month} month" + ("s" if month != 1 else "")) if month < 24 else f"{(month + 6) // 12} years"
        res['savings'] = rnd(F(total, 100)) - rnd(F(36 * p36, 100))
        res['shows36'] = month >= 30 and res['savings'] > 0
    return res


def money(c):
    return f"{c // 100}.{c % 100:02d}"


def check(input_path, output_path):
    with open(input_path, newline='') as f:
        rows = list(csv.DictReader(f))
    with open(output_path, newline='') as f:
        out = list(csv.DictReader(f))
    if len(rows) != len(out):
        print(f"{len(rows)} input rows, {len(out)} output rows")
        return 1
    faults = checked = 0
    for row, got in zip(rows, out):
        if got['id'] != row['id']:
            print(f"order: {got['id']} where {row['id']} was expected")
            faults += 1
            continue
        if got['error']:
            continue
        bals = []
        for n in range(1, 6):
            amount = row.get(f'balance{n}', '')
            if not amount:
                continue
            pa = row.get(f'promo_apr{n}') or None
            bals.append((amount, row[f'apr{n}'], pa, int(row.get(f'promo_last_month{n}') or 0)))
        formula = row.get('minimum') or '2,20'
        kind = 'interest+' if formula.startswith('interest+') else 'pct'
        pct, floor = formula.replace('interest+', '').split(',')
        want = run(bals, kind, pct, floor)
        expect = {'never_paid_off': want['never'] or '', 'payment_36': money(want['p36']), 'total_36': ''}
        if want['never'] is None:
            expect.update({'months': str(want['months']), 'total': money(want['total']),
                           'total_36': money(want['tot36']),
                           'time_shown': want['shown'], 'savings_dollars': str(want['savings']),
                           'shows_36': 'yes' if want['shows36'] else 'no'})
        for key, value in expect.items():
            if got[key] != value:
                print(f"{row['id']}: {key} {got[key]} where the reference has {value}")
                faults += 1
        checked += 1
    print(f"{checked} rows checked, {faults} faults")
    return 1 if faults else 0


if __name__ == '__main__':
    if len(sys.argv) == 3:
        sys.exit(check(sys.argv[1], sys.argv[2]))
    print(run([('500', '17', '0', 6), ('250', '17', None, 0), ('250', '21', None, 0)]))
