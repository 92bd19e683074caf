/*
 * Property page for editing the calendar's colour properties. The constructor copies the stored
 * colours into values_, and edits change that copy until apply() writes the differences back to
 * the calendar. Both ways of picking a colour, the dialog and the system colour list, go through
 * choose(), which records the change, refreshes the display and emits changedFlagChanged.
 * Selecting another property only redraws the swatch and the combo box from the copy.
 */
#include "color_page.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "props/property_table.h"
#include "qt_colors.h"
#include "qt_text.h"
#include "velkoro_widget.h"

namespace velkoro::qt {
namespace {

// Set in an OLE colour that names a system colour; the remaining bits are then the index of that
// colour.
constexpr uint32_t kSystemFlag = 0x80000000u;
constexpr int kSwatchSize = 48;

}  // namespace

ColorPage::ColorPage(VelkoroWidget& calendar, QWidget* parent)
    : QWidget(parent), calendar_(calendar) {
  setObjectName("ColorPage");
  properties_ = new QListWidget(this);
  properties_->setObjectName("ColorProperties");
  for (const PersistedProperty& p : PersistedProperties()) {
    if (p.type != PropertyType::kOleColor) continue;
    values_[p.name] = calendar.storedColour(p.name);
    auto* item = new QListWidgetItem(ToQString(p.name), properties_);
    // The name's bytes are stored with the item so that currentProperty can match them without
    // depending on the displayed text.
    item->setData(Qt::UserRole, QByteArray(p.name.data(), static_cast<qsizetype>(p.name.size())));
  }
  swatch_ = new QLabel(this);
  swatch_->setFixedSize(kSwatchSize, kSwatchSize);
  swatch_->setFrameShape(QFrame::Box);
  swatch_->setAutoFillBackground(true);
  system_ = new QComboBox(this);
  system_->setObjectName("SystemColor");
  // Row 0 stands for a colour of one's own, which puts system colour i at row i + 1. showCurrent
  // and pickSystemColor both depend on this offset.
  system_->addItem(tr("（独自の色）"));
  for (int i = 0; i < kSystemColorCount; ++i) system_->addItem(SystemColorName(i));
  own_ = new QPushButton(tr("色の選択(&C)..."), this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("プロパティ："), this), 0, 0);
  grid->addWidget(properties_, 1, 0, 4, 1);
  grid->addWidget(new QLabel(tr("色："), this), 0, 1);
  grid->addWidget(swatch_, 1, 1);
  grid->addWidget(system_, 2, 1);
  grid->addWidget(own_, 3, 1);
  grid->setRowStretch(4, 1);

  connect(properties_, &QListWidget::currentRowChanged, this, &ColorPage::showCurrent);
  connect(own_, &QPushButton::clicked, this, &ColorPage::pickOwnColor);
  // activated fires for a user's choice but not for setCurrentIndex, so showCurrent can move the
  // combo box without triggering pickSystemColor.
  connect(system_, &QComboBox::activated, this, &ColorPage::pickSystemColor);
  // Comes after the connections and the creation of the widgets, because selecting the row calls
  // showCurrent, which fills the swatch and combo box for the first time.
  properties_->setCurrentRow(0);
}

std::string_view ColorPage::currentProperty() const {
  const QListWidgetItem* item = properties_->currentItem();
  if (!item) return {};
  const QByteArray name = item->data(Qt::UserRole).toByteArray();
  // The name read from the item is a local copy that dies on return, so a view into it would
  // dangle. The matching key of values_ is returned instead, which lives as long as the page's map
  // entry.
  for (const auto& [property, color] : values_) {
    (void)color;
    if (QByteArray(property.data(), static_cast<qsizetype>(property.size())) == name) {
      return property;
    }
  }
  return {};
}

OleColor ColorPage::value(std::string_view property) const {
  const auto it = values_.find(property);
  return it == values_.end() ? 0 : it->second;
}

void ColorPage::showCurrent() {
  const OleColor color = value(currentProperty());
  QPalette palette = swatch_->palette();
  palette.setColor(QPalette::Window, ToQColor(color, calendar_.palette()));
  swatch_->setPalette(palette);
  const auto bits = static_cast<uint32_t>(color);
  // 0x8000000F has the flag set and index 15, so it selects row 16; a colour without the flag
  // selects row 0.
  system_->setCurrentIndex(bits & kSystemFlag ? static_cast<int>(bits & ~kSystemFlag) + 1 : 0);
}

void ColorPage::choose(std::string_view property, OleColor color) {
  const auto it = values_.find(property);
  // Picking the colour already held, or having no known property selected, leaves the page
  // unchanged and emits nothing.
  if (it == values_.end() || it->second == color) return;
  it->second = color;
  // Set before the signal, so a listener that asks about the change sees the new state.
  changed_ = true;
  showCurrent();
  emit changedFlagChanged();
}

void ColorPage::pickOwnColor() {
  const std::string_view property = currentProperty();
  const QColor initial = ToQColor(value(property), calendar_.palette());
  const QColor picked = QColorDialog::getColor(initial, this, ToQString(property));
  // Cancelling the dialog returns an invalid colour, and the current one is kept.
  if (picked.isValid()) choose(property, ToOleColor(picked));
}

void ColorPage::pickSystemColor(int index) {
  if (index == 0) return;  // an own colour is picked with the colour dialog
  choose(currentProperty(), SystemColor(index - 1));
}

void ColorPage::apply() {
  for (const auto& [property, color] : values_) {
    // Compares with the calendar's colour at this moment, not the one read when the page was
    // built, so properties that already agree are not set again.
    if (calendar_.storedColour(property) != color) calendar_.setStoredColour(property, color);
  }
  changed_ = false;
  emit changedFlagChanged();
}

}  // namespace velkoro::qt
