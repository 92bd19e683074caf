"""Writes velkoro/__init__.pyi, the type stubs, from the compiled module: the free functions and
the value classes as written here, the Calendar's members and the events' fields from the
automation registry the module reports. Run after a member is added:

    /usr/bin/python3 hosts/python/make_stubs.py build/test/python > hosts/python/velkoro/__init__.pyi

The Python tests check that the stubs are what this makes of the module."""

import sys

HEAD = '''"""Type stubs of the velkoro package (written by hosts/python/make_stubs.py)."""

import datetime
import os
from typing import Any, Callable, Literal, NamedTuple, Optional, Union

__version__: str

# What the calendar's variant properties and arguments take and give.
Value = Union[None, bool, int, float, str, datetime.date, "Font", "Result"]

class CalendarError(RuntimeError):
    code: int
    number: int
    description: str

class Font:
    name: str
    size: float
    bold: bool
    italic: bool
    def __init__(self, name: str = ..., size: float = ..., bold: bool = ..., italic: bool = ...) -> None: ...

class Result:
    """A snapshot the calendar hands back; its properties are read-only attributes."""
    type_name: str
    def __getattr__(self, name: str) -> Any: ...
    def _asdict(self) -> dict[str, Any]: ...

def is_holiday(day: datetime.date, *, law: bool = True) -> bool: ...
def holiday_name(day: datetime.date, *, law: bool = True) -> Optional[str]: ...
def year_holidays(year: int, *, law: bool = True) -> list[tuple[datetime.date, str]]: ...
def month_holidays(year: int, month: int, *, law: bool = True) -> list[tuple[datetime.date, str]]: ...
def between(start: datetime.date, end: datetime.date, *, law: bool = True) -> list[tuple[datetime.date, str]]: ...
def rokuyou(day: datetime.date) -> str: ...

class Kyureki(NamedTuple):
    year: int
    month: int
    day: int
    leap: bool

class Koyomi(NamedTuple):
    kyureki: Optional[Kyureki]
    sekki: Optional[str]
    zassetsu: tuple[str, ...]
    kanshi: str
    year_kanshi: str
    moon_age: Optional[float]
    rokuyou: str

def koyomi(day: datetime.date) -> Koyomi: ...
def wareki(day: datetime.date, form: Literal["long", "short", "numeric"] = "long") -> str: ...
def parse_wareki(text: str) -> datetime.date: ...
def nendo(day: datetime.date) -> str: ...

RollRule = Literal["following", "preceding", "modified-following", "modified-preceding"]

class BusinessCalendar:
    def __init__(self, weekly_off: str = "0000011", closed: str = "", open: str = "",
                 holidays: bool = True, date_def: Optional[Union[str, os.PathLike[str]]] = None,
                 *, law: bool = True) -> None: ...
    def is_business_day(self, day: datetime.date) -> bool: ...
    def add(self, day: datetime.date, n: int) -> datetime.date: ...
    def count(self, start: datetime.date, end: datetime.date) -> int: ...
    def roll(self, day: datetime.date, rule: RollRule = "following") -> datetime.date: ...
    def nth(self, year: int, month: int, n: int) -> datetime.date: ...
    def closed_days(self, start: datetime.date, end: datetime.date) -> list[tuple[datetime.date, str]]: ...
'''

def event_stubs(events):
    names = ", ".join(repr(name) for name, _ in events)
    lines = [f"EventName = Literal[{names}]", "", "class Event:",
             '    """An event as its callback sees it; set cancel or db_color to answer."""',
             "    name: EventName"]
    fields = {}
    for _, event_fields in events:
        for field, declared in event_fields:
            fields.setdefault(field, declared)
    lines += [f"    {field}: {declared}" for field, declared in fields.items()]
    return lines


def calendar_stubs(attributes):
    lines = ["class Calendar:",
             "    def __init__(self, law: bool = True, bag: Optional[dict[str, Value]] = None,",
             "                 today: Optional[datetime.date] = None) -> None: ...",
             "    def load(self, bag: Optional[dict[str, Value]] = None) -> None: ...",
             "    def save(self) -> dict[str, Value]: ...",
             "    def click(self, day: datetime.date) -> None: ...",
             "    def date_info(self, day: datetime.date) -> Result: ...",
             "    def on(self, event: EventName, callback: Optional[Callable[[Event], None]]) -> None: ...",
             ]
    for attribute in attributes:
        if len(attribute) == 2:
            lines.append(f"    def {attribute[1]}: ...")
            continue
        name, declared, settable = attribute
        lines += ["    @property", f"    def {name}(self) -> {declared}: ..."]
        if settable:
            lines += [f"    @{name}.setter", f"    def {name}(self, value: {declared}) -> None: ..."]
    return lines


def stubs(module):
    lines = HEAD.splitlines() + [""] + event_stubs(module._events()) + [""]
    lines += calendar_stubs(module._interface())
    return "\n".join(lines) + "\n"


def main():
    sys.path.insert(0, sys.argv[1])
    import velkoro._velkoro as module
    sys.stdout.write(stubs(module))


if __name__ == "__main__":
    main()
