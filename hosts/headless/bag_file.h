#pragma once
// The property bag as a file: a UTF-8 JSON object with one member per bag key, the control's own
// keys first in save order, any others after them in the bag's order.
//
// Strings, Booleans and null stand for themselves (null is Null). A whole number reads back as a
// 16-bit integer when it fits 16 bits, else as a 32-bit integer when it fits that, else as a
// double; a number with a fraction or an exponent reads back as a double. A value that would not
// come back with its own type in those plain forms is written as an object naming its type:
//
//   {"type": "I4", "value": 5}               a 32-bit integer that fits 16 bits
//   {"type": "R8", "value": 60.0}            a double without a fraction
//   {"type": "Date", "value": "2024/05/15 9:30:00"}
//   {"type": "Date", "value": 45427.0123}    when the text would not give back the same date
//   {"type": "Font", "name": "IPAGothic", "size": 10.5, "bold": false, "italic": false}
//   {"type": "Empty"}
//
// A date is written as the platform's text form ("yyyy/mm/dd", with " H:mm:ss" when the time is
// not midnight), which people can read and edit, unless reading that text back would give another
// serial (a time between whole seconds, or a date outside the years the date services read); then
// it is written as its serial. The reader takes both, and "I2" in the typed form too.
//
// Files are read from user input: anything that is not such an object is refused with a
// BagFileError, and a refused file gives no bag at all.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "property_bag.h"

namespace velkoro {

// A bag file that cannot be read, or a bag no file can hold; the message names the file or the key
// at fault.
class BagFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The JSON text of a bag; a value the file cannot hold (an object other than a font, text that
// is not UTF-8, a double that is not finite) is refused.
std::string FormatBag(const PropertyBag& bag);
PropertyBag ParseBag(std::string_view text);

// Writing checks every value before the file is touched (BagFileError) and then writes the file
// as a whole through the safe file writer: an existing file is replaced only with overwrite, and
// a failure of the file system raises the writer's FileError with the target left as it was.
void WriteBagFile(const std::filesystem::path& path, const PropertyBag& bag, bool overwrite);
PropertyBag ReadBagFile(const std::filesystem::path& path);

}  // namespace velkoro
