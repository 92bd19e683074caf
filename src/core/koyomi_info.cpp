// The traditional calendar's notes of one day, as a result object. They are the engine's, on
// the day's whole date: a time of day does not move the day they belong to.

#include "core/velkoro_private.h"
#include "koyomi/day_notes.h"

namespace velkoro {

std::shared_ptr<TypeKoyomiInfo> VelkoroPrivate::Koyomi(double date) {
  RequireDate(date);
  return errors_.Guard([&] { return PeekKoyomi(date); });
}

std::shared_ptr<TypeKoyomiInfo> VelkoroPrivate::PeekKoyomi(double date) {
  if (!InDateRange(date)) return nullptr;
  const DateKey day = ToDateKey(date);
  DayNotes notes = NotesOf(day);
  std::shared_ptr<TypeKoyomiInfo> info(new TypeKoyomiInfo);
  info->koyomi_date_ = date;
  if (notes.lunisolar) {
    info->kyureki_ = LunisolarMonthDayText(*notes.lunisolar);
    info->kyureki_year_ = static_cast<int16_t>(notes.lunisolar->year);
    info->kyureki_month_ = static_cast<int16_t>(notes.lunisolar->month);
    info->kyureki_day_ = static_cast<int16_t>(notes.lunisolar->day);
    info->uru_zuki_ = notes.lunisolar->leap;
  }
  info->sekki_ = std::string(notes.solar_term);
  info->zassetsu_ = SeasonalDaysText(notes.seasonal_days);
  info->kanshi_ = std::move(notes.kanshi);
  info->year_kanshi_ = std::move(notes.year_kanshi);
  if (notes.moon_age) info->moon_age_ = Variant(*notes.moon_age);
  return info;
}

}  // namespace velkoro
