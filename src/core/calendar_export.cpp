// The calendar export: a span of days with weekday, Rokuyou, holiday, user date and tag, as one
// line per day or one line per column. CP932 on disk (or UTF-8 for hosts that ask for it), CR LF
// after every line, fields joined by "," without quoting. The file takes its target's name only
// once it is complete, so a failure never leaves a partial export behind nor destroys a file that
// was there, and a file that another program creates under that name meanwhile is not replaced
// without P_OverWrite.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/velkoro.h"
#include "export/export_span.h"
#include "platform/file_output.h"
#include "platform/text.h"
#include "platform/text_file.h"

namespace velkoro {
namespace {

constexpr std::array<std::string_view, 6> kColumnLabels = {"日付",   "曜日",           "六曜",
                                                           "祝祭日", "ユーザー指定日", "タグ値"};
// The column layout counts its fields, label included, in a 16-bit integer.
constexpr int64_t kMaxDaysByColumn = 32766;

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

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string Joined(const std::array<std::string_view, 6>& fields) {
  std::string line;
  for (size_t column = 0; column < fields.size(); ++column) {
    if (column > 0) line += ',';
    line += fields[column];
  }
  return line;
}

// "yyyy/mm/dd" for a year of four digits at most.
void WriteDateText(const std::chrono::year_month_day& date, char (&out)[10]) {
  auto digits = [&](int value, int at, int count) {
    for (int i = count - 1; i >= 0; --i, value /= 10) {
      out[at + i] = static_cast<char>('0' + value % 10);
    }
  };
  digits(YearNumber(date.year()), 0, 4);
  out[4] = '/';
  digits(MonthNumber(date.month()), 5, 2);
  out[7] = '/';
  digits(DayNumber(date.day()), 8, 2);
}

// The CP932 of the fields met last, found by where a field's text lies: the weekday and the
// Rokuyou of every day, and a month's holiday names, are views into the same few texts day after
// day, so the place and length find a field's bytes without hashing or scanning its text. A slot
// answers only while its text is still the one it was filled from, so storage reused for another
// text is a miss, never a wrong name.
class RecentFields {
 public:
  // The CP932 kept for this field, or null.
  const std::string* Find(std::string_view field) const {
    const size_t home = HomeOf(field);
    for (size_t probe = 0; probe < kProbes; ++probe) {
      const Slot& slot = slots_[(home + probe) % kSlots];
      if (slot.data == field.data() && slot.text == field) return &slot.encoded;
    }
    return nullptr;
  }
  // Keeps the field's bytes in a free slot near its home, or in the home slot when none is free;
  // returns the bytes kept.
  const std::string& Keep(std::string_view field, const std::string& encoded) {
    const size_t home = HomeOf(field);
    size_t at = home;
    for (size_t probe = 0; probe < kProbes; ++probe) {
      if (!slots_[(home + probe) % kSlots].data) {
        at = (home + probe) % kSlots;
        break;
      }
    }
    Slot& slot = slots_[at];
    slot.data = field.data();
    slot.text.assign(field);
    slot.encoded = encoded;
    return slot.encoded;
  }

 private:
  static constexpr size_t kSlots = 128;
  static constexpr size_t kProbes = 4;
  struct Slot {
    const char* data = nullptr;
    std::string text;
    std::string encoded;
  };
  static size_t HomeOf(std::string_view field) {
    const uint64_t key = reinterpret_cast<uintptr_t>(field.data()) ^ field.size();
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 57);  // the top 7 bits
  }
  std::array<Slot, kSlots> slots_;
};

}  // namespace

// The file being written, in its encoding, a large piece at a time. In CP932 a line is the
// CP932 of its fields joined: each field converted once through the export's one converter
// (ASCII is its own CP932, names repeat every year and are kept), which gives the bytes of the
// whole line converted at once as long as every field is valid UTF-8. A line with a field that
// is not is converted whole, with its CR LF, as it always has been.
class Velkoro::ExportFile {
 public:
  ExportFile(const std::string& path, bool overwrite, TextEncoding encoding)
      : writer_(path, overwrite), encoding_(encoding) {
    if (encoding == TextEncoding::kUtf8WithBom) bytes_ += kUtf8Bom;
  }

  void WriteFields(const std::array<std::string_view, 6>& fields) {
    // The line is written in place into room made for it at once: a field's CP932 is never
    // longer than its UTF-8, and room for twice that leaves a margin a field can only exceed by
    // a fault, which then takes the whole-line conversion.
    size_t room = fields.size() - 1 + kCrLf.size();
    for (std::string_view field : fields) room += 2 * field.size();
    const size_t start = bytes_.size();
    bytes_.resize(start + room);
    char* at = bytes_.data() + start;
    for (size_t column = 0; column < fields.size(); ++column) {
      if (column > 0) *at++ = ',';
      const std::optional<std::string_view> bytes = FieldBytes(fields[column]);
      if (!bytes || bytes->size() > 2 * fields[column].size()) {
        bytes_.resize(start);
        WriteLine(Joined(fields));
        return;
      }
      at = std::copy(bytes->begin(), bytes->end(), at);
    }
    at = std::copy(kCrLf.begin(), kCrLf.end(), at);
    bytes_.resize(static_cast<size_t>(at - bytes_.data()));
    FlushWhenFull();
  }
  void WriteLine(std::string line) {
    line += kCrLf;
    if (encoding_ == TextEncoding::kCp932) {
      encoder_.Convert(line, bytes_);
    } else {
      bytes_ += line;
    }
    FlushWhenFull();
  }
  void Commit() {
    writer_.Write(bytes_);
    bytes_.clear();
    writer_.Commit();
  }

