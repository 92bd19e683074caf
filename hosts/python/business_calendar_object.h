#pragma once
// velkoro.BusinessCalendar: the business days of one working calendar (weekly days off,
// holidays, closures, working days), answered by a calendar control that no one sees. The
// control already joins its business-day properties with the holidays of its law and with a
// date definition file's [OTHER], [CLOSED] and [OPEN] days; asking it keeps one implementation of
// all of that, and the answers are the ones a Calendar with the same settings gives.

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

#include "calendar_object.h"

namespace velkoro::python {

struct BusinessSettings {
  std::string weekly_off;
  std::string closed;
  std::string open;
  bool holidays = true;
  pybind11::object date_def;  // None, or the path of a definition file
  bool law = true;
};

class PyBusinessCalendar {
 public:
  explicit PyBusinessCalendar(BusinessSettings settings);

  bool IsBusinessDay(pybind11::handle day);
  pybind11::object Add(pybind11::handle day, int64_t n);
  int32_t Count(pybind11::handle start, pybind11::handle end);
  pybind11::object Roll(pybind11::handle day, const std::string& rule);
  pybind11::object Nth(int year, int month, int64_t n);
  pybind11::list ClosedDays(pybind11::handle start, pybind11::handle end);
  std::string Repr() const;

 private:
  BusinessSettings settings_;
  PyCalendar calendar_;
};

void BindBusinessCalendar(pybind11::module_& m);

}  // namespace velkoro::python
