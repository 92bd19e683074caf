#pragma once
// The control's events as the control raises them: typed values with named fields, and the
// host's by-reference answers as members the handler may change. The positional argument lists
// that automation clients bind exist only at the automation edge (automation/registry.h turns an
// event into its list and reads the answers back).

#include <cstdint>
#include <string>

#include "platform/variant.h"

namespace velkoro {

// The control's events, numbered as hosts bind them.
enum class EventId : int32_t {
  kBeforeOnDate = 1,
  kAfterOnDate = 2,
  kBeforeOffDate = 3,
  kAfterOffDate = 4,
  kBeforeCalMove = 5,
  kAfterCalMove = 6,
};

// What the four date events tell about the day clicked.
struct DateEvent {
  double date = 0;             // the day's serial (OnDate or OffDate)
  Variant tag = {};            // its tag as registered (DateTag)
  bool is_user_date = false;   // blnUserDate
  std::string user_date_name;  // UserDateTag
  bool is_holiday = false;     // blnHolyDay
  std::string holiday_name;    // HolyDayTag, without the derived-holiday mark
  bool is_substitute = false;  // blnFurikae: a substitute or sandwiched holiday
  int16_t rokuyou = 0;         // intRokuyou, 0 when the day has none
  std::string rokuyou_name;    // RokuyouName

  // Answers. Before-events: the handler sets `cancel` true to stop the click. AfterOnDate: the
  // handler may change `back_color`, the colour the selected day takes (it starts as the
  // selection colour). They keep the type the handler gave; the control converts them.
  Variant cancel = Variant(false);
  Variant back_color = {};
};

// The page before and after a move of the calendar.
struct PageMove {
  int16_t before_page = 0, before_year = 0, before_month = 0;
  int16_t after_page = 0, after_year = 0, after_month = 0;
  // BeforeCalMove: the handler sets it true to stay on the page.
  Variant cancel = Variant(false);
};

}  // namespace velkoro
