/*
 * Turns days into Japanese-era text, reads such text back, and names April fiscal years. Reading
 * runs through Narrowed, then ReadNumeric, then ReadWritten; the two readers give an EraDate whose
 * numbers are only as written, and ParseWareki makes it a calendar day and tests it against the
 * bounds of its era. Writing goes the other way: EraOn finds the era of a day, and EraYearOf
 * counts the year within it. Nothing is kept between calls, so results follow the era table passed
 * in.
 */
#include "platform/wareki.h"

#include <chrono>
#include <cstdio>

#include "platform/japanese_era.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

constexpr std::string_view kGan = "元";
constexpr std::string_view kNen = "年";
constexpr std::string_view kGatsu = "月";
constexpr std::string_view kNichi = "日";

int YearOf(DateKey day) { return YearNumber(day.YearMonthDay().year()); }

// Era years are calendar years, not anniversaries: with a first day of 2019-05-01, all of 2019
// counts as 1 and 2026 as 2026 - 2019 + 1 = 8. A year before the era gives 0 or less, which
// FiscalYearName tests for.
int EraYearOf(const Era& era, int year) { return year - YearOf(era.first_day) + 1; }

// Serves the long form and the fiscal year name; the short and numeric forms write the first year
// in digits.
std::string EraYearText(int year) { return year == 1 ? std::string(kGan) : std::to_string(year); }

// The width is a minimum: 8 in width 2 gives "08", while a longer value is written whole. The
// buffer holds any int at the widths used here, 2 and 4.
std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// Full-width digits, Latin letters and the separators read as ASCII; the ideographic space and
// ASCII spaces around the text are dropped.
std::string Narrowed(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    // Looks for three-byte UTF-8 sequences beginning EF BC or EF BD; the size test keeps a cut-off
    // sequence from being read past the end. For example ８ is EF BC 98, which gives 0xFF18, and
    // less 0xFEE0 that is 0x38, the ASCII 8.
    if (i + 2 < text.size() && byte(i) == 0xEF && (byte(i + 1) == 0xBC || byte(i + 1) == 0xBD)) {
      // U+FF01..U+FF5E are ASCII 0x21..0x7E moved by 0xFEE0.
      const unsigned code = ((byte(i + 1) & 0x03u) << 6 | (byte(i + 2) & 0x3Fu)) + 0xFF00u;
      if (code >= 0xFF01 && code <= 0xFF5E) {
        out += static_cast<char>(code - 0xFEE0);
        i += 3;
        continue;
      }
    }
    // Anything else is copied byte by byte, so kanji come through unchanged.
    out += text[i++];
  }
  std::string_view trimmed = out;
  constexpr std::string_view kIdeographicSpace = "\u3000";
  // Repeats until a pass removes nothing, because the two kinds of space may be mixed in any
  // order. Spaces between the numbers stay, and the readers refuse them.
  for (bool again = true; again;) {
    again = false;
    for (std::string_view space : {std::string_view(" "), kIdeographicSpace}) {
      if (trimmed.starts_with(space)) {
        trimmed.remove_prefix(space.size());
        again = true;
      }
      if (trimmed.ends_with(space)) {
        trimmed.remove_suffix(space.size());
        again = true;
      }
    }
  }
  return std::string(trimmed);
}

// Reads 1 to max_digits ASCII digits.
std::optional<int> Number(std::string_view text, size_t& pos, size_t max_digits) {
  size_t start = pos;
  int value = 0;
  while (pos < text.size() && pos - start < max_digits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos++] - '0');
  }
  // A digit left over after max_digits refuses the whole number: with a maximum of 2, "123" gives
  // nothing rather than 12. pos may have moved by then, so a caller has to give up on failure, as
  // ReadWritten does.
  if (pos == start || (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')) {
    return std::nullopt;
  }
  return value;
}

// pos moves only on a match, so alternatives can be tried in turn from the same place. It must not
// lie beyond the end of the text, or substr throws.
bool Take(std::string_view text, size_t& pos, std::string_view what) {
  if (!text.substr(pos).starts_with(what)) return false;
  pos += what.size();
  return true;
}

