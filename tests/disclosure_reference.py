# Independent reference of the minimum-payment disclosure, exact fractions.
from fractions import Fraction as F
import math, sys
def rnd(x):  # half away from zero, to integer
    x = F(x)
    return math.floor(x + F(1,2)) if x >= 0 else -math.floor(-x + F(1,2))
def cents(s): return int(round(F(s)*100))
def run(bals, kind='pct', pct='2', floor='20', verbose=False):
    # bals: list of (amount, apr, promo_apr or None, L)
    b = [cents(x[0]) for x in bals]
    pct = F(pct); floor = cents(floor)
    def rate(i, m):
        a, apr, pa, L = bals[i]
        if pa is not None and m <= L - 1: return F(pa)/1200
        return F(apr)/1200
    total = 0; month = 0; never = None
    while True:
        month += 1
        if month > 1200: never = 'over 100 years'; break
        T = sum(b)
        ints = [rnd(b[i]*rate(i, month)) for i in range(len(b))]
        I = sum(ints)
        if kind == 'pct': M = max(rnd(T*pct/100), floor)
        else: M = max(I + rnd(T*pct/100), floor)
        if month == 1 and M <= I: never = 'negative'; break
        b = [b[i] + ints[i] for i in range(len(b))]
        T2 = sum(b)
        if M >= T2:
            total += T2; b = [0]*len(b)
            if verbose: print(month, T2, I, b)
            break
        total += M
        order = sorted(range(len(b)), key=lambda i: (rate(i, month), i))
        left = M
        for i in order:
            p = min(left, b[i]); b[i] -= p; left -= p
        if verbose: print(month, M, I, b)
    # 36-month
    T0 = sum(cents(x[0]) for x in bals)
    r = F(0)
    for (a, apr, pa, L) in bals:
        if pa is not None:
            w = F(min(L, 36), 36)
            eff = (w*F(pa) + (1-w)*F(apr))/1200
        else: eff = F(apr)/1200
        r += cents(a)*eff
    r /= T0
    if r == 0: P = F(T0, 36)
    else:
        # float check with high precision via decimal
        from decimal import Decimal, getcontext
        getcontext().prec = 60
        rd = Decimal(r.numerator)/Decimal(r.denominator)
        Pd = Decimal(T0)*rd/(1-(1+rd)**-36)
        P = F(Pd)
    P36 = rnd(P); tot36 = 36*P36
    res = dict(months=month if not never else None, never=never, total=total if not never else None, p36=P36, tot36=tot36)
    if not never:
        shown = f"{month} months" if month < 24 else f"{(month+6)//12} years"
        res['shown'] = shown
        res['total_d'] = rnd(F(total,100)); res['tot36_d'] = rnd(F(tot36,100)); res['sav'] = res['total_d'] - res['tot36_d']
        res['p36_d'] = rnd(F(P36,100))
    return res
if __name__ == '__main__':
    print(run([('500','17','0',6),('250','17',None,0),('250','21',None,0)]))
