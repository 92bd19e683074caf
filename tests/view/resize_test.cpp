/*
 * Loads the control with three pairs of appearance and border and checks the grid after a resize:
 * its left edge is 99 when both are 1 and 109 when one is 0, with width and row height unchanged.
 */
#include <gtest/gtest.h>

#include "core/control_fixture.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

class ResizeTest : public ControlTest {};

TEST_F(ResizeTest, TheGridMovesLeftOnlyWhenTheControlIs3DWithABorder) {
  struct Case {
    int16_t appearance, border;
    int32_t left;
  };
  for (const Case& k : {Case{1, 1, 99}, Case{0, 1, 109}, Case{1, 0, 109}}) {
    host.bag().Set(BagKey("CalAppearance"), k.appearance);
    host.bag().Set(BagKey("CalBorderStyle"), k.border);
    Velkoro& c = Loaded();
    c.Resize();
    EXPECT_EQ(grid().Left(), k.left) << k.appearance << k.border;
    EXPECT_EQ(grid().Width(), 3362);
    EXPECT_EQ(grid().RowHeight(6), 312);
  }
}

}  // namespace
}  // namespace velkoro
