// The calendar export: a span of days with weekday, Rokuyou, holiday, user date and tag, as one
// line per day or one line per column. CP932 on disk (or UTF-8 for hosts that ask for it), CR LF
// after every line, fields joined by "," without quoting. The file takes its target's name only
// once it is complete, so a failure never leaves a partial export behind nor destroys a file that
// was there, and a file that another program creates under that name meanwhile is not replaced
// without P_OverWrite.

#include <string_view>

#include "core/velkoro.h"
#include "export/export_span.h"
#include "platform/file_output.h"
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

template <typename Fields>
std::string Joined(const Fields& fields) {
  std::string line;
  bool first = true;
  for (const auto& field : fields) {
    if (!first) line += ',';
    line += field;
    first = false;
  }
  return line;
}

}  // namespace

// The file being written, in its encoding.
struct Velkoro::ExportFile {
  ExportFile(const std::string& path, bool overwrite, TextEncoding encoding)
      : writer(path, overwrite), encoding(encoding) {
    if (encoding == TextEncoding::kUtf8WithBom) writer.Write(kUtf8Bom);
  }
  void WriteLine(std::string line) {
    line += kCrLf;
    writer.Write(EncodeText(line, encoding));
  }

  ReplacingFileWriter writer;
  TextEncoding encoding;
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
      out.writer.Commit();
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
  if (!overwrite && RegularFileExists(file_path)) {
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

Velkoro::ExportRow Velkoro::ExportFields(double day) {
  // Each column asks for the date information on its own, as hosts have always seen it: a
  // message the holiday computation shows comes once per column.
  std::string rokuyou = DateInfo(day)->RokuyouName();
  std::string holiday = DateInfo(day)->TagHolyDay().ToText();
  std::string user_date = DateInfo(day)->TagUserDate().ToText();
  std::string tag = DateInfo(day)->Tag().ToText();
  return {
      FormatDate(day, "yyyy/mm/dd"), FormatDate(day, "aaa"), std::move(rokuyou), std::move(holiday),
      std::move(user_date),          std::move(tag)};
}

void Velkoro::WriteExportByDay(ExportFile& out, double from_date, int64_t days) {
  out.WriteLine(Joined(kColumnLabels));
  for (int64_t n = 0; n < days; ++n) out.WriteLine(Joined(ExportFields(NthDay(from_date, n))));
}

void Velkoro::WriteExportByColumn(ExportFile& out, double from_date, int64_t days) {
  if (days > kMaxDaysByColumn) Raise(PlatformError::kOverflow);
  std::array<std::string, 6> lines;
  for (size_t column = 0; column < lines.size(); ++column) {
    lines[column] = kColumnLabels[column];
  }
  for (int64_t n = 0; n < days; ++n) {
    ExportRow fields = ExportFields(NthDay(from_date, n));
    for (size_t column = 0; column < lines.size(); ++column) {
      lines[column] += ',';
      lines[column] += fields[column];
    }
  }
  for (std::string& line : lines) out.WriteLine(std::move(line));
}

}  // namespace velkoro
