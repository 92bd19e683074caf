#pragma once
// The settings as the control uses them: a typed view of the stored property values. The stored
// value stays what it was given (a refused value included); this view is recomputed whenever a
// value is stored (set, loaded, given its default), so that painting and the rest read plain
// fields instead of converting a Variant each time. Where a stored value does not convert, its
// field is empty: a reader that needs it converts the stored value itself, which raises the
// conversion's own error, as it always has.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/variant.h"
#include "props/property_table.h"
#include "view/grid_mapping.h"

namespace velkoro {

// True when a 0-or-1 style value holds the number 1 (as a number or as text).
bool IsOneNumber(const Variant& value);

// What a day cell shows below its day number where no tag does (DispKoyomi).
enum class CellNotes { kNone, kSolarTermOrSeasonalDays, kLunisolarDay };

class Settings {
 public:
  // Recomputes the view of one property. `in_effect` is the getter's value (fallback included),
  // or nothing where that fallback is the host's and is read when it is needed.
  void Update(const PersistedProperty& row, const Variant& stored,
              const std::optional<Variant>& in_effect);

  // A 0-or-1 property is on.
  bool On(PropertyId id) const { return of(id).on; }
  // A colour property's stored value and its getter's value as 32-bit numbers; nothing where
  // they are none (or the getter's value is the host's).
  std::optional<int32_t> StoredColour(PropertyId id) const { return of(id).stored_colour; }
  std::optional<int32_t> ColourInEffect(PropertyId id) const { return of(id).colour_in_effect; }
  // What a page paints: the getter's colour when it is a valid one, the default otherwise.
  std::optional<int32_t> PaintedColour(PropertyId id) const { return of(id).painted_colour; }

  // FirstYoubi as the grid numbers its first column (empty counts as Sunday).
  std::optional<FirstColumn> first_column() const { return first_column_; }
  // Youbi's number of the weekday labels (empty counts as 0), not yet checked to be 0 or 1.
  std::optional<int16_t> weekday_labels() const { return weekday_labels_; }
  // How many characters of a tag a cell shows while DispTag is on.
  std::optional<size_t> tag_length() const { return tag_length_; }
  CellNotes cell_notes() const { return cell_notes_; }
  // MultiSel is Empty or the number 0: a click replaces the selection.
  bool single_selection() const { return single_selection_; }

 private:
  struct OfProperty {
    bool on = false;
    std::optional<int32_t> stored_colour, colour_in_effect, painted_colour;
  };
  const OfProperty& of(PropertyId id) const { return properties_[IndexOf(id)]; }

  std::array<OfProperty, kPersistedPropertyCount> properties_{};
  std::optional<FirstColumn> first_column_ = FirstColumn::FromHostNumber(0);
  std::optional<int16_t> weekday_labels_ = 0;
  std::optional<size_t> tag_length_ = 0;
  CellNotes cell_notes_ = CellNotes::kNone;
  bool single_selection_ = true;
};

}  // namespace velkoro
