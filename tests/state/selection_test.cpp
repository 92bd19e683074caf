/*
 * Drives day selection both by clicking grid cells and by calling the control's methods, then
 * compares the recorded events, the selection list and the painted cell colours. A test puts bag
 * values in place first, loads the control, and clears the event log just before the step it
 * measures. The on_event hook plays the host's handler: it may rewrite the last argument or call
 * back into the control in the middle of a click. Many tests set the hook to nullptr after the
 * measured click, so that later clicks and repaints run without it. Repainting by leaving the page
 * and coming back separates a remembered colour from one that merely sits in a cell.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "rokuyou/rokuyou.h"
#include "state/date_state_fixture.h"
#include "support/bag_key.h"
#include "support/expect_raises.h"

namespace velkoro {
namespace {

using namespace test;  // NOLINT: the fixture's constants and helpers

// Loaded() must hand out a control with nothing selected, because loops here load once per case
// and then expect the first click on a day to select it.
class SelectionTest : public DateStateTest {
 protected:
  // The Rokuyou part of a date event's arguments, from the engine's own table.
  static std::string RokuyouArgs(double date) {
    // Builds the expected text as number, comma, name, the form these two arguments take in the
    // event log, so the tests hold no literal values for days inside the table.
    LunarTable table;
    SetLunarTable(table);
    int16_t number = RokuyouOfDate(date, table);
    return std::to_string(number) + "," + std::string(RokuyouNameOf(number));
  }
  // The cancel flag is the last argument of both before-events. This takes the single on_event
  // slot, so a second call replaces the first cancellation, and a test cannot combine it with a
  // handler of its own.
  void CancelEvent(EventId cancelled) {
    on_event = [cancelled](EventId id, std::vector<Variant>& args) {
      if (id == cancelled) args.back() = Variant(true);
    };
  }
};

// ---- Clicks ----

TEST_F(SelectionTest, HeaderAndEmptyCellsIgnoreTheClickButClearTheError) {
  Velkoro& c = Loaded();
  // Row 0 is the header. Column 0 is Sunday, so with the 1st in column 3 the cell {1, 0} lies
  // before the month starts and shows no day.
  for (auto [row, col] : {std::pair{0, 3}, std::pair{1, 0}}) {  // 1 May 2024 is a Wednesday
    // A failed removal leaves a non-zero error number first; without it the zero checked after the
    // click would prove nothing.
    EXPECT_RAISES(c.RemoveOnDate(May(20)), ErrorCode::kNotInList, kMsgNotInList + "( 2024/05/20 )");
    grid().ClickCell(row, col);
    EXPECT_EQ(ErrNum(), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(c.OnDaysCount(), 0);
  }
}

TEST_F(SelectionTest, AClickRaisesBothOnEventsWithWhatTheControlKnowsOfTheDay) {
  // The entry is month/day, a colon and a name; it turns the flag and name for 20 May into
  // "True,記念日" in the second case below.
  host.bag().Set(BagKey("UserDate"), Variant("05/20:記念日"));
  struct Case {
    int day;
    std::string facts;  // blnUserDate .. blnFurikae
  };
  // One plain day, one user date, one holiday and one substitute holiday. 5 May 2024 is a Sunday,
  // so 6 May is the day off in its place and is the one case with the last flag True.
  for (const Case& k :
       {Case{15, "False,,False,,False"}, Case{20, "True,記念日,False,,False"},
        Case{3, "False,,True,憲法記念日,False"}, Case{6, "False,,True,振替休日,True"}}) {
    Loaded();
    Click(k.day);
    // The two commas after the date enclose an empty string argument. The number closing
    // AfterOnDate below is kButtonFace, 0x8000000F, read as a signed 32-bit value: -2147483648 +
    // 15.
    std::string common = ShortDateText(May(k.day)) + ",," + k.facts + "," + RokuyouArgs(May(k.day));
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeOnDate(" + common + ",False)",
                                                "AfterOnDate(" + common + ",-2147483633)"}));
    EXPECT_EQ(CurOnDate(), May(k.day));
    EXPECT_EQ(Back(k.day), kOnDateColor);
  }
}

TEST_F(SelectionTest, EventArgumentsHaveTheTypesHostsBindTo) {
  Loaded();
  std::vector<std::vector<VarType>> seen;
  on_event = [&](EventId, std::vector<Variant>& args) {
    std::vector<VarType> types;
    for (const Variant& a : args) types.push_back(a.type());
    seen.push_back(types);
  };
  // The first click selects the day and the second deselects it, which gives the four events in
  // the order on, on, off, off.
  Click(15);
  Click(15);
  using T = VarType;
  const std::vector<T> common = {T::kDate,   T::kString, T::kBool, T::kString, T::kBool,
                                 T::kString, T::kBool,   T::kI2,   T::kString};
  // Appends to a copy, so that common itself can stand for AfterOffDate, which carries neither a
  // cancel flag nor a colour.
  auto with = [&](T last) {
    std::vector<T> v = common;
    v.push_back(last);
    return v;
  };
  EXPECT_EQ(seen,
            (std::vector<std::vector<T>>{with(T::kBool), with(T::kI4), with(T::kBool), common}));
}

TEST_F(SelectionTest, ADayOutsideTheLunarTableHasNoRokuyou) {
  Velkoro& c = Loaded();
  // Restricting the pages to one month also brings that month into view, so the click below lands
  // on 15 January 2030. The log is cleared afterwards to leave the click's own events at the
  // front.
  c.RestrictPage(2030, 1, 2030, 1);
  events.clear();
  Click(15);
  // The tail "0,,False" is Rokuyou number 0, an empty name and the cancel flag.
  EXPECT_EQ(events.front(), "BeforeOnDate(2030/01/15,,False,,False,,False,0,,False)");
}

TEST_F(SelectionTest, SingleSelectionReplacesTheDayWithoutOffEvents) {
  Velkoro& c = Loaded();
  Click(14);
  events.clear();
  std::vector<bool> fourteenth_selected;
  // Samples the old day's state at each event, which pins the moment it is dropped: still selected
  // in BeforeOnDate, gone in AfterOnDate.
  on_event = [&](EventId, std::vector<Variant>&) {
    fourteenth_selected.push_back(c.OnExists(May(14)));
  };
  Click(16);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].starts_with("BeforeOnDate(2024/05/16,"));
  EXPECT_TRUE(events[1].starts_with("AfterOnDate(2024/05/16,"));
  // The old day goes only once the before-event has let the click through.
  EXPECT_EQ(fourteenth_selected, (std::vector<bool>{true, false}));
  EXPECT_EQ(Back(14), kCellColor);
  EXPECT_EQ(Back(16), kOnDateColor);
  EXPECT_EQ(c.OnDaysCount(), 1);
  EXPECT_EQ(CurOnDate(), May(16));
}

TEST_F(SelectionTest, CancellingTheBeforeEventsChangesNothing) {
  Loaded();
  Click(14);
  CancelEvent(EventId::kBeforeOnDate);
  events.clear();
  Click(16);
  EXPECT_EQ(events.size(), 1u);
  // The log shows the arguments as the handler left them, so the True here is the cancellation
  // itself. The single entry means no after-event follows a cancelled click.
  EXPECT_TRUE(events[0].ends_with(",True)"));
  EXPECT_EQ(OnDays(), std::vector<double>{May(14)});
  EXPECT_EQ(Back(14), kOnDateColor);
  EXPECT_EQ(Back(16), kCellColor);

  // Replaces the BeforeOnDate cancellation, so from here it is deselecting the 14th that gets
  // refused.
  CancelEvent(EventId::kBeforeOffDate);
  events.clear();
  Click(14);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].starts_with("BeforeOffDate(2024/05/14,"));
  EXPECT_EQ(CurOnDate(), May(14));
  EXPECT_EQ(Back(14), kOnDateColor);
}

TEST_F(SelectionTest, ClickingASelectedDayDeselectsItInBothModes) {
  // Single selection toggles as well: a second click on the selected day empties the selection and
  // does not select the day again.
  for (int16_t multi : {int16_t{0}, int16_t{1}}) {
    host.bag().Set(BagKey("MultiSel"), multi);
    Velkoro& c = Loaded();
    Click(14);
    events.clear();
    Click(14);
    std::string common = "2024/05/14,,False,,False,,False," + RokuyouArgs(May(14));
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeOffDate(" + common + ",False)",
                                                "AfterOffDate(" + common + ")"}));
    EXPECT_EQ(c.OnDaysCount(), 0);
    EXPECT_EQ(CurOnDate(), std::nullopt);
    EXPECT_EQ(Back(14), kCellColor);
  }
}

TEST_F(SelectionTest, MultipleSelectionKeepsTheOtherDays) {
  Velkoro& c = MultiSel();
  for (int day : {20, 7, 14}) Click(day);
  EXPECT_EQ(OnDays(), (std::vector<double>{May(20), May(7), May(14)}));
  EXPECT_EQ(CurOnDate(), May(14));
  // Takes a day out of the middle of the list: 20, 7, 14 becomes 20, 14, and the last selected day
  // stays the 14th.
  Click(7);
  EXPECT_EQ(OnDays(), (std::vector<double>{May(20), May(14)}));
  EXPECT_EQ(Back(7), kCellColor);
  EXPECT_EQ(Back(20), kOnDateColor);
  Click(14);
  EXPECT_EQ(CurOnDate(), May(20));  // the latest selected day still selected
  EXPECT_EQ(c.OnDaysCount(), 1);
}

TEST_F(SelectionTest, AChangedDBColorIsTheDaysOwnColourAcrossRepaints) {
  Velkoro& c = MultiSel();
  on_event = [](EventId id, std::vector<Variant>& args) {
    // The last argument of AfterOnDate is the colour the click is about to paint, and what the
    // handler leaves there is used in its place.
    if (id == EventId::kAfterOnDate) args.back() = Variant(kGreen);
  };
  Click(14);
  on_event = nullptr;
  // Selected with no handler in place, the 15th shows that the 14th's green belongs to that one
  // day and does not alter the default.
  Click(15);
  EXPECT_EQ(Back(14), kGreen);
  EXPECT_EQ(Back(15), kOnDateColor);
  RepaintByMoving();
  EXPECT_EQ(Back(14), kGreen);
  EXPECT_EQ(Back(15), kOnDateColor);
  // Deselecting drops the own colour: selected again, the day follows BColorOnDate.
  Click(14);
  Click(14);
  RepaintByMoving();
  EXPECT_EQ(Back(14), kOnDateColor);
  EXPECT_EQ(c.OnDaysCount(), 2);
}

// What the AfterOnDate handler does, the colour the click paints (also after a repaint), and the
// colour the day shows when the control is loaded again with another BColorOnDate, which keeps
// the selection and its own colours: a day without an own colour follows the new BColorOnDate.
TEST_F(SelectionTest, TheDBColorAnAfterOnDateHandlerLeavesDecidesWhetherTheDayFollows) {
  constexpr int32_t kRed = 0x0000FF;
  struct Case {
    std::string_view what;
    std::function<void(Velkoro&, Variant& db_color)> handler;
    int32_t painted, after_red;
  };
  for (const Case& k : {
           Case{"changed", [](Velkoro&, Variant& db) { db = Variant(kGreen); }, kGreen, kGreen},
           Case{"unchanged", [](Velkoro&, Variant&) {}, kOnDateColor, kRed},
           // Compared with BColorOnDate as the handler left it: the raised colour now differs.
           Case{"BColorOnDate set, DBColor unchanged",
                [](Velkoro& c, Variant&) { c.SetProperty("BColorOnDate", kGreen); },
                kOnDateColor, kOnDateColor},
           Case{"BColorOnDate set, DBColor the same",
                [](Velkoro& c, Variant& db) {
                  // Both values end up green, so the returned colour equals BColorOnDate at the
                  // time of the comparison and no own colour is stored. The day paints green
                  // through the property and turns red once the property does.
                  c.SetProperty("BColorOnDate", kGreen);
                  db = Variant(kGreen);
                },
                kGreen, kRed},
       }) {
    // The previous case left BColorOnDate red in the bag; without emptying it, the next case would
    // start from red and not from kOnDateColor.
    host.bag().RemoveAll();
    Velkoro& c = MultiSel();
    on_event = [&](EventId id, std::vector<Variant>& args) {
      if (id == EventId::kAfterOnDate) k.handler(c, args.back());
    };
    Click(14);
    on_event = nullptr;
    EXPECT_EQ(Back(14), k.painted) << k.what;
    RepaintByMoving();
    EXPECT_EQ(Back(14), k.painted) << k.what;
    host.bag().Set(BagKey("BColorOnDate"), kRed);
    // Calls Load on the same control because the selection has to survive; Loaded() would start
    // with no selected day to look at.
    c.Load();
    EXPECT_EQ(Back(14), k.after_red) << k.what;
  }
}

// The selection change stands and the error comes after it. The refused colour is not kept as
// the day's own colour, so the month still paints in full afterwards.
TEST_F(SelectionTest, ADBColorTheGridRefusesRaises9010AfterTheSelection) {
  struct Case {
    Variant returned;
    std::string shown;
  };
  // A positive number that is no colour, a system colour index that is refused, and text that is
  // no number. SystemColor(31) is 0x8000001F, shown signed as -2147483648 + 31 = -2147483617.
  for (const Case& k :
       {Case{Variant(kNotAColor), "2147483647"}, Case{Variant(SystemColor(31)), "-2147483617"},
        Case{Variant("green"), "green"}}) {
    Velkoro& c = Loaded();
    on_event = [&](EventId id, std::vector<Variant>& args) {
      if (id == EventId::kAfterOnDate) args.back() = k.returned;
    };
    const std::string description =
        kMsgBadValue + "プロパティ: 'BColorOnDate/DBColor' , 値：" + k.shown + " )";
    // The error leaves through the click itself, after the day has entered the list; the checks
    // below confirm that the selection was not rolled back and that the cell fell back to
    // BColorOnDate.
    EXPECT_RAISES(Click(14), ErrorCode::kBadArgumentValue, description);
    on_event = nullptr;
    EXPECT_EQ(c.CalError()->Description(), description);
    EXPECT_EQ(CurOnDate(), May(14));
    EXPECT_EQ(OnDays(), std::vector<double>{May(14)});
    EXPECT_EQ(Back(14), kOnDateColor);
    RepaintByMoving();
    // If the refused colour had been stored, painting the page again would hit the same refusal
    // and report it here.
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(Back(14), kOnDateColor);
    // The 31st is the 33rd cell after the first one of row 1 (3 empty cells plus 30 days), and 33
    // = 4 * 7 + 5 gives row 5, column 5.
    EXPECT_EQ(grid().TextMatrix(5, 5), "31");  // the days after the 14th are painted too
  }
}

// ---- Handlers that change the selection themselves ----

// An after-event's handler finds the clicked day selected or deselected, but CurOnDate still
// gives the day selected last before the click; it follows when the handler has returned.
TEST_F(SelectionTest, AfterEventHandlersReadTheLastDayAsItWasBeforeTheClick) {
  struct Case {
    int16_t multi;
    std::vector<int> clicks;
    std::vector<std::string> seen;  // CurOnDate, OnDaysCount, OnExists(clicked day)
    std::optional<double> last_after;
  };
  // In the first case the third click deselects the 15th: the handler still reads the 15th as the
  // last day while the count is already 0. In the second case, deselecting the 7th moves the last
  // day back to the 20th once the click is over.
  for (const Case& k : {
           Case{0, {14, 15, 15}, {"Null 1 True", "2024/05/14 1 True", "2024/05/15 0 False"},
                std::nullopt},
           Case{1, {20, 7, 7}, {"Null 1 True", "2024/05/20 2 True", "2024/05/07 1 False"},
                May(20)},
       }) {
    host.bag().Set(BagKey("MultiSel"), k.multi);
    Velkoro& c = Loaded();
    std::vector<std::string> seen;
    on_event = [&](EventId id, std::vector<Variant>& args) {
      if (id != EventId::kAfterOnDate && id != EventId::kAfterOffDate) return;
      std::optional<double> last = CurOnDate();
      seen.push_back((last ? ShortDateText(*last) : "Null") + " " +
                     std::to_string(c.OnDaysCount()) + " " +
                     (c.OnExists(args[0].ToDate()) ? "True" : "False"));
    };
    for (int day : k.clicks) Click(day);
    on_event = nullptr;
    EXPECT_EQ(seen, k.seen) << "MultiSel " << k.multi;
    EXPECT_EQ(CurOnDate(), k.last_after) << "MultiSel " << k.multi;
  }
}

// A sorted listing stays what an after-event's handler reads; once the click is over, OnDays
// follows selection order again, also when the handler sorted it itself.
TEST_F(SelectionTest, AnAfterOnDateHandlerReadsTheListingAsItWasBeforeTheClick) {
  Velkoro& c = MultiSel();
  Click(20);
  Click(7);
  // Makes the listing 7, 20, whereas selection order is 20, 7. The two differ, so the handler's
  // reading shows which one it got.
  c.SortOnDays("ASC");
  std::vector<double> seen;
  on_event = [&](EventId id, std::vector<Variant>&) {
    if (id != EventId::kAfterOnDate) return;
    // Two days are selected before the click, so indexes 0 and 1 cover the old listing; the
    // clicked 14th is not among them.
    seen = {c.OnDays(0)->OnDate(), c.OnDays(1)->OnDate()};
    c.SortOnDays("DESC");
  };
  Click(14);
  on_event = nullptr;
  EXPECT_EQ(seen, (std::vector<double>{May(7), May(20)}));
  EXPECT_EQ(OnDays(), (std::vector<double>{May(20), May(7), May(14)}));
}

// With single selection a sorted listing is emptied with the day it listed: the handler does
// not read the dropped day.
TEST_F(SelectionTest, SingleSelectionEmptiesASortedListingBeforeTheAfterEvent) {
  Velkoro& c = Loaded();
  Click(20);
  c.SortOnDays("DESC");
  // Stays empty if the event is not raised or the read succeeds, so the check after the click
  // fails in both of those cases.
  std::optional<ErrorCode> refused;
  on_event = [&](EventId id, std::vector<Variant>&) {
    if (id != EventId::kAfterOnDate) return;
    try {
      c.OnDays(0);
    } catch (const AutomationError&) {
      refused = static_cast<ErrorCode>(ErrNum());
    }
  };
  Click(14);
  on_event = nullptr;
  EXPECT_EQ(refused, ErrorCode::kBadArgumentValue);
  EXPECT_EQ(OnDays(), std::vector<double>{May(14)});
}

TEST_F(SelectionTest, ABeforeOnDateHandlerThatSelectsTheDayItselfEndsTheClick) {
  for (int16_t multi : {int16_t{0}, int16_t{1}}) {
    host.bag().Set(BagKey("MultiSel"), multi);
    Velkoro& c = Loaded();
    Click(20);
    on_event = [&](EventId id, std::vector<Variant>& args) {
      // Selects the day while its own click is still in progress. Adding a day that is already in
      // the list raises kAlreadyInList, so the click has to notice the change and stop before
      // adding it a second time.
      if (id == EventId::kBeforeOnDate) c.AddOnDate(args[0].ToDate(), Variant(kGreen));
    };
    events.clear();
    EXPECT_NO_THROW(Click(14));
    on_event = nullptr;
    EXPECT_EQ(events.size(), 1u);  // no AfterOnDate: the handler did the selecting
    // With single selection the handler's AddOnDate drops the 20th, just as a click would have
    // done.
    std::vector<double> expected = multi ? std::vector{May(20), May(14)} : std::vector{May(14)};
    EXPECT_EQ(OnDays(), expected);
    EXPECT_EQ(CurOnDate(), May(14));
    EXPECT_EQ(Back(14), kGreen);
    EXPECT_EQ(Back(20), multi ? kOnDateColor : kCellColor);
    RepaintByMoving();
    EXPECT_EQ(Back(14), kGreen);  // the handler's colour is the day's own colour
  }
}

TEST_F(SelectionTest, ABeforeOffDateHandlerThatDeselectsTheDayItselfEndsTheClick) {
  Velkoro& c = MultiSel();
  Click(20);
  Click(14);
  on_event = [&](EventId id, std::vector<Variant>& args) {
    // The day is gone when the handler returns, so the click ends without AfterOffDate and without
    // a not-in-list error from removing it again.
    if (id == EventId::kBeforeOffDate) c.RemoveOnDate(args[0].ToDate());
  };
  events.clear();
  Click(14);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(OnDays(), std::vector<double>{May(20)});
  EXPECT_EQ(CurOnDate(), May(20));
  EXPECT_EQ(Back(14), kCellColor);
}

TEST_F(SelectionTest, AnAfterOnDateHandlerThatDeselectsTheDayLeavesNoColourBehind) {
  Velkoro& c = MultiSel();
  on_event = [&](EventId id, std::vector<Variant>& args) {
    if (id != EventId::kAfterOnDate) return;
    c.RemoveOnDate(args[0].ToDate());
    // Returns a colour for a day that is no longer selected. It must neither be painted nor be
    // remembered; the second click would show a remembered one.
    args.back() = Variant(kGreen);
  };
  Click(14);
  on_event = nullptr;
  EXPECT_EQ(c.OnDaysCount(), 0);
  EXPECT_EQ(CurOnDate(), std::nullopt);
  EXPECT_EQ(Back(14), kCellColor);
  Click(14);  // selected again with DBColor unchanged
  RepaintByMoving();
  EXPECT_EQ(Back(14), kOnDateColor);
}

TEST_F(SelectionTest, AHandlerThatMovesThePageLeavesTheNewPageUncoloured) {
  Velkoro& c = Loaded();
  on_event = [&](EventId id, std::vector<Variant>&) {
    // The page turns before the click has finished. 14 May sits at row 3, column 2, which on the
    // June page is 11 June, so painting the clicked cell now would colour the wrong day.
    if (id == EventId::kBeforeOnDate) c.MoveNextCal();
  };
  Click(14);
  on_event = nullptr;
  EXPECT_EQ(c.CurPageInfo()->Month(), 6);
  for (int r = 1; r < 7; ++r) {
    for (int k = 0; k < 7; ++k) EXPECT_EQ(grid().CellBackColorAt(r, k), kCellColor);
  }
  // The click still selects the day it was made on, and the colour appears once May is shown
  // again.
  EXPECT_EQ(CurOnDate(), May(14));
  c.MovePrevCal();
  EXPECT_EQ(Back(14), kOnDateColor);
}

// ---- AddOnDate ----

TEST_F(SelectionTest, AddOnDatePaintsADayOfThePageShownAndMakesItsCellCurrent) {
  Velkoro& c = MultiSel();
  // Nine in the morning counts as the whole day: the list below gives back the 14th without a
  // time.
  c.AddOnDate(At(May(14), 9), Variant(kGreen));
  c.AddOnDate(May(15));
  EXPECT_EQ(Back(14), kGreen);
  EXPECT_EQ(Back(15), kOnDateColor);
  // The current cell follows the latest added day, here the 15th and not the 14th.
  EXPECT_EQ(std::pair(grid().Row(), grid().Col()), CellOf(15));
  EXPECT_EQ(OnDays(), (std::vector<double>{May(14), May(15)}));
  EXPECT_TRUE(c.OnExists(May(14)));
  EXPECT_TRUE(events.empty());
  RepaintByMoving();
  EXPECT_EQ(Back(14), kGreen);
}

TEST_F(SelectionTest, AddOnDateWithoutAColourTakesBColorOnDate) {
  host.bag().Set(BagKey("BColorOnDate"), Variant(int32_t{0x00FFFF}));
  Velkoro& c = MultiSel();
  // The text "Default" means the same as leaving the colour out. The match is case-sensitive:
  // "default" is refused as a bad colour.
  c.AddOnDate(May(14), Variant("Default"));
  c.AddOnDate(May(15));
  EXPECT_EQ(Back(14), 0x00FFFF);
  EXPECT_EQ(Back(15), 0x00FFFF);
}

TEST_F(SelectionTest, AddOnDateForAnotherPageSelectsWithoutPaintingOrMoving) {
  Velkoro& c = Loaded();
  // Records the whole grid, header row included, so that a stray change in any cell shows up, not
  // just one at the position of the 10th.
  std::vector<int32_t> before;
  for (int i = 0; i < GridModel::kCellCount; ++i)
    before.push_back(grid().CellBackColorAt(i / 7, i % 7));
  c.AddOnDate(ToSerial(DateKey(std::chrono::year{2024} / 7 / 10)), Variant(kGreen));
  int i = 0;
  for (int32_t color : before) {
    EXPECT_EQ(grid().CellBackColorAt(i / 7, i % 7), color) << "cell " << i;
    ++i;
  }
  EXPECT_EQ(c.CurPageInfo()->Month(), 5);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(CurOnDate(), ToSerial(DateKey(std::chrono::year{2024} / 7 / 10)));
  // The colour given while May was shown was kept with the day and is painted when July comes into
  // view.
  c.MoveDirectCal(2024, 7);
  EXPECT_EQ(Back(10), kGreen);
}

TEST_F(SelectionTest, AddOnDateWithSingleSelectionReplacesSilently) {
  Velkoro& c = Loaded();
  c.AddOnDate(May(14));
  c.AddOnDate(May(16));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(OnDays(), std::vector<double>{May(16)});
  EXPECT_EQ(Back(14), kCellColor);
}

TEST_F(SelectionTest, AddOnDateChecksColourThenPageThenDuplicate) {
  Velkoro& c = Loaded();
  c.AddOnDate(May(14));
  const std::string color_label = "メソッド: 'AddOnDate-BackColor' , 値：";
  struct Case {
    double date;
    Variant color;
    ErrorCode code;
    std::string description;
  };
  // Outside the loaded pages, which run 60 months either side of May 2024. The noon time shows
  // that this error prints the date alone.
  const double far = At(ToSerial(DateKey(std::chrono::year{2040} / 1 / 1)), 12);
  // Cases with two faults at once fix the order of the checks: the far date with a bad colour, and
  // the 14th with a bad colour, both report the colour. The cases share one control, so a refused
  // call that changed the list would show up in the next checks.
  for (const Case& k : {
           Case{May(20), Variant(kNotAColor), ErrorCode::kBadArgumentValue,
                kMsgBadValue + color_label + "2147483647 )"},
           Case{May(20), Variant("green"), ErrorCode::kBadArgumentValue,
                kMsgBadValue + color_label + "green )"},
           Case{May(20), Variant("default"), ErrorCode::kBadArgumentValue,  // not the keyword
                kMsgBadValue + color_label + "default )"},
           Case{far, Variant(kNotAColor), ErrorCode::kBadArgumentValue,
                kMsgBadValue + color_label + "2147483647 )"},
           Case{far, Variant(kGreen), ErrorCode::kNotInPages, kMsgNotInPages + "( 2040/01/01 )"},
           Case{At(May(14), 18), Variant(kNotAColor), ErrorCode::kBadArgumentValue,
                kMsgBadValue + color_label + "2147483647 )"},
           Case{At(May(14), 18), Variant(kGreen), ErrorCode::kAlreadyInList,
                kMsgAlreadyInList + "( 2024/05/14 )"},
       }) {
    EXPECT_RAISES(c.AddOnDate(k.date, k.color), k.code, k.description);
    EXPECT_EQ(ErrNum(), static_cast<int16_t>(k.code));
    EXPECT_EQ(OnDays(), std::vector<double>{May(14)});
    EXPECT_EQ(Back(20), kCellColor);
  }
}

// ---- RemoveOnDate, ClearOnDays ----

TEST_F(SelectionTest, RemoveOnDateTakesTheWholeDayAndRecolours) {
  Velkoro& c = MultiSel();
  for (int day : {7, 14, 20}) c.AddOnDate(May(day), Variant(kGreen));
  // A day of another page, added last and removed again at once, shows that the last selected day
  // falls back to the 20th without that page being visible.
  c.AddOnDate(ToSerial(DateKey(std::chrono::year{2024} / 6 / 3)));
  c.RemoveOnDate(ToSerial(DateKey(std::chrono::year{2024} / 6 / 3)));
  EXPECT_EQ(CurOnDate(), May(20));
  c.RemoveOnDate(At(May(20), 23));
  EXPECT_EQ(CurOnDate(), May(14));
  EXPECT_EQ(Back(20), kCellColor);
  // Removing a day of the page shown makes its cell current, just as adding one does.
  EXPECT_EQ(std::pair(grid().Row(), grid().Col()), CellOf(20));
  EXPECT_EQ(OnDays(), (std::vector<double>{May(7), May(14)}));
  EXPECT_RAISES(c.RemoveOnDate(May(20)), ErrorCode::kNotInList, kMsgNotInList + "( 2024/05/20 )");
  EXPECT_TRUE(events.empty());
}

TEST_F(SelectionTest, ClearOnDaysEmptiesAndRepaintsWithoutEvents) {
  Velkoro& c = MultiSel();
  Click(7);
  c.AddOnDate(May(14), Variant(kGreen));
  c.AddOnDate(ToSerial(DateKey(std::chrono::year{2024} / 6 / 3)));
  // Leaves an error behind so that the zero after ClearOnDays shows that the call reset it.
  EXPECT_RAISES(c.RemoveOnDate(May(1)), ErrorCode::kNotInList, kMsgNotInList + "( 2024/05/01 )");
  events.clear();
  c.ClearOnDays();
  EXPECT_EQ(ErrNum(), 0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(c.OnDaysCount(), 0);
  EXPECT_EQ(CurOnDate(), std::nullopt);
  EXPECT_EQ(Back(7), kCellColor);
  EXPECT_EQ(Back(14), kCellColor);
  EXPECT_RAISES(c.OnDays(0), ErrorCode::kBadArgumentValue,
                describe::Property(ErrorCode::kBadArgumentValue, " OnDays", "0"));
}

// ---- Reading the selection ----

TEST_F(SelectionTest, SortOnDaysOrdersASnapshotOfTheSelection) {
  Velkoro& c = MultiSel();
  for (int day : {14, 3, 28, 9}) c.AddOnDate(May(day));
  struct Case {
    std::string option;
    std::vector<int> days;
  };
  // Options are accepted in any letter case, and ENTRY restores the order of selection. DESC comes
  // last so that the click further down starts from a sorted listing, not from selection order.
  for (const Case& k : {Case{"asc", {3, 9, 14, 28}}, Case{"Desc", {28, 14, 9, 3}},
                        Case{"ENTRY", {14, 3, 28, 9}}, Case{"DESC", {28, 14, 9, 3}}}) {
    c.SortOnDays(k.option);
    std::vector<double> expected;
    for (int d : k.days) expected.push_back(May(d));
    EXPECT_EQ(OnDays(), expected) << k.option;
  }
  EXPECT_EQ(CurOnDate(), May(9));  // sorting leaves the latest selected day alone
  Click(20);                       // any change goes back to selection order
  EXPECT_EQ(OnDays(), (std::vector<double>{May(14), May(3), May(28), May(9), May(20)}));
}

TEST_F(SelectionTest, SortOnDaysRefusesOtherOptionsUpperCased) {
  Velkoro& c = Loaded();
  c.SortOnDays("asc");  // nothing selected: nothing to order, no error
  // The message quotes the upper-cased option, so the empty one leaves two spaces between the
  // brackets. A longer word such as "ascending" does not pass as "asc". The byte 0xFF cannot occur
  // in valid UTF-8 and comes through unchanged, while the letters around it are still converted.
  for (auto [option, shown] : {std::pair{"", "(  )"}, std::pair{"up", "( UP )"},
                               std::pair{"ascending", "( ASCENDING )"},
                               // Every letter is upper-cased, not only ASCII ones.
                               std::pair{"äsc", "( ÄSC )"}, std::pair{"ａｓｃ", "( ＡＳＣ )"},
                               std::pair{"d\xffsc", "( D\xffSC )"}}) {
    EXPECT_RAISES(c.SortOnDays(option), ErrorCode::kBadArgumentForm, kMsgBadForm + shown);
  }
}

TEST_F(SelectionTest, OnDaysRefusesIndexesOutsideTheListAndHandsOutSnapshots) {
  Velkoro& c = Loaded();
  auto description = [](int index) {
    return kMsgBadValue + "\r\n(ﾌﾟﾛﾊﾟﾃｨ：' OnDays' , 値：" + std::to_string(index) + " )";
  };
  EXPECT_RAISES(c.OnDays(0), ErrorCode::kBadArgumentValue, description(0));
  c.AddOnDate(May(14));
  // Valid indexes run from 0 to the count minus one, so with one day selected both -1 and 1 are
  // refused.
  EXPECT_RAISES(c.OnDays(-1), ErrorCode::kBadArgumentValue, description(-1));
  EXPECT_RAISES(c.OnDays(1), ErrorCode::kBadArgumentValue, description(1));
  // The object handed out keeps its date even after the list it came from has been emptied.
  auto first = c.OnDays(0);
  EXPECT_EQ(ErrNum(), 0);
  c.ClearOnDays();
  EXPECT_EQ(first->OnDate(), May(14));
}

TEST_F(SelectionTest, OnExistsWantsTheWholeDayAndAMonthOfThePages) {
  Velkoro& c = Loaded();
  c.AddOnDate(At(May(14), 10));
  EXPECT_TRUE(c.OnExists(May(14)));
  // Unlike AddOnDate and RemoveOnDate, the lookup does not drop the time, so 10:00 on a selected
  // day is not found.
  EXPECT_FALSE(c.OnExists(At(May(14), 10)));
  EXPECT_FALSE(c.OnExists(May(15)));
  const double far = At(ToSerial(DateKey(std::chrono::year{2040} / 1 / 1)), 12);
  // A month outside the pages is an error here and not a plain false. The message includes the
  // time of day, which AddOnDate leaves out for the same date.
  EXPECT_RAISES(c.OnExists(far), ErrorCode::kNotInPages,
                kMsgNotInPages + "( 2040/01/01 12:00:00 )");
  EXPECT_FALSE(c.OnExists(May(15)));
  EXPECT_EQ(ErrNum(), 0);  // every lookup starts by clearing the error state
}

TEST_F(SelectionTest, DatesOutsideTheDateRangeAreTheRuntimesOverflow) {
  Velkoro& c = Loaded();
  // NaN compares false with any bound, so a range check that merely looks for too small or too
  // large would let it through.
  for (double date : {1e12, -1e12, std::numeric_limits<double>::quiet_NaN()}) {
    for (const auto& call : std::vector<std::function<void()>>{[&] { c.AddOnDate(date); },
                                                               [&] { c.RemoveOnDate(date); },
                                                               [&] { c.OnExists(date); }}) {
      // These raise the platform's own error and text, not one of the control's error codes.
      EXPECT_RAISES(call(), PlatformError::kOverflow, Description(PlatformError::kOverflow));
    }
  }
}

TEST_F(SelectionTest, ThousandsOfSelectedDaysStayInOrder) {
  Velkoro& c = MultiSel();
  std::vector<double> added;
  for (int month = 0; month < 100; ++month) {  // January 2020 to April 2028, all pages
    std::chrono::year_month_day first =
        (*AddMonths(DateKey(std::chrono::year{2020} / 1 / 1), month)).YearMonthDay();
    // Stops at 28, a day that exists in each month, so 100 months give 2800 days added in
    // ascending order.
    for (int day = 1; day <= 28; ++day) {
      added.push_back(ToSerial(DateKey(first.year() / first.month() / day)));
      c.AddOnDate(added.back());
    }
  }
  // Remove every other day from the back half, then the very last one.
  std::vector<double> kept(added.begin(), added.begin() + std::ssize(added) / 2);
  // Indexes 1400 to 2799 are walked and the odd ones removed, which leaves 1400 + 700 = 2100 days,
  // the last of them index 2798.
  for (size_t i = added.size() / 2; i < added.size(); ++i) {
    if (i % 2) {
      c.RemoveOnDate(added[i]);
    } else {
      kept.push_back(added[i]);
    }
  }
  // Removes index 2798, so the last selected day must step back over the already removed 2797 to
  // index 2796, which is 25 April 2028.
  c.RemoveOnDate(kept.back());
  kept.pop_back();
  EXPECT_EQ(CurOnDate(), kept.back());
  EXPECT_EQ(OnDays(), kept);
}

}  // namespace
}  // namespace velkoro
