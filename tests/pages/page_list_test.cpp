/*
 * Checks how the calendar control builds, replaces and walks its list of months, where one page is
 * one month and a page's number is its combo index plus one. Tests put settings in the property
 * bag first, because the load reads them from there, then take a control from the fixture, call a
 * list member or move, and compare the page info with the combo entries, the painted grid and the
 * recorded events. Expected pages and serials are counted from May 2024, the fixture's current
 * month, except where a test sets another day.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/control_fixture.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

// The control appends the call's arguments to this text. One that was left out shows as nothing
// between its commas, so "( 2024,5,2024,4,, )" is a call without an initial month.
const std::string kBadForm = "(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります";

class PageListTest : public ControlTest {};

TEST_F(PageListTest, LoadingBuildsTheSpanAroundTodayAndStartsOnIt) {
  Velkoro& c = Loaded();
  // 60 months before May 2024, that month itself and 60 months after it make 121, which puts the
  // current month on page 61 at combo index 60.
  EXPECT_EQ(c.CalPageCount(), 121);
  auto page = c.CurPageInfo();
  EXPECT_EQ(page->Page(), 61);
  EXPECT_EQ(page->Year(), 2024);
  EXPECT_EQ(page->Month(), 5);
  EXPECT_EQ(combo().List(0), "  2019年05月");
  EXPECT_EQ(combo().List(120), "  2029年05月");
  EXPECT_EQ(combo().ItemData(60), 45413);  // 1 May 2024
}

TEST_F(PageListTest, AnEmptySpanBuildsTheDefaultSpan) {
  // A control saved before it was ever loaded stores Empty; an emptied span box stores "".
  for (const char* key : {"SpanPrev", "SpanFore"}) {
    for (const Variant& empty : {Variant(), Variant::Null(), Variant("")}) {
      // The bag outlives one pass of the loop, so it is emptied here; otherwise the key of an
      // earlier pass would still be set while the other one is tested.
      host.bag().RemoveAll();
      host.bag().Set(BagKey(key), empty);
      Velkoro& c = Loaded();
      EXPECT_EQ(c.CalPageCount(), 121) << key;
      EXPECT_EQ(c.CurPageInfo()->Page(), 61) << key;
      EXPECT_EQ(combo().List(0), "  2019年05月") << key;
      // The load went on past the page list: the final paint shows the current month.
      EXPECT_EQ(grid().TextMatrix(1, 3), "1") << key;
    }
  }
}

TEST_F(PageListTest, LoadingCommitsTheStartPageFromPageOneOfTheNewList) {
  // The control is made by hand so that the events can be cleared between construction and load,
  // which leaves just those of the load to compare.
  control = std::make_unique<Velkoro>(host);
  events.clear();
  control->Load();
  // The move is reported as leaving page 1, May 2019, for page 61, May 2024: the new list counts
  // as standing on its first page before the start page is committed.
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeCalMove(1,2019,5,61,2024,5,False)",
                                              "AfterCalMove(1,2019,5,61,2024,5)"}));
}

TEST_F(PageListTest, ALoadWhoseCommitIsCancelledPaintsThePageThatStaysCurrent) {
  control = std::make_unique<Velkoro>(host);
  on_event = [](EventId id, std::vector<Variant>& args) {
    // The last argument of this event is the cancel flag, the trailing False in the event text of
    // the test above.
    if (id == EventId::kBeforeCalMove) args.back() = Variant(true);
  };
  control->Load();
  on_event = nullptr;
  // The cancelled move was from page 1 to page 61, so the control stays on page 1, May 2019, and
  // the combo has to go back to index 0 with it.
  EXPECT_EQ(control->CurPageInfo()->Year(), 2019);
  EXPECT_EQ(combo().ListIndex(), 0);
  // The holidays must belong to the page that stayed, not to the one the load was heading for.
  EXPECT_EQ(ToDateKey(control->CurHolyDays(0)->HolyDay()).YearMonthDay().year(),
            std::chrono::year{2019});
  events.clear();
  grid().ClickCell(2, 4);  // 1 May 2019 was a Wednesday: the 9th is a Thursday in row 2
  ASSERT_FALSE(events.empty());
  // The year in the event is what proves the point. 1 May is a Wednesday in both 2019 and 2024, so
  // the cell holds a 9 whichever of the two months was painted.
  EXPECT_TRUE(events[0].starts_with("BeforeOnDate(2019/05/09,")) << events[0];
}

TEST_F(PageListTest, DesignModeHoldsOnlyTheCurrentMonthWithoutEdgeFlags) {
  Velkoro& c = Loaded(HeadlessHost::UserMode::kDesign);
  EXPECT_EQ(c.CalPageCount(), 1);
  auto page = c.CurPageInfo();
  EXPECT_EQ(page->Month(), 5);
  // A single page at run time is both first and last, as the RestrictPage test below shows; at
  // design time both flags stay off.
  EXPECT_FALSE(page->FirstPage());
  EXPECT_FALSE(page->LastPage());
}

TEST_F(PageListTest, EraCaptionsAndMonthsBeforeTheFirstEra) {
  host.bag().Set(BagKey("Reki"), int16_t{1});
  Velkoro& c = Loaded();
  // Reiwa 1 is 2019, so 2024 is year 6, written with two digits.
  EXPECT_EQ(combo().List(60), "令和06年05月");
  c.RestrictPage(1867, 12, 1868, 1);
  EXPECT_EQ(combo().List(0), "  1867年12月");  // no era name before 1868
  EXPECT_EQ(combo().List(1), "明治01年01月");
}

TEST_F(PageListTest, RestrictPageReplacesTheListWithoutEvents) {
  Velkoro& c = Loaded();
  // The first four arguments are the range and the last two the month to start on. November,
  // December, January, February makes January 2024 page 3, at combo index 2.
  c.RestrictPage(2023, 11, 2024, 2, int16_t{2024}, int16_t{1});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(c.CalPageCount(), 4);
  EXPECT_EQ(c.CurPageInfo()->Page(), 3);
  EXPECT_EQ(combo().ListIndex(), 2);

  c.RestrictPage(2024, 4, 2024, 4);
  EXPECT_EQ(c.CalPageCount(), 1);
  EXPECT_TRUE(c.CurPageInfo()->FirstPage());
  EXPECT_TRUE(c.CurPageInfo()->LastPage());
}

TEST_F(PageListTest, RestrictPageRefusesBadRangesBeforeChangingAnything) {
  Velkoro& c = Loaded();
  // This date is a marker: if a refused call had already cleared the date state, the count of
  // disabled days checked in the loop would drop to 0.
  c.AddDisableDate(ToSerial(DateKey(std::chrono::year{2024} / 5 / 20)));
  struct Case {
    int16_t fy, fm, ty, tm;
    std::string description;
    Variant iy = "", im = "";
    test::ExpectedError error = ErrorCode::kBadArgumentForm;
  };
  for (const Case& k : {
           // The first three cases fail on the range: a month 13, an end one month before the
           // start, and 9,900 years of 12 months, which is 118,800 pages. The other four have a
           // valid range and fail on the initial month, so that must be examined before the list
           // is touched.
           Case{2024, 13, 2025, 3, kBadForm + "( 2024,13,2025,3,, )"},
           Case{2024, 5, 2024, 4, kBadForm + "( 2024,5,2024,4,, )"},
           // 32,768 months or more cannot be numbered with 16-bit pages.
           Case{100, 1, 9999, 12, kBadForm + "( 100,1,9999,12,, )"},
           // An initial month that does not convert or parse changes nothing either.
           Case{2024, 1, 2024, 4, "Type mismatch", "x", int16_t{2}, PlatformError::kTypeMismatch},
           Case{2024, 1, 2024, 4, "Invalid use of Null", Variant::Null(), int16_t{2},
                PlatformError::kInvalidUseOfNull},
           Case{2024, 1, 2024, 4, "Overflow", int16_t{2024}, int32_t{40000},
                PlatformError::kOverflow},
           Case{2024, 1, 2024, 4, kBadForm + "( 2024,13 )", int16_t{2024}, int16_t{13}},
       }) {
    // One control serves all the cases, so a change let through by one case would also show in the
    // checks of those after it.
    EXPECT_RAISES(c.RestrictPage(k.fy, k.fm, k.ty, k.tm, k.iy, k.im), k.error, k.description);
    EXPECT_EQ(c.CalPageCount(), 121);
    EXPECT_EQ(combo().ListIndex(), 60);
    EXPECT_EQ(c.CurPageInfo()->Page(), 61);
    EXPECT_EQ(c.DisableDaysCount(), 1);
  }
  // The last case is a bad argument form, so its number is the one the error object still holds.
  EXPECT_EQ(c.CalError()->Num(), 9003);
  // The control goes on working: it still moves from the page it shows.
  c.MoveNextCal();
  EXPECT_EQ(c.CurPageInfo()->Month(), 6);
}

TEST_F(PageListTest, RestrictPageWithAnInitialMonthOutsideLeavesNoPageSelected) {
  Velkoro& c = Loaded();
  // A year without a month names no page. Unlike the refusals above, this one comes after the list
  // was replaced, so the four new pages stay and none of them is selected.
  EXPECT_RAISES(c.RestrictPage(2023, 11, 2024, 2, int16_t{2024}), ErrorCode::kBadArgumentForm,
                kBadForm + "( 2023,11,2024,2,2024, )");
  EXPECT_EQ(c.CalPageCount(), 4);
  EXPECT_EQ(combo().ListIndex(), -1);
  // With no committed page there is no current page to describe.
  EXPECT_THROW(c.CurPageInfo(), AutomationError);

  EXPECT_RAISES(c.RestrictPage(2023, 11, 2024, 2, Variant(""), int16_t{1}),
                ErrorCode::kBadArgumentForm, kBadForm + "( 2023,11,2024,2,,1 )");
  // The date state was cleared, so repainting it needs no page.
  EXPECT_NO_THROW(c.SetProperty("BColorOnDate", int32_t{255}));
  EXPECT_NO_THROW(c.SetProperty("MultiSel", int16_t{1}));
}

// Without a committed page, whatever would paint the page refuses as reading it does, and
// keeps nothing of what it was asked to do.
TEST_F(PageListTest, WithNoPageShownMembersThatPaintRefuseBeforeChangingAnything) {
  host.bag().Set(BagKey("DispTag"), int16_t{1});
  Velkoro& c = Loaded();
  // May lies outside January to March, so the call raises and leaves a list of three pages without
  // a current one, the state all the members below are tried in.
  EXPECT_THROW(c.RestrictPage(2024, 1, 2024, 3, int16_t{2024}, int16_t{5}), AutomationError);
  const double feb10 = ToSerial(DateKey(std::chrono::year{2024} / 2 / 10));
  const std::pair<const char*, std::function<void()>> members[] = {
      {"AddOnDate", [&] { c.AddOnDate(feb10); }},
      {"AddDisableDate", [&] { c.AddDisableDate(feb10); }},
      {"SetDFColor", [&] { c.SetDFColor(feb10, 255); }},
      {"SetDBColor", [&] { c.SetDBColor(feb10, 255); }},
      {"RegDateTag", [&] { c.RegDateTag(feb10, Variant("会議")); }},
      {"ClearDateTag", [&] { c.ClearDateTag(); }},
      {"Reset", [&] { c.Reset(); }},
      {"ReSetAllDFColor", [&] { c.ReSetAllDFColor(); }},
      {"ReSetAllDBColor", [&] { c.ReSetAllDBColor(); }},
      {"click", [&] { grid().ClickCell(2, 6); }},
  };
  // The state is checked after each member, and the trace names the member, so a leftover change
  // is reported against the call that made it.
  for (const auto& [name, call] : members) {
    SCOPED_TRACE(name);
    EXPECT_RAISES(call(), PlatformError::kSubscriptOutOfRange, ::testing::_);
    EXPECT_EQ(c.OnDaysCount(), 0);
    EXPECT_EQ(c.DisableDaysCount(), 0);
    EXPECT_TRUE(c.DateInfo(feb10)->Tag().IsBlank());
    // The own colours were not stored: resetting them finds nothing.
    EXPECT_RAISES(c.ReSetDFColor(feb10), ErrorCode::kNotInList, ::testing::_);
    EXPECT_RAISES(c.ReSetDBColor(feb10), ErrorCode::kNotInList, ::testing::_);
  }
  EXPECT_TRUE(events.empty());
  // The argument checks still come first.
  EXPECT_RAISES(c.RemoveOnDate(feb10), ErrorCode::kNotInList, ::testing::_);
  EXPECT_RAISES(c.AddOnDate(feb10, Variant(int32_t{0x7FFFFFFF})), ErrorCode::kBadArgumentValue,
                ::testing::_);
}

TEST_F(PageListTest, TheDesignTimeCaptionIsTodaysMonthInTodaysEra) {
  // Heisei began on 8 January 1989, so a caption made from the first of the month would read Showa
  // 64. The expected text comes from the 15th, the current day.
  host.set_today(
      DateKey(std::chrono::year{1989} / 1 / 15));  // the first month of 平成 began in 昭和
  host.bag().Set(BagKey("Reki"), int16_t{1});
  Loaded(HeadlessHost::UserMode::kDesign);
  EXPECT_EQ(combo().List(0), "平成01年01月");
}

TEST_F(PageListTest, DayNumbersLeftOverAtDesignTimeDoNotStopALoad) {
  Velkoro& c = Created();  // design time: May 2024 is painted
  c.RestrictPage(2024, 4, 2024, 4);
  // 31 May 2024 is a Friday in row 5. April ends on the Tuesday of that row, so the 31 is left
  // from May, and the load meets a day number that April does not have.
  EXPECT_EQ(grid().TextMatrix(5, 5), "31");  // design-time painting does not clear cells
  host.set_user_mode(HeadlessHost::UserMode::kDesign);
  EXPECT_NO_THROW(c.Load());
}

TEST_F(PageListTest, AddPageAppendsWhateverTheMonth) {
  Velkoro& c = Loaded();
  c.RestrictPage(2024, 1, 2024, 3);
  c.AddPage(2023, 6);
  // June 2023 goes after March 2024 as page 4: the list keeps the order of adding, not of the
  // calendar. A valid month that is not in the list gives 0, while an invalid one raises, as the
  // end of this test shows.
  EXPECT_EQ(c.ymPage(2023, 6), 4);
  EXPECT_EQ(c.ymPage(2025, 1), 0);
  c.MoveLastCal();
  EXPECT_EQ(c.CurPageInfo()->Year(), 2023);

  EXPECT_RAISES(c.AddPage(2023, 6), ErrorCode::kAlreadyInList,
                "(Velkoroｴﾗｰ)  値は既にﾘｽﾄに存在しています( 2023,6 )");
  EXPECT_EQ(c.CalPageCount(), 4);
  EXPECT_RAISES(c.ymPage(2024, 13), ErrorCode::kBadArgumentForm, kBadForm + "( 2024,13 )");
}

TEST_F(PageListTest, PageInfoDescribesAPageAndRefusesOthers) {
  Velkoro& c = Loaded();
  // February 2023 to February 2024 is 13 pages, with a common year at one end and a leap year at
  // the other. Pages 0 and 14 below are the nearest numbers outside.
  c.RestrictPage(2023, 2, 2024, 2);
  auto first = c.PageInfo(1);
  EXPECT_EQ(first->DateCount(), 28);
  EXPECT_FALSE(first->UruDoshi());
  EXPECT_TRUE(first->FirstPage());
  auto last = c.PageInfo(13);
  EXPECT_EQ(last->DateCount(), 29);
  EXPECT_TRUE(last->UruDoshi());
  EXPECT_TRUE(last->LastPage());
  EXPECT_EQ(last->MLastDate(), ToSerial(DateKey(std::chrono::year{2024} / 2 / 29)));
  for (int16_t bad : {int16_t{0}, int16_t{14}}) {
    EXPECT_RAISES(
        c.PageInfo(bad), ErrorCode::kNotInPages,
        "(Velkoroｴﾗｰ)  値はｶﾚﾝﾀﾞｰのﾍﾟｰｼﾞ内にはありません\r\n(ﾌﾟﾛﾊﾟﾃｨ：' PageInfo' , 値：" +
            std::to_string(bad) + " )");
  }
}

TEST_F(PageListTest, PagesBefore1900AreDescribedLikeAnyOther) {
  Velkoro& c = Loaded();
  c.RestrictPage(1896, 2, 1896, 2);
  EXPECT_EQ(c.CurPageInfo()->DateCount(), 29);
  // The 29th is 28 days after the 1st, so it is in the same Saturday column four rows further
  // down. The month has a negative serial, which must not disturb the layout.
  EXPECT_EQ(grid().TextMatrix(5, 6), "29");  // 1 Feb 1896 was a Saturday
}

TEST_F(PageListTest, ZeroSpanBeforeStartsOnTheFirstPageWithItsButtonsOff) {
  // With no months before it, the current month is page 1 and nothing lies behind it. The span
  // after it keeps its default, so the forward button stays on.
  host.bag().Set(BagKey("SpanPrev"), int16_t{0});
  Velkoro& c = Loaded();
  EXPECT_EQ(c.CurPageInfo()->Page(), 1);
  EXPECT_TRUE(c.CurPageInfo()->FirstPage());
  EXPECT_FALSE(c.constituents().CmdBack.Enabled());
  EXPECT_FALSE(c.constituents().CmdFirst.Enabled());
  EXPECT_TRUE(c.constituents().CmdFore.Enabled());
}

}  // namespace
}  // namespace velkoro
