/*
 * Turns a platform error number into the exception a host receives. Both Raise overloads build an
 * AutomationError from RaisedNumber and a text, which is either the stock one from Description or
 * the caller's own. Neither returns.
 */
#include "platform/errors.h"

#include <utility>

namespace velkoro {

// The base is initialised first and copies the text, so moving it into description_ afterwards
// leaves what() intact.
AutomationError::AutomationError(int32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

int32_t RaisedNumber(PlatformError error) {
  // The error numbers fit in the low 16 bits, so the OR acts as an addition: kTypeMismatch (13)
  // becomes 0x800A000D, negative as an int32_t.
  return static_cast<int32_t>(0x800A0000u | static_cast<uint32_t>(error));
}

std::string_view Description(PlatformError error) {
  switch (error) {
    case PlatformError::kInvalidProcedureCall: return "Invalid procedure call or argument";
    case PlatformError::kOverflow: return "Overflow";
    case PlatformError::kSubscriptOutOfRange: return "Subscript out of range";
    case PlatformError::kTypeMismatch: return "Type mismatch";
    case PlatformError::kFileNotFound: return "File not found";
    case PlatformError::kBadFileNameOrNumber: return "Bad file name or number";
    case PlatformError::kDeviceIoError: return "Device I/O error";
    case PlatformError::kFileAlreadyExists: return "File already exists";
    case PlatformError::kDiskFull: return "Disk full";
    case PlatformError::kPermissionDenied: return "Permission denied";
    case PlatformError::kPathFileAccessError: return "Path/File access error";
    case PlatformError::kPathNotFound: return "Path not found";
    case PlatformError::kInvalidUseOfNull: return "Invalid use of Null";
    case PlatformError::kKeyAlreadyExists:
      return "This key is already associated with an element of this collection";
    case PlatformError::kInvalidPropertyValue: return "Invalid property value";
    case PlatformError::kMemberNotFound: return "Object doesn't support this property or method";
    case PlatformError::kArgumentNotOptional: return "Argument not optional";
    case PlatformError::kWrongNumberOfArguments:
      return "Wrong number of arguments or invalid property assignment";
  }
  // Every enumerator has its case above, so only a number cast to PlatformError from outside the
  // enumeration gets here.
  return "Automation error";
}

void Raise(PlatformError error) {
  throw AutomationError(RaisedNumber(error), std::string(Description(error)));
}

void Raise(PlatformError error, std::string description) {
  throw AutomationError(RaisedNumber(error), std::move(description));
}

}  // namespace velkoro
