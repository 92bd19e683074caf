"""Several threads at once: the free functions and one calendar per thread give what one thread
alone gives, and a calendar shared by threads loses none of their calls."""

import datetime
import threading

import velkoro

D = datetime.date
THREADS = 8


def run_in_threads(work):
    results = [None] * THREADS
    failures = []

    def run(i):
        try:
            results[i] = work(i)
        except BaseException as e:  # reported below, in the test's own thread
            failures.append(e)

    threads = [threading.Thread(target=run, args=(i,)) for i in range(THREADS)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert failures == []
    return results


def test_threads_with_their_own_calendars_answer_as_one_thread_does(in_empty_folder):
    def work(i):
        calendar = velkoro.Calendar(today=D(2025, 5, 1))
        days = [D(2025, 5, 1) + datetime.timedelta(days=n) for n in range(i, 120, THREADS)]
        names = [calendar.date_info(d).TagHolyDay for d in days]
        spans = velkoro.between(D(1970 + i, 1, 1), D(2050, 12, 31))
        return days, names, spans, [velkoro.holiday_name(d) or "" for d in days]

    for i, (days, names, spans, free) in enumerate(run_in_threads(work)):
        assert names == free
        assert spans == velkoro.between(D(1970 + i, 1, 1), D(2050, 12, 31))


def test_a_shared_calendar_takes_every_call(calendar):
    calendar.MultiSel = 1
    added = []
    calendar.on("AfterOnDate", lambda e: added.append(e.on_date))

    def work(i):
        for n in range(i, 60, THREADS):
            calendar.click(D(2025, 5, 1) + datetime.timedelta(days=n))

    run_in_threads(work)
    assert calendar.OnDaysCount == 60
    assert sorted(added) == [D(2025, 5, 1) + datetime.timedelta(days=n) for n in range(60)]


def test_a_shared_business_calendar_answers_every_thread_as_one_thread_does(in_empty_folder):
    # The calendar builds its yearly counts on demand: threads asking about different years at
    # once must each find theirs whole.
    shared = velkoro.BusinessCalendar(closed="12/29..01/03:年末年始")

    def work(i):
        start = D(1990 + 7 * i, 1, 1)
        return [shared.add(start, n) for n in range(0, 2000, 97)], shared.count(start, D(2050, 1, 1))

    alone = velkoro.BusinessCalendar(closed="12/29..01/03:年末年始")
    for i, (added, counted) in enumerate(run_in_threads(work)):
        start = D(1990 + 7 * i, 1, 1)
        assert added == [alone.add(start, n) for n in range(0, 2000, 97)]
        assert counted == alone.count(start, D(2050, 1, 1))
