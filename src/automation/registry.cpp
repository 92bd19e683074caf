// The one table of the public interface. Adding a method of the control is one row here; its
// properties come from the property table, each with its DISPID in its row.

#include "automation/registry.h"

#include <algorithm>
#include <typeinfo>

#include "automation/binding.h"
#include "core/velkoro.h"
#include "core/grid_font_properties.h"

namespace velkoro::automation {
namespace {

using enum ValueType;

// The empty default is what makes a parameter required: a call that omits it fails with
// argument-not-optional instead of getting a value filled in.
Parameter In(std::string_view name, ValueType type) {
  return {name, type, false, std::nullopt};
}
// Differs from In only in the by_ref flag. It has no default either, so a by-reference parameter
// must still be passed.
Parameter ByRef(std::string_view name, ValueType type) {
  return {name, type, true, std::nullopt};
}
// An engaged default is what marks the parameter as omittable. CalExport, for instance, called
// with its first three arguments takes false for P_OverWrite and "V" for P_HV. Optional parameters
// stand last in their rows, so that positional callers can leave them off the end.
Parameter Optional(std::string_view name, ValueType type, Variant default_value) {
  return {name, type, false, std::move(default_value)};
}

// Translates the property table's types into the interface's. The switch has no default label,
// which lets a compiler that checks enum switches point out a PropertyType added later without a
// case here. Until it gets one, such a value falls through to kVariant.
ValueType ValueTypeOf(PropertyType type) {
  switch (type) {
    case PropertyType::kOleColor:
      return kOleColor;
    case PropertyType::kI2:
      return kI2;
    case PropertyType::kBool:
      return kBool;
    case PropertyType::kFont:
      return kFont;
    // Leaves the switch for the shared return below, which also gives the function a result for a
    // value that matches no case.
    case PropertyType::kVariant:
      break;
  }
  return kVariant;
}

// The accessors of a property of the property set, which the row names.
Variant GetNamedProperty(Velkoro& control, const Member& row, std::span<const Argument> args) {
  // The empty type list declares a get without arguments. The property is picked by row.name
  // alone, so this one function can sit in the row of every property, and the name in the row has
  // to be one that GetProperty knows.
  return CallWithArguments<>(row, args, [&] { return control.GetProperty(row.name); });
}
Variant SetNamedProperty(Velkoro& control, const Member& row, std::span<const Argument> args) {
  // The single Variant in the type list is the assigned value, matching the one "RHS" parameter
  // that GetPut declares for a put row. It reaches SetProperty as a Variant whatever type the row
  // declares.
  return CallWithArguments<Variant>(
      row, args, [&](const Variant& value) { control.SetProperty(row.name, value); });
}

// Rows of the members that are no property of the property table; a read-write property is one
// row giving both accessors.
class Table {
 public:
  // For a method without a result: the row says kVoid. The overload below is chosen when a
  // ValueType stands before the invoker.
  Table& Method(std::string_view name, DispId dispid, std::vector<Parameter> params,
                Invoker invoke) {
    // The braces fill Member by position: name, DISPID, kind, parameters, result, result class,
    // invoker. Reordering the fields of Member means changing each of these lists too. The empty
    // braces leave the result class blank, as the result is no object.
    return Add({name, dispid, MemberKind::kMethod, std::move(params), kVoid, {}, invoke});
  }
  Table& Method(std::string_view name, DispId dispid, std::vector<Parameter> params,
                ValueType result, Invoker invoke) {
    return Add({name, dispid, MemberKind::kMethod, std::move(params), result, {}, invoke});
  }
  // A method whose result is a new result object of the named class.
  Table& MethodObject(std::string_view name, DispId dispid, std::vector<Parameter> params,
                      std::string_view result_class, Invoker invoke) {
    // The class name is kept as a string_view, like the member names, so the row doesn't own its
    // text. Pass only text that lives as long as the table, such as a literal or a class's
    // kClassName.
    return Add(
        {name, dispid, MemberKind::kMethod, std::move(params), kObject, result_class, invoke});
  }
  // Read-only because no put row is added beside it. The parameters are the property's index, as
  // in ymPage(P_Year, P_Month) or OnExists(P_Date).
  Table& Get(std::string_view name, DispId dispid, std::vector<Parameter> params, ValueType result,
             Invoker invoke) {
    return Add({name, dispid, MemberKind::kGet, std::move(params), result, {}, invoke});
  }
  // A read-only property whose value is a new result object of the named class.
  Table& GetObject(std::string_view name, DispId dispid, std::vector<Parameter> params,
                   std::string_view result_class, Invoker invoke) {
    return Add({name, dispid, MemberKind::kGet, std::move(params), kObject, result_class, invoke});
  }
  // A read-write property without index: the get returns `type`, the put takes it.
  Table& GetPut(std::string_view name, DispId dispid, ValueType type, Invoker get, Invoker put,
                MemberKind put_kind = MemberKind::kPut) {
    // The get must be added before the put. Both rows carry the same DISPID, and the stable sort
    // in Done keeps rows with equal DISPIDs in the order they were added.
    Add({name, dispid, MemberKind::kGet, {}, type, {}, get});
    // The assigned value is declared as the last parameter, here the only one, since these
    // properties have no index. The put itself returns nothing, hence kVoid.
    return Add({name, dispid, put_kind, {In("RHS", type)}, kVoid, {}, put});
  }
  // A property of the control's property set, reached through GetProperty and SetProperty.
  Table& Property(std::string_view name, DispId dispid, ValueType type,
                  MemberKind put_kind = MemberKind::kPut) {
    // Both accessors are shared functions that find their property through the row's name, so a
    // property needs no code of its own here.
    return GetPut(name, dispid, type, GetNamedProperty, SetNamedProperty, put_kind);
  }
  // Every property of the property table, and the grid-font attributes.
  Table& Properties() {
    // Each entry yields two rows. A font is an object and is assigned by reference, so its second
    // row is a kPutRef, while a property of another type gets a kPut. A caller that asks with
    // kPutOrPutRef accepts either and needn't know which one it is. The rows view the entry's name
    // without copying it, so the property table must outlive them.
    for (const PersistedProperty& p : PersistedProperties()) {
      Property(p.name, p.dispid, ValueTypeOf(p.type),
               p.type == PropertyType::kFont ? MemberKind::kPutRef : MemberKind::kPut);
    }
    // These take the default put kind, so their second row is a plain kPut.
    for (const GridFontProperty& p : GridFontProperties()) {
      Property(p.name, p.dispid, ValueTypeOf(p.type));
    }
    return *this;
  }
  // The members in DISPID order, which is the dispatch interface's; a property's get comes
  // before its put.
  std::vector<Member> Done() {
    // Only the DISPID is compared, so a property's two rows count as equal, and std::sort would be
    // free to swap them. The properties are appended last in BuildMembers and find their place
    // among the other members here. DISPIDs compare as signed 32-bit numbers; the 0x6003xxxx
    // methods written out below therefore come before the 0x6803xxxx gets.
    std::stable_sort(members_.begin(), members_.end(),
                     [](const Member& a, const Member& b) { return a.dispid < b.dispid; });
    // The explicit move is needed because a data member, unlike a local variable, would be copied
    // on return. It gives the rows away, so Done has to be the last call on a table.
    return std::move(members_);
  }

