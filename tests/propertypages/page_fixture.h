#pragma once
// Controls loaded in a form designer, selected on a property-page site over the in-memory host.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/control_fixture.h"
#include "propertypages/property_page.h"
#include "propertypages/property_page_site.h"

namespace velkoro::test {

class PageTest : public ControlTest {
 protected:
  // The fixture's control, loaded at design time and selected alone.
  Velkoro& Designed() {
    Velkoro& c = Loaded(HeadlessHost::UserMode::kDesign);
    site.SetSelection({&c});
    return c;
  }
  // A further control on the same form, loaded at design time and selected after the others.
  Velkoro& AlsoSelected() {
    others.push_back(std::make_unique<Velkoro>(host));
    Velkoro& c = *others.back();
    c.Load();
    std::vector<Velkoro*> selection;
    for (int i = 0; i < site.Count(); ++i) selection.push_back(&site.Item(i));
    selection.push_back(&c);
    site.SetSelection(selection);
    return c;
  }

  // The messages shown since the last call.
  std::vector<HeadlessHost::ShownMessage> NewMessages() {
    const auto& all = host.messages();
    std::vector<HeadlessHost::ShownMessage> fresh(all.begin() + seen_messages_, all.end());
    seen_messages_ = std::ssize(all);
    return fresh;
  }

  // Clicks a page control by name.
  static void ClickOn(PropertyPage& page, const std::string& name) {
    PageControl* control = page.FindControl(name);
    ASSERT_NE(control, nullptr) << name;
    page.Click(*control);
  }

  PropertyPageSite site{host};
  std::vector<std::unique_ptr<Velkoro>> others;

 private:
  std::ptrdiff_t seen_messages_ = 0;
};

}  // namespace velkoro::test
