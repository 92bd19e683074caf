#include "listings.h"

#include <string>

#include "platform/ole_date.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::cli {
namespace {

constexpr std::string_view kCsvHeader = "date,name,furikae";

// A field holding a comma, a quote or a line break is quoted, its quotes doubled. Names from a
// date definition file may hold commas.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void WriteCsvLine(std::ostream& out, const ListedDay& day) {
  out << FormatDate(ToSerial(day.date), "yyyy/mm/dd") << ',' << CsvField(day.name) << ','
      << (day.furikae ? '1' : '0') << '\n';
}

}  // namespace

void WriteDayLine(std::ostream& out, const ListedDay& day) {
  out << FormatDate(ToSerial(day.date), "yyyy/mm/dd aaa ") << day.name;
  if (day.furikae) out << " *";
  out << '\n';
}

void WriteYearListing(std::ostream& out, const std::vector<ListedDay>& days, ListingFormat format) {
  if (format == ListingFormat::kCsv) out << kCsvHeader << '\n';
  for (const ListedDay& day : days) {
    if (format == ListingFormat::kCsv) {
      WriteCsvLine(out, day);
    } else {
      WriteDayLine(out, day);
    }
  }
}

void WriteRokuyouLines(std::ostream& out, DateKey first, DateKey last, const Calendar& calendar) {
  for (DateKey day = first; day <= last; ++day) {
    int16_t rokuyou = calendar.Rokuyou(day);
    out << FormatDate(ToSerial(day), "yyyy/mm/dd ") << rokuyou;
    if (rokuyou != 0) out << ' ' << GetRokuyouName(rokuyou);
    out << '\n';
  }
}

void WriteDateInfo(std::ostream& out, const TypeDateInfo& info) {
  for (const auto& [name, value] : info.Properties()) {
    out << name << ": " << value.DisplayText() << '\n';
  }
}

}  // namespace velkoro::cli
