#pragma once
// The property dialog a form designer opens on a control: the control's three property pages
// (General, Holidays, User dates), each drawn from its page model, then a font page and a colour
// page, with OK, Cancel and Apply. Apply is enabled while a page is changed; OK applies and
// closes. Each page has its own site, so Apply writes the pages that were changed and no other.

#include <QDialog>
#include <memory>
#include <vector>

class QDialogButtonBox;
class QTabWidget;

// The page models stay out of the installed header: a program that opens the dialog needs only
// this class.
namespace velkoro {
class PropertyPage;
class PropertyPageSite;
}  // namespace velkoro

namespace velkoro::qt {

class ColorPage;
class FontPage;
class PageRenderer;
class VelkoroWidget;

class PropertyDialog : public QDialog {
  Q_OBJECT

 public:
  // Edits the calendar's current control; the dialog closes when the calendar loads another.
  explicit PropertyDialog(VelkoroWidget& calendar, QWidget* parent = nullptr);
  ~PropertyDialog() override;

  QTabWidget* tabs() const { return tabs_; }
  PageRenderer* renderer(int page) const { return renderers_.at(static_cast<size_t>(page)); }
  FontPage* fontPage() const { return font_page_; }
  ColorPage* colorPage() const { return color_page_; }
  bool anyChanged() const;
  // Writes every changed page; false when a property refused its value (the error is shown).
  bool apply();

 private:
  void updateButtons();

  VelkoroWidget& calendar_;
  std::vector<std::unique_ptr<PropertyPageSite>> sites_;
  std::vector<std::unique_ptr<PropertyPage>> pages_;
  std::vector<PageRenderer*> renderers_;
  FontPage* font_page_;
  ColorPage* color_page_;
  QTabWidget* tabs_;
  QDialogButtonBox* buttons_;
};

}  // namespace velkoro::qt
