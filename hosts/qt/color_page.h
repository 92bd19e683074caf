#pragma once
// The colour page of the property dialog: every colour property of the control, each an OLE
// colour that is either a colour of its own (picked with the colour dialog) or one of the
// desktop's system colours.

#include <QWidget>
#include <map>
#include <string_view>

#include "platform/ole_color.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velkoro::qt {

class VelkoroWidget;

class ColorPage : public QWidget {
  Q_OBJECT

 public:
  explicit ColorPage(VelkoroWidget& calendar, QWidget* parent = nullptr);

  bool changed() const { return changed_; }
  void apply();
  // The colour the page holds for a property, and a new one as the user would choose it.
  OleColor value(std::string_view property) const;
  void choose(std::string_view property, OleColor color);

 signals:
  void changedFlagChanged();

 private:
  std::string_view currentProperty() const;
  void showCurrent();
  void pickOwnColor();
  void pickSystemColor(int index);

  VelkoroWidget& calendar_;
  QListWidget* properties_;
  QLabel* swatch_;
  QComboBox* system_;
  QPushButton* own_;
  std::map<std::string_view, OleColor> values_;
  bool changed_ = false;
};

}  // namespace velkoro::qt
