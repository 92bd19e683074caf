/*
 * Turns the list's 0-based positions into the 1-based page numbers hosts use, and steers the moves
 * between pages. Selecting an entry only asks for a move: RequestedPage names the page wanted, and
 * CommitMove or CancelMove then settles it against the committed page.
 */
#include "pages/page_navigator.h"

#include <utility>

#include "platform/errors.h"

namespace velkoro {
namespace {

// No selection, position -1, becomes page 0.
int16_t PageNumber(int index) { return static_cast<int16_t>(index + 1); }

}  // namespace

std::optional<DateKey> FirstDayOfMonth(int year, int month) {
  if (month < 1 || month > 12 || year < kMinDateYear || year > kMaxDateYear) return std::nullopt;
  return DateKey(std::chrono::year{year} / month / 1);
}

PageNavigator::PageNavigator(ComboModel& combo, Caption caption)
    : list_(combo), caption_(std::move(caption)) {}

PageMonth PageNavigator::MonthOf(int16_t page) const {
  const std::chrono::year_month_day first = list_.FirstDayAt(page - 1).YearMonthDay();
  return {page, static_cast<int16_t>(YearNumber(first.year())),
          static_cast<int16_t>(MonthNumber(first.month()))};
}

std::optional<int16_t> PageNavigator::PageOf(DateKey first_day) const {
  const std::optional<int> index = list_.IndexOf(first_day);
  if (!index) return std::nullopt;
  return PageNumber(*index);
}

bool PageNavigator::HasMonthOf(DateKey day) const {
  const std::chrono::year_month_day date = day.YearMonthDay();
  // The list is keyed by first days, so 2024-05-17 is looked up as 2024-05-01.
  return list_.Contains(DateKey(date.year() / date.month() / 1));
}

void PageNavigator::Append(DateKey first_day, std::optional<DateKey> caption_day) {
  list_.Append(first_day, caption_(caption_day.value_or(first_day)));
}

void PageNavigator::Recaption() {
  for (int i = 0; i < list_.Count(); ++i) list_.SetCaption(i, caption_(list_.FirstDayAt(i)));
}

void PageNavigator::MoveNext() {
  const int index = Selected();
  // Stays put on the last entry, and also in an empty list, where -1 + 1 equals the count of 0.
  if (Count() != index + 1) Select(index + 1);
}

void PageNavigator::MovePrev() {
  const int index = Selected();
  if (index != 0) Select(index - 1);
}

void PageNavigator::RequireCommitted() const {
  // Besides 0, this refuses a number left over from a longer list.
  if (!IsPage(current())) Raise(PlatformError::kSubscriptOutOfRange);
}

PageMonth PageNavigator::Committed() const {
  RequireCommitted();
  return MonthOf(current());
}

std::optional<int16_t> PageNavigator::RequestedPage() {
  const int16_t next = PageNumber(Selected());
  if (next == current()) return std::nullopt;
  // Gives CancelMove an entry to return to; from 0 it would select position -1.
  if (current() == 0) set_current(next);
  return next;
}

}  // namespace velkoro
