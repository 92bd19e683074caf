"""The control through velkoro.Calendar: properties and methods by name, errors, persistence,
clicks and date information, against what the control reports of itself."""

import datetime
import warnings

import pytest

import velkoro

D = datetime.date


def test_properties_read_and_set_by_their_own_names(calendar):
    assert calendar.MultiSel == 0
    calendar.MultiSel = 1
    assert calendar.MultiSel == 1
    calendar.Reki = 1
    assert calendar.Reki == 1
    with pytest.raises(velkoro.CalendarError, match="HolyDay") as raised:  # design time only
        calendar.HolyDay = "01/01:元日"
    assert raised.value.code == 9011
    # An OLE colour reads as its unsigned value and is written the same way.
    assert calendar.BColorControl == 0x8000000F
    calendar.BColorOnDate = 0x80000005
    assert calendar.BColorOnDate == 0x80000005
    assert calendar.save()["OnBackColor"] == 0x80000005 - 2**32


def test_a_refused_value_raises_the_controls_error_and_stays_stored(calendar):
    with pytest.raises(velkoro.CalendarError) as raised:
        calendar.MultiSel = 7
    error = raised.value
    assert isinstance(error, RuntimeError)
    assert error.code == 9010
    assert error.description == calendar.CalError.Description
    assert "'MultiSel'" in error.description and error.description.startswith("(Velkoroｴﾗｰ)")
    assert calendar.CalError.Num == 9010
    assert calendar.MultiSel == 7
    calendar.MultiSel = 1
    assert calendar.CalError.Num == 0


@pytest.mark.parametrize("action, error, words", [
    (lambda c: setattr(c, "CalFontSize", "big"), TypeError, "CalFontSize"),
    (lambda c: setattr(c, "Multisel", 1), AttributeError, "Multisel"),       # no such property
    (lambda c: setattr(c, "CalPageCount", 3), AttributeError, ""),          # read-only
    (lambda c: c.AddOnDate(), TypeError, "AddOnDate"),
    (lambda c: c.AddOnDate(D(2025, 5, 2), P_Colour=1), TypeError, "P_Colour"),
    (lambda c: c.AddOnDate(D(2025, 5, 2), "Default", 3), TypeError, "AddOnDate"),
    (lambda c: c.AddOnDate("tomorrow"), TypeError, "AddOnDate"),
    (lambda c: c.AddOnDate(object()), TypeError, "datetime.date"),
    (lambda c: c.AddOnDate(2**40), OverflowError, "AddOnDate"),
    (lambda c: c.AddOnDate(2**60), ValueError, "too large"),
    (lambda c: c.MoveDirectCal(2040, 1), velkoro.CalendarError, "2040"),    # not a page
    (lambda c: c.OnDays(0), velkoro.CalendarError, "OnDays"),
])
def test_errors(calendar, action, error, words):
    with pytest.raises(error, match=words):
        action(calendar)


def test_methods_with_their_optional_and_keyword_arguments(calendar):
    calendar.MultiSel = 1
    calendar.AddOnDate(D(2025, 5, 2))
    calendar.AddOnDate(P_Date=D(2025, 5, 9), P_DBColor=0xFF)
    assert calendar.OnExists(D(2025, 5, 9)) and not calendar.OnExists(D(2025, 5, 3))
    calendar.SortOnDays("DESC")
    assert [calendar.OnDays(i).OnDate for i in range(calendar.OnDaysCount)] == [D(2025, 5, 9),
                                                                               D(2025, 5, 2)]
    calendar.RestrictPage(2025, 1, 2025, 12)
    assert calendar.CalPageCount == 12
    assert calendar.CurPageInfo.Month == 1   # the omitted P_InitYear/P_InitMonth: the first page
    calendar.RestrictPage(2025, 1, 2025, 12, P_InitMonth=3, P_InitYear=2025)
    assert (calendar.CurPageInfo.Year, calendar.CurPageInfo.Month) == (2025, 3)
    assert calendar.MLastDate(2024, 2) == D(2024, 2, 29)
    assert calendar.ymPage(2025, 7) == 7


def test_result_objects_are_read_only_snapshots(calendar):
    calendar.AddOnDate(D(2025, 5, 2))
    entry = calendar.OnDays(0)
    calendar.ClearOnDays()
    assert entry.OnDate == D(2025, 5, 2)
    assert entry.type_name == "TypeOnDateList"
    with pytest.raises(AttributeError):
        entry.OnDate = D(2025, 5, 3)
    with pytest.raises(AttributeError, match="Furikae"):
        entry.Furikae
    with pytest.raises(AttributeError, match="ondate"):  # spelt exactly, as Python attributes are
        entry.ondate


