/*
 * Describes each persisted property as one row of data: its dispatch id, default, accepted values,
 * description, notification name, and the effects and load behaviour attached to it. Public names
 * and bag keys are expanded from the macro list, and everything else is written by hand in the
 * table. The first call of PersistedProperties() builds the rows, checks them against the list's
 * order and keeps them for the rest of the program. RowOf() depends on that order because it uses
 * the identifier as an index, while the lookups by name and by bag key scan the rows. TakesText()
 * needs no table and words a Domain for a reader.
 */
#include "props/property_table.h"

#include <array>
#include <stdexcept>

#include "business/business_calendar.h"
#include "dates/annual_rules.h"


namespace velkoro {
namespace {

// The two strings the macro list supplies for a property. Both views point at string literals, so
// they stay valid for the whole program and can be copied into rows freely.
struct ListedProperty {
  std::string_view name, bag_key;
};

// Expands the property list a second time, after the PropertyId enum, so entry i here belongs to
// the enumerator with value i. Reki is the tenth entry of the list: its enumerator is 9, and
// kListed[9] is {"Reki", "Reki"}. The # operator turns the identifier into text, so renaming a
// property in the list renames it here too, while the bag key stays as quoted there.
constexpr ListedProperty kListed[] = {
#define VELKORO_LISTED_PROPERTY(name, bag_key, kind) {#name, bag_key},
    VELKORO_PERSISTED_PROPERTIES(VELKORO_LISTED_PROPERTY)
#undef VELKORO_LISTED_PROPERTY
};

// The choices as the property pages list them, each number's meaning from 0 up.
constexpr std::string_view kRekiLabels[] = {"西暦", "和暦"};
// A label's position is the number stored in the property, so reordering the entries would change
// what already saved forms mean. New choices belong at the end.
constexpr std::string_view kYoubiLabels[] = {"日・月・・・", "Sun・Mon・・・"};
// Seven entries starting at Sunday, so the stored number is the weekday counted from Sunday: 0 is
// 日曜日 and 3 is 水曜日. The row's description spells out the same numbering and has to change together
// with this array.
constexpr std::string_view kFirstYoubiLabels[] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                                  "木曜日", "金曜日", "土曜日"};
// The row's default is 1, the second entry (実線), not the first one as with the other choice lists
// here.
constexpr std::string_view kBorderStyleLabels[] = {"なし", "実線"};
constexpr std::string_view kAppearanceLabels[] = {"ﾌﾗｯﾄ", "3D"};
// Three entries, numbered 0 to 2 in the same order as the DispKoyomi description: nothing, solar
// term or seasonal day, lunisolar day.
constexpr std::string_view kDispKoyomiLabels[] = {"なし", "節気・雑節", "旧暦"};

// A row with the name and bag key the property list gives its identifier.
PersistedProperty Row(PropertyId id, PersistedProperty row) {
  // The row arrives by value with its hand-written fields filled in, and the identity fields are
  // set here. Anything a table entry gave for id, name or bag_key would be overwritten, which is
  // why the entries leave them out.
  row.id = id;
  // Indexing without a range check holds because id is an enumerator of the same list that kListed
  // was expanded from.
  row.name = kListed[IndexOf(id)].name;
  // The key can differ from the name, as with CalFont, which is saved under "Font". Saved forms
  // hold this key, so changing it in the list would leave their stored value unfound.
  row.bag_key = kListed[IndexOf(id)].bag_key;
  return row;
}

}  // namespace

