"""Debian's python3-holidays in the peer comparison: every holiday of every year 1970-2050, read
with its date and name. A new calendar per year, as the library fills a year the first time it is
asked. Prints the median sweep as "<system> <ns per year> <holidays counted>".

With "calls" it prints what one look-up of a day costs ("day in calendar", the years filled
beforehand), the median over sweeps of every day 1970-2050, as "in <ns per call> <days>": the
peer of velkoro.is_holiday in velkoro_python_peer.py's "calls"."""

import sys

import holidays

from python_timing import (FIRST_YEAR, LAST_YEAR, YEARS, budget_ns, every_day, median_ns,
                           median_sweep_ns)


def calls():
    japan = holidays.Japan(years=range(FIRST_YEAR, LAST_YEAR + 1))
    days = every_day()
    ns = median_ns(lambda: [d in japan for d in days], 300e6)
    print(f"in {ns / len(days):.1f} {len(days)}")


def main():
    if sys.argv[1:2] == ["calls"]:
        calls()
        return
    ns, count = median_sweep_ns(lambda year: sorted(holidays.Japan(years=year).items()), budget_ns())
    print(f"python3-holidays {ns / YEARS:.1f} {count}")


main()
