#pragma once
// Snapshots the control hands to hosts. Hosts cannot create them and cannot change them: the
// constructors and fields are reachable only from the control.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/variant.h"

namespace velkoro {

class Velkoro;

// What a listing class's public constructor asks for, so that the control can make an entry with
// its count in one allocation (make_shared) and nobody else can make one.
class ResultKey {
  friend class VelkoroPrivate;
  ResultKey() = default;
};

// A listing entry's date or flag kept as the Variant hosts read, so that a read by position hands
// out a reference to it instead of making a value. The control fills it with the plain value.
class DateField {
 public:
  DateField& operator=(double serial) {
    value_ = Variant::Date(serial);
    return *this;
  }
  double serial() const { return value_.ToDate(); }
  const Variant& variant() const { return value_; }

 private:
  Variant value_ = Variant::Date(0);
};

class FlagField {
 public:
  FlagField& operator=(bool flag) {
    value_ = Variant(flag);
    return *this;
  }
  bool flag() const { return value_.ToBool(); }
  const Variant& variant() const { return value_; }

 private:
  Variant value_ = Variant(false);
};

// A result object lists its properties, in the order hosts see them, for generic hosts.
class ResultObject : public AutomationObject {
 public:
  using Property = std::pair<std::string_view, Variant>;
  virtual std::vector<Property> Properties() const = 0;
  // The value of a property by name (letter case ignored); nothing when there is none.
  std::optional<Variant> Get(std::string_view name) const;
  // The value of the property at a position of Properties(). The listing classes, read entry by
  // entry, give it without making the whole list.
  virtual Variant PropertyAt(size_t position) const { return Properties().at(position).second; }
  // The same for a caller that only reads the value: a value the object keeps as a Variant is
  // returned itself, without a copy; any other is made in `scratch` and the reference is to it.
  // The listing classes keep every property as a Variant.
  virtual const Variant& ReadPropertyAt(size_t position, Variant& scratch) const {
    scratch = PropertyAt(position);
    return scratch;
  }

 protected:
  // Pairs each value with its class's property name, in the names' order.
  template <size_t N>
  static std::vector<Property> Named(const std::array<std::string_view, N>& names,
                                     std::array<Variant, N> values) {
    std::vector<Property> properties;
    properties.reserve(N);
    for (size_t i = 0; i < N; ++i) properties.emplace_back(names[i], std::move(values[i]));
    return properties;
  }
};

class TypeCalError : public ResultObject {
 public:
  static constexpr std::string_view kClassName = "TypeCalError";
  // The property names in the order hosts list them; the registry gives each its DISPID.
  static constexpr std::array<std::string_view, 2> kPropertyNames = {"Num", "Description"};
  std::string_view TypeName() const override { return kClassName; }
  std::vector<Property> Properties() const override;
  int16_t Num() const { return num_; }
  const std::string& Description() const { return description_; }

 private:
  friend class VelkoroPrivate;
  TypeCalError() = default;
  int16_t num_ = 0;
  std::string description_;
};

class TypePage : public ResultObject {
 public:
  static constexpr std::string_view kClassName = "TypePage";
  // The property names in the order hosts list them; the registry gives each its DISPID.
  static constexpr std::array<std::string_view, 8> kPropertyNames = {
      "Page", "Year", "Month", "MLastDate", "DateCount", "UruDoshi", "FirstPage", "LastPage"};
  std::string_view TypeName() const override { return kClassName; }
  std::vector<Property> Properties() const override;
  int16_t Page() const { return page_; }
  int16_t Year() const { return year_; }
  int16_t Month() const { return month_; }
  double MLastDate() const { return m_last_date_; }
  int16_t DateCount() const { return date_count_; }
  bool UruDoshi() const { return uru_doshi_; }
  bool FirstPage() const { return first_page_; }
  bool LastPage() const { return last_page_; }