// Returns the one shared table. It is a function-local static, so it is built on the first call,
// by one thread even if several arrive together, and its rows never move or change afterwards.
// References and pointers into it therefore stay valid, which RowOf(), DefaultOf() and
// FindPersistedProperty() rely on. Building it on demand also spares callers any dependence on the
// order in which static objects of different source files are initialised.
const std::vector<PersistedProperty>& PersistedProperties() {
  using enum PropertyType;
  using enum SetterShape;
  using enum Announce;
  using enum WhenEmpty;
  using enum Lifecycle;
  // Makes a 16-bit Variant. The cast is needed because a plain literal such as 0 is an int, and
  // the numeric settings with a choice, a switch or a count keep their default as a 16-bit number.
  // A default above 32767 would not survive the cast.
  auto i2 = [](int v) { return Variant(static_cast<int16_t>(v)); };
  // Makes a 32-bit Variant, used here for the colour defaults. Colours need the width: 0x00FFFFFF
  // already exceeds 16 bits, and system colours have the top bit set.
  auto i4 = [](int32_t v) { return Variant(v); };
  // One row per persisted property, in the order of the property list, which is save order.
  static const std::vector<PersistedProperty> table = [&] {
    // Fields a row leaves out keep the defaults of PersistedProperty, and those given must follow
    // its declaration order, as designated initializers require. The notification is written out
    // because it follows neither name nor key throughout: BColorControl announces "BackColor", its
    // key, but CalFont announces "CalFont", its name. run_effect and design_effect are separate as
    // they may differ: Reki recaptions the pages in one case and remakes the page list in the
    // other. Rows of shape kDesignTime give no run_effect. Each dispid is a fixed literal
    // unrelated to the row's position; hosts may bind by it, so keep it when rows move.
    std::vector<PersistedProperty> rows = {
        Row(PropertyId::BColorControl, {.dispid = 0x680300B7,
                                        .default_value = i4(defaults::kControlBackColor),
                                        .domain = domain::Colour(),
                                        .description = "back colour of the control around the grid",
                                        .type = kOleColor,
                                        .notification = "BackColor",
                                        .announce = kAfterApplying,
                                        .run_effect = PropertyEffect::kApplyBColorControl,
                                        .design_effect = PropertyEffect::kApplyBColorControl,
                                        .when_empty = kSurfaceBackColor,
                                        .lifecycle = kOwnSteps}),
        Row(PropertyId::BColorYoubi, {.dispid = 0x680300B6,
                                      .default_value = i4(kButtonFace),
                                      .domain = domain::Colour(),
                                      .description = "back colour of the weekday header row",
                                      .type = kOleColor,
                                      .notification = "YoubiBackColor",
                                      .run_effect = PropertyEffect::kApplyBColorYoubi,
                                      .design_effect = PropertyEffect::kApplyBColorYoubi,
                                      .lifecycle = kOwnSteps,
                                      .guarded_at_load = true}),
        Row(PropertyId::FColorWeekDay,
            {.dispid = 0x680300B2,
             .default_value = i4(defaults::kWeekdayColor),
             .domain = domain::Colour(),
             .description = "fore colour of ordinary days and of their weekday labels",
             .type = kOleColor,
             .notification = "CellForeColor",
             .run_effect = PropertyEffect::kPaintFColorWeekDay,
             .design_effect = PropertyEffect::kPaintFColorWeekDay,
             .when_empty = kDefault,
             .lifecycle = kOwnSteps,
             .guarded_at_load = true}),
        Row(PropertyId::BColorCell,
            {.dispid = 0x680300B4,
             .default_value = i4(defaults::kCellBackColor),
             .domain = domain::Colour(),
             .description = "back colour of day cells that are neither selected nor given a colour",
             .type = kOleColor,
             .notification = "CellBackColor",
             .run_effect = PropertyEffect::kPaintBColorCell,
             .design_effect = PropertyEffect::kPaintBColorCell,
             .when_empty = kDefault,
             .lifecycle = kOwnSteps,
             .guarded_at_load = true}),
        Row(PropertyId::FColorDisableDate, {.dispid = 0x680300B3,
                                            .default_value = i4(defaults::kDisableDateColor),
                                            .domain = domain::Colour(),
                                            .description = "fore colour of disabled dates",
                                            .type = kOleColor,
                                            .notification = "DisableDateColor",
                                            .run_effect = PropertyEffect::kApplyFColorDisableDate,
                                            .when_empty = kWhite,
                                            .lifecycle = kOwnSteps,
                                            .guarded_at_load = true}),
        Row(PropertyId::BColorOnDate, {.dispid = 0x680300B5,
                                       .default_value = i4(kButtonFace),
                                       .domain = domain::Colour(),
                                       .description = "back colour of selected dates",
                                       .type = kOleColor,
                                       .notification = "OnBackColor",
                                       .run_effect = PropertyEffect::kApplyBColorOnDate,
                                       .when_empty = kDefault,
                                       .lifecycle = kOwnSteps,
                                       .guarded_at_load = true}),
        Row(PropertyId::FColorSunday, {.dispid = 0x680300BA,
                                       .default_value = i4(defaults::kSundayColor),
                                       .domain = domain::Colour(),
                                       .description = "fore colour of Sundays and of holidays",
                                       .type = kOleColor,
                                       .notification = "Sundaycolor",
                                       .run_effect = PropertyEffect::kPaintFColorSunday,
                                       .design_effect = PropertyEffect::kSetWeekdayHeaderForeColors,
                                       .lifecycle = kOwnSteps,
                                       .guarded_at_load = true}),
        Row(PropertyId::FColorSaturday, {.dispid = 0x680300B8,
                                         .default_value = i4(defaults::kSaturdayColor),
                                         .domain = domain::Colour(),
                                         .description = "fore colour of Saturdays",
                                         .type = kOleColor,
                                         .notification = "SatudayColor",
                                         .run_effect = PropertyEffect::kPaintFColorSaturday,
                                         .design_effect = PropertyEffect::kSetWeekdayHeaderForeColors,
                                         .lifecycle = kOwnSteps,
                                         .guarded_at_load = true}),
        Row(PropertyId::FColorUserDate,
            {.dispid = 0x680300B9,
             .default_value = i4(defaults::kUserDateColor),
             .domain = domain::Colour(),
             .description = "fore colour of user dates (stronger than the holiday colour)",
             .type = kOleColor,
             .notification = "Userdaycolor",
             .run_effect = PropertyEffect::kPaintFColorUserDate,
             .lifecycle = kOwnSteps,
             .guarded_at_load = true}),
        Row(PropertyId::Reki, {.dispid = 0x680300AA,
                               .default_value = i2(0),
                               .domain = domain::Choice(kRekiLabels),
                               .description = "how captions write the year: 0 Western "
                                              "(2026年12月), 1 Japanese era (令和08年12月)",
                               .shape = kChecked,
                               .notification = "Reki",
                               .announce = kDesignModeOnly,
                               .run_effect = PropertyEffect::kRecaptionPages,
                               .design_effect = PropertyEffect::kRemakePageListAtSelection,
                               .when_empty = kDefault,
                               .lifecycle = kOwnSteps,
                               .guarded_at_load = true}),
        Row(PropertyId::Youbi,
            {.dispid = 0x680300AE,
             .default_value = i2(0),
             .domain = domain::Choice(kYoubiLabels),
             .description =
                 "weekday labels: 0 Japanese (日 月 火 ...), 1 English (Sun Mon Tue ...)",
             .shape = kChecked,
             .notification = "Youb",
             .announce = kDesignModeOnly,
             .run_effect = PropertyEffect::kSetWeekdayHeaderTexts,
             .design_effect = PropertyEffect::kRemakePageListAtSelection,
             .when_empty = kDefault,
             .lifecycle = kOwnSteps,
             .guarded_at_load = true}),
        Row(PropertyId::FirstYoubi,
            {.dispid = 0x680300AD,
             .default_value = i2(0),
             .domain = domain::Choice(kFirstYoubiLabels),
             .description = "the weekday of the first column: 0 Sunday ... 6 Saturday",
             .shape = kDesignTime,
             .notification = "FirstYoub",
             .design_effect = PropertyEffect::kApplyFirstYoubi,
             .when_empty = kDefault,
             .lifecycle = kOwnSteps,
             .guarded_at_load = true}),
        Row(PropertyId::SpanPrev, {.dispid = 0x680300AC,
                                   .default_value = i2(defaults::kSpan),
                                   .domain = domain::Numbers(0, 32767, "months"),
                                   .description = "months before this month that are pages",
                                   .shape = kDesignTime,
                                   .notification = "SpanPrev",
                                   .design_effect = PropertyEffect::kRemakePageListAtSelection,
                                   .when_empty = kDefault,
                                   .lifecycle = kOwnSteps}),
        Row(PropertyId::SpanFore, {.dispid = 0x680300AB,
                                   .default_value = i2(defaults::kSpan),
                                   .domain = domain::Numbers(0, 32767, "months"),
                                   .description = "months after this month that are pages",
                                   .shape = kDesignTime,
                                   .notification = "SpanFore",
                                   .design_effect = PropertyEffect::kRemakePageListAtSelection,
                                   .when_empty = kDefault,
                                   .lifecycle = kOwnSteps}),
        Row(PropertyId::CalFont,
            {.dispid = 0x680300BD,
             .default_value = Variant(),
             .domain = domain::FontObject(),
             .description =
                 "the font of the grid (saved under Font, with name, size, bold and italic)",
             .type = kFont,
             .notification = "CalFont",
             .run_effect = PropertyEffect::kApplyCalFont,
             .design_effect = PropertyEffect::kApplyCalFont,
             .lifecycle = kOwnSteps}),
        Row(PropertyId::CalBorderStyle,
            {.dispid = 0x680300B1,
             .default_value = i2(1),
             .domain = domain::Choice(kBorderStyleLabels),
             .description = "border of the control: 0 none, 1 a single line",
             .notification = "CalBorderStyle",
             .run_effect = PropertyEffect::kApplyCalBorderStyle,
             .design_effect = PropertyEffect::kApplyCalBorderStyle,
             .when_empty = kDefault,
             .lifecycle = kOwnSteps}),
        Row(PropertyId::CalAppearance,
            {.dispid = 0x680300B0,
             .default_value = i2(0),
             .domain = domain::Choice(kAppearanceLabels),
             .description = "look of the control's surface: 0 flat, 1 3D",
             .notification = "CalAppearance",
             .run_effect = PropertyEffect::kApplyCalAppearance,
             .design_effect = PropertyEffect::kApplyCalAppearance,
             .when_empty = kDefault,
             .lifecycle = kOwnSteps}),
        Row(PropertyId::UseHolyDay,
            {.dispid = 0x68030097,
             .default_value = i2(1),
             .domain = domain::Switch(),
             .description = "1: national holidays are computed and shown; 0: no holidays at all",
             .shape = kDesignTime,
             .notification = "UseHolyDay",
             .lifecycle = kOwnSteps}),
        Row(PropertyId::HolyDay,
            {.dispid = 0x68030094,
             .default_value = Variant(kDefaultHolidayList),
             .domain = domain::Rules(),
             .description =
                 "the national holiday rules, one definition list (see the guide's rule specs)",
             .shape = kDesignTime,
             .notification = "HolyDay",
             .lifecycle = kOwnSteps}),
        Row(PropertyId::DateDefFile,
            {.dispid = 0x68030096,
             .default_value = Variant(defaults::kDateDefFile),
             .domain = domain::Text("a file name, relative to the current directory; empty: none"),
             .description =
                 "the date definition file read when the control is loaded (docs/datedef.md)",
             .shape = kDesignTime,
             .notification = "DateDefFile",
             .lifecycle = kOwnSteps}),
        Row(PropertyId::UseMoveCmd,
            {.dispid = 0x68030095,
             .default_value = i2(1),
             .domain = domain::Switch(),
             .description = "1: the four move buttons are shown and work; 0: they are hidden",
             .shape = kChecked,
             .notification = "UseMoveCmd",
             .announce = kDesignModeOnly,
             .run_effect = PropertyEffect::kApplyUseMoveCmd,
             .design_effect = PropertyEffect::kApplyUseMoveCmd,
             .lifecycle = kOwnSteps}),
        Row(PropertyId::MultiSel,
            {.dispid = 0x68030093,
             .default_value = i2(0),
             .domain = domain::Switch(),
             .description = "1: several dates may be selected; 0: a click replaces the selection",
             .shape = kChecked,
             .notification = "MultiSel",
             .announce = kDesignModeOnly,
             .run_effect = PropertyEffect::kApplyMultiSel}),
        Row(PropertyId::TipRokuyou, {.dispid = 0x68030092,
                                     .default_value = i2(0),
                                     .domain = domain::Switch(),
                                     .description = "1: a day's tooltip shows its Rokuyou",
                                     .shape = kChecked,
                                     .notification = "TipRokuyou"}),
        Row(PropertyId::TipHolyDay, {.dispid = 0x68030088,
                                     .default_value = i2(1),
                                     .domain = domain::Switch(),
                                     .description = "1: a day's tooltip shows its holiday",
                                     .shape = kChecked,
                                     .notification = "TipHolyDay"}),
        Row(PropertyId::TipUserDate, {.dispid = 0x68030087,
                                      .default_value = i2(1),
                                      .domain = domain::Switch(),
                                      .description = "1: a day's tooltip shows its user date",
                                      .shape = kChecked,
                                      .notification = "TipUserDate"}),
        Row(PropertyId::TipTag, {.dispid = 0x68030086,
                                 .default_value = i2(0),
                                 .domain = domain::Switch(),
                                 .description = "1: a day's tooltip shows its tag",
                                 .shape = kChecked,
                                 .notification = "TipTag"}),
        Row(PropertyId::DispTag,
            {.dispid = 0x6803008A,
             .default_value = i2(0),
             .domain = domain::Switch(),
             .description = "1: each cell shows its date's tag below the day number",
             .shape = kChecked,
             .notification = "DispTag",
             .run_effect = PropertyEffect::kRepaintDayTexts}),
        Row(PropertyId::DispTagLen,
            {.dispid = 0x68030089,
             .default_value = i2(0),
             .domain = domain::Numbers(0, 32767, "characters"),
             .description = "how many characters of a tag a cell shows (with DispTag 1)",
             .type = kI2,
             .shape = kChecked,
             .notification = "DispTagLen",
             .run_effect = PropertyEffect::kRepaintDayTexts}),
        Row(PropertyId::UserDate,
            {.dispid = 0x68030091,
             .default_value = Variant(""),
             .domain = domain::Rules(),
             .description = "the user dates (birthdays, anniversaries), one definition list",
             .shape = kDesignTime,
             .notification = "UserDate",
             .lifecycle = kOwnSteps}),
        Row(PropertyId::HolidayLaw,
            {.dispid = 0x680300BF,
             .default_value = i2(0),
             .domain = domain::Switch(),
             .description = "1: the national holidays by the law of each day; 0: by the HolyDay "
                            "rules and the computed equinox days",
             .shape = kDesignTime,
             .notification = "HolidayLaw",
             .lifecycle = kOwnSteps}),
        Row(PropertyId::RokuyouRange,
            {.dispid = 0x680300BE,
             .default_value = i2(0),
             .domain = domain::Switch(),
             .description = "the days with a Rokuyou: 0 1997 to 2025, 1 1873 to 2100",
             .notification = "RokuyouRange",
             .run_effect = PropertyEffect::kApplyRokuyouRange,
             .lifecycle = kOwnSteps}),
        Row(PropertyId::WeeklyOff,
            {.dispid = 0x68030082,
             .default_value = Variant(kDefaultWeeklyOff),
             .domain = domain::Text("seven characters 0/1 from Monday to Sunday, 1 a day off, "
                                    "at least one 0 (0000011: Saturday and Sunday)"),
             .description = "the weekly days off, seven 0/1 from Monday to Sunday, 1 = off",
             .shape = kChecked,
             .notification = "WeeklyOff",
             .run_effect = PropertyEffect::kApplyBusinessRules,
             .when_empty = kDefault}),
        Row(PropertyId::BusinessHolidays,
            {.dispid = 0x68030081,
             .default_value = i2(1),
             .domain = domain::Switch(),
             .description = "1: holidays are closed days; 0: a business that works on holidays",
             .shape = kChecked,
             .notification = "BusinessHolidays",
             .run_effect = PropertyEffect::kApplyBusinessRules}),
        Row(PropertyId::ClosedDays,
            {.dispid = 0x68030080,
             .default_value = Variant(""),
             .domain = domain::Text("closures spec:name joined by \",\", each spec mm/dd, "
                                    "mm-n-w, yyyy/mm/dd or a range A..B of two mm/dd "
                                    "(12/29..01/03) or two full dates; every entry named"),
             .description = "company closures, as HolyDay writes its rules, with full dates and ranges",
             .shape = kChecked,
             .notification = "ClosedDays",
             .run_effect = PropertyEffect::kApplyBusinessRules}),
        Row(PropertyId::OpenDays,
            {.dispid = 0x6803007F,
             .default_value = Variant(""),
             .domain = domain::Text("days spec[:name] joined by \",\", each spec as in ClosedDays"),
             .description = "business days whatever the other rules say, such as a working Saturday",
             .shape = kChecked,
             .notification = "OpenDays",
             .run_effect = PropertyEffect::kApplyBusinessRules}),
        Row(PropertyId::FColorClosedDay,
            {.dispid = 0x6803007E,
             .default_value = i4(defaults::kClosedDayColor),
             .domain = domain::Colour(),
             .description = "text colour of a closed day that is no holiday or weekly day off",
             .type = kOleColor,
             .notification = "FColorClosedDay",
             .run_effect = PropertyEffect::kRepaintClosedDays}),
        Row(PropertyId::BColorClosedDay,
            {.dispid = 0x6803007D,
             .default_value = i4(defaults::kClosedDayBackColor),
             .domain = domain::Colour(),
             .description = "cell colour of a closed day that is no holiday or weekly day off",
             .type = kOleColor,
             .notification = "BColorClosedDay",
             .run_effect = PropertyEffect::kRepaintClosedDays}),
        Row(PropertyId::DispKoyomi,
            {.dispid = 0x6803007C,
             .default_value = i2(0),
             .domain = domain::Choice(kDispKoyomiLabels),
             .description = "what a cell shows below the day number where no tag does: 0 "
                            "nothing, 1 the solar term or seasonal day, 2 the lunisolar day",
             .shape = kChecked,
             .notification = "DispKoyomi",
             .run_effect = PropertyEffect::kRepaintDayTexts}),
        Row(PropertyId::TipKoyomi,
            {.dispid = 0x6803007B,
             .default_value = i2(0),
             .domain = domain::Switch(),
             .description = "1: a day's tooltip shows its traditional calendar notes",
             .shape = kChecked,
             .notification = "TipKoyomi"}),
    };
    // Runs once, as part of building the table, so a row in the wrong place shows on first use
    // instead of handing out another property's data later.
    for (size_t i = 0; i < rows.size(); ++i) {
      // Two conditions are tested. The count catches a row missing at the end, which the position
      // test alone would pass: with 38 rows for 39 listed properties the first pass already
      // throws. The position test catches swapped or doubled rows: with Reki and Youbi exchanged,
      // rows[9] holds identifier 10 and the loop stops there. Other fields, such as distinct
      // dispids, are not compared.
      if (rows.size() != kPersistedPropertyCount || IndexOf(rows[i].id) != i) {
        // The exception leaves through whichever function touched the table first. The static then
        // counts as not initialised, so the next call builds the rows again and throws again.
        throw std::logic_error("the property table's rows are not in the property list's order");
      }
    }
    return rows;
  }();
  return table;
}

