/*
 * Turns the text of a definition file into changes on the caller's rule sets, equinox days, names,
 * day lists and eras. A header line selects a section, and each later line goes to that section's
 * handler, which checks it and writes straight into the targets. Nothing is buffered or rolled
 * back, so the order of the lines matters. The selected section and the years already taken live
 * in one reader, made anew for each call of ApplyDefinitionLines. A refused line surfaces as a
 * CalendarError carrying the whole line.
 */
#include "holidays/date_definition_file.h"

#include <array>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/errors.h"
#include "platform/japanese_era.h"
#include "platform/ole_date.h"
#include "platform/text.h"
#include "platform/text_file.h"

namespace velkoro {
namespace {

enum class Section {
  kNone, kVernal, kAutumn, kOther, kUserDate, kFurikaeName, kKyujitsuName, kClosed, kOpen,
  kEra
};

// Matched by exact, case-sensitive comparison. A new section needs a row here, a larger array size
// and a case in Apply.
constexpr std::array<std::pair<std::string_view, Section>, 9> kHeaders = {{
    {"[VERNALEX]", Section::kVernal},
    {"[AUTUMEX]", Section::kAutumn},
    {"[OTHER]", Section::kOther},
    {"[USERDATE]", Section::kUserDate},
    {"[OTHER_NAME1]", Section::kFurikaeName},
    {"[OTHER_NAME2]", Section::kKyujitsuName},
    {"[CLOSED]", Section::kClosed},
    {"[OPEN]", Section::kOpen},
    {"[ERA]", Section::kEra},
}};

// Text that only resembles a header, such as "[other]", gives nullopt and is then handled as an
// entry of the current section.
std::optional<Section> HeaderOf(std::string_view trimmed) {
  for (const auto& [header, section] : kHeaders) {
    if (trimmed == header) return section;
  }
  return std::nullopt;
}

// Being noreturn lets the switch in AddEraLine go without breaks after its raising cases.
[[noreturn]] void RaiseForLine(CalendarFault fault, const std::string& line) {
  throw CalendarError(fault, {line});
}

// Seeds the duplicate check with the years the targets hold before the first line is read.
std::unordered_set<int> YearsOf(const EquinoxDays& days) {
  std::unordered_set<int> years;
  days.ForEach([&](DateKey day, const std::string&) {
    years.insert(YearNumber(day.YearMonthDay().year()));
  });
  return years;
}

// Applies the lines in order, section by section; the first line that breaks a rule raises,
// and what the lines before it changed stays.
class DefinitionReader {
 public:
  explicit DefinitionReader(DefinitionTargets& targets)
      : targets_(targets),
        vernal_years_(YearsOf(targets.vernal)),
        autumn_years_(YearsOf(targets.autumn)) {}

  void Apply(const std::string& line) {
    std::string_view trimmed = TrimSpaces(line);
    if (trimmed.empty()) return;
    if (auto header = HeaderOf(trimmed)) {
      section_ = *header;
      return;
    }
    // Looks at the untrimmed line, so a ';' after leading spaces does not start a comment.
    if (line.front() == ';') return;
    switch (section_) {
      case Section::kNone:
        return;
      case Section::kVernal:
        // With holidays off the line is skipped unchecked, so even a malformed one raises nothing.
        if (targets_.holidays_on)
          AddEquinox(line, trimmed, 3, CalendarFault::kVernalNotInMarch, targets_.vernal,
                     vernal_years_);
        return;
      case Section::kAutumn:
        if (targets_.holidays_on)
          AddEquinox(line, trimmed, 9, CalendarFault::kAutumnNotInSeptember, targets_.autumn,
                     autumn_years_);
        return;
      case Section::kOther:
        if (targets_.holidays_on) AddRule(line, trimmed, targets_.holiday_rules);
        return;
      case Section::kUserDate:
        AddRule(line, trimmed, targets_.user_rules);
        return;
      case Section::kFurikaeName:
        // Each further line in the section overwrites the name, so the last one wins.
        targets_.substitute_name = trimmed;
        return;
      case Section::kKyujitsuName:
        targets_.sandwiched_name = trimmed;
        return;
      case Section::kClosed:
        AddDay(line, trimmed, targets_.closed_days, NameRule::kRequired);
        return;
      case Section::kOpen:
        AddDay(line, trimmed, targets_.open_days, NameRule::kOptional);
        return;
      case Section::kEra:
        AddEraLine(line, trimmed);
        return;
    }
  }

