/*
 * Turns a stored property value into the plain fields that the control reads. An update first sets
 * what is kept per property, the on flag and, for a colour row, its three colours, then recomputes
 * the one field that some properties have besides. A value that does not convert leaves an empty
 * field, or its fallback.
 */
#include "props/typed_settings.h"

#include <algorithm>

#include "platform/ole_color.h"

namespace velkoro {
namespace {

// Blank counts as the number 0.
std::optional<int16_t> NumberOrZero(const Variant& value) {
  if (value.IsBlank()) return 0;
  return value.AsI2();
}

}  // namespace

bool IsOneNumber(const Variant& value) {
  double number;
  if (value.type() == VarType::kString) {
    return ParseNumber(*value.AsString(), number) && number == 1;
  }
  return value.IsNumeric() && value.AsNumber() == 1.0;
}

void Settings::Update(const PersistedProperty& row, const Variant& stored,
                      const std::optional<Variant>& in_effect) {
  OfProperty& view = properties_[IndexOf(row.id)];
  view.on = IsOneNumber(stored);
  if (row.domain.kind == Domain::Kind::kColour) {
    view.stored_colour = stored.AsI4();
    view.colour_in_effect = in_effect ? in_effect->AsI4() : std::nullopt;
    view.painted_colour = std::nullopt;
    if (in_effect) {
      // A getter's value that is no number or no valid colour paints as the row's default; without
      // a getter's value the painted colour stays empty.
      const bool valid = view.colour_in_effect && IsValidOleColor(*view.colour_in_effect);
      view.painted_colour = valid ? view.colour_in_effect : row.default_value.AsI4();
    }
  }
  switch (row.id) {
    case PropertyId::FirstYoubi: {
      const std::optional<int16_t> number = NumberOrZero(stored);
      first_column_ = number ? std::optional(FirstColumn::FromHostNumber(*number)) : std::nullopt;
      break;
    }
    case PropertyId::Youbi:
      weekday_labels_ = NumberOrZero(stored);
      break;
    case PropertyId::DispTagLen: {
      const std::optional<int16_t> length = stored.AsI2();
      // Clamping comes before the cast, since a negative length would turn into a huge unsigned
      // one: -5 gives 0.
      tag_length_ =
          length ? std::optional(static_cast<size_t>(std::max<int>(0, *length))) : std::nullopt;
      break;
    }
    case PropertyId::DispKoyomi: {
      // The setter refuses any other number; a value loaded from a bag that is none shows none.
      const std::optional<int16_t> number = NumberOrZero(stored);
      // An empty number equals neither 1 nor 2, so it ends at kNone.
      cell_notes_ = number == 1   ? CellNotes::kSolarTermOrSeasonalDays
                    : number == 2 ? CellNotes::kLunisolarDay
                                  : CellNotes::kNone;
      break;
    }
    case PropertyId::MultiSel:
      single_selection_ =
          stored.IsEmptyVariant() || (stored.IsNumeric() && stored.AsNumber() == 0.0);
      break;
    default:
      break;
  }
}

}  // namespace velkoro
