#pragma once
// Where the constituents sit for a given size of the control: the combo centred at the top with
// two move buttons on each side, the grid below with seven equal columns and seven equal rows.

#include <cstdint>

#include "view/constituents.h"

namespace velkoro {

// The size of a newly placed control, in twips.
inline constexpr int32_t kNewControlWidth = 3600;
inline constexpr int32_t kNewControlHeight = 2820;

// Lays the constituents out for a control `width` by `height` twips. `three_d_with_border` is
// true when the control's appearance is 3D and it has a border. Each step stands alone: one that
// fails (an overflow, a size the grid or a button refuses) leaves things as they were, and the
// following steps still run. The combo's top and size and the buttons' sizes are never changed.
void LayOutConstituents(Constituents& form, double width, double height, bool three_d_with_border);

}  // namespace velkoro
