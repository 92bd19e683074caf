#include "dates/annual_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "platform/ole_date.h"
#include "platform/text.h"

namespace velkoro {
namespace {

// A month and day are read as a date of this year. It is a leap year, so that 29 February is
// a valid rule spec whatever year it is now; the rule itself yields nothing in other years.
constexpr std::string_view kMonthDayReferenceYear = "2000/";

constexpr std::string_view kTenQuestionMarks = "??????????";

constexpr std::array<std::string_view, 7> kWeekdayNames = {"日曜日", "月曜日", "火曜日", "水曜日",
                                                           "木曜日", "金曜日", "土曜日"};

std::optional<std::chrono::year_month_day> ReadMonthDay(std::string_view text) {
  std::string in_reference_year(kMonthDayReferenceYear);
  in_reference_year += text;
  return ParseYmd(in_reference_year);
}

bool InRange(char c, char low, char high) {
  return c >= low && c <= high;
}
bool IsDigit(char c) {
  return InRange(c, '0', '9');
}

// Every character of the two n-th weekday forms is ASCII, so a spec that passes has as many bytes
// as code points. The month of the six-character form must be two digits from 01 to 12.
bool IsSixCharacterWeekdaySpec(std::string_view s) {
  if (s.size() != 6 || s[2] != '-' || s[4] != '-') return false;
  if (!IsDigit(s[0]) || !IsDigit(s[1])) return false;
  std::string_view month = s.substr(0, 2);
  return month >= "01" && month <= "12" && InRange(s[3], '0', '6') && InRange(s[5], '1', '7');
}

bool IsFiveCharacterWeekdaySpec(std::string_view s) {
  return s.size() == 5 && s[1] == '-' && s[3] == '-' && InRange(s[0], '1', '9') &&
         InRange(s[2], '1', '6') && InRange(s[4], '1', '7');
}

std::string TwoDigits(int value) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02d", value % 100);
  return buf;
}

// The weekday name of a weekday digit "1".."7"; any other character names none.
std::string_view WeekdayName(std::string_view digit) {
  if (digit.size() != 1 || !InRange(digit[0], '1', '7')) return {};
  return kWeekdayNames[static_cast<size_t>(digit[0] - '1')];
}

std::string WeekdaySpecText(std::string_view month, std::string_view week,
                            std::string_view weekday) {
  std::string out(month);
  out += "月の第";
  out += week;
  out += WeekdayName(weekday);
  return out;
}

// Byte length of the code point starting at offset: at least one byte, never past the end.
size_t CodePointLength(std::string_view text, size_t offset) {
  return std::max<size_t>(1, CodePointAt(text.substr(offset), 1).size());
}

}  // namespace

std::string GetToken(std::string_view text, std::string_view delimiter, int start, int& next) {
  next = -1;
  size_t offset = 0;
  int position = 1;
  while (position < start && offset < text.size()) {
    offset += CodePointLength(text, offset);
    ++position;
  }
  if (offset >= text.size()) return {};
  const size_t token_begin = offset;
  while (offset < text.size()) {
    if (!delimiter.empty() && text.substr(offset).starts_with(delimiter)) {
      if (offset + delimiter.size() < text.size()) {
        next = position + static_cast<int>(CodePointCount(delimiter));
      }
      return std::string(text.substr(token_begin, offset - token_begin));
    }
    offset += CodePointLength(text, offset);
    ++position;
  }
  return std::string(text.substr(token_begin));
}

std::string_view SpecKindCode(SpecKind kind) {
  switch (kind) {
    case SpecKind::kNrm1:
      return "Nrm1";
    case SpecKind::kNrm2:
      return "Nrm2";
    case SpecKind::kNrm3:
      return "Nrm3";
    case SpecKind::kErr:
      return "Err";
  }
  return "Err";
}

std::string_view DateKind(std::string_view text) {
  if (ReadMonthDay(text)) return "md";
  if (ParseYmd(text)) return "ymd";
  return "Err";
}

SpecKind CheckDateSpec(std::string_view spec) {
  if (spec.empty()) return SpecKind::kErr;
  if (ReadMonthDay(spec)) return SpecKind::kNrm1;
  if (IsSixCharacterWeekdaySpec(spec)) return SpecKind::kNrm2;
  if (IsFiveCharacterWeekdaySpec(spec)) return SpecKind::kNrm3;
  return SpecKind::kErr;
}

