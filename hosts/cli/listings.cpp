#include "listings.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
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

// What follows the date on a text line of a Rokuyou from 0 to 9: " N name\n", padded so that
// every line copies the same number of bytes. An end longer than the room is not kept (fits).
struct RokuyouLineEnd {
  std::array<char, 16> text{};
  size_t size = 0;
  bool fits() const { return size <= text.size(); }
};
const std::array<RokuyouLineEnd, 10>& RokuyouLineEnds() {
  static const std::array<RokuyouLineEnd, 10> ends = [] {
    std::array<RokuyouLineEnd, 10> out;
    for (int number = 0; number <= 9; ++number) {
      std::string line;
      AppendRokuyouLine(line, DateKey(), number);
      const std::string_view end = std::string_view(line).substr(line.find(' '));
      RokuyouLineEnd& slot = out[static_cast<size_t>(number)];
      slot.size = end.size();
      if (slot.fits()) std::copy(end.begin(), end.end(), slot.text.begin());
    }
    return out;
  }();
  return ends;
}

// A month's text lines at once, as AppendRokuyouLine writes them one by one: "yyyy/mm/" is the
// same on every line and is worked out once, each day adds its two digits and the end of its
// line. `numbers` are the days from `first` on, all in its month. The listing of the whole lunar
// table is tens of thousands of lines, and turning each day back into a civil date was most of
// its cost.
void AppendRokuyouMonth(std::string& out, DateKey first, std::span<const int16_t> numbers) {
  std::string month_prefix;
  AppendDateText(month_prefix, first);
  month_prefix.resize(month_prefix.size() - 2);  // without the day's two digits
  constexpr size_t kPrefix = 8;                  // "yyyy/mm/" of a year of four digits
  const auto& ends = RokuyouLineEnds();
  const bool usual = month_prefix.size() == kPrefix &&
                     std::all_of(numbers.begin(), numbers.end(), [&ends](int16_t number) {
                       return number >= 0 && number <= 9 && ends[static_cast<size_t>(number)].fits();
                     });
  if (!usual) {
    DateKey day = first;
    for (const int16_t number : numbers) {
      AppendRokuyouLine(out, day, number);
      ++day;
    }
    return;
  }
  const size_t start = out.size();
  out.resize(start + numbers.size() * (kPrefix + 2 + sizeof(RokuyouLineEnd::text)));
  char* at = out.data() + start;
  auto day_of_month = static_cast<int>(DayNumber(first.YearMonthDay().day()));
  for (const int16_t number : numbers) {
    const RokuyouLineEnd& end = ends[static_cast<size_t>(number)];
    std::memcpy(at, month_prefix.data(), kPrefix);
    at[kPrefix] = static_cast<char>('0' + day_of_month / 10);
    at[kPrefix + 1] = static_cast<char>('0' + day_of_month % 10);
    std::memcpy(at + kPrefix + 2, end.text.data(), end.text.size());
    at += kPrefix + 2 + end.size;
    ++day_of_month;
  }
  out.resize(static_cast<size_t>(at - out.data()));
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
    if (format == ListingFormat::kText) {
      lines.clear();
      AppendRokuyouMonth(lines, from, month);
      out.write(lines.data(), std::ssize(lines));
      from += std::chrono::days{std::ssize(month)};
      continue;
    }
    for (int16_t number : month) {
      record[0].value = PlainDate{ToSerial(from)};
      record[1].value = int32_t{number};
      std::get<std::string>(record[2].value).assign(RokuyouNameOf(number));
      writer->Write(record);
      ++from;
    }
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