def test_date_info_and_a_tag_with_its_time(calendar):
    # A tag is kept under the date exactly as given, its time of day included.
    calendar.RegDateTag(datetime.datetime(2025, 5, 6, 9, 30), "朝会")
    assert calendar.date_info(datetime.datetime(2025, 5, 6, 9, 30)).Tag == "朝会"
    calendar.RegDateTag(D(2025, 5, 6), "会議")
    info = calendar.date_info(D(2025, 5, 6))
    assert info._asdict() == {
        "InfoDate": D(2025, 5, 6), "Tag": "会議", "blnOnDate": False, "blnHolyDay": True,
        "blnFurikae": True, "blnUserDate": False, "TagUserDate": "", "blnDisableDate": False,
        "intRokuyou": calendar.DateInfo(D(2025, 5, 6)).intRokuyou,
        "RokuyouName": velkoro.rokuyou(D(2025, 5, 6)), "TagHolyDay": "振替休日",
        "blnBusinessDay": False, "ClosedReason": "振替休日", "Kyureki": "4月9日", "Sekki": ""}


def test_law_false_takes_the_holiday_rules(in_empty_folder):
    by_rules = velkoro.Calendar(law=False, today=D(2025, 5, 1))
    assert by_rules.HolidayLaw == 0
    assert by_rules.date_info(D(2025, 1, 1)).TagHolyDay == "元旦"
    assert velkoro.Calendar(today=D(2025, 5, 1)).date_info(D(2025, 1, 1)).TagHolyDay == "元日"


def test_save_and_load_keep_every_property(in_empty_folder):
    calendar = velkoro.Calendar(bag={"UserDate": "05/10:記念日"}, today=D(2025, 5, 1))
    calendar.MultiSel = 1
    calendar.CalFont = velkoro.Font("IPAGothic", 12, bold=True)
    bag = calendar.save()
    assert bag["MultiSel"] == 1 and bag["Font"] == velkoro.Font("IPAGothic", 12, bold=True)
    again = velkoro.Calendar(bag=bag, today=D(2025, 5, 1))
    assert again.save() == bag
    assert again.date_info(D(2025, 5, 10)).TagUserDate == "記念日"
    calendar.load({"MultiSel": 0})
    assert calendar.MultiSel == 0
    with pytest.raises(TypeError, match="dict"):
        velkoro.Calendar(bag=[("MultiSel", 1)])


def test_loading_reads_the_definition_file_of_the_working_folder(in_empty_folder):
    (in_empty_folder / "DateDef.TXT").write_bytes("[OTHER]\r\n06/01:創立記念日\r\n".encode("cp932"))
    calendar = velkoro.Calendar(today=D(2025, 5, 1))
    assert calendar.date_info(D(2025, 6, 1)).TagHolyDay == "創立記念日"


def test_a_broken_definition_file_is_the_controls_error(in_empty_folder):
    (in_empty_folder / "DateDef.TXT").write_bytes(b"[OTHER]\r\nnot a rule\r\n")
    with pytest.raises(velkoro.CalendarError, match="not a rule") as raised:
        velkoro.Calendar(today=D(2025, 5, 1))
    assert raised.value.code == 9012


def test_click_selects_and_deselects_the_day(calendar):
    calendar.click(D(2025, 6, 10))
    assert calendar.CurPageInfo.Month == 6
    assert calendar.OnExists(D(2025, 6, 10))
    assert calendar.date_info(D(2025, 6, 10)).blnOnDate
    calendar.click(D(2025, 6, 10))
    assert not calendar.OnExists(D(2025, 6, 10))



def test_a_click_finds_the_day_whatever_weekday_starts_the_week(in_empty_folder):
    for first in range(7):
        calendar = velkoro.Calendar(bag={"FirstYoubi": first}, today=D(2025, 5, 1))
        calendar.click(D(2025, 6, 1))
        assert calendar.CurOnDate == D(2025, 6, 1), first


def test_a_message_box_is_a_warning(in_empty_folder):
    # A definition file's equinox on another holiday (敬老の日 2025) is shown to the user.
    (in_empty_folder / "DateDef.TXT").write_bytes(b"[AUTUMEX]\r\n2025/09/15\r\n")
    calendar = velkoro.Calendar(today=D(2025, 3, 1))
    with pytest.warns(RuntimeWarning, match="秋分の日") as caught:
        calendar.GetYearHolyDays(2025)
    assert len(caught) == 1
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(RuntimeWarning):
            calendar.GetYearHolyDays(2025)
