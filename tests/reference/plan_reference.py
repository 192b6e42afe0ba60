#!/usr/bin/env python3
"""The four-card plan of tests/engine/plan_test.cpp worked out on its own.

Written from the rules of a plan as the README and the man page state them
and from the engine's cycle for monthly-average cards (due day A): rate
APR/1200, the payment computed on the cycle's opening shares, interest, the
ten-dollar payout rule, payments off the balances. It shares no code with
the program; it was run once and its figures copied into the test.

  plan_reference.py avalanche|snowball BUDGET
"""
import sys

CARDS = [  # name, purchases, advances, apr_pur, apr_adv, fixed, percent, smallest
    ("Alpha", 1200.0, 0.0, 24.0, 0.0, 40.0, 0.0, 0.0),
    ("Beta", 300.0, 0.0, 12.0, 0.0, 25.0, 0.0, 0.0),
    ("Gamma", 2000.0, 0.0, 18.0, 0.0, 0.0, 2.0, 30.0),
    ("Delta", 800.0, 200.0, 15.0, 26.0, 0.0, 3.0, 20.0),
]


def percentage(payment_share, other, smallest, start, pct):
    p = pct / 100 * start * payment_share
    if other > 0:
        if smallest / 2 > p and smallest / 2 > 10:
            p = smallest / 2
    elif other == 0:
        if p < smallest and smallest > 10:
            p = smallest
    return max(p, 10) if p < 10 else p


def run(strategy, budget):
    cards = []
    for i, (name, bp, ba, rp, ra, fixed, pct, small) in enumerate(CARDS):
        if ba > 0 and rp > 0 and ra == 0:
            ra = rp
        cards.append(dict(i=i, name=name, bp=bp, ba=ba, apr_p=rp, apr_a=ra, rp=rp / 1200, ra=ra / 1200,
                          fixed=fixed, pct=pct, small=small, open=True, interest=0.0, payoff=0))
    month, total_int, total_paid, rows = 0, 0.0, 0.0, []
    while any(c["open"] for c in cards):
        month += 1
        live = [c for c in cards if c["open"]]

        def apr(c):
            a = 0.0
            if c["bp"] > 0:
                a = c["apr_p"]
            if c["ba"] > 0:
                a = max(a, c["apr_a"])
            return a
        if strategy == "avalanche":
            order = sorted(live, key=lambda c: (-apr(c), c["bp"] + c["ba"], c["i"]))
        else:
            order = sorted(live, key=lambda c: (c["bp"] + c["ba"], -apr(c), c["i"]))
        start_sum = 0.0
        for c in live:
            start = c["bp"] + c["ba"]
            start_sum += start
            sp = c["bp"] / start if c["bp"] > 0 else 0.0
            sa = c["ba"] / start if c["ba"] > 0 else 0.0
            pp = pa = 0.0
            if c["fixed"] > 0:
                pp, pa = c["fixed"] * sp, c["fixed"] * sa
            else:
                if sp > 0:
                    pp = percentage(sp, c["ba"], c["small"], start, c["pct"])
                if sa > 0:
                    pa = percentage(sa, c["bp"], c["small"], start, c["pct"])
            ip, ia = c["bp"] * c["rp"], c["ba"] * c["ra"]
            c["bp"] += ip
            c["ba"] += ia
            if pp + 10 >= c["bp"]:
                pp = c["bp"]
            if pa + 10 >= c["ba"]:
                pa = c["ba"]
            c.update(sp=sp, sa=sa, mp=pp, ma=pa, pp=pp, pa=pa, int=ip + ia)
        minimums = sum(c["mp"] + c["ma"] for c in live)
        pool = max(0.0, budget - minimums)
        for c in order:
            due = c["bp"] + c["ba"]
            x = min(pool, due - (c["mp"] + c["ma"]))
            if not x > 0:
                continue
            room_p, room_a = max(0.0, c["bp"] - c["mp"]), max(0.0, c["ba"] - c["ma"])
            ep = x * c["sp"]
            ea = x - ep
            if ep > room_p:
                ea += ep - room_p
                ep = room_p
            elif ea > room_a:
                ep += ea - room_a
                ea = room_a
            pp, pa = c["mp"] + ep, c["ma"] + ea
            if pp + 10 >= c["bp"]:
                pp = c["bp"]
            if pa + 10 >= c["ba"]:
                pa = c["ba"]
            c["pp"], c["pa"] = pp, pa
            pool = max(0.0, pool - (pp + pa - c["mp"] - c["ma"]))
        for c in live:
            c["bp"] -= c["pp"]
            c["ba"] -= c["pa"]
            c["interest"] += c["int"]
            total_int += c["int"]
            total_paid += c["pp"] + c["pa"]
            rows.append((month, c["name"], c["mp"] + c["ma"], c["pp"] + c["pa"] - c["mp"] - c["ma"],
                         c["pp"] + c["pa"], c["int"], c["bp"] + c["ba"]))
            if c["bp"] + c["ba"] <= 0:
                c["open"] = False
                c["payoff"] = month
        end_sum = sum(c["bp"] + c["ba"] for c in cards)
        if any(c["open"] for c in cards) and not end_sum + 1 <= start_sum:
            print("never paid off in month", month)
            break
    for r in rows:
        print("%d %-6s min %8.2f extra %8.2f pay %8.2f int %7.2f bal %8.2f" % r)
    print("months", month, "interest %.2f paid %.2f" % (total_int, total_paid))
    for c in cards:
        print(c["name"], "payoff", c["payoff"], "interest %.2f" % c["interest"])


run(sys.argv[1], float(sys.argv[2]))
