#pragma once
// The page navigator: the page list and the moves between its pages. A move is asked for by
// selecting an entry, which raises the year-month combo's Click; the control then asks its host
// whether the move may go ahead and commits it here or takes it back. The captions come from the
// function the control gives, so the navigator knows nothing of the settings that shape them.
//
// Invariants (beyond the page list's, pages/page_list.h):
// - page numbers are 1-based and 16-bit: the list never holds more than kMaxPages pages;
// - a move runs from the committed page to the selected entry: CommitMove makes the selected
//   entry the committed page, CancelMove selects the committed page again (whose Click then finds
//   no move);
// - before any move is committed, the first selection counts as committed when it is asked for,
//   so that first move runs from that page to itself.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "pages/page_list.h"
#include "platform/ole_date.h"
#include "view/combo_model.h"

namespace velkoro {

// A page with its month, as hosts number them.
struct PageMonth {
  int16_t page, year, month;
};

// The first day of a month, none when the host's numbers name no month of the date range (the
// numbers are checked before they become a calendar month, which holds a month in a byte).
std::optional<DateKey> FirstDayOfMonth(int year, int month);

class PageNavigator {
 public:
  // Page numbers and counts are 16-bit: a list never grows past the largest page number.
  static constexpr int kMaxPages = 32767;
  using Caption = std::function<std::string(DateKey caption_day)>;

  PageNavigator(ComboModel& combo, Caption caption);

  int16_t Count() const { return static_cast<int16_t>(list_.Count()); }
  bool IsPage(int page) const { return page >= 1 && page <= Count(); }
  // The month of a page; outside the list the subscript error.
  PageMonth MonthOf(int16_t page) const;
  // The page of the month starting on first_day, without a scan.
  std::optional<int16_t> PageOf(DateKey first_day) const;
  // Whether the month of day is a page.
  bool HasMonthOf(DateKey day) const;

  // ---- Making the list ----
  void Clear() { list_.Clear(); }
  // Appends the month starting on first_day; its caption shows caption_day's month, the first
  // day unless given.
  void Append(DateKey first_day, std::optional<DateKey> caption_day = std::nullopt);
  // Writes every caption again, after what shapes them changed.
  void Recaption();

  // ---- Selecting: every change of the selection asks for a move ----
  // The selected entry's 0-based position, -1 when none is.
  int Selected() const { return list_.Selected(); }
  void Select(int index) { list_.Select(index); }
  // The first day of the month at a 0-based position; outside the list the subscript error.
  DateKey FirstDayAt(int index) const { return list_.FirstDayAt(index); }
  std::optional<int> IndexOf(DateKey first_day) const { return list_.IndexOf(first_day); }
  bool Contains(DateKey first_day) const { return list_.Contains(first_day); }
  void MoveNext();
  void MovePrev();
  void MoveFirst() { Select(0); }
  void MoveLast() { Select(Count() - 1); }

  // ---- The committed page and the move asked for ----
  // 0 until a move is first committed, then the page last committed.
  int16_t current() const { return list_.current(); }
  void set_current(int16_t page) { list_.set_current(page); }
  // Refuses, as reading a page that is not there does, when no page is committed: a RestrictPage
  // whose initial month is not in its new list leaves none. Members that paint the page ask
  // before they change anything.
  void RequireCommitted() const;
  // The committed page with its month (refused as above when there is none).
  PageMonth Committed() const;
  // The page the selection asks to move to, none when it is the committed one. A selection that
  // is no page (an emptied combo) is asked for as page 0.
  std::optional<int16_t> RequestedPage();
  void CommitMove() { set_current(static_cast<int16_t>(Selected() + 1)); }
  void CancelMove() { Select(current() - 1); }

  bool at_first() const { return list_.at_first(); }
  bool at_last() const { return list_.at_last(); }
  void UpdateEdgeFlags() { list_.UpdateEdgeFlags(); }

 private:
  PageList list_;
  Caption caption_;
};

}  // namespace velkoro
