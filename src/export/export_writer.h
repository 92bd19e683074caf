#pragma once
// The export's file: a label line and one line per day, or one line per column (the labels
// first, then that field of every day), fields joined by "," without quoting and CR LF after
// every line, in CP932 (or UTF-8 for hosts that ask for it). The file takes its target's name
// only at Commit, so a failure never leaves a partial export behind nor destroys a file that was
// there, and a file that another program creates under that name meanwhile is not replaced
// without overwrite.
//
// Invariants:
// - what has been written stays out of sight until Commit, which is the last call;
// - by column, the whole export is held until Commit; by day, at most a piece of it.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace velkoro {

class ExportWriter {
 public:
  // A day's fields: date, weekday, Rokuyou, holiday, user date, tag.
  using Fields = std::array<std::string_view, 6>;
  enum class Layout { kByDay, kByColumn };
  // The column layout counts its fields, label included, in a 16-bit integer.
  static constexpr int64_t kMaxDaysByColumn = 32766;

  // Opens the file for `days` days; more days by column than the layout counts is the overflow
  // error, and a file already there without overwrite is the file error that says so.
  ExportWriter(const std::string& path, bool overwrite, TextEncoding encoding, Layout layout,
               int64_t days);
  ~ExportWriter();
  ExportWriter(const ExportWriter&) = delete;
  ExportWriter& operator=(const ExportWriter&) = delete;

  void WriteDay(const Fields& fields);
  void Commit();

 private:
  class File;
  std::unique_ptr<File> file_;
  Layout layout_;
  std::array<std::string, 6> columns_;  // by column: the lines so far
};

// "yyyy/mm/dd" for a year of four digits at most, as the export writes a date.
void WriteExportDate(const std::chrono::year_month_day& date, char (&out)[10]);

}  // namespace velkoro
