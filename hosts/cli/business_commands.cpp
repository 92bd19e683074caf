/*
 * Answers business day questions on an output stream and writes a span of the calendar to a file.
 * The calendar computes every date; the code here picks the call, then shapes the result as plain
 * text, JSON or listing records. Both entry points ask for closed days, one to list them with
 * their kind, the other to keep just the closures beside holidays and user dates.
 */
#include "business_commands.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "export/icalendar.h"
#include "listing_writer.h"
#include "output.h"
#include "platform/file_output.h"
#include "platform/ole_date.h"

namespace velkoro::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string DayWithWeekday(DateKey day) { return FormatDate(ToSerial(day), "yyyy/mm/dd aaa"); }
std::string IsoDay(DateKey day) { return FormatDate(ToSerial(day), "yyyy-mm-dd"); }

// The returned text becomes the record's "kind", and WriteClosedDays compares it with "weekly", so
// the two spellings must stay the same. A business day has no kind and gives empty text.
std::string_view KindName(ClosedKind kind) {
  switch (kind) {
    case ClosedKind::kHoliday: return kHolidayCategory;
    case ClosedKind::kClosure: return kClosedCategory;
    case ClosedKind::kWeeklyOff: return "weekly";
    case ClosedKind::kBusinessDay: break;
  }
  return "";
}

// JSON gets the dashed date alone; any other format gets the slashed date with its weekday.
void WriteDateAnswer(std::ostream& out, DateKey day, ListingFormat format) {
  if (format == ListingFormat::kJson) {
    out << Json{{"date", IsoDay(day)}}.dump(2) << '\n';
  } else {
    out << DayWithWeekday(day) << '\n';
  }
}

// The line function handles plain text, and the field list gives names and value types. Names and
// types must match the records written below: the lookups are dereferenced directly, and std::get
// throws if "date" holds anything but a PlainDate.
void WriteClosedDays(std::ostream& out, const std::vector<ClosedDay>& days, ListingFormat format) {
  const ListingShape shape{
      [](std::ostream& line, const ListingRecord& record) {
        const auto& date = std::get<PlainDate>(*FieldNamed(record, "date"));
        line << FormatDate(date.serial, "yyyy/mm/dd aaa");
        // The weekday says why a weekly day off is closed.
        if (TextOf(*FieldNamed(record, "kind")) != "weekly") {
          line << ' ' << TextOf(*FieldNamed(record, "reason"));
        }
        line << '\n';
      },
      {{"date", std::monostate{}}, {"kind", std::string()}, {"reason", std::string()}}};
  std::unique_ptr<ListingWriter> writer = MakeListingWriter(out, format, shape);
  for (const ClosedDay& d : days) {
    writer->Write({{"date", PlainDate{ToSerial(d.date)}},
                   {"kind", std::string(KindName(d.status.kind))},
                   {"reason", d.status.reason}});
  }
  writer->Finish();
}

}  // namespace

void RunBizday(std::ostream& out, const BizdayCommand& command, Calendar& calendar) {
  switch (command.question) {
    case BizdayQuestion::kAdd:
      return WriteDateAnswer(out, calendar.AddBusinessDays(command.day, command.n), command.format);
    case BizdayQuestion::kRoll:
      return WriteDateAnswer(out, calendar.RollBusinessDay(command.day, command.rule),
                             command.format);
    case BizdayQuestion::kNth:
      return WriteDateAnswer(out, calendar.NthBusinessDay(command.month, command.n),
                             command.format);
    case BizdayQuestion::kCount: {
      const int32_t count = calendar.BusinessDaysBetween(command.day, command.last);
      if (command.format == ListingFormat::kJson) {
        out << Json{{"count", count}}.dump(2) << '\n';
      } else {
        out << count << '\n';
      }
      return;
    }
    case BizdayQuestion::kOff:
      return WriteClosedDays(out, calendar.ClosedDays(command.day, command.last), command.format);
  }
}

// The whole text is built before the file is opened, so an exception from the calendar leaves the
// target alone. A single stamp, taken from the caller's clock value, serves all events.
void WriteCalendarFile(const IcsCommand& command, Calendar& calendar, int64_t now_unix_seconds) {
  auto wanted = [&](std::string_view category) {
    return command.only.empty() || command.only.contains(category);
  };
  const CalendarFileHeader header{"Velkoro", CalendarStamp(now_unix_seconds)};
  std::string text = CalendarFileStart(header);
  const int first_year = YearNumber(command.first.YearMonthDay().year());
  const int last_year = YearNumber(command.last.YearMonthDay().year());
  // Holidays and user dates come by whole years, so a span from 30 December 2024 to 3 January 2025
  // lists both years and drops the days outside it.
  auto in_span = [&](DateKey day) { return command.first <= day && day <= command.last; };
  std::vector<ClosedDay> closed;
  if (wanted(kClosedCategory)) closed = calendar.ClosedDays(command.first, command.last);
  size_t next_closed = 0;
  // Day by day in date order: a day's holiday, then its closure, then its user date.
  for (int year = first_year; year <= last_year; ++year) {
    std::vector<DayEvent> events;
    if (wanted(kHolidayCategory)) {
      for (const ListedDay& d : calendar.YearHolyDays(year)) {
        if (in_span(d.date)) events.push_back({d.date, kHolidayCategory, d.name});
      }
    }
    // The cursor carries over from year to year, which needs the closed days in date order. Other
    // kinds are stepped over too, or the cursor would stick on them.
    for (; next_closed < closed.size() &&
           YearNumber(closed[next_closed].date.YearMonthDay().year()) == year;
         ++next_closed) {
      const ClosedDay& d = closed[next_closed];
      if (d.status.kind == ClosedKind::kClosure) {
        events.push_back({d.date, kClosedCategory, d.status.reason});
      }
    }
    if (wanted(kUserDateCategory)) {
      for (const ListedDay& d : calendar.YearUserDays(year)) {
        if (in_span(d.date)) events.push_back({d.date, kUserDateCategory, d.name});
      }
    }
    // Stability matters: events were added by category, and equal dates must keep that order.
    std::stable_sort(events.begin(), events.end(),
                     [](const DayEvent& a, const DayEvent& b) { return a.date < b.date; });
    for (const DayEvent& e : events) text += CalendarFileEvent(e, header);
  }
  text += CalendarFileEnd();
  try {
    ReplacingFileWriter writer(command.file, command.overwrite);
    writer.Write(text);
    writer.Commit();
  } catch (const FileError& error) {
    // Rethrown with the file's name beside the system error.
    throw OutputError(command.file, error.system_error());
  }
}

}  // namespace velkoro::cli
