#pragma once
// One property page model drawn as Qt widgets, by kind: a label is a QLabel, a frame a
// QGroupBox, a text box a QLineEdit, a check box a QCheckBox, a combo box a QComboBox, a list box
// a QListWidget and a button a QPushButton. The page's order gives the layout: a control named
// by the label before it, a label that follows a text box (its unit) or names a check box, a
// label ending in "：" and the label after it, and neighbouring buttons share a row.
//
// The models keep everything that matters: each typed character, pick, click and focus change
// goes to the page as the user's input, through the page's key filters and handlers, and the
// widgets then show what the models hold. The renderer holds no value of its own.

#include <QWidget>
#include <string_view>
#include <vector>

class QBoxLayout;

namespace velkoro {
class PageControl;
class PropertyPage;
}  // namespace velkoro

namespace velkoro::qt {

struct ReportedError;

class PageRenderer : public QWidget {
  Q_OBJECT

 public:
  PageRenderer(PropertyPage& page, QWidget* parent = nullptr);

  PropertyPage& page() const { return page_; }
  // The widgets show the models' state.
  void refresh();
  // The widget drawn for a control of the page; null for none (a label drawn as a check box's
  // text has none of its own).
  QWidget* widgetFor(std::string_view name) const;

 signals:
  // After the user's input reached the page: the changed flag may differ now.
  void inputHandled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Bound {
    PageControl* model;
    QWidget* widget;
    PageControl* caption = nullptr;  // the label whose caption a check box shows
  };

  void build();
  QWidget* makeWidget(PageControl& control);
  void connectInput(PageControl& control, QWidget* widget);
  void refresh(const Bound& bound);
  // Runs the user's input through the page; what the page raises is shown as a warning.
  template <typename Input>
  void handle(Input&& input);
  void warn(const ReportedError& error);
  void afterInput();
  const Bound* find(const QObject* widget) const;
  bool typed(PageControl& box, QKeyEvent* key);

  PropertyPage& page_;
  std::vector<Bound> bound_;
  bool refreshing_ = false;
};

}  // namespace velkoro::qt
