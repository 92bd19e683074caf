/*
 * Writes the control's properties and checks what follows: whether the write raises, what the
 * error state holds, what the getter then returns and what the host is told. At run time a bad
 * value raises and is recorded but stays readable, while a property reserved for design time keeps
 * its old value. In the designer those same writes pass without an error. The run-mode and
 * design-mode tests share two tables of refused values, so a row has to hold in both. Many loops
 * reuse one loaded control, which is why an old error is put back before a case that must clear
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/control_fixture.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;
using Mode = HeadlessHost::UserMode;

// These texts are compared in full with the raised and the recorded description, so the half-width
// katakana and the two spaces after the prefix matter.
constexpr std::string_view kBadValue = "(Velkoroｴﾗｰ)  引数の値に誤りがあります";
constexpr std::string_view kNotAtRunTime = "(Velkoroｴﾗｰ)  このﾌﾟﾛﾊﾟﾃｨの値は実行時に設定できません";

// Builds the expected description: the message, a line break, then the property's name and value.
// For FColorSaturday and -5 the second line reads (ﾌﾟﾛﾊﾟﾃｨ：'FColorSaturday' , 値：-5 ).
std::string PropertyDescription(std::string_view message, std::string_view name,
                                std::string_view value) {
  return std::string(message) + "\r\n(ﾌﾟﾛﾊﾟﾃｨ：'" + std::string(name) + "' , 値：" +
         std::string(value) + " )";
}

// One write that run mode refuses and the designer accepts. The getter value is kept apart from
// the written one because a variant compares by type as well, so a row states exactly which type
// must come back.
struct RefusedCase {
  std::string_view name;
  Variant value;
  std::string shown;  // the value as the description shows it
  Variant reads;      // what the getter returns afterwards
};

// Values the applied properties cannot apply. The user-date, disabled-date and selection
// colours are refused although the current page has no such date to paint.
const std::vector<RefusedCase>& UnappliableValues() {
  // Plain colours end at 0xFFFFFF, so 0x01000000 is the first value above them. A system colour is
  // 0x80000000 plus an index and prints as a signed number: index 256 gives -2147483648 + 256 =
  // -2147483392.
  static const std::vector<RefusedCase> cases = {
      {"FColorSunday", 0x7FFFFFFF, "2147483647", 0x7FFFFFFF},
      {"FColorSaturday", -5, "-5", -5},
      {"FColorSaturday", SystemColor(256), "-2147483392", SystemColor(256)},
      {"FColorUserDate", 0x01000000, "16777216", 0x01000000},
      {"FColorDisableDate", 0x7FFFFFFF, "2147483647", 0x7FFFFFFF},
      {"BColorOnDate", 0x7FFFFFFF, "2147483647", 0x7FFFFFFF},
      {"BColorControl", 0x7FFFFFFF, "2147483647", 0x7FFFFFFF},
      {"BColorYoubi", SystemColor(31), "-2147483617", SystemColor(31)},
      {"BColorCell", 0x7FFFFFFF, "2147483647", 0x7FFFFFFF},
      {"FColorWeekDay", 0x7FFFFFFF, "2147483647", 0x7FFFFFFF},
      {"CalBorderStyle", int16_t{2}, "2", int16_t{2}},
      {"CalAppearance", "3D", "3D", "3D"},
  };
  return cases;
}

// Values the checked properties refuse: only 0 and 1 by numeric comparison (True is -1), and
// for DispTagLen anything below 0.
const std::vector<RefusedCase>& UncheckedValues() {
  // Some rows would slip through a careless conversion: 0.5 rounds to 0 under half-to-even, and
  // 65537 cut to 16 bits is 1. Both must be refused, so the comparison has to use the number as
  // given. Null is refused too and shows as an empty value.
  static const std::vector<RefusedCase> cases = {
      {"MultiSel", Variant(true), "True", Variant(true)},
      {"Reki", int16_t{2}, "2", int16_t{2}},
      {"Youbi", "Sun", "Sun", "Sun"},
      {"UseMoveCmd", 0.5, "0.5", 0.5},
      {"TipRokuyou", int16_t{-1}, "-1", int16_t{-1}},
      {"TipHolyDay", Variant::Null(), "", Variant::Null()},
      {"TipUserDate", int32_t{65537}, "65537", int32_t{65537}},
      {"TipTag", "on", "on", "on"},
      {"DispTag", int16_t{2}, "2", int16_t{2}},
      {"DispTagLen", int16_t{-1}, "-1", int16_t{-1}},
  };
  return cases;
}

// Adds helpers around the control's error state, which outlives a single call: one fills it with a
// known error, the other compares it with the error a setter has just raised.
class PropertySettersTest : public ControlTest {
 protected:
  // Leaves an error in the error state, so that a test can see whether a setter cleared it.
  void LeaveAnError() {
    // Month 13 does not exist, so this call fails without touching a property. The assertion after
    // it makes sure the error really is in place; otherwise a later check for 0 would prove
    // nothing.
    EXPECT_RAISES(control->MLastDate(2000, 13), ErrorCode::kBadArgumentForm,
                  "(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります( 2000,13 )");
    ASSERT_EQ(control->CalError()->Num(), 9003);
  }
  // The error state holds the error a refused setter raised.
  void ExpectRecorded(ErrorCode code, const std::string& description) {
    EXPECT_EQ(control->CalError()->Num(), static_cast<int16_t>(code));
    EXPECT_EQ(control->CalError()->Description(), description);
  }
};

TEST_F(PropertySettersTest, AppliedPropertiesTakeValidValuesAndClearTheLastError) {
  struct Case {
    std::string_view name;
    Variant value, reads;
  };
  // Colours are converted to a 32-bit integer on the way in, so the hex text reads back as a
  // number. CalAppearance is not converted, and the text "1" comes back as text.
  const Case cases[] = {
      {"FColorSunday", 0x00C000, 0x00C000},
      {"FColorSaturday", int16_t{0x7F}, 0x7F},  // a colour reads as a 32-bit integer
      {"FColorUserDate", "&H8000000F", kButtonFace},
      {"FColorWeekDay", 0x404040, 0x404040},
      {"FColorDisableDate", 0x808080, 0x808080},
      {"BColorControl", SystemColor(5), SystemColor(5)},
      {"BColorYoubi", 0x00FFFF, 0x00FFFF},
      {"BColorOnDate", 0x00FF00, 0x00FF00},
      {"BColorCell", 0xEEEEEE, 0xEEEEEE},
      {"CalBorderStyle", int16_t{0}, int16_t{0}},
      {"CalAppearance", "1", "1"},  // a variant property keeps the type it was given
  };
  Velkoro& c = Loaded();
  for (const Case& k : cases) {
    // Without a fresh error before each write, the check for 0 would pass even if the setter left
    // the error state alone.
    LeaveAnError();
    EXPECT_NO_THROW(c.SetProperty(k.name, k.value)) << k.name;
    EXPECT_EQ(c.CalError()->Num(), 0) << k.name;
    EXPECT_EQ(c.GetProperty(k.name), k.reads) << k.name;
  }
}

TEST_F(PropertySettersTest, RunModeRefusesWhatCannotBeAppliedOrCheckedAndKeepsIt) {
  Velkoro& c = Loaded();
  // All rows run against the same control, so each refused value is still stored when the next row
  // is tried. A refusal must therefore name the property being written and not one left bad by an
  // earlier row.
  for (const auto* table : {&UnappliableValues(), &UncheckedValues()}) {
    for (const RefusedCase& k : *table) {
      SCOPED_TRACE(k.name);
      const std::string description = PropertyDescription(kBadValue, k.name, k.shown);
      EXPECT_RAISES(c.SetProperty(k.name, k.value), ErrorCode::kBadArgumentValue, description);
      // The error has to arrive twice: raised to the caller, and kept in the error state with the
      // same code and description.
      ExpectRecorded(ErrorCode::kBadArgumentValue, description);
      EXPECT_EQ(c.GetProperty(k.name), k.reads) << k.name;
    }
  }
  // A refused colour was not half applied: the Sunday header keeps its colour.
  EXPECT_EQ(grid().CellForeColorAt(0, 0), 255);
}

TEST_F(PropertySettersTest, ARefusedColourStaysStoredButEveryPageIsPaintedWhole) {
  for (const RefusedCase& k : UnappliableValues()) {
    SCOPED_TRACE(k.name);
    // The bag is filled before the control is loaded, because that is when the saved values are
    // read.
    host.bag().Set(BagKey("MultiSel"), int16_t{1});
    Velkoro& c = Loaded();
    // These two June dates are not on the page shown at first. They give the selection and
    // disabled-date colours something to paint once the calendar moves to June.
    c.AddOnDate(ToSerial(DateKey(std::chrono::year{2024} / 6 / 3)), Variant("Default"));
    c.AddDisableDate(ToSerial(DateKey(std::chrono::year{2024} / 6 / 4)));
    EXPECT_RAISES(c.SetProperty(k.name, k.value), ErrorCode::kBadArgumentValue,
                  PropertyDescription(kBadValue, k.name, k.shown));
    // Moving on paints a whole new page while the refused value is still stored. The painting must
    // get to its end and show no message.
    c.MoveNextCal();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(c.GetProperty(k.name), k.reads);
    // June 2024 starts on a Saturday and its 30th is a Sunday in the last row.
    EXPECT_EQ(grid().TextMatrix(1, 6), "1");
    // Day 1 sits in row 1, column 6, which is index 13 when counting seven cells a row, so day 30
    // is at index 42: row 6, column 0. Finding it there shows that the last row was written.
    EXPECT_EQ(grid().TextMatrix(6, 0), "30");
    EXPECT_EQ(grid().TextMatrix(1, 0), "");
    EXPECT_EQ(c.CurPageInfo()->Month(), 6);
    // The last row holds day 30 and six empty cells. Each must carry a valid colour, which a
    // stored but unusable value would not give if it were painted as it is.
    for (int col = 0; col < 7; ++col) {
      const int32_t back = grid().CellBackColorAt(6, col);
      EXPECT_TRUE(IsValidOleColor(back)) << col;
    }
  }
}

TEST_F(PropertySettersTest, DesignModeStoresTheSameValuesWithoutRecordingAnything) {
  Velkoro& c = Loaded(Mode::kDesign);
  // An error is left on purpose. It must still be there at the end, since design-mode writes
  // neither record an error of their own nor clear an older one.
  LeaveAnError();
  for (const auto* table : {&UnappliableValues(), &UncheckedValues()}) {
    for (const RefusedCase& k : *table) {
      EXPECT_NO_THROW(c.SetProperty(k.name, k.value)) << k.name;
      EXPECT_EQ(c.GetProperty(k.name), k.reads) << k.name;
    }
  }
  EXPECT_EQ(c.CalError()->Num(), 9003);
}

TEST_F(PropertySettersTest, CheckedPropertiesCompareNumerically) {
  struct Case {
    std::string_view name;
    Variant value;
  };
  // The text "1", the double 1.0 and an Empty value, which counts as 0, all pass the comparison.
  // The getter returns them in the type they were given. DispTagLen has only a lower bound in
  // these cases, so 7 is fine.
  const Case accepted[] = {
      {"Reki", int16_t{1}},       {"Youbi", "1"},
      {"UseMoveCmd", int16_t{0}}, {"MultiSel", 1.0},
      {"TipTag", Variant()},      {"TipRokuyou", int32_t{1}},
      {"DispTagLen", int16_t{0}}, {"DispTagLen", int16_t{7}},
  };
  Velkoro& c = Loaded();
  for (const Case& k : accepted) {
    LeaveAnError();
    EXPECT_NO_THROW(c.SetProperty(k.name, k.value)) << k.name;
    EXPECT_EQ(c.CalError()->Num(), 0) << k.name;
    EXPECT_EQ(c.GetProperty(k.name), k.value) << k.name;
  }
}

TEST_F(PropertySettersTest, DesignTimePropertiesRefuseAnyChangeAtRunTime) {
  struct Case {
    std::string_view name;
    Variant value;
    std::string shown;
  };
  // The refusal is about the moment and not the value, so ordinary values are used here.
  const Case cases[] = {
      {"FirstYoubi", int16_t{1}, "1"},
      {"SpanPrev", int16_t{30}, "30"},
      {"SpanFore", "12", "12"},
      {"UseHolyDay", int16_t{0}, "0"},
      {"DateDefFile", "other.txt", "other.txt"},
      {"HolyDay", "01/01:元旦", "01/01:元旦"},
      {"UserDate", "12/24:イブ", "12/24:イブ"},
  };
  Velkoro& c = Loaded();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The old value is read first because, unlike a bad value of the other properties, the refused
    // one must not be stored.
    Variant before = c.GetProperty(k.name);
    const std::string description = PropertyDescription(kNotAtRunTime, k.name, k.shown);
    EXPECT_RAISES(c.SetProperty(k.name, k.value), ErrorCode::kNotAtRunTime, description);
    ExpectRecorded(ErrorCode::kNotAtRunTime, description);
    EXPECT_EQ(c.GetProperty(k.name), before) << k.name;
  }
  // The refusal comes before any announcement, so the host has heard nothing.
  EXPECT_TRUE(host.changes().empty());
  // Sixty months before the current one, the current month and sixty after it make 121 pages.
  EXPECT_EQ(c.CalPageCount(), 121);  // the spans are as loaded
}

TEST_F(PropertySettersTest, DesignTimePropertiesTakeAnyValueInTheDesigner) {
  Velkoro& c = Loaded(Mode::kDesign);
  // The designer stores even text that is no number for a span, and the getter returns it
  // unchanged.
  c.SetProperty("SpanPrev", "abc");
  EXPECT_EQ(c.GetProperty("SpanPrev"), Variant("abc"));
  c.SetProperty("UseHolyDay", int16_t{0});
  EXPECT_EQ(c.GetProperty("UseHolyDay"), Variant(int16_t{0}));
  // Holidays are parsed at the next load, not now.
  EXPECT_EQ(c.CurHolyDaysCount(), 4);
  // The first weekday takes effect at once, unlike the holiday switch: the header is redrawn with
  // Monday in column 0.
  c.SetProperty("FirstYoubi", int16_t{1});
  EXPECT_EQ(grid().TextMatrix(0, 0), "月");
  EXPECT_EQ(grid().CellForeColorAt(0, 6), 255);  // the Sunday column moved to the right end
}

TEST_F(PropertySettersTest, GridFontSettersRaiseInBothModes) {
  // The grid font setters are the exception to the silent designer: a bad size raises and is
  // recorded in both modes, and a good one clears the last error in both.
  for (Mode mode : {Mode::kRun, Mode::kDesign}) {
    SCOPED_TRACE(mode == Mode::kRun ? "run mode" : "design mode");
    Velkoro& c = Loaded(mode);
    LeaveAnError();
    c.SetCalFontSize(14);
    EXPECT_EQ(c.CalError()->Num(), 0);
    EXPECT_EQ(c.CalFontSize(), 14);
    const std::string description = PropertyDescription(kBadValue, "CalFontSize", "0");
    EXPECT_RAISES(c.SetCalFontSize(0), ErrorCode::kBadArgumentValue, description);
    ExpectRecorded(ErrorCode::kBadArgumentValue, description);
    // A refused size is not stored, so the earlier 14 remains, in contrast to the refused colours.
    EXPECT_EQ(c.CalFontSize(), 14);
    c.SetProperty("CalFontBold", Variant(true));
    // The integer 1 is turned into a Boolean, so the getter returns True and not the number it was
    // given.
    c.SetProperty("CalFontItalic", int16_t{1});
    EXPECT_EQ(c.GetProperty("CalFontBold"), Variant(true));
    EXPECT_EQ(c.GetProperty("CalFontItalic"), Variant(true));
    EXPECT_TRUE(grid().Font()->bold());
  }
  EXPECT_TRUE(host.changes().empty());
}

TEST_F(PropertySettersTest, FontSizesReadRoundedHalfToEven) {
  const std::pair<double, int16_t> cases[] = {{10.5, 10}, {11.5, 12}, {9.75, 10}, {12.25, 12}};
  Velkoro& c = Loaded();
  for (auto [size, reads] : cases) {
    // The size is set on the font object itself, which can hold fractions, and the getter rounds
    // it to a whole number. 10.5 goes down to 10 and 11.5 up to 12, each to the even neighbour,
    // while 9.75 simply goes to the nearest.
    c.CalFont()->set_size(size);
    EXPECT_EQ(c.CalFontSize(), reads) << size;
    EXPECT_EQ(c.GetProperty("CalFontSize"), Variant(reads)) << size;
  }
}

TEST_F(PropertySettersTest, TheCalendarFontIsSetByReference) {
  Velkoro& c = Loaded();
  int font_notes = 0;
  // The comparison adds 1 for a font change and 0 for anything else the grid reports.
  grid().Subscribe([&](const Change& change) { font_notes += change.aspect == Aspect::kFont; });
  auto font = std::make_shared<Font>("IPAGothic", 12);
  c.SetCalFont(font);
  EXPECT_EQ(grid().Font(), font);
  EXPECT_EQ(host.changes(), std::vector<std::string>{"CalFont"});
  // The font is shared and not copied, so a change made through the caller's own pointer shows up
  // in the control.
  font->set_bold(true);
  EXPECT_TRUE(c.CalFontBold());
  // The count starts again here so that the check below sees just the notes from the italic
  // setter, and there must be exactly one.
  font_notes = 0;
  c.SetCalFontItalic(true);
  EXPECT_TRUE(font->italic());
  EXPECT_EQ(font_notes, 1);
  EXPECT_EQ(c.GetProperty("CalFont").DisplayText(), "IPAGothic");
  // Nothing lets the next read take the grid's font again.
  c.SetProperty("CalFont", Variant(std::shared_ptr<AutomationObject>()));
  EXPECT_EQ(c.CalFont(), font);
  EXPECT_RAISES(c.SetProperty("CalFont", 5), PlatformError::kTypeMismatch,
                Description(PlatformError::kTypeMismatch));
}

TEST_F(PropertySettersTest, EveryPropertyAnnouncesUnderItsOwnNameInTheDesigner) {
  struct Case {
    std::string_view name;
    Variant value;
    std::string notification;  // empty: none
  };
  // The announced name is a separate text and often differs from the property's name, so both are
  // listed. The three single font attributes announce nothing.
  const Case cases[] = {
      {"BColorControl", 0x00FF00, "BackColor"},
      {"BColorYoubi", 0x00FF00, "YoubiBackColor"},
      {"FColorWeekDay", 0x00FF00, "CellForeColor"},
      {"BColorCell", 0x00FF00, "CellBackColor"},
      {"FColorDisableDate", 0x00FF00, "DisableDateColor"},
      {"BColorOnDate", 0x00FF00, "OnBackColor"},
      {"FColorSunday", 0x00FF00, "Sundaycolor"},
      {"FColorSaturday", 0x00FF00, "SatudayColor"},
      {"FColorUserDate", 0x00FF00, "Userdaycolor"},
      {"Reki", int16_t{1}, "Reki"},
      {"Youbi", int16_t{1}, "Youb"},
      {"FirstYoubi", int16_t{1}, "FirstYoub"},
      {"SpanPrev", int16_t{3}, "SpanPrev"},
      {"SpanFore", int16_t{3}, "SpanFore"},
      {"CalFont", Variant(std::shared_ptr<AutomationObject>(std::make_shared<Font>())), "CalFont"},
      {"CalBorderStyle", int16_t{0}, "CalBorderStyle"},
      {"CalAppearance", int16_t{0}, "CalAppearance"},
      {"UseHolyDay", int16_t{0}, "UseHolyDay"},
      {"HolyDay", "01/01:元旦", "HolyDay"},
      {"DateDefFile", "x.txt", "DateDefFile"},
      {"UseMoveCmd", int16_t{0}, "UseMoveCmd"},
      {"MultiSel", int16_t{1}, "MultiSel"},
      {"TipRokuyou", int16_t{1}, "TipRokuyou"},
      {"TipHolyDay", int16_t{0}, "TipHolyDay"},
      {"TipUserDate", int16_t{0}, "TipUserDate"},
      {"TipTag", int16_t{1}, "TipTag"},
      {"DispTag", int16_t{1}, "DispTag"},
      {"DispTagLen", int16_t{2}, "DispTagLen"},
      {"UserDate", "12/24:イブ", "UserDate"},
      {"HolidayLaw", int16_t{1}, "HolidayLaw"},
      {"RokuyouRange", int16_t{1}, "RokuyouRange"},
      {"WeeklyOff", "0000001", "WeeklyOff"},
      {"BusinessHolidays", int16_t{0}, "BusinessHolidays"},
      {"ClosedDays", "12/29..01/03:年末年始", "ClosedDays"},
      {"OpenDays", "2027/03/06:出勤日", "OpenDays"},
      {"FColorClosedDay", int32_t{0x808080}, "FColorClosedDay"},
      {"BColorClosedDay", int32_t{0xEEEEEE}, "BColorClosedDay"},
      {"DispKoyomi", int16_t{2}, "DispKoyomi"},
      {"TipKoyomi", int16_t{1}, "TipKoyomi"},
      {"CalFontSize", int16_t{12}, ""},
      {"CalFontBold", Variant(true), ""},
      {"CalFontItalic", Variant(true), ""},
  };
  Velkoro& c = Loaded(Mode::kDesign);
  std::vector<std::string_view> names;
  for (const Case& k : cases) {
    // The host's list grows over the whole loop, so each case compares it with a copy taken just
    // before the write plus at most one new entry.
    std::vector<std::string> before = host.changes();
    c.SetProperty(k.name, k.value);
    std::vector<std::string> expected = before;
    if (!k.notification.empty()) expected.push_back(k.notification);
    EXPECT_EQ(host.changes(), expected) << k.name;
    names.push_back(k.name);
  }
  // The sorted lists must match exactly, so a property added to the control without a row in this
  // table fails the test, and so does a row listed twice.
  std::vector<std::string_view> all = Velkoro::PropertyNames();
  std::sort(names.begin(), names.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(names, all);
}

TEST_F(PropertySettersTest, RunModeAnnouncesOnlyWhatTheDesignerNeedsToHear) {
  struct Case {
    std::string_view name;
    Variant value;
    std::vector<std::string> notifications;
  };
  // The rows show where the announcement stands relative to the check. BColorControl announces
  // after it has been applied, so the bad colour gives nothing and the good one gives BackColor,
  // while FColorSunday announces even when it is then refused.
  const Case cases[] = {
      {"Youbi", int16_t{1}, {}},
      {"Reki", int16_t{1}, {}},
      {"MultiSel", int16_t{0}, {}},
      {"UseMoveCmd", int16_t{1}, {}},
      {"SpanPrev", int16_t{1}, {}},        // refused before anything
      {"TipTag", int16_t{5}, {"TipTag"}},  // announced although refused
      {"DispTagLen", int16_t{-1}, {"DispTagLen"}},
      {"FColorSunday", 0x7FFFFFFF, {"Sundaycolor"}},  // announced before applying
      {"BColorControl", 0x7FFFFFFF, {}},              // announced after applying only
      {"BColorControl", 0x00FF00, {"BackColor"}},
  };
  Velkoro& c = Loaded();
  for (const Case& k : cases) {
    std::vector<std::string> seen;
    // The observer writes to this pass's own list, so it has to be set again for every case before
    // the property is written.
    host.set_change_observer([&](std::string_view name) { seen.emplace_back(name); });
    try {
      c.SetProperty(k.name, k.value);
    } catch (const AutomationError&) {
      // Refused or not, what was announced is the point here.
    }
    EXPECT_EQ(seen, k.notifications) << k.name;
  }
}

TEST_F(PropertySettersTest, GettersFallBackWhileMembersAreEmpty) {
  Velkoro& c = Created();  // never loaded: the members the load reads are still empty
  // Each row is what a getter returns when its member is still Empty: 60 months for the spans, the
  // button face for selected dates. UserDate has no fallback and reads as Empty.
  const std::pair<std::string_view, Variant> fallbacks[] = {
      {"Reki", int16_t{0}},          {"Youbi", int16_t{0}},          {"SpanPrev", int16_t{60}},
      {"SpanFore", int16_t{60}},     {"CalBorderStyle", int16_t{1}}, {"CalAppearance", int16_t{0}},
      {"BColorOnDate", kButtonFace}, {"UserDate", Variant()},
  };
  for (const auto& [name, reads] : fallbacks) EXPECT_EQ(c.GetProperty(name), reads) << name;

}

TEST_F(PropertySettersTest, EmptyColoursFromTheBagReadAsTheirFallbacks) {
  // No setter can empty a colour (it converts to 32 bits first), but a bag value can be Empty.
  host.bag().Set(BagKey("FColorDisableDate"), Variant());
  host.bag().Set(BagKey("BColorControl"), Variant());
  Velkoro& c = Loaded();
  EXPECT_EQ(c.GetProperty("FColorDisableDate"), Variant(0xFFFFFF));  // its default is 0xC0C0C0
  // The fallback for this property is the colour of the surface at the time of reading, so a
  // change made after the load must show.
  host.SetSurfaceBackColor(0x123456);
  EXPECT_EQ(c.GetProperty("BColorControl"), Variant(0x123456));

  // Null and "" reach the same fallbacks, not the defaults a value the control refuses gets.
  struct Case {
    std::string_view name;
    Variant reads;
  };
  for (const Variant& empty : {Variant::Null(), Variant("")}) {
    for (const Case& k :
         {Case{"FColorDisableDate", Variant(0xFFFFFF)}, Case{"BColorCell", Variant(0xFFFFFF)},
          Case{"BColorOnDate", Variant(kButtonFace)}, Case{"Reki", Variant(int16_t{0})}}) {
      // The bag is emptied first so that the blank value under test is the only one saved when the
      // control loads.
      host.bag().RemoveAll();
      host.bag().Set(BagKey(k.name), empty);
      EXPECT_EQ(Loaded().GetProperty(k.name), k.reads) << k.name;
    }
  }
}

TEST_F(PropertySettersTest, AnUnknownNameIsACallersMistake) {
  Velkoro& c = Loaded();
  // This is the name announced to the host for FColorSunday, not the name of a property, so the
  // lookup must not find it. A wrong name raises a standard C++ exception and not an automation
  // error.
  EXPECT_THROW(c.GetProperty("Sundaycolor"), std::invalid_argument);
  EXPECT_THROW(c.SetProperty("CalError", 1), std::invalid_argument);
}

}  // namespace
}  // namespace velkoro
