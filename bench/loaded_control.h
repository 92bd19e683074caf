#pragma once
// A control over the in-memory host, loaded in run mode as an application has it, for the
// benchmark programs. The host lives beside the control, so the pair stays where it was made.

#include <functional>
#include <memory>

#include "core/velkoro.h"
#include "headless_host.h"

namespace velkoro::bench {

class LoadedControl {
 public:
  // `configure` sets bag values before the load; today is fixed so that runs repeat.
  explicit LoadedControl(std::chrono::year_month_day today = std::chrono::year{2024} / 5 / 15,
                         const std::function<void(HeadlessHost::PropertyBag&)>& configure = {}) {
    host_.set_today(DateKey(today));
    if (configure) configure(host_.bag());
    control_ = std::make_unique<Velkoro>(host_);
    control_->Load();
  }
  LoadedControl(const LoadedControl&) = delete;
  LoadedControl& operator=(const LoadedControl&) = delete;

  Velkoro& operator*() { return *control_; }
  Velkoro* operator->() { return control_.get(); }

 private:
  HeadlessHost host_;
  std::unique_ptr<Velkoro> control_;
};

// Multiple selection, and tags shown in the cells four characters long.
inline void MultiSelectWithTags(HeadlessHost::PropertyBag& bag) {
  bag.Set("MultiSel", int16_t{1});
  bag.Set("DispTag", int16_t{1});
  bag.Set("DispTagLen", int16_t{4});
}

}  // namespace velkoro::bench
