// The traditional calendar's notes as the control gives them: the Koyomi method's result object
// through the registry, and DateInfo's Kyureki and Sekki.

#include <gtest/gtest.h>

#include <string>

#include "automation/registry.h"
#include "core/control_fixture.h"

namespace velkoro {
namespace {

using automation::Argument;
using automation::kCallOrGet;

double Serial(int y, unsigned m, unsigned d) {
  return ToSerial(DateKey(std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}));
}

class KoyomiInfoTest : public test::ControlTest {
 protected:
  // The notes of a date as a host reads them: by name, through the dispatch interface.
  std::string NotesText(double date) {
    const std::vector<Argument> args = {Variant::Date(date)};
    const Variant result = automation::Invoke(*control, "koyomi", kCallOrGet, args);
    auto info = std::dynamic_pointer_cast<ResultObject>(result.ToObject());
    if (!info) return "no object";
    std::string text;
    for (const auto& [name, value] : info->Properties()) {
      if (name == "KoyomiDate") continue;
      text += std::string(name) + "=" + value.DisplayText() + " ";
    }
    return text;
  }
};

TEST_F(KoyomiInfoTest, KoyomiGivesEveryNoteOfTheDay) {
  Loaded();
  struct Case {
    double date;
    std::string notes;
  };
  const Case cases[] = {
      {Serial(2026, 12, 22),
       "Kyureki=11月14日 KyurekiYear=2026 KyurekiMonth=11 KyurekiDay=14 blnUruZuki=False "
       "Sekki=冬至 Zassetsu= Kanshi=庚午 YearKanshi=丙午 MoonAge=13.1 "},
      // The lunar year counts from its first month: the twelfth month in January is the year
      // before's.
      {Serial(2034, 1, 20),
       "Kyureki=12月1日 KyurekiYear=2033 KyurekiMonth=12 KyurekiDay=1 blnUruZuki=False "
       "Sekki=大寒 Zassetsu= Kanshi=丙子 YearKanshi=甲寅 MoonAge=29.3 "},
      {Serial(2033, 12, 22),
       "Kyureki=閏11月1日 KyurekiYear=2033 KyurekiMonth=11 KyurekiDay=1 blnUruZuki=True "
       "Sekki= Zassetsu= Kanshi=丁未 YearKanshi=癸丑 MoonAge=0.3 "},
      // Two seasonal days at once: 八十八夜 on an 丑 day of the spring 土用.
      {Serial(2024, 5, 1),
       "Kyureki=3月23日 KyurekiYear=2024 KyurekiMonth=3 KyurekiDay=23 blnUruZuki=False "
       "Sekki= Zassetsu=八十八夜・土用の丑の日 Kanshi=乙丑 YearKanshi=甲辰 MoonAge=22.4 "},
      // Before the astronomical table only the sexagenary names remain.
      {Serial(1850, 1, 1),
       "Kyureki= KyurekiYear=0 KyurekiMonth=0 KyurekiDay=0 blnUruZuki=False Sekki= Zassetsu= "
       "Kanshi=壬子 YearKanshi=庚戌 MoonAge= "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotesText(c.date), c.notes) << FormatDate(c.date, "yyyy/mm/dd");
  }
  // The 甲子 day and year the cycles are counted from.
  EXPECT_EQ(control->Koyomi(Serial(1949, 10, 1))->Kanshi(), "甲子");
  EXPECT_EQ(control->Koyomi(Serial(1984, 6, 1))->YearKanshi(), "甲子");
  // The moon's age is a number a host can compute with, and Empty where there is none.
  EXPECT_EQ(control->Koyomi(Serial(2026, 12, 22))->MoonAge().type(), VarType::kR8);
  EXPECT_TRUE(control->Koyomi(Serial(2101, 1, 1))->MoonAge().IsEmptyVariant());
}

TEST_F(KoyomiInfoTest, ATimeOfDayKeepsTheDaysNotesAndTheDateAsGiven) {
  Velkoro& c = Loaded();
  const double evening = Serial(2026, 12, 22) + 0.75;
  auto info = c.Koyomi(evening);
  EXPECT_EQ(info->KoyomiDate(), evening);
  EXPECT_EQ(info->Sekki(), "冬至");
  EXPECT_EQ(info->KyurekiDay(), 14);
  // A date before 1900 with a time: the serial is negative and its day is still the date's.
  auto before = c.Koyomi(Serial(1880, 3, 20) - 0.25);
  EXPECT_EQ(before->Kanshi(), c.Koyomi(Serial(1880, 3, 20))->Kanshi());
}

TEST_F(KoyomiInfoTest, ADateTheDateTypeCannotHoldIsRefusedAndPeekingGivesNothing) {
  Velkoro& c = Loaded();
  EXPECT_RAISES(c.Koyomi(1e10), PlatformError::kOverflow, Description(PlatformError::kOverflow));
  EXPECT_EQ(c.PeekKoyomi(1e10), nullptr);
  // A host's display peeking at the notes leaves an earlier failure for CalError; a call clears it.
  EXPECT_THROW(c.AddOnDate(Serial(2040, 1, 1)), AutomationError);
  const int16_t failure = c.CalError()->Num();
  ASSERT_NE(failure, 0);
  EXPECT_EQ(c.PeekKoyomi(Serial(2026, 12, 22))->Sekki(), "冬至");
  EXPECT_EQ(c.CalError()->Num(), failure);
  c.Koyomi(Serial(2026, 12, 22));
  EXPECT_EQ(c.CalError()->Num(), 0);
}

TEST_F(KoyomiInfoTest, DateInfoGivesTheLunisolarDayAndTheSolarTerm) {
  Velkoro& c = Loaded();
  struct Case {
    double date;
    std::string kyureki, sekki;
  };
  const Case cases[] = {
      {Serial(2026, 12, 22), "11月14日", "冬至"},
      {Serial(2033, 12, 22), "閏11月1日", ""},
      {Serial(2026, 3, 20), "2月2日", "春分"},
      {Serial(1850, 1, 1), "", ""},
  };
  for (const Case& k : cases) {
    auto info = c.DateInfo(k.date);
    EXPECT_EQ(info->Kyureki(), k.kyureki) << FormatDate(k.date, "yyyy/mm/dd");
    EXPECT_EQ(info->Sekki(), k.sekki) << FormatDate(k.date, "yyyy/mm/dd");
  }
}

}  // namespace
}  // namespace velkoro
