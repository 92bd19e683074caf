#include "automation/registry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/velkoro.h"
#include "headless_host.h"
#include "platform/ole_date.h"
#include "platform/text.h"
#include "support/bag_key.h"
#include "support/expect_raises.h"
#include "support/scratch_folder.h"

namespace velkoro::automation {
namespace {

using test::BagKey;
std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values other than EOF, hence the detour through
  // unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The interface as hosts know it; each entry is checked against the registry's table.
struct ExpectedMember {
  DispId dispid;
  std::string declaration;
};

const std::vector<ExpectedMember> kExpectedMembers = {
    {0x600300D3,
     "method WhNumWday(P_Year I2, P_Month I2 ByRef, P_Num I2 ByRef, P_w I2 ByRef) -> DATE"},
    {0x600300D4, "method MLastDate(P_Year I2 ByRef, P_Month I2 ByRef) -> DATE"},
    {0x600300D5, "method UruDoshi(P_Year I2) -> BOOL"},
    {0x600300D8,
     "method RestrictPage(P_FromYear I2, P_FromMonth I2, P_ToYear I2, P_ToMonth I2, "
     "P_InitYear VARIANT = \"\", P_InitMonth VARIANT = \"\")"},
    {0x600300E2, "method Reset"},
    {0x600300E3, "method AddPage(P_Year I2, P_Month I2)"},
    {0x600300E9, "method MoveNextCal"},
    {0x600300EA, "method MovePrevCal"},
    {0x600300EB, "method MoveFirstCal"},
    {0x600300EC, "method MoveLastCal"},
    {0x600300F4, "method MoveDirectCal(P_Year I2, P_Month I2)"},
    {0x600300F5, "method MoveDirectPage(P_Page I2)"},
    {0x600300F9, "method GetYearHolyDays(P_Year I2)"},
    {0x600300FA, "method GetYearUserDays(P_Year I2)"},
    // The business calendar's members: properties count down below the control's own, methods
    // continue upward.
    {0x60030109, "method IsBusinessDay(P_Date DATE) -> BOOL"},
    {0x6003010A, "method AddBusinessDays(P_Date DATE, P_Days I4) -> DATE"},
    {0x6003010B, "method BusinessDaysBetween(P_FromDate DATE, P_ToDate DATE) -> I4"},
    {0x6003010E, "method Koyomi(P_Date DATE) -> TypeKoyomiInfo"},
    {0x68030082, "get WeeklyOff -> VARIANT"},
    {0x68030081, "get BusinessHolidays -> VARIANT"},
    {0x68030080, "get ClosedDays -> VARIANT"},
    {0x6803007F, "get OpenDays -> VARIANT"},
    {0x6803007E, "get FColorClosedDay -> OLE_COLOR"},
    {0x6803007D, "get BColorClosedDay -> OLE_COLOR"},
    {0x6803008E, "get ymPage(P_Year I2, P_Month I2) -> I2"},
    {0x68030090, "get CalError -> TypeCalError"},
    {0x6803009C, "get YearUserDaysCount -> I2"},
    {0x6803009D, "get YearHolyDaysCount -> I2"},
    {0x6803009E, "get CurUserDaysCount -> I2"},
    {0x6803009F, "get CurHolyDaysCount -> I2"},
    {0x680300A0, "get CalPageCount -> I2"},
    {0x680300A2, "get CurPageInfo -> TypePage"},
    {0x680300A3, "get PageInfo(P_Page I2) -> TypePage"},
    {0x680300A4, "get YearUserDays(Index I2) -> TypeUserDateList"},
    {0x680300A5, "get YearHolyDays(Index I2) -> TypeHolyDayList"},
    {0x680300A6, "get CurUserDays(Index I2) -> TypeUserDateList"},
    {0x680300A7, "get CurHolyDays(Index I2) -> TypeHolyDayList"},
};

TEST(Registry, EveryMemberIsReachableByDispIdAndByNameInAnyCase) {
  for (const auto& expected : kExpectedMembers) {
    SCOPED_TRACE(expected.declaration);
    const Member* member = FindMember(expected.dispid, kCallOrGet);
    // Ends the test on a missing member, as the next lines dereference the pointer.
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(Declaration(*member), expected.declaration);
    const std::string name(member->name);
    // Compares pointers: the lookup by name must give the very row that the DISPID gave, not just
    // an equal one.
    EXPECT_EQ(FindMember(UpperAscii(name), kCallOrGet), member);
    EXPECT_EQ(FindMember(Lower(name), kCallOrGet), member);
    EXPECT_EQ(DispIdOf(Lower(name)), expected.dispid);
  }
  EXPECT_EQ(FindMember("NoSuchMember", kCallOrGet), nullptr);
  EXPECT_EQ(FindMember(0x600300D4, kPutOrPutRef), nullptr);  // a method cannot be assigned
}

// Names are looked up through an index: it must find what a scan of the tables in order finds,
// for every row, kind and letter case, short names and long ones alike.
TEST(Registry, LookUpsByNameFindTheRowsAScanFinds) {
  // Puts even positions in upper case and odd ones in lower case: "Reset" becomes "ReSeT". A
  // lookup that handles only names of a single case would fail on it.
  auto alternate = [](std::string_view name) {
    std::string out(name);
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<char>(i % 2 ? std::tolower(out[i]) : std::toupper(out[i]));
    }
    return out;
  };
  for (const Member& row : Members()) {
    // Some names have no row of a given kind. The scan then leaves a null pointer, and the lookup
    // has to return null as well.
    for (KindSet kinds : {kCallOrGet, kPutOrPutRef, KindSet(MemberKind::kPutRef)}) {
      const Member* scanned = nullptr;
      for (const Member& m : Members()) {
        if (EqualsIgnoreCase(m.name, row.name) && kinds.Has(m.kind)) {
          scanned = &m;
          // The first row in table order wins when several fit the name and the kinds.
          break;
        }
      }
      EXPECT_EQ(FindMember(alternate(row.name), kinds), scanned) << row.name;
    }
  }
  // The loops bind by reference because addresses are compared; a copy of the element would never
  // have the address that the lookup returns.
  for (const Event& event : Events()) EXPECT_EQ(FindEvent(alternate(event.name)), &event);
  for (const ResultClass& cls : ResultClasses()) EXPECT_EQ(FindResultClass(cls.name), &cls);
  EXPECT_EQ(FindResultClass("typepage"), nullptr);  // class names are exact
  // Near misses around real names: the empty name, a first letter, and names one letter shorter or
  // longer than an existing one. An index that compared only a part of the name would find some of
  // them.
  for (std::string_view absent : {"", "R", "Rese", "Resett", "YearHolyDay", "YearHolyDaysCounts"}) {
    EXPECT_EQ(FindMember(absent, kCallOrGet), nullptr) << absent;
    EXPECT_FALSE(DispIdOf(absent).has_value()) << absent;
  }
}

TEST(Registry, EachNameHasOneDispIdAndEachDispIdOneName) {
  std::set<std::string> names;
  std::set<DispId> dispids;
  for (const Member& member : Members()) {
    // Names are folded to one case, so two that differ only in case count as the same. The two
    // flags must agree: a known name with a new DISPID, or a known DISPID under a new name, makes
    // them differ.
    const bool new_name = names.insert(UpperAscii(member.name)).second;
    const bool new_dispid = dispids.insert(member.dispid).second;
    // A read-write property is a get and a put under one name and one DISPID.
    EXPECT_EQ(new_name, new_dispid) << member.name;
    EXPECT_EQ(*DispIdOf(member.name), member.dispid) << member.name;
  }
}

TEST(Registry, EventsCarryTheirParametersInOrder) {
  // The four date events share these eight parameters after their date, and the two move events
  // share the six below, so each list is written once.
  const std::string date_args =
      "DateTag VARIANT, blnUserDate BOOL, UserDateTag VARIANT, blnHolyDay BOOL, "
      "HolyDayTag VARIANT, blnFurikae BOOL, intRokuyou I2, RokuyouName BSTR";
  const std::string move_args =
      "BfPage I2, BfYear I2, BfMonth I2, AfPage I2, AfYear I2, AfMonth I2";
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "event BeforeOnDate(OnDate DATE, " + date_args + ", Cancel BOOL ByRef)"},
      {2, "event AfterOnDate(OnDate DATE, " + date_args + ", DBColor I4 ByRef)"},
      {3, "event BeforeOffDate(OffDate DATE, " + date_args + ", Cancel BOOL ByRef)"},
      {4, "event AfterOffDate(OffDate DATE, " + date_args + ")"},
      {5, "event BeforeCalMove(" + move_args + ", Cancel BOOL ByRef)"},
      {6, "event AfterCalMove(" + move_args + ")"},
  };
  // Equal sizes, together with the lookups below, leave no room for an event that is not listed
  // here.
  ASSERT_EQ(Events().size(), expected.size());
  for (const auto& [dispid, declaration] : expected) {
    const Event* event = FindEvent(static_cast<EventId>(dispid));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->dispid(), dispid);
    EXPECT_EQ(Declaration(*event), declaration);
    EXPECT_EQ(FindEvent(Lower(event->name)), event);
  }
  // Indexes count from 0: six move arguments precede Cancel, which makes it 6. The lower-case name
  // shows that letter case does not matter.
  EXPECT_EQ(FindEvent("BeforeCalMove")->ByRefIndex("cancel"), 6u);
  // The date is 0 and the shared date arguments are 1 to 8, so the colour is 9.
  EXPECT_EQ(FindEvent("AfterOnDate")->ByRefIndex("DBColor"), 9u);
  EXPECT_EQ(FindEvent("AfterOnDate")->ByRefIndex("OnDate"), std::nullopt);  // by value
}

