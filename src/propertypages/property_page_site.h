#pragma once
// What the host's property dialog gives a page: the controls selected on the form, the changed
// flag that enables the dialog's Apply button, and the container's message boxes.

#include <string_view>
#include <vector>

#include "core/host_services.h"

namespace velkoro {

class Velkoro;

class PropertyPageSite {
 public:
  // The host outlives the site; so do the selected controls while they are selected.
  explicit PropertyPageSite(HostServices& host) : host_(host) {}
  PropertyPageSite(const PropertyPageSite&) = delete;
  PropertyPageSite& operator=(const PropertyPageSite&) = delete;

  // The selection, in the order the designer selected the controls.
  void SetSelection(std::vector<Velkoro*> controls) { selected_ = std::move(controls); }
  int Count() const { return static_cast<int>(selected_.size()); }
  // 0-based; an index outside 0 to Count() - 1 is refused with the subscript error.
  Velkoro& Item(int index) const;

  bool Changed() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }

  MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                            std::string_view title) {
    return host_.ShowMessage(text, buttons, icon, title);
  }

 private:
  HostServices& host_;
  std::vector<Velkoro*> selected_;
  bool changed_ = false;
};

}  // namespace velkoro
