/*
 * Carries out the `page` statements of a script against one property page at a time. The public
 * Run sets a guard and dispatches each parsed action to the overload for its type. Open and select
 * prepare the shared site and notify the page, while the input statements look a control up by
 * name, check that it fits, and hand the input to the page. Open must come before the statements
 * that need a page, whereas select may come before or after it. Refusals are thrown as
 * ScriptError.
 */
#include "script_pages.h"

#include <algorithm>
#include <string>

#include "literal.h"
#include "platform/text.h"
#include "propertypages/general_page.h"
#include "propertypages/holiday_page.h"
#include "propertypages/user_date_page.h"
#include "script_error.h"

namespace velkoro::script {
namespace {

std::string_view BoolText(bool value) {
  return value ? "True" : "False";
}

bool IsWholeNumber(const Variant& value) {
  return value.type() == VarType::kI2 || value.type() == VarType::kI4;
}

bool IsList(const PageControl& control) {
  return control.kind() == PageControlKind::kComboBox ||
         control.kind() == PageControlKind::kListBox;
}

// Each PageName needs a case here: the fall-through returns null, and PageOpen uses the result
// without testing it.
std::unique_ptr<PropertyPage> MakePage(PageName name, PropertyPageSite& site) {
  switch (name) {
    case PageName::kGeneral:
      return std::make_unique<VelkoroPp1>(site);
    case PageName::kHolidays:
      return std::make_unique<VelkoroPp2>(site);
    case PageName::kUserDates:
      return std::make_unique<VelkoroPp3>(site);
  }
  return nullptr;
}

}  // namespace

// The control list is kept by reference, so controls the script creates later can be selected
// without telling this object.
ScriptPages::ScriptPages(std::ostream& out, HostServices& host,
                         const std::vector<std::unique_ptr<Velkoro>>& controls)
    : out_(out), controls_(controls), site_(host) {}

// An event handler of the script may run while a page writes to a control; a page statement
// there could close the very page that is writing, so it is refused.
void ScriptPages::Run(const PageStatement& statement) {
  // The test comes before Done is built, so a refused inner statement leaves the outer statement's
  // flag set.
  if (running_) throw ScriptError("a page statement cannot run while another one is running");
  running_ = true;
  // Clears the flag on a throw too; otherwise one failed statement would block all later ones.
  struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{running_};
  std::visit([this](const auto& s) { Run(s); }, statement.action);
}

// The page is destroyed first, so it no longer exists when the selection it was working on is
// emptied.
void ScriptPages::Close() {
  page_.reset();
  site_.SetSelection({});
}

void ScriptPages::Run(const PageOpen& s) {
  if (controls_.empty()) throw ScriptError("no control; use create");
  if (!selected_) site_.SetSelection({controls_.front().get()});
  // The old page goes before the new one is built, so two never share the site, and the changed
  // flag is reset so that the new page starts unchanged.
  page_.reset();
  site_.SetChanged(false);
  page_ = MakePage(s.page, site_);
  page_->SelectionChanged();
}

// The whole list is checked before the site is touched, so a bad number leaves the previous
// selection in force.
void ScriptPages::Run(const PageSelect& s) {
  std::vector<Velkoro*> selection;
  for (int32_t number : s.controls) {
    // Zero must be caught here because the index below is number - 1. With three controls, 1 to 3
    // pass and 4 reports "no control 4; the script created 3".
    if (number < 1 || static_cast<size_t>(number) > controls_.size()) {
      throw ScriptError("no control " + std::to_string(number) + "; the script created " +
                        std::to_string(controls_.size()));
    }
    Velkoro* control = controls_[static_cast<size_t>(number) - 1].get();
    if (std::find(selection.begin(), selection.end(), control) != selection.end()) {
      throw ScriptError("control " + std::to_string(number) + " is selected twice");
    }
    selection.push_back(control);
  }
  site_.SetSelection(std::move(selection));
  selected_ = true;
  if (page_) page_->SelectionChanged();
}

// The kind of control decides which type of value is accepted: text for a text box, a whole number
// for a check box or list. Other kinds are refused before the page sees anything.
void ScriptPages::Run(const PageSet& s) {
  PageControl& control = Editable(s.control);
  if (control.kind() == PageControlKind::kTextBox) {
    if (!s.value.AsString()) throw ScriptError(s.control + " takes text in quotes");
  } else if (control.kind() == PageControlKind::kCheckBox || IsList(control)) {
    if (!IsWholeNumber(s.value)) throw ScriptError(s.control + " takes a whole number");
  } else {
    throw ScriptError(s.control + " is a " + std::string(KindName(control.kind())) +
                      " and takes no value");
  }
  Page().Enter(control, s.value);
}

void ScriptPages::Run(const PageType& s) {
  auto* box = dynamic_cast<PageTextBox*>(&Editable(s.control));
  if (!box) throw ScriptError("only a text box can be typed into; " + s.control + " is none");
  Page().Type(*box, s.text);
}

void ScriptPages::Run(const PageClick& s) {
  PageControl& control = Editable(s.control);
  if (control.kind() != PageControlKind::kButton && control.kind() != PageControlKind::kCheckBox) {
    throw ScriptError("only a button or a check box can be clicked; " + s.control + " is neither");
  }
  Page().Click(control);
}

// Ends in the same Enter call as `page set` on a list; the line index is simply the entered value.
void ScriptPages::Run(const PageSelectLine& s) {
  PageControl& control = Editable(s.control);
  if (!IsList(control)) throw ScriptError(s.control + " has no lines");
  Page().Enter(control, Variant(s.index));
}

// Uses Find rather than Editable, so a control that is hidden or disabled can still lose the
// focus.
void ScriptPages::Run(const PageLostFocus& s) {
  Page().LeaveFocus(Find(s.control));
}

void ScriptPages::Run(const PageApply&) {
  Page().Apply();
}

void ScriptPages::Run(const PageShow&) {
  PropertyPage& page = Page();
  const PageControl* focus = page.Focus();
  out_ << "page " << QuoteString(page.Caption()) << " changed=" << BoolText(page.Changed())
       << " loading=" << BoolText(page.Loading()) << " focus=" << (focus ? focus->name() : "none")
       << "\n";
  for (const PageControl* control : page.Controls()) ShowControl(*control);
}

void ScriptPages::ShowControl(const PageControl& control) {
  out_ << control.name() << " " << KindName(control.kind());
  // A control whose value is Empty is shown by its caption instead.
  if (control.Value().IsEmptyVariant()) {
    out_ << " caption=" << QuoteString(control.Caption());
  } else {
    out_ << " value=" << FormatLiteral(control.Value());
  }
  out_ << " enabled=" << BoolText(control.Enabled()) << " visible=" << BoolText(control.Visible());
  // The cast gives null for a control that is no list, which then prints no items part; a list
  // without lines prints "items=[]".
  if (const auto* list = dynamic_cast<const PageListControl*>(&control)) {
    out_ << " items=[";
    for (size_t i = 0; i < list->Items().size(); ++i) {
      out_ << (i > 0 ? ", " : "") << QuoteString(list->Items()[i]);
    }
    out_ << "]";
  }
  out_ << "\n";
}

PropertyPage& ScriptPages::Page() {
  if (!page_) throw ScriptError("no page is open; use page open");
  return *page_;
}

// Names are matched without regard to letter case, as the script binds every other name.
PageControl& ScriptPages::Find(const std::string& name) {
  for (PageControl* control : Page().Controls()) {
    if (EqualsIgnoreCase(control->name(), name)) return *control;
  }
  // page_ can be used directly, since Page() above has already thrown if no page is open.
  throw ScriptError("the page " + page_->Caption() + " has no control " + name);
}

// Hidden is tested before disabled, so a control that is both is reported as hidden.
PageControl& ScriptPages::Editable(const std::string& name) {
  PageControl& control = Find(name);
  if (!control.Visible()) throw ScriptError(name + " is hidden");
  if (!control.Enabled()) throw ScriptError(name + " is disabled");
  return control;
}

}  // namespace velkoro::script
