#pragma once
// What a host marked single dates with: disabled days, own fore and back colours, and tags.
//
// Invariants:
// - disabled days are whole days, each once, in the order they were disabled; the date indexes
//   hold the keys of the disabled days and of the fore colours;
// - colours and tags are keyed by the date exactly as the host passed it, time of day included:
//   a date with a time of day is a key of its own, which a whole day's lookup never finds;
// - a colour passed the colour check when it was set (the caller checks it first); a tag is never
//   blank (a blank tag removes the date's tag).

#include <cstdint>
#include <string>

#include "dates/date_primitives.h"
#include "platform/ordered_dict.h"
#include "platform/variant.h"
#include "state/date_index.h"

namespace velkoro {

class DateMarks {
 public:
  using Days = OrderedDict<DateKey, std::string>;
  using Colors = OrderedDict<double, int32_t>;
  using Tags = OrderedDict<double, Variant>;

  // ---- Disabled days ----
  const Days& disabled() const { return disabled_; }
  bool IsDisabled(DateKey day) const { return disabled_.Exists(day); }
  void Disable(DateKey day) {
    disabled_.Add(day, "");
    disabled_by_date_.Add(day);
  }
  void Enable(DateKey day) {
    disabled_.Remove(day);
    disabled_by_date_.Remove(day);
  }
  void EnableAll() {
    disabled_.RemoveAll();
    disabled_by_date_.Clear();
  }
  // Calls f(day) for each disabled day from first to last, in date order.
  template <typename F>
  void ForEachDisabledIn(DateKey first, DateKey last, F&& f) const {
    disabled_by_date_.ForEachIn(first, last, f);
  }

  // ---- Own colours ----
  const Colors& fore_colors() const { return fore_; }
  const Colors& back_colors() const { return back_; }
  const int32_t* ForeColor(double date) const { return fore_.Find(date); }
  const int32_t* BackColor(double date) const { return back_.Find(date); }
  void SetForeColor(double date, int32_t color) {
    fore_.Set(date, color);
    fore_by_date_.Add(date);
  }
  // Calls f(date, color) for each own fore colour of a date from `from` to `to`, in date order.
  template <typename F>
  void ForEachForeColorIn(double from, double to, F&& f) const {
    fore_by_date_.ForEachIn(from, to, [&](double date) { f(date, *fore_.Find(date)); });
  }
  void SetBackColor(double date, int32_t color) { back_.Set(date, color); }
  // False when the date had no own colour.
  bool ResetForeColor(double date) {
    fore_by_date_.Remove(date);
    return fore_.Remove(date);
  }
  bool ResetBackColor(double date) { return back_.Remove(date); }
  void ResetForeColors() {
    fore_.RemoveAll();
    fore_by_date_.Clear();
  }
  void ResetBackColors() { back_.RemoveAll(); }

  // ---- Tags ----
  const Variant* Tag(double date) const { return tags_.Find(date); }
  // A blank tag (Null, Empty, "") removes the date's tag.
  void SetTag(double date, const Variant& tag) {
    if (tag.IsBlank()) {
      tags_.Remove(date);
    } else {
      tags_.Set(date, tag);
    }
  }
  void ClearTags() { tags_.RemoveAll(); }

  void Clear() {
    EnableAll();
    ClearTags();
    ResetForeColors();
    ResetBackColors();
  }

 private:
  Days disabled_;
  Colors fore_, back_;
  // The keys of disabled_ and fore_ in date order, for painting one month.
  DateIndex<DateKey> disabled_by_date_;
  DateIndex<double> fore_by_date_;
  Tags tags_;
};

}  // namespace velkoro
