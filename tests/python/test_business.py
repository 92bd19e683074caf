"""BusinessCalendar: its answers against a day-by-day count of the rules it is given, against the
control's own members with the same settings, the definition file, and its errors."""

import datetime

import pytest

import velkoro

D = datetime.date
ONE_DAY = datetime.timedelta(days=1)

# (settings, closures as days, open days): the closures and open days written out as the days
# they name, for the day-by-day count.
SETTINGS = [
    (dict(), set(), set()),
    (dict(weekly_off="0000001"), set(), set()),                      # Sunday only
    (dict(weekly_off="1000000", holidays=False), set(), set()),      # Monday only, holidays worked
    (dict(closed="12/29..01/03:年末年始,2026/08/14:夏季休業",
          open="2026/03/07:出勤日,2027/01/02"),
     {D(y, 12, d) for y in (2025, 2026, 2027) for d in (29, 30, 31)}
     | {D(y, 1, d) for y in (2025, 2026, 2027, 2028) for d in (1, 2, 3)} | {D(2026, 8, 14)},
     {D(2026, 3, 7), D(2027, 1, 2)}),
]
FIRST, LAST = D(2025, 12, 1), D(2027, 12, 31)


def days(first, last):
    while first <= last:
        yield first
        first += ONE_DAY


def naive_open(settings, closures, opened):
    weekly_off = settings.get("weekly_off", "0000011")
    holidays = settings.get("holidays", True)

    def is_open(day):
        if day in opened:
            return True
        return not (weekly_off[day.weekday()] == "1" or day in closures or
                    (holidays and velkoro.is_holiday(day)))
    return is_open


@pytest.mark.parametrize("settings, closures, opened", SETTINGS)
def test_every_answer_agrees_with_a_day_by_day_count(in_empty_folder, settings, closures, opened):
    calendar = velkoro.BusinessCalendar(**settings)
    is_open = naive_open(settings, closures, opened)
    span = list(days(FIRST, LAST))
    business = [d for d in span if is_open(d)]
    assert [d for d in span if calendar.is_business_day(d)] == business
    assert [d for d, _ in calendar.closed_days(FIRST, LAST)] == [d for d in span if not is_open(d)]

    start = D(2026, 12, 26)
    after = [d for d in business if d > start]
    before = [d for d in business if d < start][::-1]
    for n in (1, 2, 5, 20, 200):
        assert calendar.add(start, n) == after[n - 1]
        assert calendar.add(start, -n) == before[n - 1]
    assert calendar.count(FIRST, LAST) == len(business)
    assert calendar.count(LAST, FIRST) == -len(business)
    for month in range(1, 13):
        in_month = [d for d in business if (d.year, d.month) == (2026, month)]
        assert calendar.nth(2026, month, 1) == in_month[0]
        assert calendar.nth(2026, month, -1) == in_month[-1]
    for day in days(D(2026, 12, 20), D(2027, 1, 10)):
        assert calendar.roll(day) == next(d for d in business if d >= day)
        assert calendar.roll(day, "preceding") == next(d for d in business[::-1] if d <= day)


def test_answers_are_the_controls_with_the_same_settings(in_empty_folder):
    settings = dict(weekly_off="0000001", closed="08/13..08/16:お盆", open="2026/05/06")
    calendar = velkoro.BusinessCalendar(**settings)
    control = velkoro.Calendar(bag={"WeeklyOff": "0000001", "ClosedDays": "08/13..08/16:お盆",
                                    "OpenDays": "2026/05/06"})
    for day in days(D(2026, 4, 25), D(2026, 8, 20)):
        assert calendar.is_business_day(day) == control.IsBusinessDay(day)
        assert calendar.add(day, 7) == control.AddBusinessDays(day, 7)
        assert calendar.roll(day, "modified-following") == control.RollBusinessDay(
            day, "modified-following")
    assert calendar.count(D(2026, 1, 1), D(2026, 12, 31)) == control.BusinessDaysBetween(
        D(2026, 1, 1), D(2026, 12, 31))
    assert calendar.closed_days(D(2026, 8, 10), D(2026, 8, 17)) == [
        (d, control.date_info(d).ClosedReason) for d in days(D(2026, 8, 10), D(2026, 8, 17))
        if not control.IsBusinessDay(d)]


@pytest.mark.parametrize("call, expected", [
    # n = 0 is the day itself, closed or not, as WORKDAY counts.
    (lambda c: c.add(D(2026, 5, 3), 0), D(2026, 5, 3)),
    (lambda c: c.add(D(2026, 5, 1), 1), D(2026, 5, 7)),              # past ゴールデンウィーク
    (lambda c: c.add(D(2026, 5, 7), -1), D(2026, 5, 1)),
    (lambda c: c.count(D(2026, 5, 2), D(2026, 5, 6)), 0),
    (lambda c: c.count(D(2026, 5, 1), D(2026, 5, 1)), 1),
    # 2026-05-31 is a Sunday: following leaves May, modified-following stays in it.
    (lambda c: c.roll(D(2026, 5, 31)), D(2026, 6, 1)),
    (lambda c: c.roll(D(2026, 5, 31), "modified-following"), D(2026, 5, 29)),
    (lambda c: c.roll(D(2026, 8, 1), "modified-preceding"), D(2026, 8, 3)),
    (lambda c: c.roll(D(2026, 5, 8), "preceding"), D(2026, 5, 8)),  # a business day stays
    (lambda c: c.nth(2026, 5, 1), D(2026, 5, 1)),
    (lambda c: c.nth(2026, 5, -1), D(2026, 5, 29)),
    (lambda c: c.closed_days(D(2026, 5, 2), D(2026, 5, 6)), [
        (D(2026, 5, 2), "週休日"), (D(2026, 5, 3), "憲法記念日"), (D(2026, 5, 4), "みどりの日"),
        (D(2026, 5, 5), "こどもの日"), (D(2026, 5, 6), "振替休日")]),
])
def test_spreadsheet_semantics(in_empty_folder, call, expected):
    assert call(velkoro.BusinessCalendar()) == expected


