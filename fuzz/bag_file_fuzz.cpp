// Feeds arbitrary bytes to the bag file reader. A refusal is an expected outcome; whatever it
// accepts must write out again and read back as the same values with the same types. Anything
// else that escapes, or a round trip that changes a value, is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bag_file.h"
#include "platform/font.h"

namespace {

using namespace velkoro;

bool SameValue(const Variant& a, const Variant& b) {
  if (a.type() != b.type()) return false;
  if (a.type() != VarType::kObject) return a == b;
  auto fa = std::dynamic_pointer_cast<Font>(a.ToObject());
  auto fb = std::dynamic_pointer_cast<Font>(b.ToObject());
  return fa && fb && *fa == *fb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  PropertyBag bag;
  try {
    bag = ParseBag(text);
  } catch (const BagFileError&) {
    return 0;
  }
  // What was read is writable, and writing loses nothing.
  PropertyBag again = ParseBag(FormatBag(bag));
  if (again.Count() != bag.Count()) __builtin_trap();
  bag.ForEach([&](const std::string& key, const Variant& value) {
    const Variant* back = again.Find(key);
    if (!back || !SameValue(*back, value)) __builtin_trap();
  });
  return 0;
}