TEST(Registry, ResultClassPropertiesHaveTheirDispIds) {
  const std::vector<std::pair<std::string, std::vector<std::pair<std::string, DispId>>>> expected =
      {
          {"TypeHolyDayList",
           {{"HolyDay", 0x68030002}, {"HolyDayTag", 0x68030001}, {"Furikae", 0x68030000}}},
          {"TypeUserDateList", {{"UserDate", 0x68030001}, {"UserDateTag", 0x68030000}}},
          {"TypeOnDateList", {{"OnDate", 0x68030000}}},
          {"TypeDisableDateList", {{"DisableDate", 0x68030000}}},
          {"TypeDateInfo",
           {{"InfoDate", 0x6803000A},
            {"Tag", 0x68030009},
            {"blnOnDate", 0x68030008},
            {"blnHolyDay", 0x68030007},
            {"blnFurikae", 0x68030006},
            {"blnUserDate", 0x68030005},
            {"TagUserDate", 0x68030004},
            {"blnDisableDate", 0x68030003},
            {"intRokuyou", 0x68030002},
            {"RokuyouName", 0x68030001},
            {"TagHolyDay", 0x68030000},
            {"blnBusinessDay", 0x6803000B},
            {"ClosedReason", 0x6803000C},
            {"Kyureki", 0x6803000D},
            {"Sekki", 0x6803000E}}},
          {"TypeKoyomiInfo",
           {{"KoyomiDate", 0x68030000},
            {"Kyureki", 0x68030001},
            {"KyurekiYear", 0x68030002},
            {"KyurekiMonth", 0x68030003},
            {"KyurekiDay", 0x68030004},
            {"blnUruZuki", 0x68030005},
            {"Sekki", 0x68030006},
            {"Zassetsu", 0x68030007},
            {"Kanshi", 0x68030008},
            {"YearKanshi", 0x68030009},
            {"MoonAge", 0x6803000A}}},
          {"TypePage",
           {{"Page", 0x68030007},
            {"Year", 0x68030006},
            {"Month", 0x68030005},
            {"MLastDate", 0x68030004},
            {"DateCount", 0x68030003},
            {"UruDoshi", 0x68030002},
            {"FirstPage", 0x68030001},
            {"LastPage", 0x68030000}}},
          {"TypeCalError", {{"Num", 0x68030001}, {"Description", 0x68030000}}},
      };
  ASSERT_EQ(ResultClasses().size(), expected.size());
  for (const auto& [class_name, properties] : expected) {
    const ResultClass* cls = FindResultClass(class_name);
    ASSERT_NE(cls, nullptr) << class_name;
    std::vector<std::pair<std::string, DispId>> actual;
    for (const auto& property : cls->properties) {
      actual.emplace_back(std::string(property.name), property.dispid);
    }
    EXPECT_EQ(actual, properties) << class_name;
  }
}

