/*
 * Builds the demo window around one VelkoroWidget and passes what the widget signals on to the
 * event log, the date table and the message boxes. The widget holds the current mode; the toolbar
 * action, the form's drawing and the property dialog follow it through setDesignMode, which closes
 * the dialog, reloads the control and only then opens a new dialog. Opening and saving go through
 * openFile and writeTo, which remember the path only after the widget has succeeded. The log must
 * exist before the signals are connected and the first bag is loaded, since that load already
 * writes to it.
 */
#include "demo_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTime>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>

#include "bag_file.h"
#include "core/velkoro.h"
#include "property_dialog.h"
#include "qt_errors.h"
#include "qt_text.h"
#include "velkoro_widget.h"

namespace velkoro::qt {
namespace {

// Leaves room around the control for the selection frame and its handles, which FormCanvas draws
// outside the control's edges.
constexpr int kFormMargin = 24;
constexpr int kDotSpacing = 8;
constexpr int kHandleSize = 6;
const QSize kCalendarSize(420, 330);
const QSize kWindowSize(780, 600);
const QString kBagFilter = QStringLiteral("Velkoro property bag (*.json);;All files (*)");

// The form the control sits on. In Design mode it shows the designer's dot grid and the control
// selected, with its eight handles.
class FormCanvas : public QWidget {
 public:
  explicit FormCanvas(QWidget* parent) : QWidget(parent) { setObjectName("Form"); }
  void setDesign(bool design) {
    design_ = design;
    update();
  }
  void setControl(QWidget* control) { control_ = control; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    // In run mode, or before setControl, the form is a plain background.
    if (!design_ || !control_) return;
    p.setPen(palette().color(QPalette::Dark));
    for (int y = kDotSpacing; y < height(); y += kDotSpacing) {
      for (int x = kDotSpacing; x < width(); x += kDotSpacing) p.drawPoint(x, y);
    }
    // drawRect with a one-pixel pen reaches one pixel past right() and bottom(), hence 2 there
    // against 3 at the left and top. A control covering x 24 to 123 gets lines at 21 and 126, two
    // free pixels on either side.
    const QRect frame = control_->geometry().adjusted(-3, -3, 2, 2);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    p.drawRect(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Highlight));
    // Three columns by three rows without the centre give the eight handles, each centred on a
    // corner or the middle of a side.
    for (int ix : {frame.left(), frame.center().x(), frame.right()}) {
      for (int iy : {frame.top(), frame.center().y(), frame.bottom()}) {
        if (ix == frame.center().x() && iy == frame.center().y()) continue;
        p.drawRect(ix - kHandleSize / 2, iy - kHandleSize / 2, kHandleSize, kHandleSize);
      }
    }
  }

 private:
  bool design_ = false;
  QWidget* control_ = nullptr;
};

QString ArgumentsText(const QStringList& args) {
  return args.join(QStringLiteral(", "));
}

}  // namespace

// Needs the application object, which becomes the translator's parent. The load tries the full
// locale name first and then shorter ones, such as qtbase_ja_JP and then qtbase_ja; if none is
// found, the translator is deleted and nothing is installed.
QTranslator* InstallQtJapanese() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

