#include <gtest/gtest.h>

#include "core/control_fixture.h"

namespace velkoro {
namespace {

using test::ControlTest;

class ListingsTest : public ControlTest {};

TEST_F(ListingsTest, AYearListIsSortedAndMarksSubstituteAndSandwichedDays) {
  Velkoro& c = Loaded();
  EXPECT_EQ(c.YearHolyDaysCount(), 0);
  c.GetYearHolyDays(2009);
  ASSERT_EQ(c.YearHolyDaysCount(), 17);
  for (int16_t i = 1; i < c.YearHolyDaysCount(); ++i) {
    EXPECT_LT(c.YearHolyDays(i - 1)->HolyDay(), c.YearHolyDays(i)->HolyDay());
  }
  auto find = [&](CivilDate d) {
    for (int16_t i = 0; i < c.YearHolyDaysCount(); ++i) {
      if (c.YearHolyDays(i)->HolyDay() == DaySerial(d)) return c.YearHolyDays(i);
    }
    return std::shared_ptr<TypeHolyDayList>();
  };
  auto substitute = find({2009, 5, 6});  // 5/3 was a Sunday, 5/4 and 5/5 holidays already
  ASSERT_TRUE(substitute);
  EXPECT_TRUE(substitute->Furikae());
  EXPECT_EQ(substitute->HolyDayTag().DisplayText(), "振替休日");
  auto sandwiched = find({2009, 9, 22});
  ASSERT_TRUE(sandwiched);
  EXPECT_TRUE(sandwiched->Furikae());
  EXPECT_EQ(sandwiched->HolyDayTag().DisplayText(), "休日");
  EXPECT_FALSE(find({2009, 9, 21})->Furikae());

  c.GetYearHolyDays(2010);  // a second year replaces the first completely
  EXPECT_EQ(CivilFromDay(static_cast<int32_t>(c.YearHolyDays(0)->HolyDay())).year, 2010);
}

TEST_F(ListingsTest, UserDatesOfAYearAndOfTheShownMonth) {
  host.bag().Set("UserDate", Variant("12/24:イブ,05-2-1:母の日,05/20:記念日"));
  Velkoro& c = Loaded();
  EXPECT_EQ(c.CurUserDaysCount(), 2);  // May 2024: 母の日 on the 12th and the 20th
  EXPECT_EQ(c.CurUserDays(0)->UserDate(), DaySerial({2024, 5, 12}));
  EXPECT_EQ(c.CurUserDays(0)->UserDateTag().DisplayText(), "母の日");
  c.MoveNextCal();
  EXPECT_EQ(c.CurUserDaysCount(), 0);
  c.GetYearUserDays(2024);
  ASSERT_EQ(c.YearUserDaysCount(), 3);
  EXPECT_EQ(c.YearUserDays(2)->UserDateTag().DisplayText(), "イブ");
}

TEST_F(ListingsTest, AnIndexOutsideTheListIsRefusedWithItsTable) {
  Velkoro& c = Loaded();
  const std::string m9010 = "(Velkoroｴﾗｰ)  引数の値に誤りがあります\r\n(ﾌﾟﾛﾊﾟﾃｨ：'";
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  int16_t count = c.CurHolyDaysCount();
  for (const Case& k : {
           Case{[&] { c.CurHolyDays(count); }, " CurHolyDays' , 値：" + std::to_string(count)},
           Case{[&] { c.CurHolyDays(-1); }, " CurHolyDays' , 値：-1"},
           Case{[&] { c.CurUserDays(0); }, " CurUserDays' , 値：0"},
           Case{[&] { c.YearHolyDays(0); }, " YearHolyDays' , 値：0"},
           Case{[&] { c.YearUserDays(0); }, " YearUserDays' , 値：0"}}) {
    EXPECT_RAISES(k.call(), ErrorCode::kBadArgumentValue, m9010 + k.text + " )");
  }
  EXPECT_EQ(c.CalError()->Num(), 9010);
  c.GetYearHolyDays(2024);
  EXPECT_EQ(c.CalError()->Num(), 0);
}

}  // namespace
}  // namespace velkoro