// A control loaded at run time on 15 May 2024, with one user date on that day.
class RegistryInvokeTest : public ::testing::Test {
 protected:
  RegistryInvokeTest() {
    // Today and the stored user date go into the host before the control is made, so that they are
    // there when it loads. A fixed day keeps the page numbers in the tests from changing with the
    // calendar.
    host.set_today(DateKey(std::chrono::year{2024} / 5 / 15));
    // The entry names no year; the tests find it in 2024 and in 2025 alike.
    host.bag().Set(BagKey("UserDate"), Variant("05/15:誕生日"));
    control = std::make_unique<Velkoro>(host);
    control->Load();
  }

  // An argument given as std::nullopt stands for one the caller left out.
  Variant Call(std::string_view name, std::vector<Argument> args = {}, KindSet kinds = kCallOrGet) {
    return Invoke(*control, name, kinds, args);
  }
  // A property of the result object a member returns.
  Variant Property(const Variant& object, std::string_view name) {
    // The object has to be a ResultObject, as the cast is not checked before use. The local
    // pointer keeps it alive during the call.
    auto result = std::dynamic_pointer_cast<ResultObject>(object.ToObject());
    return Invoke(*result, name, kCallOrGet, {});
  }
  // Builds the date Variant from a serial number, the form the control's date results are compared
  // with.
  static Variant Date(int y, int m, int d) {
    return Variant::Date(ToSerial(DateKey(std::chrono::year{y} / m / d)));
  }

