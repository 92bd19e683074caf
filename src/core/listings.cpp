// Holidays and user dates of the shown month and of a requested year, as result objects.

#include <algorithm>

#include "core/velkoro_private.h"

namespace velkoro {
void VelkoroPrivate::CheckListingIndex(size_t count, int16_t index, std::string_view label) {
  // The comparison stays inline: hosts read listings entry by entry, and only the failure
  // needs the message.
  if (index < 0 || index > static_cast<int>(count) - 1) [[unlikely]] {
    FailListingIndex(index, label);
  }
}

void VelkoroPrivate::FailListingIndex(int16_t index, std::string_view label) {
  Fail(ErrorCode::kBadArgumentValue,
       describe::Property(ErrorCode::kBadArgumentValue, label, std::to_string(index)));
}

const DateTextDict::Entry& VelkoroPrivate::ListingEntry(const DateTextDict& table, int16_t index,
                                                  std::string_view label) {
  return errors_.Guard([&]() -> const DateTextDict::Entry& {
    CheckListingIndex(table.Count(), index, label);
    return table.At(static_cast<size_t>(index));  // the check refused a negative index
  });
}

const DateTextDict::Entry& VelkoroPrivate::ListingEntry(const DateTextList& table, int16_t index,
                                                 std::string_view label) {
  return errors_.Guard([&]() -> const DateTextDict::Entry& {
    CheckListingIndex(table.size(), index, label);
    return table[static_cast<size_t>(index)];
  });
}

const HolidayDay& VelkoroPrivate::ListingEntry(const YearHolidayListing& table, int16_t index,
                                        std::string_view label) {
  // A host reads a year entry by entry: a position inside the listing cannot fail, so it skips
  // the guard and only clears the error state as the guard would.
  if (index >= 0 && static_cast<size_t>(index) < table.size()) [[likely]] {
    errors_.Clear();
    return table[static_cast<size_t>(index)];
  }
  return errors_.Guard([&]() -> const HolidayDay& {
    CheckListingIndex(table.size(), index, label);
    return table[static_cast<size_t>(index)];
  });
}

std::shared_ptr<TypeHolyDayList> VelkoroPrivate::HolidayResultOf(const HolidayDay& day) {
  // One allocation for the object and its count.
  std::shared_ptr<TypeHolyDayList> result =
      holiday_result_.Take([] { return std::make_shared<TypeHolyDayList>(ResultKey()); });
  result->holy_day_ = ToSerial(day.date);
  result->holy_day_tag_.SetText(day.name);
  result->furikae_ = day.derived;
  return result;
}

std::shared_ptr<TypeHolyDayList> VelkoroPrivate::HolidayResultOf(const DateTextDict::Entry& entry) {
  return HolidayResultOf(
      HolidayDay{entry.first, GetHolyDayTag(entry.second), IsDerivedHolidayEntry(entry.second)});
}

std::shared_ptr<TypeUserDateList> VelkoroPrivate::UserDateResultOf(const DateTextDict::Entry& entry) {
  std::shared_ptr<TypeUserDateList> result =
      user_date_result_.Take([] { return std::make_shared<TypeUserDateList>(ResultKey()); });
  result->user_date_ = ToSerial(entry.first);
  result->user_date_tag_.SetText(entry.second);
  return result;
}

std::shared_ptr<TypeHolyDayList> VelkoroPrivate::CurHolyDays(int16_t index) {
  return HolidayResultOf(ListingEntry(page_holidays_, index, " CurHolyDays"));
}

std::shared_ptr<TypeUserDateList> VelkoroPrivate::CurUserDays(int16_t index) {
  return UserDateResultOf(ListingEntry(page_user_dates_, index, " CurUserDays"));
}

std::shared_ptr<TypeHolyDayList> VelkoroPrivate::YearHolyDays(int16_t index) {
  return HolidayResultOf(ListingEntry(year_holiday_listing_, index, " YearHolyDays"));
}

std::shared_ptr<TypeUserDateList> VelkoroPrivate::YearUserDays(int16_t index) {
  return UserDateResultOf(ListingEntry(year_user_date_listing_, index, " YearUserDays"));
}

int16_t VelkoroPrivate::CurHolyDaysCount() const {
  return static_cast<int16_t>(page_holidays_.Count());
}
int16_t VelkoroPrivate::CurUserDaysCount() const {
  return static_cast<int16_t>(page_user_dates_.Count());
}
int16_t VelkoroPrivate::YearHolyDaysCount() const {
  return static_cast<int16_t>(year_holiday_listing_.size());
}
int16_t VelkoroPrivate::YearUserDaysCount() const {
  return static_cast<int16_t>(year_user_date_listing_.size());
}

const std::shared_ptr<YearHolidaySource>& VelkoroPrivate::YearSourceNow() {
  if (!year_source_ || year_listings_.generation() != rules_.generation() ||
      year_listings_.holidays_on() != HolidaysOn()) {
    year_listings_.Reset(rules_.generation(), HolidaysOn());
    year_source_ = std::make_shared<YearHolidaySource>(HolidayInputsNow(), rules_.holiday_rule_set());
  }
  return year_source_;
}

// The year at once, in date order, as the twelve months give it. A year computed
// before with the same rules (the law or the rule list) is taken as it was, unless computing it
// showed a message, which a new computation shows again.
void VelkoroPrivate::GetYearHolyDays(int16_t year) {
  errors_.Clear();
  const std::shared_ptr<YearHolidaySource>& source = YearSourceNow();
  if (const YearHolidayListing* kept = year_listings_.Find(year)) {
    year_holiday_listing_ = *kept;
    return;
  }
  const size_t shown_before = source->conflicts_shown();
  YearHolidays(std::chrono::year{year}, source->inputs(), year_holidays_);
  // The scratch list keeps its storage for the next year; the listing gets an exact copy.
  year_holiday_listing_ = YearHolidayListing(source, year_holidays_);
  if (source->conflicts_shown() == shown_before) year_listings_.Keep(year, year_holiday_listing_);
  errors_.Clear();
}

void VelkoroPrivate::GetYearUserDays(int16_t year) {
  year_user_date_listing_.clear();
  for (int month = 1; month <= 12; ++month) {
    for (HolidayEntry& entry : MonthUserDates(CalendarMonth(year, month), rules_.user_date_rule_set())) {
      year_user_date_listing_.emplace_back(entry.date, std::move(entry.text));
    }
  }
  std::sort(year_user_date_listing_.begin(), year_user_date_listing_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  errors_.Clear();
}

}  // namespace velkoro
