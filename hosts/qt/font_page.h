#pragma once
// The font page of the property dialog: the calendar font (CalFont) by family, size, bold and
// italic, with a sample of the grid's text.

#include <QFont>
#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;

namespace velkoro::qt {

class VelkoroWidget;

class FontPage : public QWidget {
  Q_OBJECT

 public:
  explicit FontPage(VelkoroWidget& calendar, QWidget* parent = nullptr);

  bool changed() const { return changed_; }
  void apply();
  QFont font() const;

 signals:
  void changedFlagChanged();

 private:
  void edited();

  VelkoroWidget& calendar_;
  QFontComboBox* families_;
  QDoubleSpinBox* size_;
  QCheckBox* bold_;
  QCheckBox* italic_;
  QLabel* sample_;
  // The family the control's font names, kept unless the user picks another: a face this
  // desktop lacks is still the font's name.
  QString family_;
  bool family_picked_ = false;
  bool changed_ = false;
};

}  // namespace velkoro::qt