  HeadlessHost host;
  // Declared after host and therefore destroyed before it, so the control never outlives the host
  // it was built with.
  std::unique_ptr<Velkoro> control;
};

// One control serves the whole test, so the moves build on one another and their order matters.
// The call by DISPID passes text, a 32-bit number and a double where 16-bit numbers are declared;
// its answer, 14 January 2008, is the second Monday of that month.
TEST_F(RegistryInvokeTest, CallsReachTheControlWithConvertedArguments) {
  EXPECT_EQ(Call("MLastDate", {int16_t{2024}, int16_t{2}}), Date(2024, 2, 29));
  // Text and 32-bit numbers convert to the declared 16-bit parameters.
  EXPECT_EQ(Invoke(*control, 0x600300D3, kCallOrGet,
                   std::vector<Argument>{Variant("2008"), int32_t{1}, 2.0, int16_t{2}}),
            Date(2008, 1, 14));
  EXPECT_EQ(Call("urudoshi", {int16_t{2023}}), Variant(false));
  EXPECT_EQ(Call("CALPAGECOUNT"), Variant(int16_t{121}));
  // 121 pages are 60 months on either side of the current one: page 1 is May 2019, page 61 May
  // 2024 and page 121 May 2029.
  EXPECT_EQ(Call("ymPage", {int16_t{2024}, int16_t{5}}), Variant(int16_t{61}));

  // The control starts on May 2024, so the next page is June.
  Call("MoveNextCal");
  EXPECT_EQ(Property(Call("CurPageInfo"), "Month"), Variant(int16_t{6}));
  Call("MoveLastCal");
  EXPECT_EQ(Property(Call("CurPageInfo"), "Page"), Variant(int16_t{121}));
  Call("MoveFirstCal");
  EXPECT_EQ(Property(Call("CurPageInfo"), "Year"), Variant(int16_t{2019}));
  Call("MoveDirectPage", {int16_t{3}});
  // Steps back from page 3, so the 2 expected below shows that both the direct move and the step
  // took effect.
  Call("MovePrevCal");
  EXPECT_EQ(Property(Call("CurPageInfo"), "Page"), Variant(int16_t{2}));
  Call("MoveDirectCal", {int16_t{2024}, int16_t{5}});
  EXPECT_EQ(Property(Call("PageInfo", {int16_t{61}}), "LastPage"), Variant(false));

  Call("AddPage", {int16_t{2030}, int16_t{1}});
  // The added month gets the number after the last page, 121 + 1. Were the months since May 2029
  // filled in, January 2030 would be 129.
  EXPECT_EQ(Call("ymPage", {int16_t{2030}, int16_t{1}}), Variant(int16_t{122}));
}

TEST_F(RegistryInvokeTest, ListingsReachTheirOwnTables) {
  // May 2024: 3, 4 and 5 May, and the 6th as the substitute of the Sunday the 5th.
  EXPECT_EQ(Call("CurHolyDaysCount"), Variant(int16_t{4}));
  // The index counts from 0, so 3 is the last of the four holidays.
  EXPECT_EQ(Property(Call("CurHolyDays", {int16_t{3}}), "HolyDay"), Date(2024, 5, 6));
  EXPECT_EQ(Property(Call("CurHolyDays", {int16_t{3}}), "Furikae"), Variant(true));
  EXPECT_EQ(Call("CurUserDaysCount"), Variant(int16_t{1}));
  EXPECT_EQ(Property(Call("CurUserDays", {int16_t{0}}), "UserDateTag"), Variant("誕生日"));

  // The listings of a year are empty until they are asked for, while those of the current month
  // are there from loading.
  EXPECT_EQ(Call("YearHolyDaysCount"), Variant(int16_t{0}));
  Call("GetYearHolyDays", {int16_t{2025}});
  Call("GetYearUserDays", {int16_t{2025}});
  EXPECT_EQ(Property(Call("YearHolyDays", {int16_t{0}}), "HolyDay"), Date(2025, 1, 1));
  // The yearly user date appears once in 2025 although its entry was stored without a year.
  EXPECT_EQ(Call("YearUserDaysCount"), Variant(int16_t{1}));
  EXPECT_EQ(Property(Call("YearUserDays", {int16_t{0}}), "UserDate"), Date(2025, 5, 15));
  // A year has more holidays than May alone, so the two counts would be equal only if both names
  // led to the same table.
  EXPECT_GT(Call("YearHolyDaysCount").ToI2(), Call("CurHolyDaysCount").ToI2());
}

