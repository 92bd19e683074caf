// The selected dates.

#include "core/recorded.h"

namespace velkoro {

void Velkoro::RefreshLastOnDate() {
  m_LastOnDate = m_OnDays->Empty() ? Variant::Null() : Variant::Date(m_OnDays->Last().first);
}

void Velkoro::ClearDateState() {
  m_OnDays->RemoveAll();
  m_OnDaysList->RemoveAll();
  m_OnDateColors.RemoveAll();
  RefreshLastOnDate();
  m_DisableDays.RemoveAll();
  m_DateTags.RemoveAll();
  m_DFColors.RemoveAll();
  m_DBColors.RemoveAll();
}

}  // namespace velkoro
