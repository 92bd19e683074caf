"""koyomi(): a day's calendar notes, checked against published days and against the rules that tie
the notes to each other; wareki(), parse_wareki() and nendo() at the eras' edges."""

import datetime

import pytest

import velkoro

D = datetime.date
ONE_DAY = datetime.timedelta(days=1)
ROKUYOU = ["大安", "赤口", "先勝", "友引", "先負", "仏滅"]  # by (lunar month + day) % 6


def days(first, last, step=1):
    while first <= last:
        yield first
        first += step * ONE_DAY


@pytest.mark.parametrize("day, kyureki, sekki, zassetsu", [
    (D(2025, 1, 29), (2025, 1, 1, False), None, ()),             # lunar new year
    (D(2025, 1, 1), (2024, 12, 2, False), None, ()),             # a 12th month in January
    (D(2023, 3, 22), (2023, 2, 1, True), None, ()),              # the leap 2nd month of 2023
    (D(2025, 2, 2), (2025, 1, 5, False), None, ("節分",)),       # 節分 on the 2nd in 2025
    (D(2025, 2, 3), (2025, 1, 6, False), "立春", ()),
    (D(2025, 3, 17), (2025, 2, 18, False), None, ("彼岸入り",)),
    (D(2025, 3, 20), (2025, 2, 21, False), "春分", ("社日",)),   # a 戊 day, 戊子
    (D(2025, 9, 22), (2025, 8, 1, False), None, ()),
    (D(2025, 5, 1), (2025, 4, 4, False), None, ("八十八夜",)),
    (D(2025, 7, 19), (2025, 6, 25, False), None, ("土用入り", "土用の丑の日")),
    (D(2026, 12, 22), (2026, 11, 14, False), "冬至", ()),
])
def test_published_days(day, kyureki, sekki, zassetsu):
    notes = velkoro.koyomi(day)
    assert notes.kyureki == velkoro.Kyureki(*kyureki)
    assert (notes.sekki, notes.zassetsu) == (sekki, zassetsu)


def test_the_notes_outside_the_astronomical_range():
    for day in (D(1872, 12, 31), D(2101, 1, 1), D(100, 1, 1), D(9999, 12, 31)):
        notes = velkoro.koyomi(day)
        assert (notes.kyureki, notes.sekki, notes.zassetsu, notes.moon_age, notes.rokuyou) == (
            None, None, (), None, "")
        assert notes.kanshi and notes.year_kanshi     # the sexagenary names are arithmetic
    assert velkoro.koyomi(D(1873, 1, 1)).kyureki is not None
    assert velkoro.koyomi(D(2100, 12, 31)).kyureki is not None


def test_the_notes_agree_with_each_other_every_day_of_the_range():
    # Rokuyou follows from the lunar month and day; a lunar month starts on the day of the new
    # moon, so at noon that day the moon is under a day old, or nearly a month when the new
    # moon comes after noon.
    for day in days(D(1873, 1, 1), D(2100, 12, 31)):
        notes = velkoro.koyomi(day)
        k = notes.kyureki
        assert notes.rokuyou == ROKUYOU[(k.month + k.day) % 6] == velkoro.rokuyou(day), day
        if k.day == 1:
            assert notes.moon_age < 1.0 or notes.moon_age > 28.0, (day, notes.moon_age)
        else:
            assert 0.5 <= notes.moon_age <= 30.0, (day, notes.moon_age)


def test_sexagenary_names_cycle():
    assert [velkoro.koyomi(D(y, 6, 1)).year_kanshi for y in (1984, 2024, 2025, 2026)] == [
        "甲子", "甲辰", "乙巳", "丙午"]
    assert velkoro.koyomi(D(1949, 10, 1)).kanshi == "甲子"
    first = D(2025, 1, 1)
    names = [velkoro.koyomi(first + n * ONE_DAY).kanshi for n in range(120)]
    assert len(set(names[:60])) == 60 and names[60:] == names[:60]


def test_koyomi_is_a_value():
    notes = velkoro.koyomi(D(2026, 12, 22))
    assert notes == velkoro.koyomi(D(2026, 12, 22)) and hash(notes) == hash(velkoro.koyomi(
        D(2026, 12, 22)))
    assert notes._asdict()["kyureki"]._asdict() == dict(year=2026, month=11, day=14, leap=False)
    assert repr(notes).startswith("Koyomi(kyureki=Kyureki(year=2026")
    with pytest.raises(AttributeError):
        notes.sekki = "夏至"


