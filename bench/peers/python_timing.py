"""What the Python rows of the peer comparison share: the years they sweep and how a sweep is
timed. A script passes its budget in milliseconds as its first argument."""

import datetime
import statistics
import sys
import time

FIRST_YEAR = 1970
LAST_YEAR = 2050
YEARS = LAST_YEAR - FIRST_YEAR + 1


def every_day():
    """Every day of the years swept, in order."""
    first = datetime.date(FIRST_YEAR, 1, 1)
    return [first + datetime.timedelta(days=n)
            for n in range((datetime.date(LAST_YEAR, 12, 31) - first).days + 1)]


def sweep_years(holidays_of):
    """Reads every holiday of every year with its date and name, as a caller of the library
    would; holidays_of(year) gives the year's (date, name) pairs. Returns the count."""
    count = 0
    checksum = 0
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for day, name in holidays_of(year):
            count += 1
            checksum += day.toordinal() + len(name)
    return count


def budget_ns(argv=None, default_ms=500):
    argv = sys.argv if argv is None else argv
    return float(argv[1] if len(argv) > 1 else default_ms) * 1e6


def median_ns(work, budget):
    """The median time of work() in nanoseconds, after one call of warm-up, over as many calls
    as fit in the budget (at least five), with the monotonic clock."""
    work()
    times = []
    end = time.monotonic_ns() + budget
    while time.monotonic_ns() < end or len(times) < 5:
        start = time.monotonic_ns()
        work()
        times.append(time.monotonic_ns() - start)
    return statistics.median_low(times)


def median_sweep_ns(holidays_of, budget):
    """The median time of one sweep of every year, checking that every sweep reads the same
    holidays; and their count."""
    count = sweep_years(holidays_of)

    def checked_sweep():
        if sweep_years(holidays_of) != count:
            sys.exit("a sweep read a different number of holidays")
    return median_ns(checked_sweep, budget), count
