// Holidays and user dates of the shown month and of a requested year, as result objects.

#include "core/velkoro.h"

namespace velkoro {
const DateTextDict::Entry& Velkoro::ListingEntry(const DateTextDict& table, int16_t index,
                                                  std::string_view label) {
  return errors_.Guard([&]() -> const DateTextDict::Entry& {
    if (index < 0 || index > static_cast<int>(table.Count()) - 1) {
      Fail(ErrorCode::kBadArgumentValue,
           describe::Property(ErrorCode::kBadArgumentValue, label, std::to_string(index)));
    }
    return table.At(index);
  });
}

std::shared_ptr<TypeHolyDayList> Velkoro::HolyDayListOf(const DateTextDict::Entry& entry) {
  std::shared_ptr<TypeHolyDayList> result(new TypeHolyDayList);
  result->holy_day_ = entry.first;
  result->holy_day_tag_ = Variant(GetHolyDayTag(entry.second));
  result->furikae_ = IsFurikaeEntry(entry.second);
  return result;
}

std::shared_ptr<TypeUserDateList> Velkoro::UserDateListOf(const DateTextDict::Entry& entry) {
  std::shared_ptr<TypeUserDateList> result(new TypeUserDateList);
  result->user_date_ = entry.first;
  result->user_date_tag_ = Variant(entry.second);
  return result;
}

std::shared_ptr<TypeHolyDayList> Velkoro::CurHolyDays(int16_t index) {
  return HolyDayListOf(ListingEntry(m_CurHolyDays, index, " CurHolyDays"));
}

std::shared_ptr<TypeUserDateList> Velkoro::CurUserDays(int16_t index) {
  return UserDateListOf(ListingEntry(m_CurUserDays, index, " CurUserDays"));
}

std::shared_ptr<TypeHolyDayList> Velkoro::YearHolyDays(int16_t index) {
  return HolyDayListOf(ListingEntry(m_YearHolyDays, index, " YearHolyDays"));
}

std::shared_ptr<TypeUserDateList> Velkoro::YearUserDays(int16_t index) {
  return UserDateListOf(ListingEntry(m_YearUserDays, index, " YearUserDays"));
}

int16_t Velkoro::CurHolyDaysCount() const { return static_cast<int16_t>(m_CurHolyDays.Count()); }
int16_t Velkoro::CurUserDaysCount() const { return static_cast<int16_t>(m_CurUserDays.Count()); }
int16_t Velkoro::YearHolyDaysCount() const {
  return static_cast<int16_t>(m_YearHolyDays.Count());
}
int16_t Velkoro::YearUserDaysCount() const {
  return static_cast<int16_t>(m_YearUserDays.Count());
}

void Velkoro::GetYearHolyDays(int16_t year) {
  m_YearHolyDays.RemoveAll();
  for (int month = 1; month <= 12; ++month) GetMonthHolyDays(year, month, m_YearHolyDays);
  SortDateDict("Asc", m_YearHolyDays);
  errors_.Clear();
}

void Velkoro::GetYearUserDays(int16_t year) {
  m_YearUserDays.RemoveAll();
  for (int month = 1; month <= 12; ++month) GetMonthUserDays(year, month, m_YearUserDays);
  SortDateDict("Asc", m_YearUserDays);
  errors_.Clear();
}

}  // namespace velkoro
