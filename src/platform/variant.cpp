/*
 * Converts a value of varying type to numbers, dates, text or objects, and parses and writes
 * numbers as text. The numeric conversions build on AsNumber, which maps a value to a double or to
 * nothing. AsI2 and AsI4 answer failure with nothing, while ToR8 and the conversions based on it
 * raise, with separate errors for Null, for a value that is no number and for one out of range.
 * Each std::get relies on type() naming the alternative that value_ holds.
 */
#include "platform/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/errors.h"
#include "platform/ole_date.h"
#include "platform/text.h"

namespace velkoro {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Rounds first and tests the range afterwards: for a 16-bit target 32767.4 gives 32767, while
// 32767.5 becomes 32768 and gives nothing.
std::optional<double> IntegerWithin(double value, double lo, double hi) {
  const double r = RoundHalfEven(value);
  // NaN compares false with both bounds, so only isfinite keeps it out.
  if (!std::isfinite(r) || r < lo || r > hi) return std::nullopt;
  return r;
}

double IntegerInRange(double value, double lo, double hi) {
  if (auto r = IntegerWithin(value, lo, hi)) return *r;
  Raise(PlatformError::kOverflow);
}

constexpr double kI2Low = -32768, kI2High = 32767;
constexpr double kI4Low = -2147483648.0, kI4High = 2147483647.0;

}  // namespace

// nearbyint follows the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double value) { return std::nearbyint(value); }

