#pragma once
// What the commands ask of the calendar, apart from how the answers are computed: the commands
// print whatever a loaded calendar gives.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "clock.h"
#include "load_defaults.h"
#include "business/business_calendar.h"
#include "core/result_objects.h"
#include "dates/date_primitives.h"
#include "platform/japanese_era.h"
#include "platform/text_file.h"
#include "settings.h"
#include "view/constituents.h"

namespace velkoro::cli {

// One entry of a listing: a holiday or a user date.
struct ListedDay {
  DateKey date{};
  std::string name;
  bool furikae = false;  // a substitute or sandwiched holiday
};

// The control's form showing a month, with that month's holidays and user dates in date order.
struct ShownMonth {
  const Constituents& form;
  std::vector<ListedDay> holidays;
  std::vector<ListedDay> user_days;
};

class Calendar {
 public:
  virtual ~Calendar() = default;
  // The year's holidays, in date order.
  virtual std::vector<ListedDay> YearHolyDays(int year) = 0;
  // The year's user dates, in date order.
  virtual std::vector<ListedDay> YearUserDays(int year) = 0;
  // The Rokuyou of each of out.size() days from first, all of them in first's month: 1-6, or 0
  // for a day outside the lunar table. Shows what the control shows when it computes the month
  // (a definition file's equinox day on another holiday).
  virtual void Rokuyou(DateKey first, std::span<int16_t> out) = 0;
  // Moves to the month, adding it to the pages first when it is not among them.
  virtual ShownMonth ShowMonth(int year, int month) = 0;
  // Everything the control knows of the day.
  virtual std::shared_ptr<TypeDateInfo> DateInfo(DateKey day) = 0;
  // The traditional calendar's notes of the day.
  virtual std::shared_ptr<TypeKoyomiInfo> Koyomi(DateKey day) = 0;
  // The eras the control writes and reads: the built-in ones and its definition file's.
  virtual const EraTable& Eras() const = 0;
  // The days from first to last written to the file, one line per day or, when horizontal, one
  // line per column. Raises the control's export error.
  virtual void Export(DateKey first, DateKey last, const std::string& file, bool overwrite,
                      bool horizontal, TextEncoding encoding) = 0;
  // The bag the control's save writes, and nothing else.
  virtual PropertyBag SavedBag() = 0;
  // The control's business days; each raises the control's error.
  virtual DateKey AddBusinessDays(DateKey day, int32_t n) = 0;
  virtual int32_t BusinessDaysBetween(DateKey from, DateKey to) = 0;
  virtual DateKey RollBusinessDay(DateKey day, const std::string& rule) = 0;
  virtual DateKey NthBusinessDay(std::chrono::year_month month, int32_t n) = 0;
  virtual std::vector<ClosedDay> ClosedDays(DateKey from, DateKey to) = 0;
};

// Where the calendar shows what the control puts in a message box; the title may be empty.
using MessageSink = std::function<void(const std::string& title, const std::string& message)>;

// The control loaded in run mode from the bag, on the clock's today: holiday and user-date
// lists, the date definition file (relative to the current directory), the lunar table and the
// pages around this month. Keys the bag does not hold take the defaults given. A bad definition
// file raises its automation error here.
std::unique_ptr<Calendar> LoadCalendar(const PropertyBag& bag, const Clock& clock,
                                       MessageSink show_message, LoadDefaults defaults);

}  // namespace velkoro::cli
