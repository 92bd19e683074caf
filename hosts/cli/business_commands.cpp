#include "business_commands.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "export/icalendar.h"
#include "output.h"
#include "platform/file_output.h"
#include "platform/ole_date.h"

namespace velkoro::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string DayWithWeekday(DateKey day) { return FormatDate(ToSerial(day), "yyyy/mm/dd aaa"); }
std::string IsoDay(DateKey day) { return FormatDate(ToSerial(day), "yyyy-mm-dd"); }

std::string_view KindName(ClosedKind kind) {
  switch (kind) {
    case ClosedKind::kHoliday: return kHolidayCategory;
    case ClosedKind::kClosure: return kClosedCategory;
    case ClosedKind::kWeeklyOff: return "weekly";
    case ClosedKind::kBusinessDay: break;
  }
  return "";
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

void WriteDateAnswer(std::ostream& out, DateKey day, ListingFormat format) {
  if (format == ListingFormat::kJson) {
    out << Json{{"date", IsoDay(day)}}.dump(2) << '\n';
  } else {
    out << DayWithWeekday(day) << '\n';
  }
}

void WriteClosedDays(std::ostream& out, const std::vector<ClosedDay>& days, ListingFormat format) {
  switch (format) {
    case ListingFormat::kText:
      for (const ClosedDay& d : days) {
        out << DayWithWeekday(d.date);
        // The weekday says why a weekly day off is closed.
        if (d.status.kind != ClosedKind::kWeeklyOff) out << ' ' << d.status.reason;
        out << '\n';
      }
      return;
    case ListingFormat::kCsv:
      out << "date,kind,reason\n";
      for (const ClosedDay& d : days) {
        out << FormatDate(ToSerial(d.date), "yyyy/mm/dd") << ',' << KindName(d.status.kind) << ','
            << CsvField(d.status.reason) << '\n';
      }
      return;
    case ListingFormat::kJson: {
      Json list = Json::array();
      for (const ClosedDay& d : days) {
        list.push_back(
            {{"date", IsoDay(d.date)}, {"kind", KindName(d.status.kind)}, {"reason", d.status.reason}});
      }
      out << list.dump(2) << '\n';
      return;
    }
  }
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

void WriteCalendarFile(const IcsCommand& command, Calendar& calendar, int64_t now_unix_seconds) {
  auto wanted = [&](std::string_view category) {
    return command.only.empty() || command.only.contains(category);
  };
  const CalendarFileHeader header{"Velkoro", CalendarStamp(now_unix_seconds)};
  std::string text = CalendarFileStart(header);
  const int first_year = YearNumber(command.first.YearMonthDay().year());
  const int last_year = YearNumber(command.last.YearMonthDay().year());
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
    throw OutputError(command.file, error.system_error());
  }
}

}  // namespace velkoro::cli
