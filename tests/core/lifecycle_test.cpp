/*
 * Takes a control through creation, loading and saving over the in-memory host, and checks what
 * reaches the property bag, which values fall back to defaults and what error a failure leaves
 * behind. Tests fill the host's bag before the control loads, because Load takes its values and
 * the user mode from the host. Where Load is expected to raise, the same control is then
 * questioned further, to see what the failed load left in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/control_fixture.h"
#include "platform/text_file.h"
#include "support/bag_key.h"
#include "support/scratch_folder.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

class LifecycleTest : public ControlTest {
 protected:
  // Saves the control and returns the bag as "KEY=VALUE" lines in save order.
  std::vector<std::string> SavedBag() {
    // Drops whatever the test or an earlier save put there, so the lines hold only what this Save
    // writes and their positions can be relied on. The test's own bag values are lost by this.
    host.bag().RemoveAll();
    control->Save();
    std::vector<std::string> lines;
    host.bag().ForEach([&](const std::string& key, const Variant& value) {
      lines.push_back(key + "=" + value.DisplayText());
    });
    return lines;
  }
};

TEST_F(LifecycleTest, ANewControlThatIsNeverLoadedStaysInDesignMode) {
  Velkoro& c = Created();
  EXPECT_FALSE(c.user_mode());
  EXPECT_EQ(c.CalPageCount(), 1);
  // The fixture's clock stands at 15 May 2024, and the control opens on that month.
  EXPECT_EQ(c.CurPageInfo()->Month(), 5);
  // Creation commits its only page, before and after describing the same month.
  control = std::make_unique<Velkoro>(host);
  // Created emptied the log after building the first control, so these entries come from replacing
  // it. The first control is destroyed by now, and c must not be used any more.
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeCalMove(1,2024,5,1,2024,5,False)",
                                              "AfterCalMove(1,2024,5,1,2024,5)"}));
}

TEST_F(LifecycleTest, AnEmptyBagLoadsTheDefaultsAndSavesThemInOrder) {
  Loaded();
  auto bag = SavedBag();
  // The indexes below are positions in the save order, so a property added in the middle shifts
  // all those after it.
  ASSERT_EQ(bag.size(), 39u);
  EXPECT_EQ(bag[0], "BackColor=-2147483633");  // 0x8000000F
  // 12632256 is 0xC0C0C0, a grey. The next one, 16711680, is 0xFF0000: pure blue, since an OLE
  // colour keeps blue in its high byte.
  EXPECT_EQ(bag[4], "DisableDateColor=12632256");
  EXPECT_EQ(bag[7], "SatudayColor=16711680");
  EXPECT_EQ(bag[12], "SpanPrev=60");
  EXPECT_EQ(bag[14], "Font=ＭＳ Ｐゴシック");
  // 01-2-2 reads month, week, weekday with Sunday as 1: the second Monday of January.
  EXPECT_TRUE(bag[18].starts_with("HolyDay=01/01:元旦,01-2-2:成人の日")) << bag[18];
  EXPECT_EQ(bag[19], "DateDefFile=DateDef.TXT");
  EXPECT_EQ(bag[21], "MultiSel=0");
  EXPECT_EQ(bag[23], "TipHolyDay=1");
  EXPECT_EQ(bag[24], "TipUserDate=1");
  EXPECT_EQ(bag[28], "UserDate=");
  // The control's own defaults leave both at 0; it is the command line that sets them to 1.
  EXPECT_EQ(bag[29], "HolidayLaw=0");
  EXPECT_EQ(bag[30], "RokuyouRange=0");
}

TEST_F(LifecycleTest, SavingThenLoadingKeepsEveryValueWithItsType) {
  host.bag().Set(BagKey("SpanPrev"), Variant("12"));  // the General page stores spans as text
  host.bag().Set(BagKey("FColorSunday"), int32_t{0x0000C0});
  host.bag().Set(BagKey("UserDate"), Variant("12/24:イブ"));
  Loaded();
  control->Save();
  // A copy, because the second Save writes into the same host bag; a reference would compare the
  // bag with itself.
  HeadlessHost::PropertyBag first = host.bag();
  Loaded();
  control->Save();
  const std::string font = BagKey("CalFont");
  first.ForEach([&](const std::string& key, const Variant& value) {
    if (key == font) return;  // an object: compared by its text below
    EXPECT_EQ(host.bag().Item(key), value) << key;
  });
  // The loop only shows that the two saves agree; this ties them to the text put in at the start.
  EXPECT_EQ(host.bag().Item(BagKey("SpanPrev")), Variant("12"));
  EXPECT_EQ(host.bag().Item(font).DisplayText(), first.Item(font).DisplayText());
}

TEST_F(LifecycleTest, ASavedCalendarFontComesBackAfterLoading) {
  Loaded();
  // Changing the object CalFont returns is enough for Save to store the change; no property has to
  // be set again.
  auto font = control->CalFont();
  font->set_name("IPAGothic");
  font->set_size(12);
  control->Save();
  Loaded();
  EXPECT_EQ(control->CalFont()->name(), "IPAGothic");
  EXPECT_EQ(grid().Font()->size(), 12);
}

TEST_F(LifecycleTest, BagValuesTheControlCannotApplyFallBackToTheirDefaults) {
  host.bag().Set(BagKey("Youbi"), int16_t{2});
  host.bag().Set(BagKey("Reki"), int16_t{7});
  host.bag().Set(BagKey("FirstYoubi"), int16_t{9});
  host.bag().Set(BagKey("BColorControl"), int32_t{0x7FFFFFFF});
  // One past 0x00FFFFFF, the highest plain colour, and without the high bit that marks a system
  // colour.
  host.bag().Set(BagKey("BColorCell"), int32_t{0x01000000});
  host.bag().Set(BagKey("CalBorderStyle"), int16_t{5});
  host.bag().Set(BagKey("CalAppearance"), Variant("3D"));
  Loaded();
  auto bag = SavedBag();
  EXPECT_EQ(bag[0], "BackColor=-2147483633");
  EXPECT_EQ(bag[3], "CellBackColor=16777215");
  EXPECT_EQ(bag[9], "Reki=0");
  EXPECT_EQ(bag[10], "Youbi=0");
  EXPECT_EQ(bag[11], "FirstYoubi=0");
  // The fallback is the property's own default, which here is 1 and not zero.
  EXPECT_EQ(bag[15], "CalBorderStyle=1");
  EXPECT_EQ(bag[16], "CalAppearance=0");
  EXPECT_EQ(grid().TextMatrix(0, 0), "日");
}

TEST_F(LifecycleTest, AnUnreadableUserModeCountsAsDesignMode) {
  // An exception from Load would pass through Loaded and fail the test, so this also shows that
  // loading gets past the unreadable mode.
  Velkoro& c = Loaded(HeadlessHost::UserMode::kFail);
  EXPECT_FALSE(c.user_mode());
  EXPECT_EQ(c.CalPageCount(), 1);
}

TEST_F(LifecycleTest, AFaultyDefinitionFileStopsARunModeLoadOnly) {
  const test::ScratchFolder folder("velkoro-lifecycle");
  auto path = folder.path() / "bad.txt";
  std::ofstream(path, std::ios::binary) << Utf8ToCp932("[VERNALEX]\r\n2010/09/23\r\n");
  host.bag().Set(BagKey("DateDefFile"), Variant(path.string()));
  control = std::make_unique<Velkoro>(host);
  host.set_user_mode(HeadlessHost::UserMode::kRun);
  EXPECT_RAISES(control->Load(), ErrorCode::kDefFileVernalMonth,
                "(Velkoroｴﾗｰ)  日付定義ﾌｧｲﾙの春分の日は３月のみ指定可能です\r\n(2010/09/23)");
  EXPECT_EQ(control->CalError()->Num(), 9014);

  // The bag still names the faulty file, so the user mode alone decides whether the load is
  // refused.
  EXPECT_NO_THROW(Loaded(HeadlessHost::UserMode::kDesign));
}

TEST_F(LifecycleTest, ARepeatedSpecStopsTheLoadWithTheEntriesBeforeIt) {
  control = std::make_unique<Velkoro>(host);
  host.set_user_mode(HeadlessHost::UserMode::kRun);
  host.bag().Set(BagKey("HolyDay"), Variant("05/05:x,01/01:a,01/01:b"));
  EXPECT_RAISES(control->Load(), PlatformError::kKeyAlreadyExists,
                Description(PlatformError::kKeyAlreadyExists));
  // Works out the year that YearHolyDaysCount and YearHolyDays then read, so it has to come first.
  control->GetYearHolyDays(2010);
  std::vector<std::string> holidays;
  for (int16_t i = 0; i < control->YearHolyDaysCount(); ++i) {
    auto day = control->YearHolyDays(i);
    holidays.push_back(FormatDate(day->HolyDay(), "mm/dd") + " " + day->HolyDayTag().DisplayText());
  }
  // The days come in date order, although 05/05 was listed before 01/01, and the second 01/01 has
  // not replaced the first. The equinoxes appear without being in HolyDay. 21 March 2010 was a
  // Sunday, which makes the 22nd its substitute.
  EXPECT_EQ(holidays, (std::vector<std::string>{"01/01 a", "03/21 春分の日", "03/22 振替休日",
                                                "05/05 x", "09/23 秋分の日"}));

  // Without this the repeated HolyDay entry would still be in the bag and could raise the same
  // error in place of UserDate.
  host.bag().RemoveAll();
  host.bag().Set(BagKey("UserDate"), Variant("07/07:t,07/07:u"));
  control = std::make_unique<Velkoro>(host);
  EXPECT_RAISES(control->Load(), PlatformError::kKeyAlreadyExists,
                Description(PlatformError::kKeyAlreadyExists));
  control->GetYearUserDays(2024);
  ASSERT_EQ(control->YearUserDaysCount(), 1);
  EXPECT_EQ(control->YearUserDays(0)->UserDateTag().DisplayText(), "t");
}

TEST_F(LifecycleTest, ResetClearsTheLastErrorAndCalErrorReadsTwiceTheSame) {
  Velkoro& c = Loaded();
  EXPECT_RAISES(c.MLastDate(2000, 13), ErrorCode::kBadArgumentForm,
                "(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります( 2000,13 )");
  // Reading the error must not clear it, unlike a successful call to another method, which sets
  // the number back to 0.
  auto first = c.CalError();
  auto second = c.CalError();
  EXPECT_EQ(first->Num(), 9003);
  EXPECT_EQ(second->Num(), 9003);
  EXPECT_EQ(first->Description(), second->Description());
  c.Reset();
  EXPECT_EQ(c.CalError()->Num(), 0);
  EXPECT_EQ(c.CalError()->Description(), "");
  // A snapshot keeps what it said.
  EXPECT_EQ(first->Num(), 9003);
}

TEST_F(LifecycleTest, DatePrimitivesRecordTheirErrors) {
  Velkoro& c = Loaded();
  EXPECT_EQ(c.MLastDate(2000, 2), ToSerial(DateKey(std::chrono::year{2000} / 2 / 29)));
  EXPECT_EQ(c.CalError()->Num(), 0);
  EXPECT_RAISES(c.MLastDate(1850, 2), ErrorCode::kBadArgumentForm,
                "(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります( 1850,2 )");
  EXPECT_EQ(c.CalError()->Num(), 9003);
  // A year below 1900 gets a different code here than from MLastDate, and the message names the
  // limit.
  EXPECT_RAISES(c.UruDoshi(1899), ErrorCode::kBadArgumentValue,
                "(Velkoroｴﾗｰ)  引数の値に誤りがあります( 1899 ) /1900 年以降を指定して下さい");
  EXPECT_EQ(c.CalError()->Description(),
            "(Velkoroｴﾗｰ)  引数の値に誤りがあります( 1899 ) /1900 年以降を指定して下さい");
  // The third Monday, with Sunday counted as 1: the Mondays of September 2009 are the 7th, 14th
  // and 21st. The success also clears the error UruDoshi left.
  EXPECT_EQ(c.WhNumWday(2009, 9, 3, 2), ToSerial(DateKey(std::chrono::year{2009} / 9 / 21)));
  EXPECT_EQ(c.CalError()->Num(), 0);
}

}  // namespace
}  // namespace velkoro
