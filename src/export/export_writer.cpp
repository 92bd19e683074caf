#include "export/export_writer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/errors.h"
#include "platform/file_output.h"
#include "platform/ole_date.h"
#include "platform/text.h"

namespace velkoro {
namespace {

constexpr ExportWriter::Fields kColumnLabels = {"日付",   "曜日",           "六曜",
                                                "祝祭日", "ユーザー指定日", "タグ値"};

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string Joined(const ExportWriter::Fields& fields) {
  std::string line;
  for (size_t column = 0; column < fields.size(); ++column) {
    if (column > 0) line += ',';
    line += fields[column];
  }
  return line;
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
class ExportWriter::File {
 public:
  File(const std::string& path, bool overwrite, TextEncoding encoding)
      : writer_(path, overwrite), encoding_(encoding) {
    if (encoding == TextEncoding::kUtf8WithBom) bytes_ += kUtf8Bom;
  }

  void WriteFields(const ExportWriter::Fields& fields) {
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

ExportWriter::ExportWriter(const std::string& path, bool overwrite, TextEncoding encoding,
                           Layout layout, int64_t days)
    : file_(std::make_unique<File>(path, overwrite, encoding)), layout_(layout) {
  if (layout_ == Layout::kByDay) {
    file_->WriteFields(kColumnLabels);
    return;
  }
  if (days > kMaxDaysByColumn) Raise(PlatformError::kOverflow);
  for (size_t column = 0; column < columns_.size(); ++column) {
    columns_[column] = kColumnLabels[column];
  }
}

ExportWriter::~ExportWriter() = default;

void ExportWriter::WriteDay(const Fields& fields) {
  if (layout_ == Layout::kByDay) {
    file_->WriteFields(fields);
    return;
  }
  for (size_t column = 0; column < columns_.size(); ++column) {
    columns_[column] += ',';
    columns_[column] += fields[column];
  }
}

void ExportWriter::Commit() {
  if (layout_ == Layout::kByColumn) {
    for (std::string& line : columns_) file_->WriteLine(std::move(line));
  }
  file_->Commit();
}

void WriteExportDate(const std::chrono::year_month_day& date, char (&out)[10]) {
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

}  // namespace velkoro