TEST_F(RegistryInvokeTest, OmittedOptionalArgumentsTakeTheirDefaults) {
  // Both initial values omitted: the empty text for each, so the first page becomes current.
  Call("RestrictPage", {int16_t{2023}, int16_t{11}, int16_t{2024}, int16_t{2}});
  // The new range runs from November 2023 to February 2024, four pages that do not include the
  // current month of May 2024.
  EXPECT_EQ(Property(Call("CurPageInfo"), "Page"), Variant(int16_t{1}));

  // Only the month omitted: it takes the From month, November 2024, outside the new pages; the
  // description shows the omitted value as the empty text.
  EXPECT_RAISES(
      Call("RestrictPage", {int16_t{2023}, int16_t{11}, int16_t{2024}, int16_t{2}, int16_t{2024}}),
      ErrorCode::kBadArgumentForm,
      "(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります( 2023,11,2024,2,2024, )");
  // The text that was raised is also kept in CalError, where a host can read it afterwards.
  EXPECT_EQ(Property(Call("CalError"), "Description"),
            Variant("(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります( 2023,11,2024,2,2024, )"));

  // An omitted argument in the middle of the list counts as omitted too.
  EXPECT_RAISES(Call("RestrictPage", {int16_t{2023}, int16_t{11}, int16_t{2024}, int16_t{2},
                                      std::nullopt, int16_t{1}}),
                ErrorCode::kBadArgumentForm,
                "(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります( 2023,11,2024,2,,1 )");

  // CalExport without P_OverWrite and P_HV: a new file, one line per day after the header.
  const test::ScratchFolder folder("velkoro-registry");
  const std::string path = folder.PathOf("days.csv");
  // The last two parameters are left off the end of the call. 6 and 7 May make two lines, and the
  // header brings the file to three.
  Call("CalExport", {Date(2024, 5, 6), Date(2024, 5, 7), Variant(path)});
  // Opened in binary so that each CR LF arrives as written; text mode on Windows would turn it
  // into a single LF and the count would stay 0.
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t lines = 0;
  // Goes on two characters further each time, past the pair just found.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(lines, 3u);  // by column it would be six
  // The same call again meets the file made above, and with P_OverWrite omitted it has to fail.
  // Only the path is looked for in the message.
  EXPECT_RAISES(Call("CalExport", {Date(2024, 5, 6), Date(2024, 5, 7), Variant(path)}),
                ErrorCode::kExportFailed, ::testing::HasSubstr(path));
}

TEST_F(RegistryInvokeTest, ArgumentCountsAndTypesAreCheckedBeforeTheMemberRuns) {
  // Leaves error 9003 recorded.
  EXPECT_RAISES(Call("ymPage", {int16_t{2024}, int16_t{13}}), ErrorCode::kBadArgumentForm,
                "(Velkoroｴﾗｰ)  引数の形式、値に誤りがあります( 2024,13 )");
  // Kept for the comparison at the end: the error recorded here is the trace that shows whether a
  // later call reached the control.
  const Variant recorded = Property(Call("CalError"), "Num");
  ASSERT_EQ(recorded, Variant(int16_t{9003}));

  // An argument missing at the end and one left out in front, as in the next call, give the same
  // error, because neither parameter of AddPage has a default.
  EXPECT_RAISES(Call("AddPage", {int16_t{2024}}), PlatformError::kArgumentNotOptional,
                Description(PlatformError::kArgumentNotOptional));
  EXPECT_RAISES(Call("AddPage", {std::nullopt, int16_t{5}}), PlatformError::kArgumentNotOptional,
                Description(PlatformError::kArgumentNotOptional));
  // Too many arguments is a different error from too few, and the next call shows that it also
  // holds for a method without parameters.
  EXPECT_RAISES(Call("AddPage", {int16_t{2024}, int16_t{5}, int16_t{1}}),
                PlatformError::kWrongNumberOfArguments,
                Description(PlatformError::kWrongNumberOfArguments));
  EXPECT_RAISES(Call("MoveNextCal", {int16_t{1}}), PlatformError::kWrongNumberOfArguments,
                Description(PlatformError::kWrongNumberOfArguments));
  EXPECT_RAISES(Call("AddPage", {Variant("May"), int16_t{5}}), PlatformError::kTypeMismatch,
                Description(PlatformError::kTypeMismatch));
  // A 16-bit parameter ends at 32767, so 70000 is a number of the right sort that does not fit: an
  // overflow, not a type mismatch as for the text above.
  EXPECT_RAISES(Call("AddPage", {int32_t{70000}, int16_t{5}}), PlatformError::kOverflow,
                Description(PlatformError::kOverflow));
  EXPECT_RAISES(Call("NoSuchMember"), PlatformError::kMemberNotFound,
                Description(PlatformError::kMemberNotFound));
  // The name exists, but only as a get, so asking for a put finds no member.
  EXPECT_RAISES(Call("CalPageCount", {int16_t{1}}, kPutOrPutRef), PlatformError::kMemberNotFound,
                Description(PlatformError::kMemberNotFound));
  // An unknown DISPID gives the same error as an unknown name.
  EXPECT_RAISES(Invoke(*control, DispId{0x12345}, kCallOrGet, std::span<const Argument>{}),
                PlatformError::kMemberNotFound, Description(PlatformError::kMemberNotFound));
  // AddPage clears the error state when it starts; none of these calls got that far.
  EXPECT_EQ(Property(Call("CalError"), "Num"), recorded);
}

