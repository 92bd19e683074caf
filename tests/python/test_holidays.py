"""The free functions: holidays by the law and by the default rules, Rokuyou, their errors, and
their agreement with the control and with the published dataset."""

import datetime
import os
import re

import pytest

import velkoro

D = datetime.date


@pytest.mark.parametrize("day, law, rules", [
    (D(2025, 1, 1), "元日", "元旦"),                 # the law's name against the default list's
    (D(2025, 2, 24), "振替休日", None),              # 天皇誕生日 on a Sunday, moved to Monday
    (D(2025, 12, 23), None, "天皇誕生日"),           # the old emperor's birthday, still a rule
    (D(2019, 5, 1), "天皇の即位の日", None),         # a day of a special law
    (D(2019, 4, 30), "休日", None),                  # between two holidays
    (D(2020, 7, 24), "スポーツの日", None),          # moved for the Olympics
    (D(2020, 10, 12), None, "体育の日"),             # the rules keep October's second Monday
    (D(1972, 11, 3), "文化の日", "文化の日"),
    (D(2025, 1, 2), None, None),
])
def test_holiday_name_by_the_law_and_by_the_rules(day, law, rules):
    assert velkoro.holiday_name(day) == law
    assert velkoro.holiday_name(day, law=False) == rules
    assert velkoro.is_holiday(day) == (law is not None)
    assert velkoro.is_holiday(day, law=False) == (rules is not None)


def test_a_datetime_counts_as_its_day():
    assert velkoro.holiday_name(datetime.datetime(2025, 5, 5, 23, 59)) == "こどもの日"


@pytest.mark.parametrize("law", [True, False])
def test_listings_agree_with_each_other_and_are_in_date_order(law):
    year = velkoro.year_holidays(2026, law=law)
    assert [d for d, _ in year] == sorted(d for d, _ in year)
    assert year == [h for m in range(1, 13) for h in velkoro.month_holidays(2026, m, law=law)]
    span = velkoro.between(D(2025, 12, 1), D(2027, 1, 31), law=law)
    assert span == ([h for h in velkoro.year_holidays(2025, law=law) if h[0].month == 12] + year +
                    velkoro.month_holidays(2027, 1, law=law))
    assert all(velkoro.holiday_name(d, law=law) == name for d, name in span)
    # Both ends are included.
    assert velkoro.between(D(2026, 1, 1), D(2026, 1, 1), law=law) == year[:1]


def test_rokuyou_over_the_computed_range():
    assert velkoro.rokuyou(D(2025, 1, 1)) == "先勝"     # 12th lunar month, day 2
    assert velkoro.rokuyou(D(2025, 1, 29)) == "先勝"    # lunar new year
    assert velkoro.rokuyou(D(1873, 1, 1)) != ""
    assert velkoro.rokuyou(D(2100, 12, 31)) != ""
    assert velkoro.rokuyou(D(1872, 12, 31)) == ""
    assert velkoro.rokuyou(D(2101, 1, 1)) == ""


@pytest.mark.parametrize("call, error, words", [
    (lambda: velkoro.is_holiday("2025-01-01"), TypeError, "datetime.date"),
    (lambda: velkoro.holiday_name(20250101), TypeError, "datetime.date"),
    (lambda: velkoro.rokuyou(None), TypeError, "datetime.date"),
    (lambda: velkoro.is_holiday(D(99, 12, 31)), ValueError, "0100-01-01 to 9999-12-31"),
    (lambda: velkoro.between(D(50, 1, 1), D(2025, 1, 1)), ValueError, "0100-01-01"),
    (lambda: velkoro.between(D(2025, 2, 1), D(2025, 1, 1)), ValueError, "before start"),
    (lambda: velkoro.year_holidays(10000), ValueError, "100 to 9999"),
    (lambda: velkoro.month_holidays(2025, 13), ValueError, "1 to 12"),
    (lambda: velkoro.year_holidays("2025"), TypeError, ""),
    (lambda: velkoro.is_holiday(D(2025, 1, 1), True), TypeError, ""),  # law is keyword-only
])
def test_errors_name_what_is_wrong(call, error, words):
    with pytest.raises(error, match=re.escape(words)):
        call()


@pytest.mark.parametrize("law", [True, False])
def test_the_functions_answer_as_the_control_does(in_empty_folder, law):
    control = velkoro.Calendar(law=law, today=D(2025, 5, 1))
    for year in range(1970, 2051):
        control.GetYearHolyDays(year)
        listed = [control.YearHolyDays(i) for i in range(control.YearHolyDaysCount)]
        assert velkoro.year_holidays(year, law=law) == [(e.HolyDay, e.HolyDayTag) for e in listed]
    for day in (D(1873, 1, 1), D(1900, 2, 28), D(2025, 1, 29), D(2100, 12, 31), D(2101, 1, 1)):
        assert velkoro.rokuyou(day) == control.date_info(day).RokuyouName


DATASET = os.environ.get("VELKORO_HOLIDAY_JP_DATASET", "")
# Where the dataset names a day otherwise: the ceremonies of special laws by the ceremony alone,
# 2019's enthronement days by their legal status, and 2019's 体育の日 by a name not yet in force.
NAMED_OTHERWISE = {
    "1989-02-24": ("昭和天皇の大喪の礼", "大喪の礼"),
    "1993-06-09": ("皇太子徳仁親王の結婚の儀", "結婚の儀"),
    "2019-05-01": ("天皇の即位の日", "休日（祝日扱い）"),
    "2019-10-22": ("即位礼正殿の儀", "休日（祝日扱い）"),
    "2019-10-14": ("体育の日", "体育の日（スポーツの日）"),
}


def read_dataset(path):
    entries = {}
    date = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if m := re.search(r'date: "([0-9-]+)"', line):
                date = m.group(1)
            if (m := re.search(r'name: "([^"]*)"', line)) and date:
                entries[date] = m.group(1)
    return {d: n for d, n in entries.items() if "1970" <= d[:4] <= "2050"}


@pytest.mark.skipif(not os.path.exists(DATASET),
                    reason=f"the holiday dataset is not installed at {DATASET!r} (npm or its "
                           "registry was unreachable when the build was configured)")
def test_between_1970_and_2050_is_the_published_dataset():
    dataset = read_dataset(DATASET)
    assert len(dataset) > 1000
    ours = {d.isoformat(): name for d, name in velkoro.between(D(1970, 1, 1), D(2050, 12, 31))}
    assert sorted(ours) == sorted(dataset)
    for date, name in dataset.items():
        if name == "休日" or name.endswith(" 振替休日"):
            assert ours[date] == ("休日" if name == "休日" else "振替休日"), date
        else:
            assert (ours[date], name) == NAMED_OTHERWISE.get(date, (name, name)), date
