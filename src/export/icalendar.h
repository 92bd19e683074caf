#pragma once
// An iCalendar file (RFC 5545) of all-day events, one per day and kind: the holidays, closed days
// and user dates a calendar program can subscribe to. Pure formatting: the caller writes the text
// where it likes (through the safe writer).

#include <string>
#include <string_view>

#include "platform/ole_date.h"

namespace velkoro {

struct CalendarFileHeader {
  std::string calendar_name;  // X-WR-CALNAME, what a calendar program names the subscription
  // The moment the file is made, UTC "yyyymmddThhmmssZ": every event's DTSTAMP.
  std::string stamp;
};

struct DayEvent {
  DateKey date;
  // "holiday", "closed" or "userdate": the CATEGORIES value, and part of the UID, which names
  // the day and the kind only, so that a file made again replaces the same events.
  std::string_view category;
  std::string summary;
};

// "BEGIN:VCALENDAR" and the calendar's properties.
std::string CalendarFileStart(const CalendarFileHeader& header);
// One VEVENT.
std::string CalendarFileEvent(const DayEvent& event, const CalendarFileHeader& header);
// "END:VCALENDAR".
std::string CalendarFileEnd();

// A TEXT value with "\", ";", "," and line breaks escaped.
std::string EscapeCalendarText(std::string_view text);
// A content line ended by CR LF, folded so that no line exceeds 75 octets: each continuation
// starts with a space, and a fold never splits a UTF-8 character.
std::string FoldedLine(std::string_view line);
// "yyyymmddThhmmssZ" of a Unix time.
std::string CalendarStamp(int64_t unix_seconds);

}  // namespace velkoro
