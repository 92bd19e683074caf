/*
 * Assembles the property dialog and writes its pages' edits back to the control. Each model page
 * gets its own site, aimed at the control before the page loads its values, and a renderer that
 * draws it. Edits on any tab signal updateButtons(), which enables Apply according to
 * anyChanged(). apply() writes the model pages first, and the font and colour pages only if none
 * of those raised an error.
 */
#include "property_dialog.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "color_page.h"
#include "font_page.h"
#include "page_renderer.h"
#include "propertypages/general_page.h"
#include "propertypages/holiday_page.h"
#include "propertypages/property_page.h"
#include "propertypages/property_page_site.h"
#include "propertypages/user_date_page.h"
#include "qt_errors.h"
#include "qt_text.h"
#include "qt_host.h"
#include "velkoro_widget.h"

namespace velkoro::qt {

PropertyDialog::PropertyDialog(VelkoroWidget& calendar, QWidget* parent)
    : QDialog(parent), calendar_(calendar) {
  setObjectName("PropertyDialog");
  setWindowTitle(tr("Velkoro のプロパティ"));
  tabs_ = new QTabWidget(this);
  auto add_page = [&](auto make) {
    auto site = std::make_unique<PropertyPageSite>(calendar.host());
    site->SetSelection({&calendar.control()});
    std::unique_ptr<PropertyPage> page = make(*site);
    // A stored value a page's box cannot show (TipRokuyou 5 in a check box) leaves the box as
    // it was; the page opens, and says why once the dialog is up.
    Contain([&] { page->SelectionChanged(); },
            [this](const ReportedError& e) {
              // Queued, so the box appears from the event loop and not in the middle of the
              // constructor. The text is captured by value because the error is gone by then, and
              // with this as context the call is dropped if the dialog is destroyed first.
              QMetaObject::invokeMethod(
                  this,
                  [this, text = e.description] {
                    QMessageBox::warning(this, windowTitle(), text);
                  },
                  Qt::QueuedConnection);
            });
    // The renderer refers to the page object itself, which stays where it is when its unique_ptr
    // moves into pages_ below.
    auto* renderer = new PageRenderer(*page, tabs_);
    tabs_->addTab(renderer, ToQString(page->Caption()));
    connect(renderer, &PageRenderer::inputHandled, this, &PropertyDialog::updateButtons);
    renderers_.push_back(renderer);
    sites_.push_back(std::move(site));
    pages_.push_back(std::move(page));
  };
  add_page([](PropertyPageSite& s) { return std::make_unique<VelkoroPp1>(s); });
  add_page([](PropertyPageSite& s) { return std::make_unique<VelkoroPp2>(s); });
  add_page([](PropertyPageSite& s) { return std::make_unique<VelkoroPp3>(s); });
  font_page_ = new FontPage(calendar, tabs_);
  tabs_->addTab(font_page_, tr("フォント"));
  color_page_ = new ColorPage(calendar, tabs_);
  tabs_->addTab(color_page_, tr("色"));
  connect(font_page_, &FontPage::changedFlagChanged, this, &PropertyDialog::updateButtons);
  connect(color_page_, &ColorPage::changedFlagChanged, this, &PropertyDialog::updateButtons);

  buttons_ = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
  connect(buttons_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
          &PropertyDialog::apply);
  connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
    // A refused value keeps the dialog open with the edits still in it.
    if (apply()) accept();
  });
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The pages edit this control; a new one is not theirs.
  connect(&calendar, &VelkoroWidget::controlReplaced, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons_);
  // Comes last because it reads font_page_, color_page_ and buttons_, which must all be set.
  updateButtons();
}

// Members are destroyed before the base class deletes child widgets, so without the explicit
// delete the renderers would outlive pages_.
PropertyDialog::~PropertyDialog() {
  // The renderers refer to the pages: they go first.
  delete tabs_;
}

bool PropertyDialog::anyChanged() const {
  for (const auto& page : pages_) {
    if (page->Changed()) return true;
  }
  return font_page_->changed() || color_page_->changed();
}

bool PropertyDialog::apply() {
  const bool applied = Contain(
      [&] {
        for (size_t i = 0; i < pages_.size(); ++i) {
          // An exception ends the loop: if the second page raises, the first is already written
          // and the third is not touched.
          if (pages_[i]->Changed()) pages_[i]->Apply();
        }
      },
      [this](const ReportedError& e) {
        QMessageBox::warning(this, windowTitle(), e.description);
      });
  if (!applied) {
    // Pages before the failing one may have been written, so the changed state is read again.
    updateButtons();
    return false;
  }
  if (font_page_->changed()) font_page_->apply();
  if (color_page_->changed()) color_page_->apply();
  for (PageRenderer* renderer : renderers_) renderer->refresh();
  updateButtons();
  return true;
}

void PropertyDialog::updateButtons() {
  buttons_->button(QDialogButtonBox::Apply)->setEnabled(anyChanged());
}

}  // namespace velkoro::qt
