"""The velkoro Python module in the peer comparison, doing what python_peers.py does with
python3-holidays: every holiday of every year 1970-2050, read with its date and name, one
year_holidays call per year. Prints the median sweep as "velkoro-python <ns per year> <holidays
counted>".

With "calls" instead of a budget it prints what one call of each function costs, one line each,
"<call> <median ns per call> <calls per sweep>": the median over sweeps of every day 1970-2050
(is_holiday first, which python_peers.py's "calls" matches), or of a few thousand calls where a
day's answer costs more than a whole sweep should."""

import datetime
import sys

import velkoro

from python_timing import (FIRST_YEAR, LAST_YEAR, YEARS, budget_ns, every_day, median_ns,
                           median_sweep_ns)

CALL_BUDGET_NS = 300e6


def per_call(name, call, arguments):
    ns = median_ns(lambda: [call(a) for a in arguments], CALL_BUDGET_NS)
    print(f"{name} {ns / len(arguments):.1f} {len(arguments)}", flush=True)


def calls():
    days = every_day()
    some_days = days[::7]
    per_call("is_holiday", velkoro.is_holiday, days)
    per_call("koyomi", velkoro.koyomi, some_days)
    per_call("wareki", velkoro.wareki, some_days)
    texts = [velkoro.wareki(d) for d in some_days]
    per_call("parse_wareki", velkoro.parse_wareki, texts)
    per_call("nendo", velkoro.nendo, some_days)

    office = velkoro.BusinessCalendar(closed="12/29..01/03:年末年始")
    per_call("BusinessCalendar()", lambda _: velkoro.BusinessCalendar(), range(200))
    per_call("is_business_day", office.is_business_day, days)
    for n in (1, 250, 10000):
        per_call(f"add(n={n})", lambda d, n=n: office.add(d, n), some_days)
    start = datetime.date(2000, 1, 1)
    for years in (1, 10, 100):
        end = start.replace(year=2000 + years) - datetime.timedelta(days=1)
        per_call(f"count({years}y)", lambda _, end=end: office.count(start, end), range(2000))
    per_call("roll", lambda d: office.roll(d, "modified-following"), some_days)
    months = [(y, m) for y in range(FIRST_YEAR, LAST_YEAR + 1) for m in range(1, 13)]
    per_call("nth", lambda ym: office.nth(ym[0], ym[1], -1), months)
    per_call("closed_days(1y)", lambda y: office.closed_days(datetime.date(y, 1, 1),
                                                             datetime.date(y, 12, 31)),
             range(FIRST_YEAR, LAST_YEAR + 1))


def main():
    if sys.argv[1:2] == ["calls"]:
        calls()
        return
    ns, count = median_sweep_ns(velkoro.year_holidays, budget_ns())
    print(f"velkoro-python {ns / YEARS:.1f} {count}")


main()