std::string CanonicalSpec(std::string_view spec, SpecKind kind) {
  if (kind == SpecKind::kNrm1) {
    if (auto date = ReadMonthDay(spec))
      return TwoDigits(MonthNumber(date->month())) + "/" + TwoDigits(DayNumber(date->day()));
  } else if (kind == SpecKind::kNrm3 && !spec.empty()) {
    return std::string("0").append(spec);
  }
  return std::string(spec);
}

std::string DateSpecText(std::string_view spec, SpecKind kind) {
  switch (kind) {
    case SpecKind::kNrm1:
      if (auto date = ReadMonthDay(spec)) {
        return TwoDigits(MonthNumber(date->month())) + "月" + TwoDigits(DayNumber(date->day())) +
               "日";
      }
      break;
    case SpecKind::kNrm2:
      return WeekdaySpecText(FirstCodePoints(spec, 2), CodePointAt(spec, 4), CodePointAt(spec, 6));
    case SpecKind::kNrm3:
      return WeekdaySpecText(CodePointAt(spec, 1), CodePointAt(spec, 3), CodePointAt(spec, 5));
    case SpecKind::kErr:
      break;
  }
  return std::string(kTenQuestionMarks);
}

RuleEntry SplitRuleEntry(std::string_view entry) {
  size_t colon = entry.find(':');
  if (colon == std::string_view::npos) return {entry, {}};
  return {entry.substr(0, colon), entry.substr(colon + 1)};
}

// Splitting at every "," and dropping the empty pieces gives exactly the entries that reading
// token after token with GetToken gives (a "," at the very end ends the list), in one pass.
void ParseDefinitionList(std::string_view list, RuleDict& rules) {
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view entry = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (entry.empty()) continue;
    RuleEntry rule = SplitRuleEntry(entry);
    rules.Add(std::string(rule.spec), std::string(rule.name));
  }
}

RuleDict ParseDefinitionList(std::string_view list) {
  RuleDict rules;
  ParseDefinitionList(list, rules);
  return rules;
}

namespace {

unsigned DigitAt(std::string_view text, size_t pos) {
  return static_cast<unsigned>(text[pos] - '0');
}

std::optional<RuleSet::Rule> CompileRule(const std::string& spec, const std::string& name) {
  SpecKind kind = CheckDateSpec(spec);
  if (kind == SpecKind::kErr) return std::nullopt;
  const std::string canonical = CanonicalSpec(spec, kind);
  const std::chrono::month month{DigitAt(canonical, 0) * 10 + DigitAt(canonical, 1)};
  RuleSet::Rule rule;
  if (kind == SpecKind::kNrm1) {
    rule.when = month / std::chrono::day{DigitAt(canonical, 3) * 10 + DigitAt(canonical, 4)};
  } else {
    const std::chrono::weekday weekday =
        WeekdayOfHostNumber(static_cast<int>(DigitAt(canonical, 5)));
    rule.when = month / weekday[DigitAt(canonical, 3)];
  }
  rule.name = name;
  return rule;
}

}  // namespace

std::chrono::month RuleSet::Rule::Month() const {
  return std::visit([](const auto& date) { return date.month(); }, when);
}

RuleSet::RuleSet(const RuleDict& rules) {
  rules.ForEach([this](const std::string& spec, const std::string& name) {
    if (auto rule = CompileRule(spec, name)) {
      by_month_[static_cast<unsigned>(rule->Month()) - 1].push_back(*rule);
    }
  });
}

std::optional<DateKey> RuleSet::DateIn(const Rule& rule, std::chrono::year year) {
  const std::chrono::year_month month = year / rule.Month();
  if (!IsValidDate(month / 1)) return std::nullopt;
  const DateKey first = DateKey(month / 1);
  const auto day = DayOfMonth(rule, (month / std::chrono::last).day(), Weekday(first));
  if (!day) return std::nullopt;
  return first + std::chrono::days{DayNumber(*day) - 1};
}

}  // namespace velkoro
