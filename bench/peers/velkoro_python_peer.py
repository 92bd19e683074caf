"""The velkoro Python module in the peer comparison, doing what python_peers.py does with
python3-holidays: every holiday of every year 1970-2050, read with its date and name, one
year_holidays call per year. Times whole sweeps with the monotonic clock for about the given
milliseconds, after one sweep of warm-up, and prints the median sweep as
"velkoro-python <ns per year> <holidays counted>".

With "calls" instead of a budget it prints what one is_holiday call costs, the median over
sweeps of every day 1970-2050: "is_holiday <ns per call> <days>"."""

import datetime
import statistics
import sys
import time

import velkoro

FIRST_YEAR = 1970
LAST_YEAR = 2050
YEARS = LAST_YEAR - FIRST_YEAR + 1


def sweep():
    count = 0
    checksum = 0
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for day, name in velkoro.year_holidays(year):
            count += 1
            checksum += day.toordinal() + len(name)
    return count, checksum


def median_ns(work, budget_ns):
    work()
    times = []
    end = time.monotonic_ns() + budget_ns
    while time.monotonic_ns() < end or len(times) < 5:
        start = time.monotonic_ns()
        work()
        times.append(time.monotonic_ns() - start)
    return statistics.median_low(times)


def main():
    if sys.argv[1:2] == ["calls"]:
        first = datetime.date(FIRST_YEAR, 1, 1)
        days = [first + datetime.timedelta(days=n)
                for n in range((datetime.date(LAST_YEAR, 12, 31) - first).days + 1)]
        is_holiday = velkoro.is_holiday
        ns = median_ns(lambda: [is_holiday(d) for d in days], 500e6)
        print(f"is_holiday {ns / len(days):.1f} {len(days)}")
        return
    budget_ns = float(sys.argv[1] if len(sys.argv) > 1 else 500) * 1e6
    count, _ = sweep()
    ns = median_ns(lambda: sweep()[0] == count or sys.exit("the count changed"), budget_ns)
    print(f"velkoro-python {ns / YEARS:.1f} {count}")


main()
