#pragma once
// What the calendar engine refuses. The engine names the fault and keeps the words a caller gave
// (the arguments as written, the line of a definition file); it knows no error numbers and no
// message texts. The control turns a fault into its own error when the call leaves it.
//
// Thrown by: MLastDate, UruDoshi and WhNumWday (date_primitives.h), ApplyDefinitionLines and
// LoadDateDefFile (holidays/date_definition_file.h), the day lists and the business calendar
// (business/). Nothing else in the engine throws it.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkoro {

enum class CalendarFault : uint8_t {
  kBadArguments,          // arguments that name no date of the supported range; words: each one
  kYearTooEarly,          // a leap-year question before 1900; words: the year
  kDefinitionFormat,      // a definition line the file's grammar does not allow; words: the line
  kDefinitionDuplicate,   // a definition line repeating a date already defined; words: the line
  kVernalNotInMarch,      // a vernal equinox day outside March; words: the line
  kAutumnNotInSeptember,  // an autumnal equinox day outside September; words: the line
  kResultOutOfRange,      // a business-day answer beyond the date range; words: the arguments
};

class CalendarError : public std::runtime_error {
 public:
  CalendarError(CalendarFault fault, std::vector<std::string> words)
      : std::runtime_error("calendar engine refused its input"),
        fault_(fault),
        words_(std::move(words)) {}
  CalendarFault fault() const { return fault_; }
  const std::vector<std::string>& words() const { return words_; }

 private:
  CalendarFault fault_;
  std::vector<std::string> words_;
};

}  // namespace velkoro
