#pragma once
// The control's own errors: their codes, fixed messages and description forms, and the error a
// refusal of the calendar engine becomes when it leaves the control.
//
// Every public member of the control that fails with one of these throws VelkoroError after its
// code and description are recorded in the error state (core/error_state.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dates/calendar_error.h"
#include "platform/errors.h"

namespace velkoro {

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
// A business-day answer beyond the date range: the 9010 method form and the range it left.
std::string ResultOutOfRange(const std::vector<std::string>& args);
}  // namespace describe

// Labels of the labelled form.
inline constexpr std::string_view kLabelOnDateColor = "プロパティ: 'BColorOnDate/DBColor' , ";
inline constexpr std::string_view kLabelDisableDateColor = "プロパティ: 'FColorDisableDate' , ";
inline constexpr std::string_view kLabelAddOnDateColor = "メソッド: 'AddOnDate-BackColor' , ";

// The control's error for a refusal of the calendar engine: the fault's code, described with the
// words the engine kept.
VelkoroError ControlErrorOf(const CalendarError& error);

}  // namespace velkoro
