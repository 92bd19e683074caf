#pragma once
// Automation errors: the one exception type every public member raises and the platform's own
// failures. The control's codes and messages live with the control (core/errors.h).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

// The base of the numbers an object raises for errors of its own (FACILITY_ITF).
inline constexpr int32_t kObjectErrorBase = static_cast<int32_t>(0x80040000u);
inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace velkoro