def test_law_false_closes_the_holiday_rules(in_empty_folder):
    # 2025-12-23, the old emperor's birthday, is in the default rules but no longer in the law.
    assert velkoro.BusinessCalendar().is_business_day(D(2025, 12, 23))
    assert not velkoro.BusinessCalendar(law=False).is_business_day(D(2025, 12, 23))


DEFINITION = "[OTHER]\r\n06/01:創立記念日\r\n[CLOSED]\r\n08/14:夏季休業\r\n[OPEN]\r\n2026/05/06\r\n"


def test_the_definition_file_is_read_only_when_named(in_empty_folder):
    (in_empty_folder / "DateDef.TXT").write_bytes(DEFINITION.encode("cp932"))
    plain = velkoro.BusinessCalendar()
    assert plain.is_business_day(D(2026, 6, 1)) and plain.is_business_day(D(2026, 8, 14))
    named = velkoro.BusinessCalendar(closed="12/31:大晦日", date_def=in_empty_folder / "DateDef.TXT")
    assert named.closed_days(D(2026, 6, 1), D(2026, 6, 1)) == [(D(2026, 6, 1), "創立記念日")]
    assert named.closed_days(D(2026, 8, 14), D(2026, 8, 14)) == [(D(2026, 8, 14), "夏季休業")]
    assert named.is_business_day(D(2026, 5, 6))
    assert not named.is_business_day(D(2026, 12, 31))
    assert "date_def=PosixPath(" in repr(named)


@pytest.mark.parametrize("make, error, words", [
    (lambda: velkoro.BusinessCalendar("1111111"), velkoro.CalendarError, "WeeklyOff"),
    (lambda: velkoro.BusinessCalendar("00000"), velkoro.CalendarError, "WeeklyOff"),
    (lambda: velkoro.BusinessCalendar(closed="12/29"), velkoro.CalendarError, "12/29"),
    (lambda: velkoro.BusinessCalendar(closed="08/14:a,08/14:b"), velkoro.CalendarError, "08/14:b"),
    (lambda: velkoro.BusinessCalendar(open="13/01"), velkoro.CalendarError, "13/01"),
    (lambda: velkoro.BusinessCalendar(weekly_off=11), TypeError, "weekly_off"),
    (lambda: velkoro.BusinessCalendar(date_def="missing.txt"), FileNotFoundError, "missing.txt"),
    (lambda: velkoro.BusinessCalendar(date_def=3), TypeError, ""),
])
def test_refused_settings(in_empty_folder, make, error, words):
    with pytest.raises(error, match=words):
        make()


def test_a_faulty_definition_file_is_the_controls_error(in_empty_folder):
    (in_empty_folder / "bad.txt").write_bytes(b"[CLOSED]\r\nnot a spec\r\n")
    with pytest.raises(velkoro.CalendarError) as raised:
        velkoro.BusinessCalendar(date_def="bad.txt")
    assert raised.value.code == 9012 and "not a spec" in raised.value.description


@pytest.mark.parametrize("call, error, words", [
    (lambda c: c.add(D(9999, 12, 30), 5), velkoro.CalendarError, "9999/12/31"),
    (lambda c: c.add(D(100, 1, 4), -5), velkoro.CalendarError, "0100/01/01"),
    (lambda c: c.add(D(2026, 1, 1), 2**40), ValueError, "beyond"),
    (lambda c: c.nth(2026, 5, 0), velkoro.CalendarError, "2026,5,0"),
    (lambda c: c.nth(2026, 5, 19), velkoro.CalendarError, "2026,5,19"),  # 18 in May
    (lambda c: c.nth(2026, 13, 1), ValueError, "month 13"),
    (lambda c: c.nth(99, 1, 1), ValueError, "100 to 9999"),
    (lambda c: c.roll(D(2026, 5, 3), "next"), ValueError, "modified-following"),
    (lambda c: c.closed_days(D(2026, 5, 3), D(2026, 5, 1)), ValueError, "earlier date first"),
    (lambda c: c.count(D(2026, 5, 3), "2026-05-01"), TypeError, "end must be a datetime.date"),
    (lambda c: c.is_business_day(D(99, 12, 31)), ValueError, "0100-01-01 to 9999-12-31"),
])
def test_errors(in_empty_folder, call, error, words):
    with pytest.raises(error, match=words):
        call(velkoro.BusinessCalendar())


def test_a_result_beyond_the_date_range_is_the_controls_error_9010(in_empty_folder):
    with pytest.raises(velkoro.CalendarError) as raised:
        velkoro.BusinessCalendar().add(D(9999, 12, 30), 5)
    assert raised.value.code == 9010
