/*
 * Edits a copy of the control's font through a family box, a size box and two check boxes. Each
 * edit rebuilds the font from these inputs, shows it in the sample and marks the page changed. The
 * control gets the result only in apply.
 */
#include "font_page.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>

#include "qt_text.h"
#include "velkoro_widget.h"

namespace velkoro::qt {
namespace {

constexpr double kMinSize = 1;
constexpr double kMaxSize = 2048;
const QString kSample = QStringLiteral("2024年05月  日 月 火 水 木 金 土  1 2 3 憲法記念日");

}  // namespace

FontPage::FontPage(VelkoroWidget& calendar, QWidget* parent)
    : QWidget(parent), calendar_(calendar) {
  setObjectName("FontPage");
  const QFont current = calendar.calFont();
  // The first name in the family list is kept, or family() when the list is empty.
  family_ = current.families().value(0, current.family());
  families_ = new QFontComboBox(this);
  families_->setObjectName("FontFamily");
  families_->setCurrentFont(current);
  size_ = new QDoubleSpinBox(this);
  size_->setObjectName("FontSize");
  // The range and decimals are set before the value, because setValue clamps and rounds to them;
  // the default maximum of 99.99 would cut a larger size.
  size_->setRange(kMinSize, kMaxSize);
  size_->setDecimals(2);
  size_->setValue(current.pointSizeF());
  bold_ = new QCheckBox(tr("太字"), this);
  bold_->setChecked(current.bold());
  italic_ = new QCheckBox(tr("斜体"), this);
  italic_->setChecked(current.italic());
  sample_ = new QLabel(kSample, this);
  sample_->setMinimumHeight(sample_->fontMetrics().height() * 3);

  auto* form = new QFormLayout(this);
  form->addRow(tr("フォント名："), families_);
  form->addRow(tr("サイズ："), size_);
  form->addRow(QString(), bold_);
  form->addRow(QString(), italic_);
  form->addRow(tr("サンプル："), sample_);

  // The connections follow the initial values, so filling the page neither marks it changed nor
  // counts as picking a family.
  connect(families_, &QFontComboBox::currentFontChanged, this, [this] {
    family_picked_ = true;
    edited();
  });
  connect(size_, &QDoubleSpinBox::valueChanged, this, &FontPage::edited);
  connect(bold_, &QCheckBox::toggled, this, &FontPage::edited);
  connect(italic_, &QCheckBox::toggled, this, &FontPage::edited);
  sample_->setFont(font());
}

QFont FontPage::font() const {
  QFont font = families_->currentFont();
  // Until the user picks a family, the name kept at construction is used, so a change of size or
  // style alone does not replace it with the combo box's font.
  if (!family_picked_) font.setFamilies(FontFamilies(family_));
  font.setPointSizeF(size_->value());
  font.setBold(bold_->isChecked());
  font.setItalic(italic_->isChecked());
  return font;
}

void FontPage::edited() {
  sample_->setFont(font());
  changed_ = true;
  emit changedFlagChanged();
}

void FontPage::apply() {
  calendar_.setCalFont(font());
  changed_ = false;
  emit changedFlagChanged();
}

}  // namespace velkoro::qt
