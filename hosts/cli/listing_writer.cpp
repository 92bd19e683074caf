#include "listing_writer.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/ole_date.h"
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

// Writes the array one object at a time, laid out as a whole array dumped with two-space
// indents would be, so that output does not depend on the listing's length in memory. Names
// come from the user's lists and files and may hold bytes that are no UTF-8; those become U+FFFD
// rather than failing the whole listing.
class JsonWriter final : public ListingWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void Write(const ListingRecord& record) override {
    out_ << (written_ ? ",\n  {" : "[\n  {");
    written_ = true;
    if (record.empty()) {
      out_ << '}';
      return;
    }
    const char* separator = "\n    ";
    for (const ListingField& field : record) {
      out_ << separator << Dumped(Json(field.name)) << ": " << Dumped(JsonOf(field.value));
      separator = ",\n    ";
    }
    out_ << "\n  }";
  }

  void Finish() override { out_ << (written_ ? "\n]\n" : "[]\n"); }

 private:
  static std::string Dumped(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  std::ostream& out_;
  bool written_ = false;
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