 private:
  static constexpr size_t kPiece = 64 * 1024;
  // Tags can be as many as days; only so many distinct texts are kept.
  static constexpr size_t kMaxNames = 4096;

  // The bytes a field is written as, good until the next field is asked for; nothing for a
  // field that is no valid UTF-8.
  std::optional<std::string_view> FieldBytes(std::string_view field) {
    if (encoding_ != TextEncoding::kCp932 || IsAscii(field)) return field;
    // A text found again was valid UTF-8 when it was kept.
    if (const std::string* recent = recent_.Find(field)) return *recent;
    if (!IsValidUtf8(field)) return std::nullopt;
    auto it = names_.find(field);
    if (it == names_.end()) {
      std::string encoded;
      encoder_.Convert(field, encoded);
      if (names_.size() >= kMaxNames) names_.clear();
      it = names_.emplace(std::string(field), std::move(encoded)).first;
    }
    return recent_.Keep(field, it->second);
  }
  void FlushWhenFull() {
    if (bytes_.size() < kPiece) return;
    writer_.Write(bytes_);
    bytes_.clear();
  }

  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  ReplacingFileWriter writer_;
  TextEncoding encoding_;
  Cp932Encoder encoder_;
  std::string bytes_;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> names_;
  RecentFields recent_;
};

void Velkoro::CalExport(double from_date, double to_date, const std::string& file_path,
                        bool overwrite, std::string_view direction) {
  CalExportEncoded(TextEncoding::kCp932, from_date, to_date, file_path, overwrite, direction);
}

void Velkoro::CalExportEncoded(TextEncoding encoding, double from_date, double to_date,
                               const std::string& file_path, bool overwrite,
                               std::string_view direction) {
  RequireDate(from_date);
  RequireDate(to_date);
  errors_.Guard([&] {
    CheckExportArguments(from_date, to_date, file_path, overwrite, direction);
    try {
      ExportFile out(file_path, overwrite, encoding);
      int64_t days = DayCount(from_date, to_date);
      if (ByDay(direction)) {
        WriteExportByDay(out, from_date, days);
      } else {
        WriteExportByColumn(out, from_date, days);
      }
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

void Velkoro::CheckExportArguments(double from_date, double to_date, const std::string& file_path,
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

void Velkoro::FailExport(std::string_view inner) {
  Fail(ErrorCode::kExportFailed, describe::Export(inner));
}

// The part of each day's date information the export writes, for every day of one month at
// once: DateInfo would compute the month's holidays and user dates anew for every column of
// every day.
struct Velkoro::ExportMonth {
  DateKey first{};
  DateKey end{};    // the day after the month
  std::chrono::year_month month;
  std::chrono::weekday first_weekday = std::chrono::Sunday;
  HolidayList holidays, user_dates;
  std::array<std::string_view, 31> holiday, user_date, rokuyou;
  // What one computation of the month's holidays shows; DateInfo shows it once per column.
  std::vector<std::string> messages;
};

void Velkoro::LoadExportMonth(DateKey day, ExportMonth& month) {
  const std::chrono::year_month_day civil = day.YearMonthDay();
  month.month = civil.year() / civil.month();
  month.first = day - std::chrono::days{DayNumber(civil.day()) - 1};
  month.end = month.first + std::chrono::days{DaysIn(month.month)};
  month.first_weekday = Weekday(month.first);
  month.messages.clear();
  HolidayInputs inputs = HolidayInputsNow();
  inputs.on_conflict = [&](const std::string& message) { month.messages.push_back(message); };
  month.holidays = MonthHolidays(month.month, inputs);
  month.user_dates = MonthUserDates(month.month, user_date_rule_set_);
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
void Velkoro::ForEachExportDay(double from_date, int64_t days, Emit&& emit) {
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
  std::array<std::string_view, 6> fields;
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
    WriteDateText(month.month / (index + 1), date_text);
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

void Velkoro::WriteExportByDay(ExportFile& out, double from_date, int64_t days) {
  out.WriteFields(kColumnLabels);
  ForEachExportDay(from_date, days,
                   [&](const std::array<std::string_view, 6>& fields) { out.WriteFields(fields); });
}

void Velkoro::WriteExportByColumn(ExportFile& out, double from_date, int64_t days) {
  if (days > kMaxDaysByColumn) Raise(PlatformError::kOverflow);
  std::array<std::string, 6> columns;
  for (size_t column = 0; column < columns.size(); ++column) {
    columns[column] = kColumnLabels[column];
  }
  ForEachExportDay(from_date, days, [&](const std::array<std::string_view, 6>& fields) {
    for (size_t column = 0; column < columns.size(); ++column) {
      columns[column] += ',';
      columns[column] += fields[column];
    }
  });
  for (std::string& line : columns) out.WriteLine(std::move(line));
}

}  // namespace velkoro
