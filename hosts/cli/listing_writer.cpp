#include "listing_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/ole_date.h"
#include "platform/text.h"
#include "platform/variant.h"

namespace velkoro::cli {
namespace {

using Json = nlohmann::ordered_json;

// Rounded to the second as the control writes dates: a time that rounds up to midnight is the
// next day.
std::string IsoDate(double serial) {
  const auto [day, seconds] = RoundTime(serial, kSecondsPerDay);
  std::string text = FormatDate(ToSerial(day), "yyyy-mm-dd");
  if (seconds == 0) return text;
  char time[32];
  std::snprintf(time, sizeof time, "T%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text + time;
}

class TextWriter final : public ListingWriter {
 public:
  TextWriter(std::ostream& out, ListingShape shape) : out_(out), shape_(std::move(shape)) {}
  void Write(const ListingRecord& record) override { shape_.text_line(out_, record); }
  void Finish() override {}

 private:
  std::ostream& out_;
  ListingShape shape_;
};

// A field holding a comma, a quote or a line break is quoted, its quotes doubled. Names from a
// date definition file may hold commas.
void WriteCsvField(std::ostream& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out << text;
    return;
  }
  out << '"';
  for (char c : text) {
    if (c == '"') out << '"';
    out << c;
  }
  out << '"';
}

std::string CsvText(const PlainValue& value) {
  if (const bool* truth = std::get_if<bool>(&value)) return *truth ? "1" : "0";
  if (const PlainDate* date = std::get_if<PlainDate>(&value)) {
    return FormatDate(date->serial, "yyyy/mm/dd");
  }
  return TextOf(value);
}

class CsvWriter final : public ListingWriter {
 public:
  CsvWriter(std::ostream& out, std::vector<CsvColumn> columns)
      : out_(out), columns_(std::move(columns)) {
    const char* separator = "";
    for (const CsvColumn& column : columns_) {
      out_ << separator << column.name;
      separator = ",";
    }
    out_ << '\n';
  }

  void Write(const ListingRecord& record) override {
    const char* separator = "";
    for (const CsvColumn& column : columns_) {
      const PlainValue* value = FieldNamed(record, column.name);
      out_ << separator;
      WriteCsvField(out_, CsvText(value ? *value : column.absent));
      separator = ",";
    }
    out_ << '\n';
  }
  void Finish() override {}

 private:
  std::ostream& out_;
  std::vector<CsvColumn> columns_;
};

Json JsonOf(const PlainValue& value) {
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
      value);
}

// Names come from the user's lists and files and may hold bytes that are no UTF-8; those become
// U+FFFD rather than failing the whole listing.
void AppendDumped(std::string& out, const Json& json) {
  out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// True when the JSON string of text is text itself in quotes: well-formed UTF-8 with nothing to
// escape. DEL and anything unusual are left to nlohmann, which then decides the bytes.
bool WrittenAsIs(std::string_view text) {
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  return plain && IsValidUtf8(text);
}

void AppendString(std::string& out, std::string_view text) {
  if (!WrittenAsIs(text)) {
    AppendDumped(out, Json(text));
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

// A value as nlohmann's dump writes it. Texts that need no escape (nearly every name), whole
// numbers, Booleans, null and whole-day dates are written here, as a listing of a million days
// writes millions of them; anything else (a fraction, a time of day, text to escape) goes through
// nlohmann, so that every byte stays what nlohmann writes.
void AppendJson(std::string& out, const PlainValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return AppendString(out, *text);
  if (const auto* number = std::get_if<int32_t>(&value)) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, *number).ptr;
    out.append(digits, end);
    return;
  }
  if (const auto* truth = std::get_if<bool>(&value)) {
    out += *truth ? "true" : "false";
    return;
  }
  if (std::holds_alternative<std::monostate>(value)) {
    out += "null";
    return;
  }
  if (const auto* date = std::get_if<PlainDate>(&value)) {
    const auto [day, seconds] = RoundTime(date->serial, kSecondsPerDay);
    if (seconds == 0) {
      out += '"';
      AppendDateText(out, day, '-');
      out += '"';
      return;
    }
  }
  AppendDumped(out, JsonOf(value));
}

// Writes the array one object at a time, laid out as a whole array dumped with two-space
// indents would be, so that output does not depend on the listing's length in memory.
class JsonWriter final : public ListingWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void Write(const ListingRecord& record) override {
    object_.assign(written_ ? ",\n  {" : "[\n  {");
    written_ = true;
    if (record.empty()) {
      object_ += '}';
    } else {
      const char* separator = "\n    ";
      for (const ListingField& field : record) {
        object_ += separator;
        AppendString(object_, field.name);
        object_ += ": ";
        AppendJson(object_, field.value);
        separator = ",\n    ";
      }
      object_ += "\n  }";
    }
    out_.write(object_.data(), static_cast<std::streamsize>(object_.size()));
  }

  void Finish() override { out_ << (written_ ? "\n]\n" : "[]\n"); }

 private:
  std::ostream& out_;
  bool written_ = false;
  std::string object_;  // one record's text, its room kept from record to record
};

}  // namespace

std::string TextOf(const PlainValue& value) {
  return std::visit(
      [](const auto& plain) -> std::string {
        using Plain = std::decay_t<decltype(plain)>;
        if constexpr (std::is_same_v<Plain, std::monostate>) {
          return "";
        } else if constexpr (std::is_same_v<Plain, bool>) {
          return plain ? "True" : "False";
        } else if constexpr (std::is_same_v<Plain, PlainDate>) {
          return ShortDateText(plain.serial);
        } else if constexpr (std::is_same_v<Plain, double>) {
          return NumberText(plain);
        } else if constexpr (std::is_same_v<Plain, std::string>) {
          return plain;
        } else {
          return std::to_string(plain);
        }
      },
      value);
}

const PlainValue* FieldNamed(const ListingRecord& record, std::string_view name) {
  for (const ListingField& field : record) {
    if (field.name == name) return &field.value;
  }
  return nullptr;
}

std::unique_ptr<ListingWriter> MakeListingWriter(std::ostream& out, ListingFormat format,
                                                 const ListingShape& shape) {
  switch (format) {
    case ListingFormat::kCsv:
      return std::make_unique<CsvWriter>(out, shape.csv_columns);
    case ListingFormat::kJson:
      return std::make_unique<JsonWriter>(out);
    case ListingFormat::kText:
      break;
  }
  return std::make_unique<TextWriter>(out, shape);
}

}  // namespace velkoro::cli
