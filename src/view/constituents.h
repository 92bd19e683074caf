#pragma once
// The control's form: the grid, the year-month combo, the four move buttons and the hidden
// colour-check label, created with their design-time placement, fonts, tooltips and pictures.

#include <array>

#include "view/button_model.h"
#include "view/combo_model.h"
#include "view/constituent_model.h"
#include "view/grid_model.h"

namespace velkoro {

class Constituents {
 public:
  Constituents();
  Constituents(const Constituents&) = delete;
  Constituents& operator=(const Constituents&) = delete;

  // One listener for every constituent; `Change::source` tells which one changed.
  SubscriptionId Subscribe(const ChangeListener& listener);
  void Unsubscribe(SubscriptionId id);

  // From left to right as they sit above the grid.
  std::array<ButtonModel*, 4> Buttons() { return {&CmdFirst, &CmdBack, &CmdFore, &CmdLast}; }
  std::array<const ButtonModel*, 4> Buttons() const {
    return {&CmdFirst, &CmdBack, &CmdFore, &CmdLast};
  }

  GridModel GridCal;
  ComboModel CmbSelMonth;
  ButtonModel CmdFirst;
  ButtonModel CmdBack;
  ButtonModel CmdFore;
  ButtonModel CmdLast;
  LabelModel lblColorCheck;

 private:
  std::array<ConstituentModel*, 7> All();
};

}  // namespace velkoro
