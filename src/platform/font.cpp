/*
 * Rounds a font size to four decimals; a refused size leaves the stored one unchanged.
 */
#include "platform/font.h"

#include <cmath>

#include "platform/errors.h"

namespace velkoro {

void Font::set_size(double size) {
  if (!std::isfinite(size) || size <= 0 || size > 2048) Raise(PlatformError::kInvalidPropertyValue);
  size_ = std::round(size * 10000) / 10000;
}

}  // namespace velkoro