// An argument refused after others were converted leaves nothing behind: the converted ones
// (a path long enough to live on the heap) are released. The sanitizers' leak check fails this
// test otherwise.
TEST_F(RegistryInvokeTest, AnArgumentRefusedAfterOthersWereConvertedReleasesThem) {
  const std::string path = "a file name longer than any string kept inline.csv";
  EXPECT_RAISES(Call("CalExport", {Date(2024, 5, 1), Date(2024, 5, 2), Variant(path),
                                   Variant("neither true nor false")}),
                PlatformError::kTypeMismatch, Description(PlatformError::kTypeMismatch));
}

TEST_F(RegistryInvokeTest, ResultObjectsAreReadOnly) {
  auto page = std::dynamic_pointer_cast<ResultObject>(Call("CurPageInfo").ToObject());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Invoke(*page, "year", kCallOrGet, {}), Variant(int16_t{2024}));
  // 0x68030005 is the month in TypePage, so the 5 is May.
  EXPECT_EQ(Invoke(*page, DispId{0x68030005}, kCallOrGet, {}), Variant(int16_t{5}));
  const std::vector<Argument> value = {int16_t{2000}};
  // Assigning to a property that can only be read is reported as a member not found, by name here
  // and by DISPID below.
  EXPECT_RAISES(Invoke(*page, "Year", kPutOrPutRef, value), PlatformError::kMemberNotFound,
                Description(PlatformError::kMemberNotFound));
  EXPECT_RAISES(Invoke(*page, DispId{0x68030006}, kPutOrPutRef, value),
                PlatformError::kMemberNotFound, Description(PlatformError::kMemberNotFound));
  // Num belongs to TypeCalError; a search that ignored the object's class would find it.
  EXPECT_RAISES(Invoke(*page, "Num", kCallOrGet, {}), PlatformError::kMemberNotFound,
                Description(PlatformError::kMemberNotFound));
  // The same argument list as in the puts above, now passed to a get, which takes none.
  EXPECT_RAISES(Invoke(*page, "Year", kCallOrGet, value), PlatformError::kWrongNumberOfArguments,
                Description(PlatformError::kWrongNumberOfArguments));
  // Still 2024 and not 2000, so the refused puts left the page as it was.
  EXPECT_EQ(Invoke(*page, "Year", kCallOrGet, {}), Variant(int16_t{2024}));
}

// The registry lists each result class's properties in the order the objects report them.
TEST_F(RegistryInvokeTest, ResultClassesMatchTheObjectsTheControlMakes) {
  const std::vector<Variant> objects = {Call("CalError"), Call("CurPageInfo"),
                                        Call("CurHolyDays", {int16_t{0}}),
                                        Call("CurUserDays", {int16_t{0}}),
                                        Call("DateInfo", {Date(2024, 5, 15)}),
                                        Call("Koyomi", {Date(2024, 5, 15)})};
  for (const Variant& value : objects) {
    auto object = std::dynamic_pointer_cast<ResultObject>(value.ToObject());
    ASSERT_NE(object, nullptr);
    const ResultClass* cls = FindResultClass(object->TypeName());
    ASSERT_NE(cls, nullptr) << object->TypeName();
    std::vector<std::string> listed, reported;
    for (const auto& property : cls->properties) listed.emplace_back(property.name);
    for (const auto& [name, v] : object->Properties()) reported.emplace_back(name);
    EXPECT_EQ(listed, reported) << object->TypeName();
    // Each property by its name in another case, short names and long ones alike.
    for (size_t i = 0; i < cls->properties.size(); ++i) {
      const std::string name = UpperAscii(std::string(cls->properties[i].name));
      EXPECT_EQ(Invoke(*object, name, kCallOrGet, {}), object->PropertyAt(i)) << name;
    }
  }
}

