#include "listings.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <span>
#include <string>

#include "platform/ole_date.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::cli {
namespace {

void WriteDayText(std::ostream& out, double date, std::string_view name, bool furikae) {
  out << FormatDate(date, "yyyy/mm/dd aaa ") << name;
  if (furikae) out << " *";
  out << '\n';
}

// The days from `from` to the end of its month, or to `last` when that comes first.
size_t DaysLeftInMonth(DateKey from, DateKey last) {
  const std::chrono::year_month_day civil = from.YearMonthDay();
  const std::chrono::year_month next = civil.year() / civil.month() + std::chrono::months{1};
  const DateKey month_end = DateKey(next / std::chrono::day{1}) - std::chrono::days{1};
  return static_cast<size_t>((std::min(month_end, last) - from).count() + 1);
}

// Every record of these listings starts with its day.
double DateOf(const ListingRecord& record) {
  const PlainValue* date = FieldNamed(record, "date");
  return date && std::holds_alternative<PlainDate>(*date) ? std::get<PlainDate>(*date).serial : 0;
}

std::string TextField(const ListingRecord& record, std::string_view name) {
  const PlainValue* value = FieldNamed(record, name);
  return value ? TextOf(*value) : std::string();
}

const ListingShape& DayListingShape() {
  static const ListingShape shape{
      [](std::ostream& out, const ListingRecord& record) {
        const PlainValue* furikae = FieldNamed(record, "furikae");
        WriteDayText(out, DateOf(record), TextField(record, "name"),
                     furikae && std::holds_alternative<bool>(*furikae) && std::get<bool>(*furikae));
      },
      {{"date", std::monostate{}}, {"name", std::string()}, {"furikae", false}}};
  return shape;
}

// "yyyy/mm/dd N name" and the line break; for 0 the line ends after the number.
void AppendRokuyouLine(std::string& line, DateKey day, int number) {
  AppendDateText(line, day);
  line += ' ';
  if (number >= 0 && number <= 9) {
    line += static_cast<char>('0' + number);
  } else {
    line += std::to_string(number);
  }
  if (std::string_view name = RokuyouNameOf(number); !name.empty()) {
    line += ' ';
    line += name;
  }
  line += '\n';
}

const PlainValue kNoNumber = int32_t{0};

const ListingShape& RokuyouShape() {
  static const ListingShape shape{
      [](std::ostream& out, const ListingRecord& record) {
        const PlainValue* number = FieldNamed(record, "rokuyou");
        std::string line;
        AppendRokuyouLine(line, ToDateKey(DateOf(record)),
                          std::get<int32_t>(number ? *number : kNoNumber));
        out << line;
      },
      {}};
  return shape;
}

const ListingShape& DateInfoShape() {
  static const ListingShape shape{
      [](std::ostream& out, const ListingRecord& record) {
        for (const ListingField& field : record) {
          out << field.name << ": " << TextOf(field.value) << '\n';
        }
      },
      {}};
  return shape;
}

}  // namespace

void WriteDayLine(std::ostream& out, const ListedDay& day) {
  WriteDayText(out, ToSerial(day.date), day.name, day.furikae);
}

void WriteYearListing(std::ostream& out, const std::vector<ListedDay>& days, ListingFormat format,
                      YearListingKind kind) {
  auto writer = MakeListingWriter(out, format, DayListingShape());
  for (const ListedDay& day : days) {
    ListingRecord record{{"date", PlainDate{ToSerial(day.date)}}, {"name", day.name}};
    if (kind == YearListingKind::kHolidays) record.push_back({"furikae", day.furikae});
    writer->Write(record);
  }
  writer->Finish();
}

void WriteRokuyouLines(std::ostream& out, DateKey first, DateKey last, Calendar& calendar,
                       ListingFormat format) {
  auto writer = MakeListingWriter(out, format, RokuyouShape());
  // A month at a time: the calendar answers a month's days at once, and shows what computing the
  // month shows just before the month's lines, where the day-by-day listing showed it.
  std::array<int16_t, 31> rokuyou;
  // One record, its values replaced day by day, so that a day costs no allocation. The text form
  // is written straight from the days, a month's lines in one write, since a listing of the date
  // range is millions of lines.
  ListingRecord record{{"date", PlainDate{}}, {"rokuyou", int32_t{}}, {"name", std::string()}};
  std::string lines;
  for (DateKey from = first; from <= last;) {
    const std::span<int16_t> month(rokuyou.data(), DaysLeftInMonth(from, last));
    calendar.Rokuyou(from, month);
    lines.clear();
    for (int16_t number : month) {
      if (format == ListingFormat::kText) {
        AppendRokuyouLine(lines, from, number);
      } else {
        record[0].value = PlainDate{ToSerial(from)};
        record[1].value = int32_t{number};
        std::get<std::string>(record[2].value).assign(RokuyouNameOf(number));
        writer->Write(record);
      }
      ++from;
    }
    out.write(lines.data(), std::ssize(lines));
  }
  writer->Finish();
}

void WriteDateInfo(std::ostream& out, const TypeDateInfo& info, const TypeKoyomiInfo& notes,
                   ListingFormat format) {
  const auto properties = info.Properties();
  ListingRecord record;
  for (const auto& [name, value] : properties) record.push_back({name, PlainValueOf(value)});
  // The notes' own date is the day again, and Kyureki and Sekki are DateInfo's already.
  const auto note_properties = notes.Properties();
  for (const auto& [name, value] : note_properties) {
    if (name == "KoyomiDate" || FieldNamed(record, name)) continue;
    record.push_back({name, PlainValueOf(value)});
  }
  auto writer = MakeListingWriter(out, format, DateInfoShape());
  writer->Write(record);
  writer->Finish();
}

}  // namespace velkoro::cli
