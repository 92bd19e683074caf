/*
 * Builds the text of an iCalendar file in memory, with no state shared between calls. A complete
 * file is the result of CalendarFileStart, then one CalendarFileEvent per event, then
 * CalendarFileEnd, joined in that order. Free text is escaped first and folded second, because the
 * added backslashes count towards the line length. FoldedLine also supplies each line's CR LF.
 */
#include "export/icalendar.h"

#include <chrono>
#include <cstdio>

namespace velkoro {
namespace {

namespace chr = std::chrono;

constexpr size_t kMaxLineOctets = 75;

std::string BasicDate(DateKey day) {
  const chr::year_month_day date = day.YearMonthDay();
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", YearNumber(date.year()),
                MonthNumber(date.month()), DayNumber(date.day()));
  return text;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// A single pass over the input, so a backslash added here is not escaped again.
std::string EscapeCalendarText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\r' || c == '\n') {
      // CR LF, CR or LF alone: one line break.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string FoldedLine(std::string_view line) {
  std::string out;
  // The first line holds 75 octets; a continuation's leading space counts, leaving 74.
  size_t room = kMaxLineOctets;
  while (line.size() > room) {
    // The loop condition guarantees that line[cut], the first byte of the next piece, exists.
    // Stepping back from continuation bytes keeps a UTF-8 character whole: one occupying bytes 73
    // to 75 moves the cut from 75 to 73.
    size_t cut = room;
    while (cut > 0 && IsContinuationByte(line[cut])) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    room = kMaxLineOctets - 1;
  }
  out.append(line);
  out += "\r\n";
  return out;
}

std::string CalendarStamp(int64_t unix_seconds) {
  const chr::sys_seconds at{chr::seconds{unix_seconds}};
  // floor rounds towards the past, so the time of day is never negative: -1 gives
  // 19691231T235959Z.
  const chr::sys_days day = chr::floor<chr::days>(at);
  const chr::year_month_day date{day};
  const chr::hh_mm_ss time{at - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", YearNumber(date.year()),
                MonthNumber(date.month()), DayNumber(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::string CalendarFileStart(const CalendarFileHeader& header) {
  std::string out = FoldedLine("BEGIN:VCALENDAR");
  out += FoldedLine("VERSION:2.0");
  out += FoldedLine("PRODID:-//Velkoro//Velkoro calendar " VELKORO_VERSION "//JA");
  out += FoldedLine("CALSCALE:GREGORIAN");
  out += FoldedLine("METHOD:PUBLISH");
  if (!header.calendar_name.empty()) {
    out += FoldedLine("X-WR-CALNAME:" + EscapeCalendarText(header.calendar_name));
  }
  return out;
}

std::string CalendarFileEvent(const DayEvent& event, const CalendarFileHeader& header) {
  const std::string day = BasicDate(event.date);
  std::string out = FoldedLine("BEGIN:VEVENT");
  // Date and category alone form the UID, so exporting the same day again repeats it, and two
  // events on one day need different categories to stay distinct.
  out += FoldedLine("UID:" + day + "-" + std::string(event.category) + "@velkoro");
  out += FoldedLine("DTSTAMP:" + header.stamp);
  out += FoldedLine("DTSTART;VALUE=DATE:" + day);
  // DTEND is exclusive: an event on 20241231 ends on 20250101.
  out += FoldedLine("DTEND;VALUE=DATE:" + BasicDate(event.date + chr::days{1}));
  out += FoldedLine("SUMMARY:" + EscapeCalendarText(event.summary));
  out += FoldedLine("CATEGORIES:" + EscapeCalendarText(event.category));
  out += FoldedLine("TRANSP:TRANSPARENT");
  out += FoldedLine("END:VEVENT");
  return out;
}

std::string CalendarFileEnd() { return FoldedLine("END:VCALENDAR"); }

}  // namespace velkoro