// A member found once and called many times, as automation clients call: each argument goes to
// its declared type the way the platform converts it (a date from its text, not as a number), and
// the result comes back in the declared type.
TEST_F(RegistryInvokeTest, AFoundMemberConvertsEachArgumentAsItsDeclaredType) {
  const Member* on_exists = FindMember("OnExists", kCallOrGet);
  ASSERT_NE(on_exists, nullptr);
  Call("AddOnDate", {Date(2024, 5, 6)});
  const double serial = Date(2024, 5, 6).ToDate();
  struct Case {
    Argument date;
    bool on;
  };
  // The day as a date, as text read as a date, as numbers; and the next day.
  const Case cases[] = {
      {Date(2024, 5, 6), true},
      {Variant("2024/5/6"), true},
      {Variant(serial), true},
      {Variant(static_cast<int32_t>(serial)), true},
      {Date(2024, 5, 7), false},
  };
  for (const Case& c : cases) {
    const Argument args[] = {c.date};
    EXPECT_EQ(Invoke(*control, *on_exists, args), Variant(c.on)) << c.date->DisplayText();
    EXPECT_EQ(Invoke(*control, *on_exists, args), Call("OnExists", {c.date}));
  }

  // A member declared without a result gives Empty; a date result is a date, not a number.
  EXPECT_EQ(Invoke(*control, *FindMember("MoveNextCal", kCallOrGet), {}), Variant());
  EXPECT_EQ(Invoke(*control, *FindMember("MLastDate", kCallOrGet),
                   std::vector<Argument>{Variant("2023"), 2.0}),
            Date(2023, 2, 28));
  // The first argument that does not convert is the one whose error the caller sees.
  EXPECT_RAISES(Call("AddPage", {Variant("May"), int32_t{70000}}), PlatformError::kTypeMismatch,
                Description(PlatformError::kTypeMismatch));
  EXPECT_RAISES(Call("AddPage", {int32_t{70000}, Variant("May")}), PlatformError::kOverflow,
                Description(PlatformError::kOverflow));
  // A property of the property set, through its found put (text to the declared I2) and get.
  const Member* put = FindMember("DispTagLen", kPutOrPutRef);
  ASSERT_NE(put, nullptr);
  Invoke(*control, *put, std::vector<Argument>{Variant("3")});
  EXPECT_EQ(Invoke(*control, *FindMember("disptaglen", kCallOrGet), {}), Variant(int16_t{3}));
}

// Every property of every result class, found once by its name in another case and read from the
// objects the control makes, has the value the object gives for its position.
TEST_F(RegistryInvokeTest, BoundPropertiesReadWhatTheObjectsHold) {
  Call("GetYearHolyDays", {int16_t{2024}});
  Call("GetYearUserDays", {int16_t{2024}});
  const Variant objects[] = {Call("CalError"),
                             Call("CurPageInfo"),
                             Call("YearHolyDays", {int16_t{0}}),
                             Call("YearUserDays", {int16_t{0}}),
                             Call("DateInfo", {Date(2024, 5, 15)}),
                             Call("Koyomi", {Date(2024, 5, 15)})};
  for (const Variant& value : objects) {
    const auto& object = dynamic_cast<const ResultObject&>(*value.AsObject());
    const ResultClass* cls = FindResultClass(object.TypeName());
    ASSERT_NE(cls, nullptr);
    Variant scratch;
    for (size_t i = 0; i < cls->properties.size(); ++i) {
      const std::string name = Lower(cls->properties[i].name);
      const std::optional<BoundProperty> bound = BoundProperty::Find(cls->name, name);
      ASSERT_TRUE(bound) << name;
      EXPECT_EQ(&bound->property(), &cls->properties[i]);
      EXPECT_EQ(bound->Read(value, scratch), object.PropertyAt(i)) << name;
      EXPECT_EQ(bound->Get(value), object.PropertyAt(i)) << name;
    }
  }
  EXPECT_FALSE(BoundProperty::Find("TypeHolyDayList", "Num"));
  EXPECT_FALSE(BoundProperty::Find("NoSuchClass", "HolyDay"));

  const BoundProperty holy_day = *BoundProperty::Find("TypeHolyDayList", "HolyDay");
  Variant scratch;
  EXPECT_RAISES(holy_day.Read(Call("CurPageInfo"), scratch), PlatformError::kMemberNotFound,
                Description(PlatformError::kMemberNotFound));
  EXPECT_RAISES(holy_day.Read(Variant(int16_t{1}), scratch), PlatformError::kTypeMismatch,
                Description(PlatformError::kTypeMismatch));
}