 private:
  // Takes the row by value and moves it in, then returns the table so that the calls can be
  // chained.
  Table& Add(Member member) {
    members_.push_back(std::move(member));
    return *this;
  }
  std::vector<Member> members_;
};

// Each row pairs a declaration hosts can read with an invoker that Bind makes from the control's
// member function. The parameters have to stand in the order that function takes them, and the
// declared result has to fit what it returns. A DISPID is what clients keep after resolving a
// name, so changing one breaks callers that already hold it.
std::vector<Member> BuildMembers() {
  // The chain runs on a temporary Table. That is sound because Done returns the rows by value,
  // before the temporary is destroyed at the end of the statement.
  return Table()
      .Method("WhNumWday", 0x600300D3,
              {In("P_Year", kI2), ByRef("P_Month", kI2), ByRef("P_Num", kI2), ByRef("P_w", kI2)},
              kDate, Bind<&Velkoro::WhNumWday>())
      .Method("MLastDate", 0x600300D4, {ByRef("P_Year", kI2), ByRef("P_Month", kI2)}, kDate,
              Bind<&Velkoro::MLastDate>())
      .Method("UruDoshi", 0x600300D5, {In("P_Year", kI2)}, kBool, Bind<&Velkoro::UruDoshi>())
      .Method("SortOnDays", 0x600300D6, {In("P_Option", kBstr)}, Bind<&Velkoro::SortOnDays>())
      .Method("ClearOnDays", 0x600300D7, {}, Bind<&Velkoro::ClearOnDays>())
      .Method(
          "RestrictPage", 0x600300D8,
          {In("P_FromYear", kI2), In("P_FromMonth", kI2), In("P_ToYear", kI2), In("P_ToMonth", kI2),
           Optional("P_InitYear", kVariant, ""), Optional("P_InitMonth", kVariant, "")},
          Bind<&Velkoro::RestrictPage>())
      .Method("AddDisableDate", 0x600300D9, {In("P_Date", kDate)}, Bind<&Velkoro::AddDisableDate>())
      .Method("RemoveDisableDate", 0x600300DA, {In("P_Date", kDate)},
              Bind<&Velkoro::RemoveDisableDate>())
      .Method("RemoveOnDate", 0x600300DB, {In("P_Date", kDate)}, Bind<&Velkoro::RemoveOnDate>())
      .Method("ClearDisableDays", 0x600300DC, {}, Bind<&Velkoro::ClearDisableDays>())
      .Method("AddOnDate", 0x600300DF,
              {In("P_Date", kDate), Optional("P_DBColor", kVariant, "Default")},
              Bind<&Velkoro::AddOnDate>())
      .Method("Reset", 0x600300E2, {}, Bind<&Velkoro::Reset>())
      .Method("AddPage", 0x600300E3, {In("P_Year", kI2), In("P_Month", kI2)},
              Bind<&Velkoro::AddPage>())
      .Method("MoveNextCal", 0x600300E9, {}, Bind<&Velkoro::MoveNextCal>())
      .Method("MovePrevCal", 0x600300EA, {}, Bind<&Velkoro::MovePrevCal>())
      .Method("MoveFirstCal", 0x600300EB, {}, Bind<&Velkoro::MoveFirstCal>())
      .Method("MoveLastCal", 0x600300EC, {}, Bind<&Velkoro::MoveLastCal>())
      .Method("MoveDirectCal", 0x600300F4, {In("P_Year", kI2), In("P_Month", kI2)},
              Bind<&Velkoro::MoveDirectCal>())
      .Method("MoveDirectPage", 0x600300F5, {In("P_Page", kI2)}, Bind<&Velkoro::MoveDirectPage>())
      .Method("GetYearHolyDays", 0x600300F9, {In("P_Year", kI2)}, Bind<&Velkoro::GetYearHolyDays>())
      .Method("GetYearUserDays", 0x600300FA, {In("P_Year", kI2)}, Bind<&Velkoro::GetYearUserDays>())
      .Method("RegDateTag", 0x60030100, {In("P_Date", kDate), In("P_Tag", kVariant)},
              Bind<&Velkoro::RegDateTag>())
      .Method("ClearDateTag", 0x60030101, {}, Bind<&Velkoro::ClearDateTag>())
      .Method("CalExport", 0x60030102,
              {In("P_FromDate", kDate), In("P_ToDate", kDate), In("P_FilePath", kBstr),
               Optional("P_OverWrite", kBool, Variant(false)), Optional("P_HV", kBstr, "V")},
              Bind<&Velkoro::CalExport>())
      .Method("SetDFColor", 0x60030103, {In("P_Date", kDate), In("P_Color", kI4)},
              Bind<&Velkoro::SetDFColor>())
      .Method("ReSetDFColor", 0x60030104, {In("P_Date", kDate)}, Bind<&Velkoro::ReSetDFColor>())
      .Method("ReSetAllDFColor", 0x60030105, {}, Bind<&Velkoro::ReSetAllDFColor>())
      .Method("SetDBColor", 0x60030106, {In("P_Date", kDate), In("P_Color", kI4)},
              Bind<&Velkoro::SetDBColor>())
      .Method("ReSetDBColor", 0x60030107, {In("P_Date", kDate)}, Bind<&Velkoro::ReSetDBColor>())
      .Method("ReSetAllDBColor", 0x60030108, {}, Bind<&Velkoro::ReSetAllDBColor>())
      .Method("IsBusinessDay", 0x60030109, {In("P_Date", kDate)}, kBool,
              Bind<&Velkoro::IsBusinessDay>())
      .Method("AddBusinessDays", 0x6003010A, {In("P_Date", kDate), In("P_Days", kI4)}, kDate,
              Bind<&Velkoro::AddBusinessDays>())
      .Method("BusinessDaysBetween", 0x6003010B, {In("P_FromDate", kDate), In("P_ToDate", kDate)},
              kI4, Bind<&Velkoro::BusinessDaysBetween>())
      .Method("RollBusinessDay", 0x6003010C, {In("P_Date", kDate), In("P_Rule", kBstr)}, kDate,
              Bind<&Velkoro::RollBusinessDay>())
      .Method("NthBusinessDay", 0x6003010D,
              {In("P_Year", kI2), In("P_Month", kI2), In("P_Num", kI4)}, kDate,
              Bind<&Velkoro::NthBusinessDay>())
      .MethodObject("Koyomi", 0x6003010E, {In("P_Date", kDate)}, TypeKoyomiInfo::kClassName,
                    Bind<&Velkoro::Koyomi>())
      .Get("ymPage", 0x6803008E, {In("P_Year", kI2), In("P_Month", kI2)}, kI2,
           Bind<&Velkoro::ymPage>())
      .GetObject("CalError", 0x68030090, {}, TypeCalError::kClassName, Bind<&Velkoro::CalError>())
      .Get("DisableExists", 0x68030098, {In("P_Date", kDate)}, kBool,
           Bind<&Velkoro::DisableExists>())
      .Get("OnExists", 0x68030099, {In("P_Date", kDate)}, kBool, Bind<&Velkoro::OnExists>())
      .Get("DisableDaysCount", 0x6803009A, {}, kI2, Bind<&Velkoro::DisableDaysCount>())
      .GetObject("DisableDays", 0x6803009B, {In("Index", kI2)}, TypeDisableDateList::kClassName,
                 Bind<&Velkoro::DisableDays>())
      .Get("YearUserDaysCount", 0x6803009C, {}, kI2, Bind<&Velkoro::YearUserDaysCount>())
      .Get("YearHolyDaysCount", 0x6803009D, {}, kI2, Bind<&Velkoro::YearHolyDaysCount>())
      .Get("CurUserDaysCount", 0x6803009E, {}, kI2, Bind<&Velkoro::CurUserDaysCount>())
      .Get("CurHolyDaysCount", 0x6803009F, {}, kI2, Bind<&Velkoro::CurHolyDaysCount>())
      .Get("CalPageCount", 0x680300A0, {}, kI2, Bind<&Velkoro::CalPageCount>())
      .Get("OnDaysCount", 0x680300A1, {}, kI2, Bind<&Velkoro::OnDaysCount>())
      .GetObject("CurPageInfo", 0x680300A2, {}, TypePage::kClassName, Bind<&Velkoro::CurPageInfo>())
      .GetObject("PageInfo", 0x680300A3, {In("P_Page", kI2)}, TypePage::kClassName,
                 Bind<&Velkoro::PageInfo>())
      .GetObject("YearUserDays", 0x680300A4, {In("Index", kI2)}, TypeUserDateList::kClassName,
                 Bind<&Velkoro::YearUserDays>())
      .GetObject("YearHolyDays", 0x680300A5, {In("Index", kI2)}, TypeHolyDayList::kClassName,
                 Bind<&Velkoro::YearHolyDays>())
      .GetObject("CurUserDays", 0x680300A6, {In("Index", kI2)}, TypeUserDateList::kClassName,
                 Bind<&Velkoro::CurUserDays>())
      .GetObject("CurHolyDays", 0x680300A7, {In("Index", kI2)}, TypeHolyDayList::kClassName,
                 Bind<&Velkoro::CurHolyDays>())
      .GetObject("DateInfo", 0x680300A8, {In("P_Date", kDate)}, TypeDateInfo::kClassName,
                 Bind<&Velkoro::DateInfo>())
      .GetObject("OnDays", 0x680300A9, {In("Index", kI2)}, TypeOnDateList::kClassName,
                 Bind<&Velkoro::OnDays>())
      .Get("CurOnDate", 0x680300BC, {}, kVariant, Bind<&Velkoro::CurOnDate>())
      .Properties()
      .Done();
}

// These nine parameters mirror, in order, the nine values that FieldsOf(const DateEvent&)
// supplies. Raise takes whatever follows the supplied values for an answer, so a tenth field
// declared only here would be looked up by AnswerNamed, not be found, and end in a logic_error.
// Only the name of the date differs between events: OnDate or OffDate.
std::vector<EventParameter> DateEventParams(std::string_view date_name) {
  return {{date_name, kDate},        {"DateTag", kVariant}, {"blnUserDate", kBool},
          {"UserDateTag", kVariant}, {"blnHolyDay", kBool}, {"HolyDayTag", kVariant},
          {"blnFurikae", kBool},     {"intRokuyou", kI2},   {"RokuyouName", kBstr}};
}

// Works on its own copy of the list and appends the answer behind the fields, which is where Raise
// looks for it: index 9 for a date event, index 6 for a page move.
std::vector<EventParameter> With(std::vector<EventParameter> params, EventParameter last) {
  params.push_back(last);
  return params;
}

// Page, year and month before the move, then the same three after it, in the order of
// FieldsOf(const PageMove&). The two lists have to change together.
std::vector<EventParameter> MoveEventParams() {
  return {{"BfPage", kI2}, {"BfYear", kI2}, {"BfMonth", kI2},
          {"AfPage", kI2}, {"AfYear", kI2}, {"AfMonth", kI2}};
}

// An answer's name has to be one that AnswerNamed knows for the typed event: Cancel or DBColor for
// a date event, only Cancel for a page move. AfterOffDate and AfterCalMove declare no answer, so
// Raise passes their fields alone and reads nothing back.
std::vector<Event> BuildEvents() {
  const EventParameter cancel{"Cancel", kBool, true};
  return {
      {"BeforeOnDate", EventId::kBeforeOnDate, With(DateEventParams("OnDate"), cancel)},
      {"AfterOnDate", EventId::kAfterOnDate,
       With(DateEventParams("OnDate"), {"DBColor", kI4, true})},
      {"BeforeOffDate", EventId::kBeforeOffDate, With(DateEventParams("OffDate"), cancel)},
      {"AfterOffDate", EventId::kAfterOffDate, DateEventParams("OffDate")},
      {"BeforeCalMove", EventId::kBeforeCalMove, With(MoveEventParams(), cancel)},
      {"AfterCalMove", EventId::kAfterCalMove, MoveEventParams()},
  };
}

// A result class with its property names from the class itself, each given its DISPID and type
// in the same order.
template <typename Class>
using PropertyRows = std::pair<DispId, ValueType>[Class::kPropertyNames.size()];

// The array's length is the number of names in the class. Too many rows do not compile, but too
// few do: the remaining ones are filled with DISPID 0 and kVoid. A name added to kPropertyNames
// therefore needs its row added at the same position.
template <typename Class>
ResultClass Described(const PropertyRows<Class>& rows) {
  // The type_info is what BoundProperty compares with an object's dynamic type before it casts. It
  // lives until the program ends, so keeping its address is fine.
  ResultClass result{Class::kClassName, {}, &typeid(Class)};
  for (size_t i = 0; i < Class::kPropertyNames.size(); ++i) {
    // The index here is also the position BoundProperty hands to ReadPropertyAt, so the properties
    // must stay in the order of kPropertyNames and must not be sorted by DISPID.
    result.properties.push_back({Class::kPropertyNames[i], rows[i].first, rows[i].second});
  }
  return result;
}

// Rows follow each class's name order, which need not be DISPID order: the first property of
// TypeHolyDayList has 0x68030002 and its last 0x68030000. DISPIDs are unique only within a class.
// 0x68030000 is a BOOL in TypeHolyDayList, a VARIANT in TypeUserDateList and a DATE in
// TypeOnDateList, so a DISPID means nothing without its class.
std::vector<ResultClass> BuildResultClasses() {
  return {
      Described<TypeHolyDayList>(
          {{0x68030002, kDate}, {0x68030001, kVariant}, {0x68030000, kBool}}),
      Described<TypeUserDateList>({{0x68030001, kDate}, {0x68030000, kVariant}}),
      Described<TypeOnDateList>({{0x68030000, kDate}}),
      Described<TypeDisableDateList>({{0x68030000, kDate}}),
      Described<TypeDateInfo>({{0x6803000A, kDate},
                               {0x68030009, kVariant},
                               {0x68030008, kBool},
                               {0x68030007, kBool},
                               {0x68030006, kBool},
                               {0x68030005, kBool},
                               {0x68030004, kVariant},
                               {0x68030003, kBool},
                               {0x68030002, kI2},
                               {0x68030001, kBstr},
                               {0x68030000, kVariant},
                               {0x6803000B, kBool},
                               {0x6803000C, kBstr},
                               {0x6803000D, kBstr},
                               {0x6803000E, kBstr}}),
      Described<TypeKoyomiInfo>({{0x68030000, kDate},
                                 {0x68030001, kBstr},
                                 {0x68030002, kI2},
                                 {0x68030003, kI2},
                                 {0x68030004, kI2},
                                 {0x68030005, kBool},
                                 {0x68030006, kBstr},
                                 {0x68030007, kBstr},
                                 {0x68030008, kBstr},
                                 {0x68030009, kBstr},
                                 {0x6803000A, kVariant}}),
      Described<TypePage>({{0x68030007, kI2},
                           {0x68030006, kI2},
                           {0x68030005, kI2},
                           {0x68030004, kDate},
                           {0x68030003, kI2},
                           {0x68030002, kBool},
                           {0x68030001, kBool},
                           {0x68030000, kBool}}),
      Described<TypeCalError>({{0x68030001, kI2}, {0x68030000, kBstr}}),
  };
}

}  // namespace

// Built on the first call, which C++ makes safe when several threads arrive at once, and constant
// from then on. Pointers to rows, such as a client keeps to call a member without a look-up, thus
// stay valid while the program runs. Building on demand also means the property tables are not
// read during static initialisation on this table's account.
std::span<const Member> Members() {
  static const std::vector<Member> members = BuildMembers();
  return members;
}

// Kept in the order BuildEvents lists them; unlike the members, the events are not sorted.
std::span<const Event> Events() {
  static const std::vector<Event> events = BuildEvents();
  return events;
}

// A BoundProperty holds a bare pointer to a ResultClass, so these rows must not move once handed
// out. The vector is const and never grows after it is built, which guarantees that.
std::span<const ResultClass> ResultClasses() {
  static const std::vector<ResultClass> classes = BuildResultClasses();
  return classes;
}

}  // namespace velkoro::automation
