/*
 * Builds the form's parts with their starting state and lets one listener follow them together.
 * The constructor places each part except the label, gives the grid and the combo separate font
 * objects, and sets the buttons' tooltips. Subscribe and Unsubscribe both walk All() with a single
 * id, so a caller can treat the form as one source of changes.
 */
#include "view/constituents.h"

#include <memory>
#include <string>

namespace velkoro {
namespace {

struct Placement {
  int32_t left;
  int32_t top;
  int32_t width;
  int32_t height;
};

// Where the form designer put each constituent; the layout moves them when the control is sized.
constexpr Placement kCmbSelMonthPlacement{1005, 120, 1620, 315};
// The buttons touch in pairs: CmdFirst ends at 360 + 315 = 675, where CmdBack starts, and CmdFore
// ends at 2655 + 315 = 2970, where CmdLast starts.
constexpr Placement kCmdFirstPlacement{360, 120, 315, 315};
constexpr Placement kCmdBackPlacement{675, 120, 315, 315};
constexpr Placement kCmdForePlacement{2655, 120, 315, 315};
constexpr Placement kCmdLastPlacement{2970, 120, 315, 315};
constexpr Placement kGridCalPlacement{120, 480, 3360, 2235};

constexpr char kFormFontName[] = "ＭＳ Ｐゴシック";
constexpr double kComboFontSize = 9.75;
constexpr double kGridFontSize = 9;

void Place(ConstituentModel& model, const Placement& placement) {
  model.SetLeft(placement.left);
  model.SetTop(placement.top);
  model.SetWidth(placement.width);
  model.SetHeight(placement.height);
}

void SetUpButton(ButtonModel& button, const Placement& placement, std::string tool_tip) {
  Place(button, placement);
  button.SetToolTipText(std::move(tool_tip));
}

}  // namespace

Constituents::Constituents()
    : CmdFirst("CmdFirst", ButtonGlyph::kFirst),
      CmdBack("CmdBack", ButtonGlyph::kBack),
      CmdFore("CmdFore", ButtonGlyph::kFore),
      CmdLast("CmdLast", ButtonGlyph::kLast),
      lblColorCheck("lblColorCheck") {
  // No listener can be subscribed yet, so the notes these setters raise reach nobody.
  Place(GridCal, kGridCalPlacement);
  GridCal.SetFont(std::make_shared<Font>(kFormFontName, kGridFontSize));
  Place(CmbSelMonth, kCmbSelMonthPlacement);
  CmbSelMonth.SetFont(std::make_shared<Font>(kFormFontName, kComboFontSize));
  SetUpButton(CmdFirst, kCmdFirstPlacement, "先頭年月へ");
  SetUpButton(CmdBack, kCmdBackPlacement, "前月へ");
  SetUpButton(CmdFore, kCmdForePlacement, "次月へ");
  SetUpButton(CmdLast, kCmdLastPlacement, "最終年月へ");
  lblColorCheck.SetVisible(false);
}

std::array<ConstituentModel*, 7> Constituents::All() {
  return {&GridCal, &CmbSelMonth, &CmdFirst, &CmdBack, &CmdFore, &CmdLast, &lblColorCheck};
}

SubscriptionId Constituents::Subscribe(const ChangeListener& listener) {
  const SubscriptionId id = ConstituentModel::NewSubscriptionId();
  // Each model stores its own copy of the callable, so state it captured by value is not shared
  // between them.
  for (ConstituentModel* model : All()) model->Subscribe(id, listener);
  return id;
}

void Constituents::Unsubscribe(SubscriptionId id) {
  for (ConstituentModel* model : All()) model->Unsubscribe(id);
}

}  // namespace velkoro
