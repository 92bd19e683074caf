/*
 * Lays out a page model's controls as Qt widgets and carries the user's input back to the model.
 * build() runs once, from the constructor, and fills bound_, the table pairing models with widgets
 * that later lookups and refreshes go through. Input arrives by signals or by eventFilter(); apart
 * from gaining focus, it runs inside handle(), which catches what the page raises and then calls
 * refresh() to copy the models' state to the widgets. refreshing_ is set during that copy, so the
 * focus changes it causes are not taken for user input.
 */
#include "page_renderer.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "propertypages/page_controls.h"
#include "propertypages/property_page.h"
#include "qt_errors.h"
#include "qt_text.h"

namespace velkoro::qt {
namespace {

using Kind = PageControlKind;

// The width of a text box that shares its row with what follows it, in characters.
constexpr int kShortBoxCharacters = 9;
constexpr int kListRows = 8;

// The kinds a label in front can name. A check box is left out because its label comes after it, a
// pair build() deals with before rows are considered.
bool IsInput(Kind kind) {
  return kind == Kind::kTextBox || kind == Kind::kComboBox || kind == Kind::kListBox;
}

// Only the full-width colon as the very last character counts; a caption ending in an ASCII colon,
// or with a space after the colon, does not name what follows.
bool NamesFollowing(const PageControl& label) {
  return label.Caption().ends_with("：");
}

// Whether `control` goes on the row of `previous`, the control before it in the same container.
bool SharesRow(const PageControl* previous, const PageControl& control) {
  if (!previous) return false;
  const Kind before = previous->kind(), kind = control.kind();
  // The test is pairwise, so rows can chain: label, text box, label, text box all land on one row.
  // A list box is excluded and starts a new row under its label.
  if (before == Kind::kLabel && IsInput(kind) && kind != Kind::kListBox) return true;
  if (before == Kind::kTextBox && kind == Kind::kLabel) return true;
  if (before == Kind::kLabel && kind == Kind::kLabel) return NamesFollowing(*previous);
  return before == Kind::kButton && kind == Kind::kButton;
}

QString CaptionText(const PageControl& control) {
  QString text = ToQString(control.Caption());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

QStringList ItemsOf(const PageListControl& list) {
  QStringList items;
  for (const std::string& item : list.Items()) items << ToQString(item);
  return items;
}

// Two overloads under one name let the ShowEntries() template read back the entries of either
// widget.
QStringList ShownItems(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

QStringList ShownItems(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// A combo or list box shows the model's entries, rebuilt only when they differ.
template <typename View>
void ShowEntries(View* view, const PageListControl& list) {
  const QStringList items = ItemsOf(list);
  // refresh() follows every handled input, so an unchanged list is left alone: clear() would drop
  // the current row and the scroll position. The comparison covers order and duplicates too.
  if (ShownItems(view) == items) return;
  view->clear();
  view->addItems(items);
}

bool IsPaste(const QKeyEvent* key) {
  return key->matches(QKeySequence::Paste);
}

// Keys that move between controls or act on the dialog keep their meaning in a text box.
bool LeavesTheBox(int key) {
  return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
         key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// The page must outlive the renderer, which keeps a reference to it and pointers to its controls.
// build() has to come first, since refresh() walks the entries it stores.
PageRenderer::PageRenderer(PropertyPage& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(ToQString(page.Caption()));
  build();
  refresh();
}

// Walks the controls in the page's order, keeping for each container its column, its last control
// and its open row. The empty container name stands for the page itself.
void PageRenderer::build() {
  auto* top = new QVBoxLayout(this);
  std::map<std::string, QVBoxLayout*> containers;
  std::map<std::string, const PageControl*> previous_in;
  std::map<std::string, QHBoxLayout*> row_in;
  const auto& controls = page_.Controls();
  for (size_t i = 0; i < controls.size(); ++i) {
    PageControl& control = *controls[i];
    const std::string& container = control.Container();
    // at() throws for a name that is not in the map, so a frame must come before its contents in
    // the page's order.
    QVBoxLayout* column = container.empty() ? top : containers.at(container);
    const PageControl* previous = previous_in[container];
    // Updated even for a label that becomes a caption: in check box, label, label, the second
    // label sees a label before it and gets its own widget.
    previous_in[container] = &control;

    // A label after a check box is the check box's caption.
    if (previous && previous->kind() == Kind::kCheckBox && control.kind() == Kind::kLabel) {
      for (Bound& b : bound_) {
        if (b.model == previous) b.caption = &control;
      }
      continue;
    }
    QWidget* widget = makeWidget(control);
    bound_.push_back({&control, widget});
    if (control.kind() == Kind::kFrame) {
      auto* group = static_cast<QGroupBox*>(widget);
      containers[control.name()] = new QVBoxLayout(group);
      column->addWidget(group);
      // Closes the open row, so that the control after the frame starts below it instead of
      // joining a row above.
      row_in[container] = nullptr;
      continue;
    }
    // A reference, so that a row made below is remembered for the next control. It is null for the
    // first control of a container and after a frame.
    QHBoxLayout*& row = row_in[container];
    if (!row || !SharesRow(previous, control)) {
      row = new QHBoxLayout;
      column->addLayout(row);
    }
    row->addWidget(widget, control.kind() == Kind::kListBox ? 1 : 0);
  }
  // A text box that ends its row takes the row's width; one followed by more of its row is as
  // wide as its values.
  const int short_width = fontMetrics().horizontalAdvance(QLatin1Char('0')) * kShortBoxCharacters;
  // The search is recursive and so reaches the rows inside frames as well.
  for (QHBoxLayout* row : findChildren<QHBoxLayout*>()) {
    const int last = row->count() - 1;
    // The last item is left out. In label, text box, label the box at index 1 gets the short
    // width; in label, text box it is last and stays free to grow.
    for (int i = 0; i < last; ++i) {
      if (auto* box = qobject_cast<QLineEdit*>(row->itemAt(i)->widget())) {
        box->setFixedWidth(short_width);
      }
    }
    QWidget* end_widget = last >= 0 ? row->itemAt(last)->widget() : nullptr;
    // With neither a text box nor a list at its end to take the spare width, the row gets a
    // stretch that keeps its widgets to the left.
    if (!qobject_cast<QLineEdit*>(end_widget) && !qobject_cast<QListWidget*>(end_widget)) {
      row->addStretch();
    }
  }
  top->addStretch();
}

QWidget* PageRenderer::makeWidget(PageControl& control) {
  // Every kind needs a case below, because the lines after the switch use the pointer unchecked.
  QWidget* widget = nullptr;
  switch (control.kind()) {
    case Kind::kLabel:
      widget = new QLabel(this);
      break;
    case Kind::kFrame:
      widget = new QGroupBox(this);
      break;
    case Kind::kTextBox: {
      auto* box = new QLineEdit(this);
      // The context menu and drag and drop would edit the line edit directly, past typed() and the
      // page's key filter, so they are turned off.
      box->setContextMenuPolicy(Qt::NoContextMenu);
      box->setDragEnabled(false);
      box->setAcceptDrops(false);
      widget = box;
      break;
    }
    case Kind::kCheckBox:
      widget = new QCheckBox(this);
      break;
    case Kind::kComboBox:
      widget = new QComboBox(this);
      break;
    case Kind::kListBox: {
      auto* list = new QListWidget(this);
      list->setMinimumHeight(list->fontMetrics().height() * kListRows);
      widget = list;
      break;
    }
    case Kind::kButton:
      widget = new QPushButton(this);
      break;
  }
  widget->setObjectName(ToQString(control.name()));
  connectInput(control, widget);
  return widget;
}

// Check boxes, buttons and combo boxes use signals that Qt emits for the user's action and not for
// setChecked() or setCurrentIndex(). Text boxes have no connection here: their keys reach the page
// through the event filter.
void PageRenderer::connectInput(PageControl& control, QWidget* widget) {
  if (control.kind() == Kind::kLabel || control.kind() == Kind::kFrame) return;
  widget->installEventFilter(this);
  if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    connect(check, &QCheckBox::clicked, this, [this, &control] {
      handle([&] { page_.Click(control); });
    });
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    connect(button, &QPushButton::clicked, this, [this, &control] {
      handle([&] { page_.Click(control); });
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    connect(combo, &QComboBox::activated, this, [this, &control](int index) {
      handle([&] { page_.Enter(control, Variant(static_cast<int16_t>(index))); });
    });
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    connect(list, &QListWidget::currentRowChanged, this, [this, &control](int row) {
      // Unlike the other signals, this one also fires when code changes the row, and gives -1 when
      // no row is current; neither is a pick by the user.
      if (refreshing_ || row < 0) return;
      handle([&] { page_.Enter(control, Variant(static_cast<int16_t>(row))); });
    });
  }
}

// The returned pointer stays valid after construction because bound_ grows only in build().
const PageRenderer::Bound* PageRenderer::find(const QObject* widget) const {
  for (const Bound& b : bound_) {
    if (b.widget == widget) return &b;
  }
  return nullptr;
}

// A text box's text changes only through the page: typed characters go through its key filter,
// a paste arrives whole, and the caret stays at the end, as the model's box has it.
bool PageRenderer::typed(PageControl& control, QKeyEvent* key) {
  auto& box = static_cast<PageTextBox&>(control);
  // eventFilter() returns this result to Qt: false lets the key go on to the line edit, true ends
  // it here.
  if (LeavesTheBox(key->key())) return false;
  handle([&] {
    if (IsPaste(key)) {
      // The clipboard text is appended, and the whole goes in as one entry: with "12" in the box,
      // pasting "34" enters "1234".
      page_.Enter(box, Variant(box.Text() + ToStdString(QApplication::clipboard()->text())));
    } else if (key->key() == Qt::Key_Backspace) {
      page_.Type(box, std::string(1, static_cast<char>(PageTextBox::kBackspace)));
    } else if (!key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier)) {
      page_.Type(box, ToStdString(key->text()));
    }
  });
  return true;
}

bool PageRenderer::eventFilter(QObject* watched, QEvent* event) {
  const Bound* bound = find(watched);
  // makeWidget() installs the filter before build() stores the entry, so an event can arrive for a
  // widget that is not in bound_ yet.
  if (!bound) return QWidget::eventFilter(watched, event);
  PageControl& control = *bound->model;
  switch (event->type()) {
    case QEvent::KeyPress:
      if (control.kind() == Kind::kTextBox) return typed(control, static_cast<QKeyEvent*>(event));
      break;
    case QEvent::InputMethod:
      if (control.kind() == Kind::kTextBox) {
        auto* im = static_cast<QInputMethodEvent*>(event);
        // Only committed text goes to the page. The event is consumed either way, so the line edit
        // never inserts the composition itself.
        if (!im->commitString().isEmpty()) {
          handle([&] {
            page_.Type(static_cast<PageTextBox&>(control), ToStdString(im->commitString()));
          });
        }
        im->accept();
        return true;
      }
      break;
    case QEvent::FocusIn:
      if (!refreshing_) {
        // Runs without handle(), so gaining the focus neither refreshes the widgets nor emits
        // inputHandled().
        Contain([&] { page_.SetFocus(control); }, [this](const ReportedError& e) { warn(e); });
      }
      break;
    case QEvent::FocusOut: {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // A message box or a popup takes the focus for a moment: the control keeps it.
      if (refreshing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        break;
      }
      handle([&] { page_.LeaveFocus(control); });
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// The page's own warnings are its message boxes; an error that leaves it is shown the same way.
void PageRenderer::warn(const ReportedError& error) {
  QMessageBox::warning(this, window()->windowTitle(), error.description);
}

template <typename Input>
void PageRenderer::handle(Input&& input) {
  Contain(std::forward<Input>(input), [this](const ReportedError& e) { warn(e); });
  // Reached after a failure too, once the warning is dismissed, so the widgets return to what the
  // models hold.
  afterInput();
}

void PageRenderer::afterInput() {
  refresh();
  emit inputHandled();
}

void PageRenderer::refresh() {
  if (refreshing_) return;
  refreshing_ = true;
  for (const Bound& b : bound_) refresh(b);
  // Code of the page may have moved the focus (to the box a warning was about).
  if (const PageControl* focus = page_.Focus()) {
    for (const Bound& b : bound_) {
      if (b.model == focus && !b.widget->hasFocus() && isActiveWindow()) {
        // The widget losing the focus gets its FocusOut while refreshing_ is still set, so the
        // page is not told that the user left it.
        b.widget->setFocus(Qt::OtherFocusReason);
      }
    }
  }
  refreshing_ = false;
}

void PageRenderer::refresh(const Bound& b) {
  PageControl& m = *b.model;
  QWidget* w = b.widget;
  // Keeps the writes below from emitting signals such as currentRowChanged. Focus events are not
  // signals: if disabling or hiding a widget moves the focus, it is refreshing_ that keeps that
  // from the page.
  const QSignalBlocker block(w);
  w->setEnabled(m.Enabled());
  // A check box needs both models visible, its own and that of the label it absorbed, since the
  // label has no widget to hide.
  w->setVisible(m.Visible() && (!b.caption || b.caption->Visible()));
  w->setToolTip(ToQString(m.ToolTipText()));
  switch (m.kind()) {
    case Kind::kLabel:
      static_cast<QLabel*>(w)->setText(CaptionText(m));
      break;
    case Kind::kFrame:
      static_cast<QGroupBox*>(w)->setTitle(CaptionText(m));
      break;
    case Kind::kButton:
      static_cast<QPushButton*>(w)->setText(CaptionText(m));
      break;
    case Kind::kTextBox: {
      auto* box = static_cast<QLineEdit*>(w);
      const QString text = ToQString(static_cast<PageTextBox&>(m).Text());
      // setText() also resets the selection and the undo history, so it is called only for a real
      // difference. The caret goes to the end regardless.
      if (box->text() != text) box->setText(text);
      box->setCursorPosition(static_cast<int>(text.size()));
      break;
    }
    case Kind::kCheckBox: {
      auto* check = static_cast<QCheckBox*>(w);
      // Any state other than kChecked is drawn as unchecked.
      check->setChecked(static_cast<PageCheckBox&>(m).Checked() == PageCheckBox::kChecked);
      check->setText(b.caption ? CaptionText(*b.caption) : CaptionText(m));
      break;
    }
    case Kind::kComboBox: {
      auto* combo = static_cast<QComboBox*>(w);
      ShowEntries(combo, static_cast<PageListControl&>(m));
      // The entries must be in place first: rebuilding them resets the current index, and an index
      // can only select an entry that exists.
      combo->setCurrentIndex(static_cast<PageListControl&>(m).ListIndex());
      break;
    }
    case Kind::kListBox: {
      auto* list = static_cast<QListWidget*>(w);
      ShowEntries(list, static_cast<PageListControl&>(m));
      list->setCurrentRow(static_cast<PageListControl&>(m).ListIndex());
      break;
    }
  }
}

QWidget* PageRenderer::widgetFor(std::string_view name) const {
  for (const Bound& b : bound_) {
    if (b.model->name() == name) return b.widget;
  }
  return nullptr;
}

}  // namespace velkoro::qt
