#pragma once
// The property dialog a script drives with `page` statements: one page open at a time over the
// selected controls, the designer's input forwarded to the page's controls, and the page shown
// control by control.

#include <memory>
#include <ostream>
#include <vector>

#include "core/velkoro.h"
#include "propertypages/property_page.h"
#include "propertypages/property_page_site.h"
#include "script_parser.h"

namespace velkoro::script {

class ScriptPages {
 public:
  // The controls are the script's, numbered from 1 in creation order; they outlive the pages.
  ScriptPages(std::ostream& out, HostServices& host,
              const std::vector<std::unique_ptr<Velkoro>>& controls);
  ScriptPages(const ScriptPages&) = delete;
  ScriptPages& operator=(const ScriptPages&) = delete;

  void Run(const PageStatement& statement);
  // Closes the page and forgets the selection, before the controls go.
  void Close();

 private:
  void Run(const PageOpen& s);
  void Run(const PageSelect& s);
  void Run(const PageSet& s);
  void Run(const PageType& s);
  void Run(const PageClick& s);
  void Run(const PageSelectLine& s);
  void Run(const PageLostFocus& s);
  void Run(const PageApply& s);
  void Run(const PageShow& s);

  PropertyPage& Page();
  // A control of the open page by name.
  PageControl& Find(const std::string& name);
  // The same, when it takes the user's input.
  PageControl& Editable(const std::string& name);
  void ShowControl(const PageControl& control);

  std::ostream& out_;
  const std::vector<std::unique_ptr<Velkoro>>& controls_;
  PropertyPageSite site_;
  bool selected_ = false;  // until `page select`, a page edits the first control
  std::unique_ptr<PropertyPage> page_;
  bool running_ = false;
};

}  // namespace velkoro::script