// Writes out only on success, so a caller's value survives a failed parse.
bool ParseNumber(std::string_view text, double& out) {
  std::string_view s = Trim(text);
  if (s.empty()) return false;
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
    uint32_t v = 0;
    auto [p, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), v, 16);
    // Ten characters are the prefix and eight digits. &HFFFF then gives -1, &H10000 gives 65536
    // and &HFFFFFFFF gives -1.
    if (ec != std::errc() || p != s.data() + s.size() || s.size() > 10) return false;
    // Eight hex digits read as a signed 32-bit value; shorter ones as 16-bit when they fit.
    out = s.size() <= 6 ? static_cast<double>(static_cast<int16_t>(v))
                        : static_cast<double>(static_cast<int32_t>(v));
    return true;
  }
  std::string buf(s);
  // strtod alone would also take "inf", "nan" and 0x forms; this character set keeps them out.
  if (buf.find_first_not_of("+-0123456789.eE") != std::string::npos) return false;
  char* end = nullptr;
  double v = std::strtod(buf.c_str(), &end);
  // strtod must use up the whole text, which refuses "1-2", and a value too large for a double,
  // such as "1E999", is refused as infinite.
  if (end != buf.c_str() + buf.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string NumberText(double value) {
  // Negative zero equals 0 as well, so it is written without a sign.
  if (value == 0) return "0";
  char buf[40];
  // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 is written "0.3".
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s(buf);
  size_t e = s.find('E');
  std::string mantissa = s.substr(0, e);
  std::string exponent = e == std::string::npos ? "" : s.substr(e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + exponent;
}

bool Variant::IsBlank() const {
  switch (type()) {
    case VarType::kEmpty:
    case VarType::kNull: return true;
    case VarType::kString: return std::get<std::string>(value_).empty();
    default: return false;
  }
}

bool Variant::IsNumeric() const {
  switch (type()) {
    case VarType::kI2:
    case VarType::kI4:
    case VarType::kR8:
    case VarType::kBool:
    case VarType::kDate: return true;
    case VarType::kString: {
      double d;
      // The words True and False are no numbers here, although AsNumber converts them.
      return ParseNumber(std::get<std::string>(value_), d);
    }
    default: return false;
  }
}

std::optional<double> Variant::AsNumber() const {
  switch (type()) {
    case VarType::kEmpty: return 0;
    case VarType::kNull: return std::nullopt;
    case VarType::kI2: return std::get<int16_t>(value_);
    case VarType::kI4: return std::get<int32_t>(value_);
    case VarType::kR8: return std::get<double>(value_);
    case VarType::kBool: return std::get<bool>(value_) ? -1 : 0;
    case VarType::kDate: return std::get<DateValue>(value_).serial;
    case VarType::kString: {
      // A number is tried before the two words. Empty text is neither and gives nothing, unlike an
      // empty value, which counts as 0.
      const std::string& s = std::get<std::string>(value_);
      double d;
      if (ParseNumber(s, d)) return d;
      if (EqualsIgnoreCase(Trim(s), "True")) return -1;
      if (EqualsIgnoreCase(Trim(s), "False")) return 0;
      return std::nullopt;
    }
    case VarType::kObject: return std::nullopt;
  }
  return std::nullopt;
}

// Nothing stands both for a value that is no number and for one out of range; ConvertToI2 raises a
// different error for each.
std::optional<int16_t> Variant::AsI2() const {
  if (type() == VarType::kI2) return std::get<int16_t>(value_);
  const std::optional<double> number = AsNumber();
  if (!number) return std::nullopt;
  const std::optional<double> r = IntegerWithin(*number, kI2Low, kI2High);
  if (!r) return std::nullopt;
  return static_cast<int16_t>(*r);
}

std::optional<int32_t> Variant::AsI4() const {
  if (type() == VarType::kI4) return std::get<int32_t>(value_);
  const std::optional<double> number = AsNumber();
  if (!number) return std::nullopt;
  const std::optional<double> r = IntegerWithin(*number, kI4Low, kI4High);
  if (!r) return std::nullopt;
  return static_cast<int32_t>(*r);
}

double Variant::ToR8() const {
  if (std::optional<double> number = AsNumber()) return *number;
  Raise(IsNull() ? PlatformError::kInvalidUseOfNull : PlatformError::kTypeMismatch);
}

int16_t Variant::ConvertToI2() const {
  return static_cast<int16_t>(IntegerInRange(ToR8(), kI2Low, kI2High));
}

int32_t Variant::ConvertToI4() const {
  return static_cast<int32_t>(IntegerInRange(ToR8(), kI4Low, kI4High));
}

bool Variant::ConvertToBool() const {
  // No rounding takes place, so 0.4 is true.
  return ToR8() != 0;
}

double Variant::ConvertToDate() const {
  double serial;
  switch (type()) {
    case VarType::kString: {
      const std::string& s = std::get<std::string>(value_);
      // Date text is tried first: "2024/01/01" gives 45292, and the text "45292" reaches the same
      // serial through ParseNumber. "True" raises a type mismatch here, though ToR8 would accept
      // it.
      if (auto d = ParseDateTime(Trim(s))) return *d;
      double n;
      if (!ParseNumber(s, n)) Raise(PlatformError::kTypeMismatch);
      serial = n;
      break;
    }
    default: serial = ToR8();
  }
  if (!InDateRange(serial)) Raise(PlatformError::kOverflow);
  return serial;
}

std::string Variant::ToText() const {
  // Null is the one type refused here; DisplayText writes it as empty text.
  if (type() == VarType::kNull) Raise(PlatformError::kInvalidUseOfNull);
  return DisplayText();
}

std::string Variant::DisplayText() const {
  switch (type()) {
    case VarType::kEmpty:
    case VarType::kNull: return "";
    case VarType::kI2: return std::to_string(std::get<int16_t>(value_));
    case VarType::kI4: return std::to_string(std::get<int32_t>(value_));
    case VarType::kR8: return NumberText(std::get<double>(value_));
    case VarType::kBool: return std::get<bool>(value_) ? "True" : "False";
    case VarType::kDate: return ShortDateText(std::get<DateValue>(value_).serial);
    case VarType::kString: return std::get<std::string>(value_);
    case VarType::kObject: {
      const auto& obj = std::get<std::shared_ptr<AutomationObject>>(value_);
      // An object value may hold a null pointer, so it is tested before the call.
      return obj ? obj->DefaultText() : "Nothing";
    }
  }
  return "";
}

std::shared_ptr<AutomationObject> Variant::ToObject() const {
  // Only the type is checked, so the pointer returned can still be null.
  if (type() != VarType::kObject) Raise(PlatformError::kTypeMismatch);
  return std::get<std::shared_ptr<AutomationObject>>(value_);
}

}  // namespace velkoro
