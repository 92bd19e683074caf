// Holidays and user dates of the shown month and of a requested year, as result objects.

#include <algorithm>

#include "core/velkoro.h"

namespace velkoro {
void Velkoro::CheckListingIndex(size_t count, int16_t index, std::string_view label) {
  if (index < 0 || index > static_cast<int>(count) - 1) {
    Fail(ErrorCode::kBadArgumentValue,
         describe::Property(ErrorCode::kBadArgumentValue, label, std::to_string(index)));
  }
}

const DateTextDict::Entry& Velkoro::ListingEntry(const DateTextDict& table, int16_t index,
                                                  std::string_view label) {
  return errors_.Guard([&]() -> const DateTextDict::Entry& {
    CheckListingIndex(table.Count(), index, label);
    return table.At(static_cast<size_t>(index));  // the check refused a negative index
  });
}

const DateTextDict::Entry& Velkoro::ListingEntry(const DateTextList& table, int16_t index,
                                                 std::string_view label) {
  return errors_.Guard([&]() -> const DateTextDict::Entry& {
    CheckListingIndex(table.size(), index, label);
    return table[static_cast<size_t>(index)];
  });
}

std::shared_ptr<TypeHolyDayList> Velkoro::HolidayResultOf(const DateTextDict::Entry& entry) {
  // One allocation for the object and its count, which make_shared gives only to a class whose
  // constructor it can reach.
  struct Made : TypeHolyDayList {};
  std::shared_ptr<TypeHolyDayList> result =
      holiday_result_.Take([] { return std::make_shared<Made>(); });
  result->holy_day_ = ToSerial(entry.first);
  result->holy_day_tag_.SetText(GetHolyDayTag(entry.second));
  result->furikae_ = IsDerivedHolidayEntry(entry.second);
  return result;
}

std::shared_ptr<TypeUserDateList> Velkoro::UserDateResultOf(const DateTextDict::Entry& entry) {
  struct Made : TypeUserDateList {};
  std::shared_ptr<TypeUserDateList> result =
      user_date_result_.Take([] { return std::make_shared<Made>(); });
  result->user_date_ = ToSerial(entry.first);
  result->user_date_tag_.SetText(entry.second);
  return result;
}

std::shared_ptr<TypeHolyDayList> Velkoro::CurHolyDays(int16_t index) {
  return HolidayResultOf(ListingEntry(page_holidays_, index, " CurHolyDays"));
}

std::shared_ptr<TypeUserDateList> Velkoro::CurUserDays(int16_t index) {
  return UserDateResultOf(ListingEntry(page_user_dates_, index, " CurUserDays"));
}

std::shared_ptr<TypeHolyDayList> Velkoro::YearHolyDays(int16_t index) {
  return HolidayResultOf(ListingEntry(*year_holiday_listing_, index, " YearHolyDays"));
}

std::shared_ptr<TypeUserDateList> Velkoro::YearUserDays(int16_t index) {
  return UserDateResultOf(ListingEntry(year_user_date_listing_, index, " YearUserDays"));
}

int16_t Velkoro::CurHolyDaysCount() const {
  return static_cast<int16_t>(page_holidays_.Count());
}
int16_t Velkoro::CurUserDaysCount() const {
  return static_cast<int16_t>(page_user_dates_.Count());
}
int16_t Velkoro::YearHolyDaysCount() const {
  return static_cast<int16_t>(year_holiday_listing_->size());
}
int16_t Velkoro::YearUserDaysCount() const {
  return static_cast<int16_t>(year_user_date_listing_.size());
}

// The year at once, in date order, as the twelve months give it. A year computed
// before with the same rules (the law or the rule list) is taken as it was, unless computing it
// showed a message, which a new computation shows again.
void Velkoro::GetYearHolyDays(int16_t year) {
  errors_.Clear();
  HolidayInputs inputs = HolidayInputsNow();
  if (year_listings_.generation() != holiday_rules_generation_ ||
      year_listings_.holidays_on() != inputs.holidays_on) {
    year_listings_.Reset(holiday_rules_generation_, inputs.holidays_on);
  }
  if (YearListingCache::List kept = year_listings_.Find(year)) {
    year_holiday_listing_ = std::move(kept);
    return;
  }
  bool shown = false;
  inputs.on_conflict = [&, show = std::move(inputs.on_conflict)](const std::string& message) {
    shown = true;
    show(message);
  };
  auto list = std::make_shared<DateTextList>();
  YearHolidays(std::chrono::year{year}, inputs, year_holidays_);
  list->reserve(year_holidays_.size());
  for (const HolidayDay& day : year_holidays_) {
    list->emplace_back(day.date,
                       day.derived ? MakeDerivedHolidayEntry(day.name) : std::string(day.name));
  }
  if (!shown) year_listings_.Keep(year, list);
  year_holiday_listing_ = std::move(list);
  errors_.Clear();
}

void Velkoro::GetYearUserDays(int16_t year) {
  year_user_date_listing_.clear();
  for (int month = 1; month <= 12; ++month) {
    for (HolidayEntry& entry : MonthUserDates(CalendarMonth(year, month), user_date_rule_set_)) {
      year_user_date_listing_.emplace_back(entry.date, std::move(entry.text));
    }
  }
  std::sort(year_user_date_listing_.begin(), year_user_date_listing_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  errors_.Clear();
}

}  // namespace velkoro
