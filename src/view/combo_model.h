#pragma once
// The year-month combo box `CmbSelMonth`: a list of entries, each a caption with a 32-bit datum,
// and the selected entry. Every assignment of the selected entry, by code or by a user's pick,
// raises Click.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view/constituent_model.h"

namespace velkoro {

class ComboModel : public ConstituentModel {
 public:
  static constexpr int kNoSelection = -1;
  using ClickHandler = std::function<void()>;

  ComboModel();

  // Removes every entry and leaves nothing selected, without raising Click.
  void Clear();
  void AddItem(std::string text);
  int ListCount() const { return static_cast<int>(items_.size()); }

  // An entry index outside 0 to ListCount() - 1 is refused with the subscript error.
  const std::string& List(int index) const;
  void SetList(int index, std::string text);
  int32_t ItemData(int index) const;
  void SetItemData(int index, int32_t data);

  // -1 when nothing is selected. Setting it, even to the index already selected, raises Click;
  // an index outside -1 to ListCount() - 1 is refused with the invalid-property-value error and
  // raises nothing. The Click handler may set it again.
  int ListIndex() const { return list_index_; }
  void SetListIndex(int index);
  // The caption of the selected entry, empty when nothing is selected.
  std::string Text() const;

  void OnClick(ClickHandler handler);
  // A front end forwards a user's pick of an entry.
  void Pick(int index) { SetListIndex(index); }

 private:
  struct Item {
    std::string text;
    int32_t data = 0;
  };

  // The position of an entry the host named; a subscript error when there is none.
  size_t Entry(int index) const;

  std::vector<Item> items_;
  int list_index_ = kNoSelection;
  std::shared_ptr<ClickHandler> click_;
};

}  // namespace velkoro