DemoWindow::DemoWindow(QDate today, LoadDefaults defaults) {
  setWindowTitle(tr("Velkoro デモ"));
  auto* form = new FormCanvas(this);
  form_ = form;
  // The control starts in run mode, matching the unchecked Design mode action and the disabled
  // properties action in buildMenus.
  calendar_ = new VelkoroWidget(form, true, today, defaults);
  calendar_->setObjectName("Velkoro1");
  calendar_->resize(kCalendarSize);
  form->setControl(calendar_);
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(kFormMargin, kFormMargin, kFormMargin, kFormMargin);
  layout->addWidget(calendar_);
  setCentralWidget(form);

  log_ = new QPlainTextEdit(this);
  log_->setObjectName("EventLog");
  log_->setReadOnly(true);
  // Beyond 5000 lines the oldest ones are dropped, so a long session does not grow the log without
  // end.
  log_->setMaximumBlockCount(5000);
  auto* log_dock = new QDockWidget(tr("イベント"), this);
  log_dock->setObjectName("EventDock");
  log_dock->setWidget(log_);
  addDockWidget(Qt::BottomDockWidgetArea, log_dock);

  info_ = new QTableWidget(0, 2, this);
  info_->setObjectName("DateInfo");
  info_->setHorizontalHeaderLabels({tr("DateInfo"), tr("値")});
  info_->horizontalHeader()->setStretchLastSection(true);
  info_->verticalHeader()->hide();
  info_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* info_dock = new QDockWidget(tr("マウス位置の日付"), this);
  info_dock->setObjectName("DateInfoDock");
  info_dock->setWidget(info_);
  addDockWidget(Qt::RightDockWidgetArea, info_dock);

  connect(calendar_, &VelkoroWidget::eventRaised, this,
          [this](const QString& name, const QStringList& args) {
            log(name + "(" + ArgumentsText(args) + ")");
          });
  connect(calendar_, &VelkoroWidget::errorRaised, this,
          [this](int number, const QString& description) {
            // Only the low 16 bits are shown: 0x800A0005, negative as an int, reads as 5.
            log(tr("エラー %1: %2").arg(number & 0xFFFF).arg(description));
          });
  // After the event that reported it has returned, over the window once it is shown.
  connect(calendar_, &VelkoroWidget::loadFailed, this,
          [this](int, const QString& description, const QString& advice) {
            // The texts are captured by value because the signal's references may be gone when the
            // queued call runs. With this window as the context object, the call is dropped if the
            // window is destroyed first.
            QMetaObject::invokeMethod(
                this, [this, description, advice] { showLoadProblem(description, advice); },
                Qt::QueuedConnection);
          });
  connect(calendar_, &VelkoroWidget::propertyChanged, this,
          [this](const QString& name) { log("PropertyChanged(" + name + ")"); });
  connect(calendar_, &VelkoroWidget::hoveredDateChanged, this, &DemoWindow::showDateInfo);

  // A control placed on the form anew, now that the log listens: its first page commit is logged.
  calendar_->loadBag(PropertyBag(), true);
  // Sets design_action_ and properties_action_, which have no value before this call;
  // setDesignMode uses both and must not run earlier.
  buildMenus();
  resize(kWindowSize);
  showDateInfo(QDate());
  statusBar()->showMessage(tr("実行モード"));
}

void DemoWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
  file->addAction(tr("開く(&O)..."), QKeySequence::Open, this, [this] {
    const QString path = QFileDialog::getOpenFileName(this, tr("開く"), {}, kBagFilter);
    // A cancelled dialog gives an empty path.
    if (path.isEmpty()) return;
    try {
      openFile(path.toStdString());
    } catch (const BagFileError& e) {
      QMessageBox::warning(this, windowTitle(), QString::fromStdString(e.what()));
    } catch (...) {
      // A BagFileError already names the file or key at fault; for any other exception the path is
      // added here.
      QMessageBox::warning(this, windowTitle(),
                           tr("%1 を開けません: %2").arg(path, CurrentError().description));
    }
  });
  file->addAction(tr("上書き保存(&S)"), QKeySequence::Save, this, &DemoWindow::save);
  file->addAction(tr("名前を付けて保存(&A)..."), QKeySequence::SaveAs, this, &DemoWindow::saveAs);
  file->addSeparator();
  file->addAction(tr("終了(&X)"), QKeySequence::Quit, this, &QWidget::close);

  QToolBar* tools = addToolBar(tr("モード"));
  tools->setObjectName("ModeToolBar");
  design_action_ = tools->addAction(tr("デザインモード"));
  design_action_->setObjectName("DesignMode");
  design_action_->setCheckable(true);
  // A click and a call to setDesignMode from code, as main makes for --design, thus take the same
  // path and leave the button in step with the mode.
  connect(design_action_, &QAction::toggled, this, &DemoWindow::setDesignMode);
  properties_action_ = tools->addAction(tr("プロパティ..."), this, &DemoWindow::openPropertyDialog);
  properties_action_->setEnabled(false);
  tools->addSeparator();
  tools->addAction(tr("ログを消去"), this, [this] { log_->clear(); });
}

void DemoWindow::showLoadProblem(const QString& description, const QString& advice) {
  QMessageBox box(QMessageBox::Warning, windowTitle(), description, QMessageBox::Ok, this);
  box.setObjectName("LoadProblem");
  box.setInformativeText(advice);
  box.exec();
}

void DemoWindow::log(const QString& line) {
  log_->appendPlainText(QTime::currentTime().toString("HH:mm:ss.zzz  ") + line);
}

