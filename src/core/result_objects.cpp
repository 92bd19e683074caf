#include "core/result_objects.h"

#include "platform/text.h"

namespace velkoro {

std::optional<Variant> ResultObject::Get(std::string_view name) const {
  for (auto& [property, value] : Properties()) {
    if (EqualsIgnoreCase(property, name)) return value;
  }
  return std::nullopt;
}

std::vector<ResultObject::Property> TypeCalError::Properties() const {
  return {{"Num", num_}, {"Description", description_}};
}

std::vector<ResultObject::Property> TypePage::Properties() const {
  return {{"Page", page_},           {"Year", year_},
          {"Month", month_},         {"MLastDate", Variant::Date(m_last_date_)},
          {"DateCount", date_count_}, {"UruDoshi", Variant(uru_doshi_)},
          {"FirstPage", Variant(first_page_)}, {"LastPage", Variant(last_page_)}};
}

std::vector<ResultObject::Property> TypeHolyDayList::Properties() const {
  return {{"HolyDay", Variant::Date(holy_day_)}, {"HolyDayTag", holy_day_tag_},
          {"Furikae", Variant(furikae_)}};
}

std::vector<ResultObject::Property> TypeUserDateList::Properties() const {
  return {{"UserDate", Variant::Date(user_date_)}, {"UserDateTag", user_date_tag_}};
}

std::vector<ResultObject::Property> TypeOnDateList::Properties() const {
  return {{"OnDate", Variant::Date(on_date_)}};
}

std::vector<ResultObject::Property> TypeDisableDateList::Properties() const {
  return {{"DisableDate", Variant::Date(disable_date_)}};
}

std::vector<ResultObject::Property> TypeDateInfo::Properties() const {
  return {{"InfoDate", Variant::Date(info_date_)},
          {"Tag", tag_},
          {"blnOnDate", Variant(on_date_)},
          {"blnHolyDay", Variant(holy_day_)},
          {"blnFurikae", Variant(furikae_)},
          {"blnUserDate", Variant(user_date_)},
          {"TagUserDate", tag_user_date_},
          {"blnDisableDate", Variant(disable_date_)},
          {"intRokuyou", rokuyou_},
          {"RokuyouName", rokuyou_name_},
          {"TagHolyDay", tag_holy_day_}};
}

}  // namespace velkoro