@pytest.mark.parametrize("day, long, short, numeric", [
    (D(1868, 1, 1), "明治元年1月1日", "M1.1.1", "1010101"),
    (D(1912, 7, 29), "明治45年7月29日", "M45.7.29", "1450729"),
    (D(1912, 7, 30), "大正元年7月30日", "T1.7.30", "2010730"),
    (D(1926, 12, 25), "昭和元年12月25日", "S1.12.25", "3011225"),
    (D(1989, 1, 7), "昭和64年1月7日", "S64.1.7", "3640107"),
    (D(1989, 1, 8), "平成元年1月8日", "H1.1.8", "4010108"),
    (D(2019, 4, 30), "平成31年4月30日", "H31.4.30", "4310430"),
    (D(2019, 5, 1), "令和元年5月1日", "R1.5.1", "5010501"),
    (D(2026, 12, 22), "令和8年12月22日", "R8.12.22", "5081222"),
])
def test_wareki_forms_at_the_eras_edges(day, long, short, numeric):
    assert [velkoro.wareki(day), velkoro.wareki(day, "short"),
            velkoro.wareki(day, form="numeric")] == [long, short, numeric]
    assert {velkoro.parse_wareki(text) for text in (long, short, numeric)} == {day}


def test_every_form_reads_back_to_its_day():
    for day in days(D(1868, 1, 1), D(2100, 12, 31), step=13):
        for form in ("long", "short", "numeric"):
            assert velkoro.parse_wareki(velkoro.wareki(day, form)) == day, (day, form)


@pytest.mark.parametrize("text, day", [
    ("R08/12/22", D(2026, 12, 22)),
    ("r8-12-22", D(2026, 12, 22)),
    ("Ｒ８．１２．２２", D(2026, 12, 22)),                # full width
    ("令和８年１２月２２日", D(2026, 12, 22)),
])
def test_parse_wareki_reads_the_ways_people_write_it(text, day):
    assert velkoro.parse_wareki(text) == day


@pytest.mark.parametrize("call, error, words", [
    (lambda: velkoro.parse_wareki("2026/12/22"), ValueError, "write it as 令和8年12月22日"),
    (lambda: velkoro.parse_wareki("平成31年5月1日"), ValueError, "write 令和元年5月1日"),
    (lambda: velkoro.parse_wareki("令和8年2月30日"), ValueError, "is not a date"),
    (lambda: velkoro.parse_wareki(20261222), TypeError, ""),
    (lambda: velkoro.wareki(D(1867, 12, 31)), ValueError, "1868/01/01"),
    (lambda: velkoro.wareki(D(2026, 1, 1), "kanji"), ValueError, "'long', 'short' or 'numeric'"),
    (lambda: velkoro.wareki("2026-01-01"), TypeError, "datetime.date"),
    (lambda: velkoro.nendo(D(1868, 3, 31)), ValueError, "1868/04/01"),
    (lambda: velkoro.koyomi(None), TypeError, "datetime.date"),
])
def test_errors(call, error, words):
    with pytest.raises(error, match=words):
        call()


@pytest.mark.parametrize("day, name", [
    (D(1868, 4, 1), "明治元年度"),
    (D(1989, 2, 1), "昭和63年度"),     # 平成元年 has not reached a fiscal year yet
    (D(1989, 4, 1), "平成元年度"),
    (D(2019, 4, 15), "平成31年度"),
    (D(2019, 5, 1), "令和元年度"),
    (D(2020, 3, 31), "令和元年度"),
    (D(2027, 1, 3), "令和8年度"),
])
def test_nendo(day, name):
    assert velkoro.nendo(day) == name


@pytest.mark.parametrize("day, age", [
    (D(2025, 9, 8), 15.9),    # new moon 2025-08-23 06:06 UTC, noon JST 03:00 UTC
    (D(2025, 9, 22), 0.3),    # new moon 2025-09-21 19:54 UTC
])
def test_moon_age_at_noon(day, age):
    assert velkoro.koyomi(day).moon_age == pytest.approx(age, abs=0.05)
