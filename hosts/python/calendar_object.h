#pragma once
// velkoro.Calendar: one calendar control over the in-memory host, driven through the automation
// registry, so that every property and method the other hosts reach is an attribute here under
// its own name, and nothing else is.
//
// Threads: each call runs without the interpreter lock while it holds the calendar's own lock,
// so calendars in several threads run at once and a calendar shared between threads is used by
// one of them at a time. Event callbacks take the interpreter lock and may call back into the
// calendar (the lock is recursive).

#include <pybind11/pybind11.h>

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "automation/registry.h"
#include "core/velkoro.h"
#include "headless_host.h"

namespace velkoro::python {

class PyCalendar {
 public:
  PyCalendar(bool law, const pybind11::object& bag, const pybind11::object& today);
  ~PyCalendar();
  PyCalendar(const PyCalendar&) = delete;
  PyCalendar& operator=(const PyCalendar&) = delete;

  pybind11::object Get(const automation::Member& get);
  void Put(const automation::Member& put, pybind11::handle value);
  pybind11::object Call(const automation::Member& member, const pybind11::args& args,
                        const pybind11::kwargs& kwargs);

  void Load(const pybind11::object& bag);
  pybind11::dict Save();
  void Click(pybind11::handle day);
  pybind11::object DateInfo(pybind11::handle day);
  // Adds a callback for the event; None removes the event's callbacks.
  void On(const std::string& event, const pybind11::object& callback);

  // Runs work(control) as every call of the calendar runs, for a binding that calls the
  // control's own C++ members rather than going through the registry.
  template <typename Work>
  auto WithControl(Work work) -> decltype(work(std::declval<Velkoro&>())) {
    return Locked([&] { return work(*control_); });
  }

 private:
  // Runs work on the control without the interpreter lock, under the calendar's own lock; an
  // exception a callback raised meanwhile is raised once the work is done.
  template <typename Work>
  auto Locked(Work work) -> decltype(work());
  void RaiseEvent(EventId id, std::vector<Variant>& args);
  void ShowMessage(const HeadlessHost::ShownMessage& shown);
  void KeepFailure(pybind11::error_already_set& failure);

  HeadlessHost host_;  // outlives the control, which keeps a reference to it
  std::unique_ptr<Velkoro> control_;
  std::recursive_mutex mutex_;
  std::map<EventId, std::vector<pybind11::object>> handlers_;
  // The first exception a callback raised during the running call.
  std::optional<pybind11::error_already_set> failure_;
};

template <typename Work>
auto PyCalendar::Locked(Work work) -> decltype(work()) {
  if constexpr (!std::is_void_v<decltype(work())>) {
    std::optional<decltype(work())> result;
    Locked([&] { result.emplace(work()); });
    return std::move(*result);
  } else {
    std::optional<pybind11::error_already_set> failure;
    std::exception_ptr thrown;
    {
      pybind11::gil_scoped_release unlocked;
      std::lock_guard lock(mutex_);
      try {
        work();
      } catch (...) {
        thrown = std::current_exception();
      }
      failure = std::exchange(failure_, std::nullopt);
    }
    // A callback's exception comes first: whatever the control did after it followed from it.
    if (failure) throw std::move(*failure);
    if (thrown) std::rethrow_exception(thrown);
  }
}

// An event as its callbacks see it: the event's parameters as attributes in snake case without
// their type prefixes (on_date, holy_day_tag, rokuyou, bf_page, ...); only the by-reference ones
// (cancel, db_color) can be set, and the control reads them back when the callbacks are done.
struct PyEvent {
  const automation::Event* event = nullptr;
  std::vector<pybind11::object> values;
  std::vector<Variant> variants;
};

// The Python name of an event parameter: "blnHolyDay" -> "holy_day", "DBColor" -> "db_color".
std::string EventFieldName(std::string_view parameter);

void BindCalendar(pybind11::module_& m);

}  // namespace velkoro::python