 private:
  static void AddEquinox(const std::string& line, std::string_view trimmed, int month,
                         CalendarFault wrong_month, EquinoxDays& days,
                         std::unordered_set<int>& years) {
    if (DateKind(trimmed) != "ymd") RaiseForLine(CalendarFault::kDefinitionFormat, line);
    // The dereference relies on the "ymd" check just before it.
    std::chrono::year_month_day date = *ParseYmd(trimmed);
    if (MonthNumber(date.month()) != month) RaiseForLine(wrong_month, line);
    // One day per year: a second date in the same year is a duplicate even if the day differs.
    if (!years.insert(YearNumber(date.year())).second)
      RaiseForLine(CalendarFault::kDefinitionDuplicate, line);
    days.Add(DateKey(date), "");
  }

  static void AddRule(const std::string& line, std::string_view trimmed, RuleDict& rules) {
    RuleEntry entry = SplitRuleEntry(trimmed);
    SpecKind kind = CheckDateSpec(entry.spec);
    if (kind == SpecKind::kErr) RaiseForLine(CalendarFault::kDefinitionFormat, line);
    std::string spec = CanonicalSpec(entry.spec, kind);
    // Compared in canonical form, so two spellings with the same canonical spec collide. A
    // duplicate is reported before a missing name.
    if (rules.Exists(spec)) RaiseForLine(CalendarFault::kDefinitionDuplicate, line);
    if (entry.name.empty()) RaiseForLine(CalendarFault::kDefinitionFormat, line);
    rules.Add(spec, std::string(entry.name));
  }

  // A closed or open day; the error names the line as read, as every line's error does.
  static void AddDay(const std::string& line, std::string_view trimmed, DayList* days,
                     NameRule names) {
    // Without a list the line is not checked at all, unlike an era line.
    if (!days) return;
    try {
      days->Add(trimmed, names);
    } catch (const CalendarError& refused) {
      RaiseForLine(refused.fault(), line);
    }
  }

  // "yyyy/mm/dd:NAME:LETTER": an era after the last one, for the era table of the one who reads
  // the file.
  void AddEraLine(const std::string& line, std::string_view trimmed) {
    // The outermost colons delimit the name, which may itself contain colons. For
    // "2040/01/01:AB:X" first is 10, last is 13 and the size 15, so last + 2 fits exactly one byte
    // of letter and the name is the 2 bytes from 11.
    const size_t first = trimmed.find(':');
    const size_t last = trimmed.rfind(':');
    if (first == std::string_view::npos || last == first || last + 2 != trimmed.size() ||
        DateKind(trimmed.substr(0, first)) != "ymd") {
      RaiseForLine(CalendarFault::kDefinitionFormat, line);
    }
    const DateKey day(*ParseYmd(trimmed.substr(0, first)));
    EraTable& eras = targets_.eras ? *targets_.eras : unread_eras_;
    switch (eras.Add(day, trimmed.substr(first + 1, last - first - 1), trimmed.back())) {
      case EraAdded::kAdded:
        return;
      case EraAdded::kNameOrLetterTaken:
        RaiseForLine(CalendarFault::kDefinitionDuplicate, line);
      case EraAdded::kMalformed:
      case EraAdded::kNotAfterTheLast:
        RaiseForLine(CalendarFault::kDefinitionFormat, line);
    }
  }

  // Held by reference, so the targets must outlive the reader.
  DefinitionTargets& targets_;
  std::unordered_set<int> vernal_years_;
  std::unordered_set<int> autumn_years_;
  Section section_ = Section::kNone;
  // Where the eras go when the targets take none, so that their lines are checked alike.
  EraTable unread_eras_;
};

}  // namespace

void ApplyDefinitionLines(const std::vector<std::string>& lines, DefinitionTargets& targets) {
  DefinitionReader reader(targets);
  for (const std::string& line : lines) {
    try {
      reader.Apply(line);
    } catch (const CalendarError&) {
      // Passes on with its own fault, so a duplicate is not reported as a format error.
      throw;
    } catch (const AutomationError&) {
      // Any other failure while a line is processed is reported as a malformed line.
      RaiseForLine(CalendarFault::kDefinitionFormat, line);
    }
  }
}

// An empty path also changes nothing. Errors from the lines reach the caller.
void LoadDateDefFile(const std::string& path, DefinitionTargets& targets) {
  if (path.empty()) return;
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return;
  ApplyDefinitionLines(DecodeUserLines(*bytes), targets);
}

}  // namespace velkoro