// An era date as read, not yet checked: the year may be 0 or the month 13 until ParseWareki looks
// at it.
struct EraDate {
  const Era* era;
  int year;
  int month;
  int day;
};

// Tries the full names first, then a single letter, with a small one raised to its capital. When
// no era matches, the result is null and pos is unchanged.
const Era* EraNamed(std::string_view text, size_t& pos, const EraTable& eras) {
  for (const Era& era : eras.eras()) {
    if (Take(text, pos, era.name)) return &era;
  }
  if (pos < text.size()) {
    const char letter = text[pos] >= 'a' && text[pos] <= 'z' ? static_cast<char>(text[pos] - 32)
                                                              : text[pos];
    for (const Era& era : eras.eras()) {
      if (era.letter == letter) {
        ++pos;
        return &era;
      }
    }
  }
  return nullptr;
}

// Splits seven digits as 1-2-2-2: "5081222" is code 5, year 8, month 12, day 22. Other text gives
// nothing and is left to ReadWritten.
std::optional<EraDate> ReadNumeric(std::string_view text, const EraTable& eras) {
  if (text.size() != 7) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const int code = text[0] - '0';
  for (const Era& era : eras.eras()) {
    if (era.code == code) {
      const auto two = [&](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
      return EraDate{&era, two(1), two(3), two(5)};
    }
  }
  return std::nullopt;
}

// 令和8年12月22日, R8.12.22, R08/12/22, R8-12-22.
std::optional<EraDate> ReadWritten(std::string_view text, const EraTable& eras) {
  size_t pos = 0;
  const Era* era = EraNamed(text, pos, eras);
  if (!era) return std::nullopt;
  // 元 is accepted in place of the digits before either kind of separator, so R元.5.1 reads like
  // R1.5.1.
  std::optional<int> year = Take(text, pos, kGan) ? std::optional<int>(1) : Number(text, pos, 2);
  if (!year) return std::nullopt;
  std::optional<int> month;
  std::optional<int> day;
  if (Take(text, pos, kNen)) {
    month = Number(text, pos, 2);
    if (!month || !Take(text, pos, kGatsu)) return std::nullopt;
    day = Number(text, pos, 2);
    if (!day || !Take(text, pos, kNichi)) return std::nullopt;
  } else {
    if (pos >= text.size()) return std::nullopt;
    // The mark found after the year must also follow the month, so R8.12/22 is refused.
    const std::string_view separator = text.substr(pos, 1);
    if (separator != "." && separator != "/" && separator != "-") return std::nullopt;
    ++pos;
    month = Number(text, pos, 2);
    if (!month || !Take(text, pos, separator)) return std::nullopt;
    day = Number(text, pos, 2);
    if (!day) return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  return EraDate{era, *year, *month, *day};
}

std::string LongText(const Era& era, int year, int month, int day) {
  return std::string(era.name) + EraYearText(year) + std::string(kNen) + std::to_string(month) +
         std::string(kGatsu) + std::to_string(day) + std::string(kNichi);
}

std::string WesternText(DateKey day) {
  const chr::year_month_day d = day.YearMonthDay();
  return Digits(YearNumber(d.year()), 4) + "/" + Digits(MonthNumber(d.month()), 2) + "/" +
         Digits(DayNumber(d.day()), 2);
}

// Why an era date that names a real day is not a day of its era, and how that day is written.
std::string OutsideEraMessage(const EraDate& date, DateKey day, const EraTable& eras) {
  std::string text = LongText(*date.era, date.year, date.month, date.day) + " is not a day of " +
                     date.era->name + " (from " + WesternText(date.era->first_day);
  // EraEnd is the first day after the era, so the last day shown is one earlier: an end of
  // 2019-05-01 is written 2019/04/30. An era with no end shows only its start.
  if (const std::optional<DateKey> end = eras.EraEnd(*date.era)) {
    text += " to " + WesternText(*end - chr::days{1});
  }
  text += ")";
  // The day itself is real, so it is formatted again under the era that does hold it. That gives
  // nothing only when no era covers the day.
  if (auto right = FormatWareki(day, WarekiForm::kLong, eras)) return text + ": write " + *right;
  return text + "; " + NoEraMessage();
}

}  // namespace

std::optional<WarekiForm> WarekiFormNamed(std::string_view name) {
  if (name == "long") return WarekiForm::kLong;
  if (name == "short") return WarekiForm::kShort;
  if (name == "numeric") return WarekiForm::kNumeric;
  return std::nullopt;
}

std::string NoEraMessage() {
  return "Japanese-era dates begin on 1868/01/01 (明治元年1月1日)";
}

std::optional<std::string> FormatWareki(DateKey day, WarekiForm form, const EraTable& eras) {
  const Era* era = eras.EraOn(day);
  if (!era) return std::nullopt;
  const chr::year_month_day d = day.YearMonthDay();
  const int year = EraYearOf(*era, YearNumber(d.year()));
  const int month = MonthNumber(d.month());
  const int dom = DayNumber(d.day());
  switch (form) {
    case WarekiForm::kLong:
      return LongText(*era, year, month, dom);
    case WarekiForm::kShort:
      return std::string(1, era->letter) + std::to_string(year) + "." + std::to_string(month) +
             "." + std::to_string(dom);
    case WarekiForm::kNumeric:
      // The padding yields the seven digits ReadNumeric requires, provided the era code has one
      // digit and the year at most two.
      return std::to_string(era->code) + Digits(year, 2) + Digits(month, 2) + Digits(dom, 2);
  }
  return std::nullopt;
}

std::variant<DateKey, std::string> ParseWareki(std::string_view text, const EraTable& eras) {
  const std::string narrowed = Narrowed(text);
  std::optional<EraDate> date = ReadNumeric(narrowed, eras);
  if (!date) date = ReadWritten(narrowed, eras);
  if (!date) {
    // Appended rather than "'" + std::string(text): GCC 12 at -O3 warns (-Wrestrict) about
    // the copy a literal-plus-temporary makes, though nothing overlaps.
    std::string message(1, '\'');
    message.append(text).append(
        "' is not a Japanese-era date: write it as 令和8年12月22日, R8.12.22, R08/12/22 or "
        "5081222");
    return message;
  }
  // The inverse of EraYearOf: year 8 of an era that began in 2019 is 2019 + 8 - 1 = 2026.
  const int western_year = YearOf(date->era->first_day) + date->year - 1;
  const chr::year_month_day ymd = chr::year{western_year} / date->month / date->day;
  // Rejects days the calendar lacks, such as month 13 or 30 February, before a DateKey is made
  // from them.
  if (!ymd.ok()) {
    return LongText(*date->era, date->year, date->month, date->day) + " is not a date";
  }
  const DateKey day(ymd);
  const std::optional<DateKey> end = eras.EraEnd(*date->era);
  // An era starts on its first day, not on 1 January: 令和元年4月30日 becomes 2019-04-30, before
  // 2019-05-01, and is refused. The end day already belongs to the next era, hence >=.
  if (date->year < 1 || day < date->era->first_day || (end && day >= *end)) {
    return OutsideEraMessage(*date, day, eras);
  }
  return day;
}

std::optional<std::string> FiscalYearName(DateKey day, const EraTable& eras) {
  const chr::year_month_day d = day.YearMonthDay();
  // January to March belong to the fiscal year begun the April before, so 1989-02-01 falls in
  // 1988.
  const int fiscal = YearNumber(d.year()) - (MonthNumber(d.month()) < 4 ? 1 : 0);
  const Era* era = eras.EraOn(day);
  // For 1989-02-01 the era of the day counts 1988 as 1988 - 1989 + 1 = 0, which is no era year, so
  // the era of 1988-04-01 is used and gives 63. If no era covers that 1 April either, there is no
  // name.
  if (era && EraYearOf(*era, fiscal) < 1) era = eras.EraOn(DateKey(chr::year{fiscal} / 4 / 1));
  if (!era) return std::nullopt;
  return era->name + EraYearText(EraYearOf(*era, fiscal)) + std::string(kNen) + "度";
}

}  // namespace velkoro
