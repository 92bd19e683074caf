// The calendar font.

#include "core/recorded.h"

namespace velkoro {

std::shared_ptr<Font> Velkoro::CalFont() {
  if (!m_CalFont) m_CalFont = ui_.GridCal.Font();
  return m_CalFont;
}

}  // namespace velkoro