// Direct lookup for callers that know the property at compile time. It costs one index operation,
// and the first call may build the table.
const PersistedProperty& RowOf(PropertyId id) {
  // Correct only because row i holds identifier i, which the check in PersistedProperties()
  // establishes. The index itself is not tested, so id must be a real enumerator and not a number
  // cast to PropertyId.
  return PersistedProperties()[IndexOf(id)];
}

// Finds the default by the key used in the property bag, not by the public name: "BackColor" gives
// the default of BColorControl, while "BColorControl" matches no key. The comparison is exact,
// including case.
const Variant& DefaultOf(std::string_view bag_key) {
  // Static so that the reference returned for an unknown key outlives the call; a local Variant
  // would leave the caller with a dangling reference.
  static const Variant kNone;
  for (const auto& p : PersistedProperties()) {
    // The first match wins. Nothing enforces distinct bag keys at compile time, so a key used
    // twice in the list would hide the later property's default.
    if (p.bag_key == bag_key) return p.default_value;
  }
  // An empty Variant does not prove that the key is unknown, because the row for "Font" has an
  // empty default as well. A caller that must tell the two apart has to look at the rows.
  return kNone;
}

// Finds a row by public name, the counterpart to DefaultOf(), which goes by bag key: "CalFont" is
// found here and "Font" is not. Names are enumerators of PropertyId and therefore unique, so at
// most one row matches.
const PersistedProperty* FindPersistedProperty(std::string_view name) {
  for (const auto& p : PersistedProperties()) {
    // The loop variable is a reference, so this address is that of the row in the shared table and
    // not of a copy that ends with the loop.
    if (p.name == name) return &p;
  }
  // Null is the normal answer for a name that is not a persisted property, so callers test the
  // pointer before using it.
  return nullptr;
}

