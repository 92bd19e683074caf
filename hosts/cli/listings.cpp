/*
 * Formats calendar results for the commands and writes them to the stream the caller passes. The
 * text and CSV forms write each line as it is made, while the JSON forms build the whole document
 * first and hand it to WriteJson, so a lookup that throws midway leaves no partial JSON. The
 * ordered JSON type keeps members in the order they are inserted, which therefore decides the
 * order in the output.
 */
#include "listings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <variant>

#include "plain_value.h"
#include "platform/ole_date.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::cli {
namespace {

// Names the fields in the order WriteCsvLine writes them; change both together.
constexpr std::string_view kCsvHeader = "date,name,furikae";

// A field holding a comma, a quote or a line break is quoted, its quotes doubled. Names from a
// date definition file may hold commas.
std::string CsvField(std::string_view text) {
  // Plain text passes unchanged, while a"b becomes "a""b".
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
  // The name is the one field of free text, so it alone goes through CsvField.
  out << FormatDate(ToSerial(day.date), "yyyy/mm/dd") << ',' << CsvField(day.name) << ','
      << (day.furikae ? '1' : '0') << '\n';
}

using Json = nlohmann::ordered_json;

// Rounded to the second as the control writes dates: a time that rounds up to midnight is the
// next day.
std::string IsoDate(double serial) {
  // Day and seconds come from the same rounding, so they cannot disagree around midnight. Zero
  // seconds gives the date alone; 64800 seconds adds T18:00:00.
  const auto [day, seconds] = RoundTime(serial, kSecondsPerDay);
  std::string text = FormatDate(ToSerial(day), "yyyy-mm-dd");
  if (seconds == 0) return text;
  char time[32];
  std::snprintf(time, sizeof time, "T%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text + time;
}

Json JsonValue(const Variant& value) {
  // The explicit return type is needed because the branches return different types. Numbers,
  // Booleans and text convert to JSON directly.
  return std::visit(
      [](const auto& plain) -> Json {
        using Plain = std::decay_t<decltype(plain)>;
        if constexpr (std::is_same_v<Plain, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<Plain, PlainDate>) {
          return IsoDate(plain.serial);
        } else {
          return plain;
        }
      },
      PlainValueOf(value));
}

// Names come from the user's lists and files and may hold bytes that are no UTF-8; those become
// U+FFFD rather than failing the whole listing.
void WriteJson(std::ostream& out, const Json& json) {
  out << json.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace

void WriteDayLine(std::ostream& out, const ListedDay& day) {
  out << FormatDate(ToSerial(day.date), "yyyy/mm/dd aaa ") << day.name;
  if (day.furikae) out << " *";
  out << '\n';
}

void WriteYearListing(std::ostream& out, const std::vector<ListedDay>& days, ListingFormat format,
                      YearListingKind kind) {
  if (format == ListingFormat::kJson) {
    Json list = Json::array();
    for (const ListedDay& day : days) {
      // A braced list of pairs that start with a string becomes a JSON object, not an array.
      Json entry = {{"date", IsoDate(ToSerial(day.date))}, {"name", day.name}};
      if (kind == YearListingKind::kHolidays) entry["furikae"] = day.furikae;
      list.push_back(std::move(entry));
    }
    return WriteJson(out, list);
  }
  if (format == ListingFormat::kCsv) out << kCsvHeader << '\n';
  for (const ListedDay& day : days) {
    if (format == ListingFormat::kCsv) {
      WriteCsvLine(out, day);
    } else {
      WriteDayLine(out, day);
    }
  }
}

void WriteRokuyouLines(std::ostream& out, DateKey first, DateKey last, const Calendar& calendar,
                       bool json) {
  if (json) {
    Json list = Json::array();
    // Both ends are included; when `first` lies after `last` the result is an empty array, or no
    // lines in the text form.
    for (DateKey day = first; day <= last; ++day) {
      // Zero stands for a day without a name, so RokuyouNameOf is not called for it, here or in
      // the text form.
      const int16_t rokuyou = calendar.Rokuyou(day);
      list.push_back({{"date", IsoDate(ToSerial(day))},
                      {"rokuyou", rokuyou},
                      {"name", std::string(rokuyou != 0 ? RokuyouNameOf(rokuyou) : "")}});
    }
    return WriteJson(out, list);
  }
  for (DateKey day = first; day <= last; ++day) {
    int16_t rokuyou = calendar.Rokuyou(day);
    out << FormatDate(ToSerial(day), "yyyy/mm/dd ") << rokuyou;
    if (rokuyou != 0) out << ' ' << RokuyouNameOf(rokuyou);
    out << '\n';
  }
}

void WriteDateInfo(std::ostream& out, const TypeDateInfo& info, bool json) {
  if (json) {
    Json properties = Json::object();
    // Assigned by name, so the object keeps the order of Properties().
    for (const auto& [name, value] : info.Properties()) properties[name] = JsonValue(value);
    return WriteJson(out, Json::array({properties}));
  }
  for (const auto& [name, value] : info.Properties()) {
    out << name << ": " << value.DisplayText() << '\n';
  }
}

}  // namespace velkoro::cli
