#pragma once
// Automation errors: the one exception type every public member raises, the platform's own
// failures, and the control's error codes with their messages and description forms.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkoro {

// An error as a host sees it: the raised number (an HRESULT) and a description.
class AutomationError : public std::runtime_error {
 public:
  AutomationError(int32_t number, std::string description);
  int32_t number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  int32_t number_;
  std::string description_;
};

// Failures of the platform stand-ins (conversions, dictionaries, files). They reach a caller as
// themselves, never as one of the control's codes. Numbers follow the classic automation runtime.
enum class PlatformError : int32_t {
  kInvalidProcedureCall = 5,
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
  kFileNotFound = 53,
  kBadFileNameOrNumber = 52,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kDiskFull = 61,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
  kInvalidUseOfNull = 94,
  kKeyAlreadyExists = 457,
  kInvalidPropertyValue = 380,
  kMemberNotFound = 438,
  kArgumentNotOptional = 449,
  kWrongNumberOfArguments = 450,
};

// The raised number of a platform error: the runtime's facility (0x800A0000) plus its number.
int32_t RaisedNumber(PlatformError error);
std::string_view Description(PlatformError error);
[[noreturn]] void Raise(PlatformError error);
// The same error with a description of the caller's (used for file failures that name a path).
[[noreturn]] void Raise(PlatformError error, std::string description);

// The control's own error codes.
enum class ErrorCode : int16_t {
  kAlreadyInList = 9001,
  kNotInList = 9002,
  kBadArgumentForm = 9003,
  kNotInPages = 9004,
  kBadArgumentValue = 9010,
  kNotAtRunTime = 9011,
  kDefFileFormat = 9012,
  kDefFileDuplicate = 9013,
  kDefFileVernalMonth = 9014,
  kDefFileAutumnMonth = 9015,
  kExportFailed = 9016,
};

inline constexpr int32_t kObjectErrorBase = static_cast<int32_t>(0x80040000u);
inline constexpr std::string_view kCrLf = "\r\n";

int32_t RaisedNumber(ErrorCode code);
// The fixed message M of a code, starting with "(Velkoroｴﾗｰ)" and two spaces.
std::string_view Message(ErrorCode code);

// One of the control's errors, with its composed description. The control records code and
// description in its error state before the exception leaves a public member.
class VelkoroError : public AutomationError {
 public:
  VelkoroError(ErrorCode code, std::string description);
  ErrorCode code() const { return code_; }

 private:
  ErrorCode code_;
};

// Description forms. Each returns the whole description, message included.
namespace describe {
// Property value: M, CR LF, "(ﾌﾟﾛﾊﾟﾃｨ：'name' , 値：value )". Indexed read-only properties pass
// their name with a leading space (" OnDays").
std::string Property(ErrorCode code, std::string_view name, std::string_view value);
// Method arguments: M, "( ", the arguments joined by separator, " )".
std::string Method(ErrorCode code, const std::vector<std::string>& args,
                   std::string_view separator = ",");
// Labelled value without a line break: M, label, "値：", value, " )".
std::string Labelled(ErrorCode code, std::string_view label, std::string_view value);
// Definition file: M, CR LF, "(", the line as read, ")".
std::string DefinitionLine(ErrorCode code, std::string_view line);
// Export: the 9016 message, CR LF, the inner description.
std::string Export(std::string_view inner);
// Leap-year question below the first supported year.
std::string YearTooEarly(std::string_view year);
}  // namespace describe

// Labels of the labelled form.
inline constexpr std::string_view kLabelOnDateColor = "プロパティ: 'BColorOnDate/DBColor' , ";
inline constexpr std::string_view kLabelDisableDateColor = "プロパティ: 'FColorDisableDate' , ";
inline constexpr std::string_view kLabelAddOnDateColor = "メソッド: 'AddOnDate-BackColor' , ";

}  // namespace velkoro