// Words the values a domain accepts as a phrase without a full stop, ready to be placed inside a
// longer message or listing. Some kinds build it from the domain's own bounds and unit, others
// return fixed wording that must be kept in step by hand with what is really accepted.
std::string TakesText(const Domain& domain) {
  // Converted before the switch because both the choice and the number case use them; the other
  // kinds ignore the bounds.
  const std::string low = std::to_string(domain.low), high = std::to_string(domain.high);
  // There is no default label, so a compiler that warns about unhandled enumerators can point here
  // when a kind is added.
  switch (domain.kind) {
    case Domain::Kind::kColour:
      // Fixed text that does not read low or high. 16777215 is 0xFFFFFF, the largest value with
      // blue, green and red in one byte each. In the example 0x8000000F the low part is 15, a
      // system colour index within 0 to 30.
      return "an OLE colour: 0 to 16777215 (0x00BBGGRR), or 0x80000000 plus a system colour "
             "index 0 to 30 (0x8000000F)";
    case Domain::Kind::kChoice:
      // Exactly two adjacent values read better as alternatives: bounds 0 and 1 give "0 or 1",
      // while 0 and 6 give "0 to 6".
      return low + (domain.high == domain.low + 1 ? " or " : " to ") + high;
    case Domain::Kind::kNumbers:
      // Here unit is the noun being counted. SpanPrev, with bounds 0 and 32767 and the unit
      // "months", gives "a number of months from 0 to 32767".
      return "a number of " + std::string(domain.unit) + " from " + low + " to " + high;
    case Domain::Kind::kRules:
      // Covers HolyDay and UserDate. ClosedDays and OpenDays also take full dates and ranges, so
      // their rows use a text domain with wording of their own.
      return "rules spec:name joined by \",\", each spec mm/dd, mm-n-w or m-n-w";
    case Domain::Kind::kText:
      // For text, unit carries the whole description instead of a noun, as in the WeeklyOff row,
      // and is returned unchanged. A domain without one falls back to the bare word.
      return domain.unit.empty() ? "text" : std::string(domain.unit);
    case Domain::Kind::kFont:
      return "a font object";
    case Domain::Kind::kBoolean:
      return "True or False";
  }
  // Reached only when kind holds a value that none of the cases names; it also gives every path
  // through the function a return value.
  return "text";
}

}  // namespace velkoro
