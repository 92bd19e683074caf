/*
 * Turns the control's snapshots into the name and value pairs that generic hosts read. Each
 * Properties() matches values to its class's kPropertyNames purely by position, so both orders
 * must change together; a value left out at the end would compile and read as a default Variant.
 * The two classes that override PropertyAt route every read through Field, which keeps their lists
 * and reads by position in agreement.
 */
#include "core/result_objects.h"

#include <stdexcept>

#include "platform/text.h"

namespace velkoro {

// Builds the full list on each call and returns a copy of the first match, so the result outlives
// the object.
std::optional<Variant> ResultObject::Get(std::string_view name) const {
  for (auto& [property, value] : Properties()) {
    if (EqualsIgnoreCase(property, name)) return value;
  }
  return std::nullopt;
}

std::vector<ResultObject::Property> TypeCalError::Properties() const {
  return Named(kPropertyNames, {num_, description_});
}

std::vector<ResultObject::Property> TypePage::Properties() const {
  return Named(kPropertyNames,
               {page_, year_, month_, Variant::Date(m_last_date_), date_count_,
                Variant(uru_doshi_), Variant(first_page_), Variant(last_page_)});
}

std::vector<ResultObject::Property> TypeHolyDayList::Properties() const {
  return Named(kPropertyNames, {PropertyAt(0), PropertyAt(1), PropertyAt(2)});
}

Variant TypeHolyDayList::PropertyAt(size_t position) const {
  return Field(position);
}

// The reference is to a member, so it lasts only as long as this object; scratch stays untouched.
const Variant& TypeHolyDayList::ReadPropertyAt(size_t position, Variant&) const {
  return Field(position);
}

const Variant& TypeHolyDayList::Field(size_t position) const {
  switch (position) {
    case 0:
      return holy_day_.variant();
    case 1:
      return holy_day_tag_;
    case 2:
      return furikae_.variant();
  }
  // Position 3 or above ends here, as the base class's at() would throw.
  throw std::out_of_range("TypeHolyDayList has three properties");
}

std::vector<ResultObject::Property> TypeUserDateList::Properties() const {
  return Named(kPropertyNames, {PropertyAt(0), PropertyAt(1)});
}

Variant TypeUserDateList::PropertyAt(size_t position) const {
  return Field(position);
}

const Variant& TypeUserDateList::ReadPropertyAt(size_t position, Variant&) const {
  return Field(position);
}

const Variant& TypeUserDateList::Field(size_t position) const {
  switch (position) {
    case 0:
      return user_date_.variant();
    case 1:
      return user_date_tag_;
  }
  throw std::out_of_range("TypeUserDateList has two properties");
}

std::vector<ResultObject::Property> TypeOnDateList::Properties() const {
  return Named(kPropertyNames, {Variant::Date(on_date_)});
}

std::vector<ResultObject::Property> TypeDisableDateList::Properties() const {
  return Named(kPropertyNames, {Variant::Date(disable_date_)});
}

// Neighbouring flags share a type: swapping holy_day_ and furikae_ would compile yet report each
// under the other's name.
std::vector<ResultObject::Property> TypeDateInfo::Properties() const {
  return Named(kPropertyNames,
               {Variant::Date(info_date_), tag_, Variant(on_date_), Variant(holy_day_),
                Variant(furikae_), Variant(user_date_), tag_user_date_, Variant(disable_date_),
                rokuyou_, rokuyou_name_, tag_holy_day_, Variant(business_day_),
                closed_reason_, kyureki_, sekki_});
}

// moon_age_ is already a Variant, so an Empty one reaches the host as Empty, not 0.
std::vector<ResultObject::Property> TypeKoyomiInfo::Properties() const {
  return Named(kPropertyNames,
               {Variant::Date(koyomi_date_), kyureki_, kyureki_year_, kyureki_month_,
                kyureki_day_, Variant(uru_zuki_), sekki_, zassetsu_, kanshi_, year_kanshi_,
                moon_age_});
}

}  // namespace velkoro