// A tag is read in place: the reference is the entry's own value, and it stays the entry's while
// the caller holds the entry, even when the next entry asked for is another object. Names longer
// than the strings kept inline make a dangling reference freed memory under the sanitizers.
TEST_F(RegistryInvokeTest, ABorrowedTagStaysTheHeldEntrysOwn) {
  const std::string first_name = "the first user date its name longer than inline text";
  const std::string second_name = "the second user date its name longer than inline text";
  host.bag().Set(BagKey("UserDate"), Variant("01/01:" + first_name + ",02/02:" + second_name));
  control = std::make_unique<Velkoro>(host);
  control->Load();
  Call("GetYearUserDays", {int16_t{2025}});
  const BoundProperty tag = *BoundProperty::Find("TypeUserDateList", "UserDateTag");
  Variant scratch;

  const Variant first = Call("YearUserDays", {int16_t{0}});
  const Variant& first_tag = tag.Read(first, scratch);
  EXPECT_NE(&first_tag, &scratch);
  const Variant second = Call("YearUserDays", {int16_t{1}});
  EXPECT_NE(first.AsObject(), second.AsObject());
  EXPECT_EQ(first_tag, Variant(first_name));
  EXPECT_EQ(tag.Read(second, scratch), Variant(second_name));
}

}  // namespace
}  // namespace velkoro::automation

namespace velkoro::automation {
namespace {

// A handler that binds positional arguments sees each field where the event's parameters declare
// it, and what it leaves in a by-reference parameter is the typed event's answer.
TEST(EventArguments, FieldsArriveByPositionAndByReferenceAnswersComeBack) {
  DateEvent day{.date = 46000,
                .tag = Variant("t"),
                .is_user_date = true,
                .user_date_name = "bday",
                .is_holiday = true,
                .holiday_name = "元日",
                .is_substitute = false,
                .rokuyou = 3,
                .rokuyou_name = "先負"};
  for (EventId id : {EventId::kBeforeOnDate, EventId::kAfterOnDate, EventId::kBeforeOffDate,
                     EventId::kAfterOffDate}) {
    const Event& event = *FindEvent(id);
    DateEvent raised = day;
    raised.back_color = Variant(int32_t{5});
    RaiseAsArguments(id, raised, [&](EventId got, std::vector<Variant>& args) {
      EXPECT_EQ(got, id);
      ASSERT_EQ(args.size(), event.params.size()) << event.name;
      EXPECT_EQ(args[0], Variant::Date(46000)) << event.name;
      EXPECT_EQ(args[3], Variant("bday")) << event.name;
      EXPECT_EQ(args[5], Variant("元日")) << event.name;
      EXPECT_EQ(args[7], Variant(int16_t{3})) << event.name;
      if (auto cancel = event.ByRefIndex("Cancel")) args[*cancel] = Variant("True");
      if (auto color = event.ByRefIndex("DBColor")) {
        EXPECT_EQ(args[*color], Variant(int32_t{5}));
        args[*color] = Variant(int32_t{0xFF});
      }
    });
    const bool before = id == EventId::kBeforeOnDate || id == EventId::kBeforeOffDate;
    EXPECT_EQ(raised.cancel, before ? Variant("True") : Variant(false)) << event.name;
    EXPECT_EQ(raised.back_color, Variant(int32_t{id == EventId::kAfterOnDate ? 0xFF : 5}))
        << event.name;
  }
  for (EventId id : {EventId::kBeforeCalMove, EventId::kAfterCalMove}) {
    const Event& event = *FindEvent(id);
    PageMove move{.before_page = 1,
                  .before_year = 2027,
                  .before_month = 1,
                  .after_page = 2,
                  .after_year = 2027,
                  .after_month = 2};
    RaiseAsArguments(id, move, [&](EventId, std::vector<Variant>& args) {
      ASSERT_EQ(args.size(), event.params.size()) << event.name;
      EXPECT_EQ(args[0], Variant(int16_t{1}));
      EXPECT_EQ(args[4], Variant(int16_t{2027}));
      EXPECT_EQ(args[5], Variant(int16_t{2}));
      if (auto cancel = event.ByRefIndex("Cancel")) args[*cancel] = Variant(true);
    });
    EXPECT_EQ(move.cancel, Variant(id == EventId::kBeforeCalMove)) << event.name;
  }
}

}  // namespace
}  // namespace velkoro::automation
