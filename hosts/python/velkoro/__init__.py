"""The Japanese calendar for Python: national holidays by the law of each day, Rokuyou (六曜),
business days and the Velkoro calendar control, computed by the C++ engine. Dates are
datetime.date."""

from ._velkoro import (
    BusinessCalendar,
    Calendar,
    CalendarError,
    Event,
    Font,
    Result,
    __version__,
    between,
    holiday_name,
    is_holiday,
    month_holidays,
    rokuyou,
    year_holidays,
)

__all__ = [
    "BusinessCalendar",
    "Calendar",
    "CalendarError",
    "Event",
    "Font",
    "Result",
    "between",
    "holiday_name",
    "is_holiday",
    "month_holidays",
    "rokuyou",
    "year_holidays",
]