 private:
  friend class VelkoroPrivate;
  TypePage() = default;
  int16_t page_ = 0, year_ = 0, month_ = 0;
  double m_last_date_ = 0;
  int16_t date_count_ = 0;
  bool uru_doshi_ = false, first_page_ = false, last_page_ = false;
};

class TypeHolyDayList : public ResultObject {
 public:
  static constexpr std::string_view kClassName = "TypeHolyDayList";
  // The property names in the order hosts list them; the registry gives each its DISPID.
  static constexpr std::array<std::string_view, 3> kPropertyNames = {"HolyDay", "HolyDayTag",
                                                                     "Furikae"};
  std::string_view TypeName() const override { return kClassName; }
  std::vector<Property> Properties() const override;
  Variant PropertyAt(size_t position) const override;
  const Variant& ReadPropertyAt(size_t position, Variant& scratch) const override;
  double HolyDay() const { return holy_day_.serial(); }
  const Variant& HolyDayTag() const { return holy_day_tag_; }
  bool Furikae() const { return furikae_.flag(); }
  explicit TypeHolyDayList(ResultKey) {}

 private:
  friend class VelkoroPrivate;
  const Variant& Field(size_t position) const;
  DateField holy_day_;
  Variant holy_day_tag_;
  FlagField furikae_;
};

class TypeUserDateList : public ResultObject {
 public:
  static constexpr std::string_view kClassName = "TypeUserDateList";
  // The property names in the order hosts list them; the registry gives each its DISPID.
  static constexpr std::array<std::string_view, 2> kPropertyNames = {"UserDate", "UserDateTag"};
  std::string_view TypeName() const override { return kClassName; }
  std::vector<Property> Properties() const override;
  Variant PropertyAt(size_t position) const override;
  const Variant& ReadPropertyAt(size_t position, Variant& scratch) const override;
  double UserDate() const { return user_date_.serial(); }
  const Variant& UserDateTag() const { return user_date_tag_; }
  explicit TypeUserDateList(ResultKey) {}

 private:
  friend class VelkoroPrivate;
  const Variant& Field(size_t position) const;
  DateField user_date_;
  Variant user_date_tag_;
};

class TypeOnDateList : public ResultObject {
 public:
  static constexpr std::string_view kClassName = "TypeOnDateList";
  // The property names in the order hosts list them; the registry gives each its DISPID.
  static constexpr std::array<std::string_view, 1> kPropertyNames = {"OnDate"};
  std::string_view TypeName() const override { return kClassName; }
  std::vector<Property> Properties() const override;
  double OnDate() const { return on_date_; }

 private:
  friend class VelkoroPrivate;
  TypeOnDateList() = default;
  double on_date_ = 0;
};

class TypeDisableDateList : public ResultObject {
 public:
  static constexpr std::string_view kClassName = "TypeDisableDateList";
  // The property names in the order hosts list them; the registry gives each its DISPID.
  static constexpr std::array<std::string_view, 1> kPropertyNames = {"DisableDate"};
  std::string_view TypeName() const override { return kClassName; }
  std::vector<Property> Properties() const override;
  double DisableDate() const { return disable_date_; }

