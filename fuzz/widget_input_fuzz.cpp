// The Qt widget under the user's and the application's input, offscreen: clicks with and
// without Shift, double clicks, keys with their modifiers, the wheel, resizes, picks in the
// month combo and the move buttons, Qt property sets (the design-time ones reload the control),
// bags loaded and reloaded in either mode, and edits in the property dialog applied. Every step
// runs through the widget's own entry points, so an exception leaving one is a finding, as is
// a selection or a page the widget tells differently from the control.

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <cstdlib>
#include <fstream>

#include "core/velkoro.h"
#include "fuzz_values.h"
#include "property_dialog.h"
#include "props/property_table.h"
#include "scratch_folder.h"
#include "velkoro_widget.h"

using velkoro::PersistedProperties;
using velkoro::PersistedProperty;
using velkoro::PropertyBag;
using velkoro::Variant;
using velkoro::qt::PropertyDialog;
using velkoro::qt::VelkoroWidget;

namespace {

constexpr int kMaxSteps = 48;

// Qt's libraries keep a few buffers for the life of the process (fonts, the D-Bus connection);
// they are not the calendar's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libQt6Gui.so\n";
}

// Message boxes of the control and the dialog are answered as soon as they show, with No where
// they ask (or their only button).
class BoxAnswerer : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        QMetaObject::invokeMethod(
            box, [box] { box->done(QMessageBox::No); }, Qt::QueuedConnection);
      }
    }
    return false;
  }
};

// A definition file is one of the scratch folder's, never a device or a file elsewhere.
std::string DefinitionFile(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      return "";
    case 1:
      return (velkoro::fuzz::ScratchFolder() / "missing.txt").string();
    default: {
      const auto path = velkoro::fuzz::ScratchFolder() / "DateDef.TXT";
      std::ofstream(path, std::ios::binary) << in.ConsumeRandomLengthString(200);
      return path.string();
    }
  }
}

const PersistedProperty& SomeProperty(FuzzedDataProvider& in) {
  const auto& all = PersistedProperties();
  return all[in.ConsumeIntegralInRange<size_t>(0, all.size() - 1)];
}

Variant ValueFor(const PersistedProperty& p, FuzzedDataProvider& in) {
  if (p.name == "DateDefFile") return Variant(DefinitionFile(in));
  return velkoro::fuzz::Value(in);
}

QVariant QtValueFor(const PersistedProperty& p, FuzzedDataProvider& in) {
  if (p.name == "DateDefFile") return QString::fromStdString(DefinitionFile(in));
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0:
      return in.ConsumeIntegral<int>();
    case 3:
      return QColor::fromRgba(in.ConsumeIntegral<QRgb>());
    case 1:
      return in.ConsumeIntegralInRange(-2, 130);
    case 2:
      return QString::fromStdString(velkoro::fuzz::Text(in));
    default:
      return QFont("IPAGothic", in.ConsumeIntegralInRange(1, 40));
  }
}

PropertyBag SomeBag(FuzzedDataProvider& in) {
  PropertyBag bag;
  for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n) {
    const PersistedProperty& p = SomeProperty(in);
    bag.Set(std::string(p.bag_key), ValueFor(p, in));
  }
  return bag;
}

Qt::KeyboardModifiers Modifiers(FuzzedDataProvider& in) {
  Qt::KeyboardModifiers m;
  if (in.ConsumeBool()) m |= Qt::ShiftModifier;
  if (in.ConsumeBool()) m |= Qt::ControlModifier;
  return m;
}

int SomeKey(FuzzedDataProvider& in) {
  return in.PickValueInArray<int>({Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                   Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
                                   Qt::Key_Space, Qt::Key_Return, Qt::Key_A});
}

// Types into one of the dialog's text boxes and applies the pages.
void EditInDialog(VelkoroWidget& widget, FuzzedDataProvider& in) {
  if (widget.runMode()) widget.reload(false);
  PropertyDialog dialog(widget);
  dialog.show();
  const QList<QLineEdit*> boxes = dialog.findChildren<QLineEdit*>();
  if (!boxes.isEmpty()) {
    QLineEdit* box = boxes[in.ConsumeIntegralInRange<qsizetype>(0, boxes.size() - 1)];
    box->setFocus();
    for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n) {
      const QString text = QString::fromStdString(in.ConsumeRandomLengthString(4));
      QKeyEvent key(QEvent::KeyPress, in.ConsumeBool() ? Qt::Key_Backspace : Qt::Key_A, {}, text);
      QApplication::sendEvent(box, &key);
    }
  }
  dialog.apply();
}

void Step(VelkoroWidget& widget, FuzzedDataProvider& in) {
  const int row = in.ConsumeIntegralInRange(0, 6), col = in.ConsumeIntegralInRange(0, 6);
  switch (in.ConsumeIntegralInRange(0, 11)) {
    case 0:
    case 1:
      widget.clickCell(row, col, Modifiers(in));
      break;
    case 2:
      widget.doubleClickCell(row, col);
      break;
    case 3:
    case 4:
      widget.handleKey(SomeKey(in), Modifiers(in));
      break;
    case 5:
      widget.turnWheel(in.ConsumeIntegralInRange(-480, 480));
      break;
    case 6:
      widget.resize(in.ConsumeIntegralInRange(0, 900), in.ConsumeIntegralInRange(0, 700));
      break;
    case 7: {
      QComboBox* combo = widget.monthCombo();
      if (combo->count() > 0) emit combo->activated(in.ConsumeIntegralInRange(0, combo->count() - 1));
      widget.moveButton(in.ConsumeIntegralInRange(0, 3))->click();
      break;
    }
    case 8: {
      const PersistedProperty& p = SomeProperty(in);
      widget.setProperty(velkoro::qt::QtPropertyName(p.name).constData(), QtValueFor(p, in));
      break;
    }
    case 9:
      widget.loadBag(SomeBag(in), in.ConsumeBool());
      break;
    case 10:
      if (in.ConsumeBool()) {
        widget.reload(in.ConsumeBool());
      } else {
        widget.setSelectedDate(QDate(2024, 5, 15).addDays(in.ConsumeIntegralInRange(-4000, 4000)));
      }
      break;
    default:
      EditInDialog(widget, in);
      break;
  }
  QCoreApplication::processEvents();
}

// What the widget tells agrees with the control.
void CheckAgreement(const VelkoroWidget& widget) {
  const velkoro::Velkoro& control = widget.control();
  if (widget.selectedDates().size() != control.OnDaysCount()) std::abort();
  if (widget.yearShown() != 0) {
    const QDate shown(widget.yearShown(), widget.monthShown(), 1);
    if (shown < widget.minimumDate() || shown > widget.maximumDate()) std::abort();
  }
  if (const auto cell = widget.focusCell()) {
    if (!widget.cellDate(cell->first, cell->second)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: Qt's own statics are gone by the time a static application would be.
  static QApplication* const app = new QApplication(*argc, *argv);
  static BoxAnswerer* const answerer = new BoxAnswerer;
  app->installEventFilter(answerer);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  VelkoroWidget widget(nullptr, true, QDate(2024, 5, 15));
  widget.resize(420, 330);
  widget.show();
  for (int step = 0; step < kMaxSteps && in.remaining_bytes() > 0; ++step) {
    Step(widget, in);
    CheckAgreement(widget);
  }
  return 0;
}
