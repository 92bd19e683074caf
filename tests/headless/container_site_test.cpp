// The rules every container applies alike, which the headless and the Qt host take from here.

#include "container_site.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/ole_color.h"
#include "support/expect_raises.h"

namespace velkoro {
namespace {

// The host's own services are of no interest here.
class Site final : public ContainerSite {
 public:
  // Border style 1 and appearance 0 are the starting state. The surface test reads the 1 back and
  // later sets appearance 1, so that call is a real change.
  Site() : ContainerSite({.border_style = 1, .appearance = 0}) {}
  int changes = 0;

  std::optional<bool> AmbientUserMode() override { return true; }
  std::shared_ptr<Font> AmbientFont() override { return nullptr; }
  void PropertyChanged(std::string_view) override {}
  int32_t SurfaceWidth() override { return 0; }
  int32_t SurfaceHeight() override { return 0; }
  MessageAnswer ShowMessage(std::string_view, MessageButtons, MessageIcon,
                            std::string_view) override {
    return MessageAnswer::kOk;
  }
  DateKey Today() override { return DateKey(); }
  void RaiseDateEvent(EventId, DateEvent&) override {}
  void RaisePageMove(EventId, PageMove&) override {}

 protected:
  void SurfaceChanged() override { ++changes; }
};

// Each name drops one layer. A is in the bag and the load defaults, B only in the load defaults, C
// in neither, so each read shows which layer wins when those above it have no value.
TEST(ContainerSite, ALoadReadsTheBagThenTheLoadDefaultsThenTheControlsDefault) {
  Site site;
  site.bag().Set("A", Variant("bag"));
  PropertyBag defaults;
  defaults.Set("A", Variant("load default"));
  defaults.Set("B", Variant("load default"));
  site.set_load_defaults(defaults);
  EXPECT_EQ(site.ReadProperty("A", Variant("control")), Variant("bag"));
  EXPECT_EQ(site.ReadProperty("B", Variant("control")), Variant("load default"));
  EXPECT_EQ(site.ReadProperty("C", Variant("control")), Variant("control"));
  // A save keeps a value equal to its default, so that the bag shows the whole state.
  site.WriteProperty("C", Variant("control"), Variant("control"));
  EXPECT_EQ(*site.bag().Find("C"), Variant("control"));
}

TEST(ContainerSite, TheSurfaceRefusesWhatNoContainerTakesAndANewAppearanceResetsTheBackColour) {
  Site site;
  EXPECT_EQ(site.SurfaceBorderStyle(), 1);
  // A colour other than the button face goes in first, as otherwise the reset by the new
  // appearance could not be seen.
  site.SetSurfaceBackColor(0x123456);
  site.SetSurfaceAppearance(1);
  EXPECT_EQ(site.SurfaceBackColor(), kButtonFace);
  // The colour is set again to show that a new border style, unlike a new appearance, leaves it
  // alone.
  site.SetSurfaceBackColor(0x123456);
  site.SetSurfaceBorderStyle(0);
  EXPECT_EQ(site.SurfaceBackColor(), 0x123456);
  // One notice for each of the four setter calls: colour, appearance, colour, border style. The
  // colour reset that comes with the appearance adds none of its own.
  EXPECT_EQ(site.changes, 4);
  const int32_t no_colour = 0x7FFFFFFF;
  EXPECT_RAISES(site.SetSurfaceBackColor(no_colour), PlatformError::kInvalidPropertyValue,
                ::testing::_);
  EXPECT_RAISES(site.SetSurfaceBorderStyle(2), PlatformError::kInvalidPropertyValue, ::testing::_);
  EXPECT_RAISES(site.SetSurfaceAppearance(-1), PlatformError::kInvalidPropertyValue, ::testing::_);
  EXPECT_RAISES(site.SetSurfaceFont(nullptr), PlatformError::kInvalidPropertyValue, ::testing::_);
  EXPECT_EQ(site.changes, 4);  // a refused value changes nothing
  // The appearance is still the 1 set above, so the refused -1 was not stored before the check.
  EXPECT_EQ(site.SurfaceAppearance(), 1);
}

}  // namespace
}  // namespace velkoro
