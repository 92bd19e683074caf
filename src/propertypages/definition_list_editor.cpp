/*
 * Keeps a definition list in a list control, one "spec:name" entry a line, and edits it through
 * two text boxes. Fill splits the stored text into lines and DefinitionList joins them again; in
 * between, the lines in the control are the only copy of the data. The constructor ties the
 * control events to the private methods. Update and Remove ask for confirmation, change the list
 * and end in Commit, which empties the boxes and marks the page as changed.
 */
#include "propertypages/definition_list_editor.h"

#include "dates/annual_rules.h"

namespace velkoro {
namespace {

// Fill and DefinitionList must agree on this character, and Update refuses it in names.
constexpr char kEntrySeparator = ',';
constexpr std::string_view kNameSeparator = ":";

std::string Entry(std::string_view spec, std::string_view name) {
  std::string entry(spec);
  entry += kNameSeparator;
  entry += name;
  return entry;
}

std::string ChangeQuestion(std::string_view spec, std::string_view old_name,
                           std::string_view new_name) {
  std::string text = "変更します。'";
  text += spec;
  text += "' ";
  text += old_name;
  text += " → ";
  text += new_name;
  return text;
}

std::string AddQuestion(std::string_view spec, std::string_view name) {
  std::string text = "追加します。'";
  text += spec;
  text += "' ";
  text += name;
  return text;
}

std::string DeleteQuestion(std::string_view line) {
  return std::string(line) + " を削除します";
}

// The spec is classified first because its wording depends on the kind found.
std::string Described(std::string_view spec) {
  return DateSpecText(spec, CheckDateSpec(spec));
}

}  // namespace

DefinitionListEditor::DefinitionListEditor(PropertyPage& page, const Controls& controls,
                                           const DefinitionListTexts& texts)
    : page_(page), ui_(controls), texts_(texts) {
  // The handlers capture this, so the editor must stay at its address for as long as the controls
  // can raise events.
  ui_.list.OnClick([this] { ShowSelectedLine(); });
  ui_.spec.OnLostFocus([this] { DescribeSpec(); });
  ui_.spec.SetKeyFilter(KeyFilterAllowing(kSpecCharacters));
  ui_.update.OnClick([this] { Update(); });
  ui_.remove.OnClick([this] { Remove(); });
}

// Reading the list entry after entry up to each "," skips the empty ones, so a "," at the end
// or two in a row add no line.
void DefinitionListEditor::Fill(std::string_view definition_list) {
  ui_.list.Clear();
  while (!definition_list.empty()) {
    size_t separator = definition_list.find(kEntrySeparator);
    std::string_view entry = definition_list.substr(0, separator);
    if (!entry.empty()) ui_.list.AddItem(std::string(entry));
    // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would drop nothing and the
    // last entry would be added forever.
    if (separator == std::string_view::npos) break;
    definition_list.remove_prefix(separator + 1);
  }
}

std::string DefinitionListEditor::DefinitionList() const {
  std::string list;
  for (const std::string& line : ui_.list.Items()) {
    if (!list.empty()) list += kEntrySeparator;
    list += line;
  }
  return list;
}

void DefinitionListEditor::ClearEdits(bool clear_spec_text) {
  ui_.spec.SetText("");
  ui_.name.SetText("");
  if (clear_spec_text) ui_.spec_text.SetCaption("");
}

void DefinitionListEditor::ShowSelectedLine() {
  const int index = ui_.list.ListIndex();
  if (index == PageListControl::kNoSelection) return;
  RuleEntry entry = SplitRuleEntry(ui_.list.List(index));
  ui_.spec.SetText(std::string(entry.spec));
  ui_.name.SetText(std::string(entry.name));
  ui_.spec_text.SetCaption(Described(entry.spec));
}

void DefinitionListEditor::DescribeSpec() {
  const std::string& spec = ui_.spec.Text();
  // An empty box clears the description instead of being described as a malformed spec.
  ui_.spec_text.SetCaption(spec.empty() ? std::string() : Described(spec));
}

void DefinitionListEditor::Update() {
  if (ui_.spec.Text().empty() || ui_.name.Text().empty()) {
    page_.Warn(texts_.missing, texts_.warning_title);
    return page_.SetFocus(ui_.spec);
  }
  const SpecKind kind = CheckDateSpec(ui_.spec.Text());
  if (kind == SpecKind::kErr) {
    page_.Warn(texts_.bad_form, texts_.warning_title);
    return page_.SetFocus(ui_.spec);
  }
  // The list is stored as one text with "," between the entries; a name holding one would come
  // back as two entries.
  if (ui_.name.Text().find(kEntrySeparator) != std::string::npos) {
    page_.Warn(texts_.comma_in_name, texts_.warning_title);
    return page_.SetFocus(ui_.name);
  }
  // LineOf compares specs as plain text, so the canonical form has to be in place before the
  // lookup; otherwise another spelling of a listed spec would be added as a second entry. The box
  // keeps this form even if the confirmation is declined.
  ui_.spec.SetText(CanonicalSpec(ui_.spec.Text(), kind));
  const std::string spec = ui_.spec.Text();
  const std::string name = ui_.name.Text();
  if (int line = LineOf(spec); line != -1) {
    const std::string old_name(SplitRuleEntry(ui_.list.List(line)).name);
    if (!page_.Confirm(ChangeQuestion(spec, old_name, name), texts_.confirm_title)) return;
    // Replaces the entry in place, so a changed name does not alter the order of the list.
    ui_.list.SetList(line, Entry(spec, name));
  } else {
    if (!page_.Confirm(AddQuestion(spec, name), texts_.confirm_title)) return;
    ui_.list.AddItem(Entry(spec, name));
  }
  // The description of the entry just stored stays visible; Remove clears it, as its entry is
  // gone.
  Commit(false);
}

void DefinitionListEditor::Remove() {
  // Remove works on the selected line, not on the text in the edit boxes.
  const int index = ui_.list.ListIndex();
  if (index == PageListControl::kNoSelection) return;
  if (!page_.Confirm(DeleteQuestion(ui_.list.List(index)), texts_.confirm_title)) return;
  ui_.list.RemoveItem(index);
  Commit(true);
}

int DefinitionListEditor::LineOf(std::string_view spec) const {
  const auto& lines = ui_.list.Items();
  for (size_t i = 0; i < lines.size(); ++i) {
    // With duplicate specs, which Fill does not merge, the first line is the one Update changes.
    if (SplitRuleEntry(lines[i]).spec == spec) return static_cast<int>(i);
  }
  return -1;
}

void DefinitionListEditor::Commit(bool clear_spec_text) {
  ClearEdits(clear_spec_text);
  page_.MarkChanged();
}

}  // namespace velkoro
