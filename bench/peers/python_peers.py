"""Debian's python3-holidays in the peer comparison: every holiday of every year 1970-2050, read
with its date and name. A new calendar per year, as the library fills a year the first time it is
asked. Times whole sweeps with the monotonic clock for about the given milliseconds, after one
sweep of warm-up, and prints the median sweep as "<system> <ns per year> <holidays counted>"."""

import statistics
import sys
import time

import holidays

FIRST_YEAR = 1970
LAST_YEAR = 2050
YEARS = LAST_YEAR - FIRST_YEAR + 1


def sweep():
    count = 0
    checksum = 0
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for day, name in sorted(holidays.Japan(years=year).items()):
            count += 1
            checksum += day.toordinal() + len(name)
    return count, checksum


def main():
    budget_ns = float(sys.argv[1] if len(sys.argv) > 1 else 500) * 1e6
    count, _ = sweep()
    times = []
    end = time.monotonic_ns() + budget_ns
    while time.monotonic_ns() < end or len(times) < 5:
        start = time.monotonic_ns()
        holidays_found, _ = sweep()
        times.append(time.monotonic_ns() - start)
        assert holidays_found == count
    print(f"python3-holidays {statistics.median_low(times) / YEARS:.1f} {count}")


main()
