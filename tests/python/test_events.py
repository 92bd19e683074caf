"""The six events: their named fields, the answers a callback gives, callbacks that call back
into the calendar, and callbacks that fail."""

import datetime

import pytest

import velkoro

D = datetime.date


def recorder(calendar, *names):
    seen = []
    for name in names:
        calendar.on(name, seen.append)
    return seen


def test_selecting_and_deselecting_raise_the_date_events_with_their_fields(calendar):
    calendar.RegDateTag(D(2025, 5, 5), "運動会")
    seen = recorder(calendar, "BeforeOnDate", "AfterOnDate", "BeforeOffDate", "AfterOffDate")
    calendar.click(D(2025, 5, 5))
    calendar.click(D(2025, 5, 5))
    assert [e.name for e in seen] == ["BeforeOnDate", "AfterOnDate", "BeforeOffDate",
                                      "AfterOffDate"]
    on, after, off, _ = seen
    assert (on.on_date, on.date_tag, on.holy_day, on.holy_day_tag, on.furikae, on.user_date,
            on.cancel) == (D(2025, 5, 5), "運動会", True, "こどもの日", False, False, False)
    info = calendar.date_info(D(2025, 5, 5))
    assert (on.rokuyou, on.rokuyou_name) == (info.intRokuyou, info.RokuyouName)
    assert after.db_color == calendar.BColorOnDate - 2**32   # an I4 of the system colour
    assert off.off_date == D(2025, 5, 5)
    with pytest.raises(AttributeError, match="read-only"):
        on.on_date = D(2025, 5, 6)
    with pytest.raises(AttributeError, match="no field"):
        on.OnDate


def test_cancel_keeps_the_selection_and_the_page(calendar):
    calendar.on("BeforeOnDate", lambda e: setattr(e, "cancel", True))
    calendar.click(D(2025, 5, 7))
    assert calendar.OnDaysCount == 0
    moves = recorder(calendar, "BeforeCalMove", "AfterCalMove")
    calendar.on("BeforeCalMove", lambda e: setattr(e, "cancel", e.af_month == 6))
    calendar.MoveNextCal()
    assert calendar.CurPageInfo.Month == 5
    calendar.MovePrevCal()
    assert calendar.CurPageInfo.Month == 4
    before, _, after = moves
    assert (before.bf_page, before.bf_month, before.af_page, before.af_month) == (61, 5, 62, 6)
    assert (after.name, after.bf_month, after.af_month) == ("AfterCalMove", 5, 4)


def test_db_color_colours_the_day_and_a_refused_colour_is_the_controls_error(calendar):
    calendar.MultiSel = 1
    calendar.on("AfterOnDate", lambda e: setattr(e, "db_color", 0x00FF00))
    calendar.click(D(2025, 5, 8))
    calendar.on("AfterOnDate", None)
    calendar.on("AfterOnDate", lambda e: setattr(e, "db_color", -5))
    with pytest.raises(velkoro.CalendarError) as raised:
        calendar.click(D(2025, 5, 9))
    assert raised.value.code == 9010 and "DBColor" in raised.value.description
    with pytest.raises(TypeError):
        calendar.on("AfterOnDate", lambda e: setattr(e, "db_color", "green"))
        calendar.click(D(2025, 5, 12))


def test_a_callback_may_call_back_into_the_calendar(calendar):
    calendar.MultiSel = 1
    calendar.on("AfterOnDate",
                lambda e: calendar.AddOnDate(e.on_date + datetime.timedelta(days=1))
                if e.on_date.day == 13 else None)
    calendar.click(D(2025, 5, 13))
    assert calendar.OnExists(D(2025, 5, 13)) and calendar.OnExists(D(2025, 5, 14))


def test_a_failing_callback_cancels_and_its_exception_reaches_the_caller(calendar):
    def fail(event):
        raise LookupError("no room booked")
    calendar.on("BeforeOnDate", fail)
    later = recorder(calendar, "AfterOnDate")
    with pytest.raises(LookupError, match="no room booked"):
        calendar.click(D(2025, 5, 15))
    assert calendar.OnDaysCount == 0 and later == []
    calendar.on("BeforeOnDate", None)
    calendar.click(D(2025, 5, 15))
    assert calendar.OnDaysCount == 1


@pytest.mark.parametrize("name, callback, error", [
    ("BeforeOnDates", print, ValueError),
    ("BeforeOnDate", "print", TypeError),
])
def test_on_refuses_unknown_events_and_non_callables(calendar, name, callback, error):
    with pytest.raises(error):
        calendar.on(name, callback)
