/*
 * Checks the store of tags and text colours kept per exact date value, with no control or grid
 * around it.
 */
#include "state/date_marks.h"

#include <gtest/gtest.h>

namespace velkoro {
namespace {

TEST(DateMarks, ColoursAndTagsKeepTheDateAsPassedAndABlankTagRemoves) {
  DateMarks marks;
  marks.SetTag(45000.5, Variant("noon"));
  marks.SetForeColor(45000.5, 255);
  EXPECT_EQ(marks.Tag(45000.0), nullptr);
  EXPECT_EQ(marks.ForeColor(45000.0), nullptr);
  ASSERT_NE(marks.Tag(45000.5), nullptr);
  // A tag is stored afresh for each blank, so the null result belongs to that blank.
  for (const Variant& blank : {Variant(), Variant::Null(), Variant("")}) {
    marks.SetTag(45000.5, Variant("again"));
    marks.SetTag(45000.5, blank);
    EXPECT_EQ(marks.Tag(45000.5), nullptr);
  }
  EXPECT_TRUE(marks.ResetForeColor(45000.5));
  EXPECT_FALSE(marks.ResetForeColor(45000.5));
}

}  // namespace
}  // namespace velkoro
