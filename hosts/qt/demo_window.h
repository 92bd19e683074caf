#pragma once
// The demo application's window: a form with one calendar control, the log of its events, the
// date information of the day under the mouse, and a toolbar that switches between run mode
// and Design mode. In Design mode the form shows the control as a form designer does and the
// property dialog opens; leaving Design mode saves the control to its property bag and loads a
// new one from it in run mode, so that the design-time properties take effect.

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <optional>

class QAction;
class QPlainTextEdit;
class QTableWidget;
class QTranslator;

#include "load_defaults.h"
#include "property_dialog.h"

namespace velkoro::qt {

class VelkoroWidget;

// Installs Qt's own Japanese translations (Debian's qt6-translations-l10n), so that standard
// buttons and file dialogs read 「はい」「いいえ」 as the rest of the demo does; returns the
// translator, owned by the application, or nothing when the translations are not installed.
QTranslator* InstallQtJapanese();

class DemoWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `today` fixes the date the control takes for today; an invalid date is the clock's. The
  // control shows today's calendar (HolidayLaw and RokuyouRange 1) unless the bag says
  // otherwise or `defaults` asks for the control's own.
  explicit DemoWindow(QDate today = {}, LoadDefaults defaults = LoadDefaults::kTodaysCalendar);

  VelkoroWidget& calendar() const { return *calendar_; }
  PropertyDialog* propertyDialog() const { return dialog_; }
  // Loads the control from a bag file in the current mode; raises BagFileError naming the file
  // or the key at fault, and then the control is as it was.
  void openFile(const std::filesystem::path& path);
  // Writes the control's bag to the file it came from (or asks for one).
  bool save();
  bool saveAs();
  void setDesignMode(bool design);
  bool designMode() const;

 private:
  void buildMenus();
  // The control's description of a load that failed, and what the widget did about it.
  void showLoadProblem(const QString& description, const QString& advice);
  void log(const QString& line);
  void showDateInfo(QDate date);
  void openPropertyDialog();
  bool writeTo(const QString& path);

  VelkoroWidget* calendar_;
  QWidget* form_;
  QPlainTextEdit* log_;
  QTableWidget* info_;
  QAction* design_action_;
  QAction* properties_action_;
  QPointer<PropertyDialog> dialog_;
  std::optional<std::filesystem::path> file_;
};

}  // namespace velkoro::qt
