// The calendar export: the arguments checked, and for each day of the span its weekday, Rokuyou,
// holiday, user date and tag, handed to the export writer (export/export_writer.h says how the
// file is laid out and when it takes its name). A failure of any kind is the export's error.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/velkoro_private.h"
#include "export/export_span.h"
#include "export/export_writer.h"
#include "platform/file_output.h"

namespace velkoro {
namespace {

std::string BadValue(std::string_view detail) {
  std::string text(Message(ErrorCode::kBadArgumentValue));
  text += detail;
  return text;
}

std::string AlreadyExists(const std::string& file_path) {
  return BadValue("(既にﾌｧｲﾙが存在します。'" + file_path + "')");
}

bool ByDay(std::string_view direction) {
  return direction == "V" || direction == "v";
}
bool ByColumn(std::string_view direction) {
  return direction == "H" || direction == "h";
}

}  // namespace

void VelkoroPrivate::CalExport(double from_date, double to_date, const std::string& file_path,
                        bool overwrite, std::string_view direction) {
  CalExportEncoded(TextEncoding::kCp932, from_date, to_date, file_path, overwrite, direction);
}

void VelkoroPrivate::CalExportEncoded(TextEncoding encoding, double from_date, double to_date,
                               const std::string& file_path, bool overwrite,
                               std::string_view direction) {
  RequireDate(from_date);
  RequireDate(to_date);
  errors_.Guard([&] {
    CheckExportArguments(from_date, to_date, file_path, overwrite, direction);
    try {
      const int64_t days = DayCount(from_date, to_date);
      ExportWriter out(file_path, overwrite, encoding,
                       ByDay(direction) ? ExportWriter::Layout::kByDay
                                        : ExportWriter::Layout::kByColumn,
                       days);
      ForEachExportDay(from_date, days,
                       [&](const ExportWriter::Fields& fields) { out.WriteDay(fields); });
      out.Commit();
    } catch (const FileError& failure) {
      if (failure.error() == PlatformError::kFileAlreadyExists)
        FailExport(AlreadyExists(file_path));
      FailExport(failure.description());
    } catch (const AutomationError& failure) {
      FailExport(failure.description());
    } catch (const std::exception& failure) {
      FailExport(failure.what());
    }
  });
}

void VelkoroPrivate::CheckExportArguments(double from_date, double to_date, const std::string& file_path,
                                   bool overwrite, std::string_view direction) {
  if (file_path.empty()) FailExport(BadValue("(ﾌｧｲﾙ名が指定されていません)"));
  if (!overwrite && WriteTakesExistingName(file_path)) {
    FailExport(AlreadyExists(file_path));
  }
  if (Later(from_date, to_date)) FailExport(BadValue("(出力期間指定誤り)"));
  if (!ByDay(direction) && !ByColumn(direction)) {
    FailExport(BadValue("(出力方向 ' " + std::string(direction) + "')"));
  }
}

void VelkoroPrivate::FailExport(std::string_view inner) {
  Fail(ErrorCode::kExportFailed, describe::Export(inner));
}

// The part of each day's date information the export writes, for every day of one month at
// once: DateInfo would compute the month's holidays and user dates anew for every column of
// every day.
struct VelkoroPrivate::ExportMonth {
  DateKey first{};
  DateKey end{};    // the day after the month
  std::chrono::year_month month;
  std::chrono::weekday first_weekday = std::chrono::Sunday;
  HolidayList holidays, user_dates;
  std::array<std::string_view, 31> holiday, user_date, rokuyou;
  // What one computation of the month's holidays shows; DateInfo shows it once per column.
  std::vector<std::string> messages;
};

void VelkoroPrivate::LoadExportMonth(DateKey day, ExportMonth& month) {
  const std::chrono::year_month_day civil = day.YearMonthDay();
  month.month = civil.year() / civil.month();
  month.first = day - std::chrono::days{DayNumber(civil.day()) - 1};
  month.end = month.first + std::chrono::days{DaysIn(month.month)};
  month.first_weekday = Weekday(month.first);
  month.messages.clear();
  HolidayInputs inputs = HolidayInputsNow();
  inputs.on_conflict = [&](const std::string& message) { month.messages.push_back(message); };
  month.holidays = MonthHolidays(month.month, inputs);
  month.user_dates = MonthUserDates(month.month, rules_.user_date_rule_set());
  month.holiday.fill({});
  month.user_date.fill({});
  // The position of a day of the loaded month in its per-day lists.
  auto at = [&](DateKey date) { return static_cast<size_t>((date - month.first).count()); };
  for (const HolidayEntry& entry : month.holidays) {
    month.holiday[at(entry.date)] = GetHolyDayTag(entry.text);
  }
  for (const HolidayEntry& entry : month.user_dates) {
    month.user_date[at(entry.date)] = entry.text;
  }
  std::array<int16_t, 31> rokuyou;
  const std::span<int16_t> days(rokuyou.data(), at(month.end));
  RokuyouOfDays(month.first, days);
  for (size_t i = 0; i < days.size(); ++i) month.rokuyou[i] = RokuyouNameOf(days[i]);
}

template <typename Emit>
void VelkoroPrivate::ForEachExportDay(double from_date, int64_t days, Emit&& emit) {
  // Holidays, user dates and tags are looked up by the exact date, so a first day with a time
  // of day finds none of the first two.
  const bool whole_days = IsWholeDay(from_date);
  const HolidayInputs shown = HolidayInputsNow();
  std::array<std::string, 7> weekday_text;  // Sunday first
  for (DateKey d{}; d < DateKey{} + std::chrono::days{7}; ++d) {
    weekday_text[SundayFirstIndex(Weekday(d))] = FormatDate(ToSerial(d), "aaa");
  }
  ExportMonth month;
  char date_text[10];
  std::string tag;
  ExportWriter::Fields fields;
  for (int64_t n = 0; n < days; ++n) {
    const double day = NthDay(from_date, n);
    const DateKey key = WholeDay(day);
    if (key < month.first || key >= month.end) LoadExportMonth(key, month);
    for (int column = 0; column < 4; ++column) {
      for (const std::string& message : month.messages) shown.on_conflict(message);
    }
    // The key lies in the loaded month.
    const int index = static_cast<int>((key - month.first).count());
    const auto at = static_cast<size_t>(index);
    WriteExportDate(month.month / (index + 1), date_text);
    fields[0] = std::string_view(date_text, sizeof date_text);
    fields[1] = weekday_text[SundayFirstIndex(month.first_weekday + std::chrono::days{index})];
    fields[2] = month.rokuyou[at];
    fields[3] = whole_days ? month.holiday[at] : std::string_view();
    fields[4] = whole_days ? month.user_date[at] : std::string_view();
    tag.clear();
    if (const Variant* value = marks_.Tag(day)) {
      tag = value->ToText();
    }
    fields[5] = tag;
    emit(fields);
  }
}

}  // namespace velkoro