// The day under the mouse: the DateInfo fields, whether it is a business day (and why not),
// then the notes of the Japanese calendar that DateInfo does not already give.
void DemoWindow::showDateInfo(QDate date) {
  std::shared_ptr<TypeDateInfo> info;
  if (date.isValid()) info = calendar_->control().PeekDateInfo(ToSerial(date));
  // Cleared before the check, so that an invalid date or a day without information leaves an empty
  // table.
  info_->setRowCount(0);
  if (!info) return;
  auto add = [this](const QString& name, const QString& value) {
    const int row = info_->rowCount();
    info_->insertRow(row);
    info_->setItem(row, 0, new QTableWidgetItem(name));
    info_->setItem(row, 1, new QTableWidgetItem(value));
  };
  // Labels already listed, so that a note of the same name further down is not shown a second
  // time.
  QStringList shown;
  for (const auto& [name, value] : info->Properties()) {
    shown << ToQString(name);
    add(shown.back(), ToQString(value.DisplayText()));
  }
  add(tr("営業日"), info->blnBusinessDay()
                       ? tr("はい")
                       : tr("いいえ（%1）").arg(ToQString(info->ClosedReason())));
  if (auto notes = calendar_->control().PeekKoyomi(ToSerial(date))) {
    for (const auto& [name, value] : notes->Properties()) {
      const QString label = ToQString(name);
      if (label != QLatin1String("KoyomiDate") && !shown.contains(label))
        add(label, ToQString(value.DisplayText()));
    }
  }
}

// The window keeps no mode flag of its own, so this is right as soon as the widget has reloaded.
bool DemoWindow::designMode() const {
  return !calendar_->runMode();
}

// The first call with a new mode only flips the action; the nested call through toggled finds the
// two equal and does the work. A call for the mode already in force stops at the second check, so
// the control is not reloaded for nothing.
void DemoWindow::setDesignMode(bool design) {
  if (design_action_->isChecked() != design) {
    design_action_->setChecked(design);  // comes back here through toggled
    return;
  }
  if (design == designMode()) return;
  // Closed before the reload, because the dialog edits the control that the reload replaces.
  if (dialog_) dialog_->close();
  calendar_->reload(!design);
  static_cast<FormCanvas*>(form_)->setDesign(design);
  properties_action_->setEnabled(design);
  statusBar()->showMessage(design ? tr("デザインモード") : tr("実行モード"));
  log(design ? tr("--- デザインモード ---")
             : tr("--- 実行モード (保存したプロパティから読み込み) ---"));
  // Must follow the reload: openPropertyDialog returns at once while the widget is still in run
  // mode.
  if (design) openPropertyDialog();
}

void DemoWindow::openPropertyDialog() {
  if (!designMode()) return;
  // A dialog closed by a new control (File > Open) edited the old one.
  if (dialog_ && dialog_->isHidden()) delete dialog_;
  // Deleting the hidden dialog has cleared the QPointer, so a new one is made here. A dialog still
  // visible is kept and only moved and raised.
  if (!dialog_) {
    dialog_ = new PropertyDialog(*calendar_, this);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
  }
  // Beside the window where the screen has room, so that the control stays in sight.
  dialog_->adjustSize();
  const QRect screen = this->screen()->availableGeometry();
  const QRect window = frameGeometry();
  QPoint pos(window.right() + 1, window.top());
  // With a screen ending at x 1919, a window ending at 1700 and a dialog 400 wide, 1701 + 400 is
  // too far, so the dialog moves to 1519 and overlaps the window. The max keeps its left edge on
  // the screen when it is wider than the screen.
  if (pos.x() + dialog_->width() > screen.right()) {
    pos.setX(std::max(screen.left(), screen.right() - dialog_->width()));
  }
  dialog_->move(pos);
  dialog_->show();
  dialog_->raise();
}

void DemoWindow::openFile(const std::filesystem::path& path) {
  // Comes first because it may throw; file_, the title and the log then stay as they were.
  calendar_->loadBagFile(path, !designMode());
  file_ = path;
  setWindowTitle(tr("Velkoro デモ - %1").arg(QString::fromStdString(path.filename().string())));
  log(tr("--- %1 から読み込み ---").arg(QString::fromStdString(path.string())));
}

bool DemoWindow::save() {
  // No file has been opened or saved yet, so the user is asked for a name.
  if (!file_) return saveAs();
  return writeTo(QString::fromStdString(file_->string()));
}

// A name typed without an extension gets the bag files' own, as the filter shows them.
bool DemoWindow::saveAs() {
  QString path = QFileDialog::getSaveFileName(this, tr("名前を付けて保存"), {}, kBagFilter);
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".json");
  return writeTo(path);
}

bool DemoWindow::writeTo(const QString& path) {
  // The file it came from, or one the file dialog has asked about: an existing file is replaced.
  try {
    calendar_->saveBagFile(path.toStdString(), true);
  } catch (const BagFileError& e) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(e.what()));
    return false;
  } catch (...) {
    QMessageBox::warning(this, windowTitle(),
                         tr("%1 に保存できません: %2").arg(path, CurrentError().description));
    return false;
  }
  // Set only after a successful write, so a failed Save As leaves the next Save going to the
  // earlier file.
  file_ = path.toStdString();
  statusBar()->showMessage(tr("%1 に保存しました").arg(path));
  return true;
}

}  // namespace velkoro::qt
