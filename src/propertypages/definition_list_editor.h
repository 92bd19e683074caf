#pragma once
// The editing of a definition list ("spec:name,spec:name") that the holiday and the user-date
// pages share: the list shows one entry a line; selecting a line puts it into the spec and name
// boxes; 登録 checks the spec, writes it in canonical form and adds or changes the entry after a
// confirmation; 削除 removes the selected line after a confirmation.

#include <string>
#include <string_view>

#include "propertypages/page_controls.h"
#include "propertypages/property_page.h"

namespace velkoro {

inline constexpr std::string_view kUpdateCaption = "登録(&R)";
inline constexpr std::string_view kDeleteCaption = "削除(&D)";
// What the spec box lets through: the characters of the "mm/dd" and "mm-n-w" forms.
inline constexpr std::string_view kSpecCharacters = "0123456789-/";

// The messages that tell the two pages apart.
struct DefinitionListTexts {
  std::string_view missing;        // the spec or the name is empty
  std::string_view bad_form;       // the spec is no rule
  std::string_view comma_in_name;  // the name holds the list separator
  std::string_view warning_title;
  std::string_view confirm_title;
};

class DefinitionListEditor {
 public:
  struct Controls {
    PageListControl& list;
    PageTextBox& spec;
    PageLabel& spec_text;  // the spec in words
    PageTextBox& name;
    PageButton& update;
    PageButton& remove;
  };

  // Installs the handlers on the controls; page, controls and texts outlive the editor.
  DefinitionListEditor(PropertyPage& page, const Controls& controls,
                       const DefinitionListTexts& texts);
  DefinitionListEditor(const DefinitionListEditor&) = delete;
  DefinitionListEditor& operator=(const DefinitionListEditor&) = delete;

  // The list shows the non-empty entries of a definition list, in order.
  void Fill(std::string_view definition_list);
  // The lines joined with ","; the empty text for an empty list.
  std::string DefinitionList() const;
  // Empties both edit boxes, and with clear_spec_text the spec's description too.
  void ClearEdits(bool clear_spec_text);

 private:
  void ShowSelectedLine();
  void DescribeSpec();
  void Update();
  void Remove();
  // The first line whose spec is the given one, or -1.
  int LineOf(std::string_view spec) const;
  void Commit(bool clear_spec_text);

  PropertyPage& page_;
  Controls ui_;
  const DefinitionListTexts& texts_;
};

}  // namespace velkoro