 private:
  friend class VelkoroPrivate;
  TypeDisableDateList() = default;
  double disable_date_ = 0;
};

class TypeDateInfo : public ResultObject {
 public:
  static constexpr std::string_view kClassName = "TypeDateInfo";
  // The property names in the order hosts list them; the registry gives each its DISPID.
  static constexpr std::array<std::string_view, 15> kPropertyNames = {
      "InfoDate",   "Tag",         "blnOnDate",   "blnHolyDay",     "blnFurikae",
      "blnUserDate", "TagUserDate", "blnDisableDate", "intRokuyou", "RokuyouName",
      "TagHolyDay", "blnBusinessDay", "ClosedReason", "Kyureki", "Sekki"};
  std::string_view TypeName() const override { return kClassName; }
  std::vector<Property> Properties() const override;
  double InfoDate() const { return info_date_; }
  const Variant& Tag() const { return tag_; }
  bool blnOnDate() const { return on_date_; }
  bool blnHolyDay() const { return holy_day_; }
  bool blnFurikae() const { return furikae_; }
  bool blnUserDate() const { return user_date_; }
  const Variant& TagUserDate() const { return tag_user_date_; }
  bool blnDisableDate() const { return disable_date_; }
  int16_t intRokuyou() const { return rokuyou_; }
  const std::string& RokuyouName() const { return rokuyou_name_; }
  const Variant& TagHolyDay() const { return tag_holy_day_; }
  bool blnBusinessDay() const { return business_day_; }
  // The holiday's or closure's name, "週休日" for a weekly day off, empty on a business day.
  const std::string& ClosedReason() const { return closed_reason_; }
  // The lunisolar month and day ("11月14日", "閏11月1日") and the solar term of the day ("冬至");
  // empty outside 1873-2100 and, for the term, on the days between terms.
  const std::string& Kyureki() const { return kyureki_; }
  const std::string& Sekki() const { return sekki_; }

 private:
  friend class VelkoroPrivate;
  TypeDateInfo() = default;
  double info_date_ = 0;
  Variant tag_;
  bool on_date_ = false, holy_day_ = false, furikae_ = false, user_date_ = false;
  Variant tag_user_date_;
  bool disable_date_ = false;
  int16_t rokuyou_ = 0;
  std::string rokuyou_name_;
  Variant tag_holy_day_;
  bool business_day_ = false;
  std::string closed_reason_;
  std::string kyureki_;
  std::string sekki_;
};

// The notes a Japanese calendar prints beside a day (暦注). The astronomical ones (the lunisolar
// date, the solar term, the seasonal days, the moon's age) exist for 1873-01-01..2100-12-31 and
// are empty, 0 or Empty outside it; the sexagenary names exist for every day. The day's Rokuyou
// is DateInfo's, since it follows the control's choice of lunar table.
class TypeKoyomiInfo : public ResultObject {
 public:
  static constexpr std::string_view kClassName = "TypeKoyomiInfo";
  // The property names in the order hosts list them; the registry gives each its DISPID.
  static constexpr std::array<std::string_view, 11> kPropertyNames = {
      "KoyomiDate", "Kyureki",  "KyurekiYear", "KyurekiMonth", "KyurekiDay", "blnUruZuki",
      "Sekki",      "Zassetsu", "Kanshi",      "YearKanshi",   "MoonAge"};
  std::string_view TypeName() const override { return kClassName; }
  std::vector<Property> Properties() const override;
  double KoyomiDate() const { return koyomi_date_; }
  // "11月14日", "閏11月1日"; the year counts from its first month, so 2034-01-20 is 2033's.
  const std::string& Kyureki() const { return kyureki_; }
  int16_t KyurekiYear() const { return kyureki_year_; }
  int16_t KyurekiMonth() const { return kyureki_month_; }
  int16_t KyurekiDay() const { return kyureki_day_; }
  // Whether the lunisolar month is a leap month (閏月).
  bool blnUruZuki() const { return uru_zuki_; }
  const std::string& Sekki() const { return sekki_; }
  // The seasonal days (雑節) of the day in one text: "彼岸入り・社日", empty on most days.
  const std::string& Zassetsu() const { return zassetsu_; }
  const std::string& Kanshi() const { return kanshi_; }
  const std::string& YearKanshi() const { return year_kanshi_; }
  // Days since the last new moon at noon Japan time, to a tenth; Empty without a value.
  const Variant& MoonAge() const { return moon_age_; }

 private:
  friend class VelkoroPrivate;
  TypeKoyomiInfo() = default;
  double koyomi_date_ = 0;
  std::string kyureki_;
  int16_t kyureki_year_ = 0, kyureki_month_ = 0, kyureki_day_ = 0;
  bool uru_zuki_ = false;
  std::string sekki_, zassetsu_, kanshi_, year_kanshi_;
  Variant moon_age_;
};

}  // namespace velkoro
