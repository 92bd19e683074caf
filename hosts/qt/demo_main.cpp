// velkoro-demo: a window with one calendar control, its event log and the date information
// under the mouse; Design mode opens the property dialog.

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "bag_file.h"
#include "demo_window.h"
#include "property_dialog.h"

namespace {

// Exit status when the value of --today or --props cannot be used; parser.process ends the program
// by itself for options it does not know.
constexpr int kUsageError = 2;
// How long the window is shown before --screenshot takes its picture.
constexpr int kScreenshotDelayMs = 800;

// The whole screen where the platform can grab it (so that the dialog and tooltips are in the
// picture), else the window alone.
void TakeScreenshot(velkoro::qt::DemoWindow& window, const QString& path) {
  QPixmap picture;
  // Window 0 stands for the whole screen on X11; the other platforms get the window drawn into a
  // pixmap.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    picture = window.screen()->grabWindow(0);
  } else {
    picture = window.grab();
  }
  if (!picture.save(path))
    std::fprintf(stderr, "velkoro-demo: cannot write %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velkoro demo");
  QApplication::setApplicationVersion(VELKORO_VERSION);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      "A window with a Velkoro calendar control, the log of its events and the date "
      "information of the day under the mouse. The toolbar switches to Design mode, which "
      "opens the property dialog; back in run mode the control is loaded from the properties "
      "saved in Design mode. File > Save writes the property bag.");
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption props({"p", "props"}, "Open the control saved in FILE (a bag file).",
                                 "FILE");
  const QCommandLineOption today("today", "Take YYYY-MM-DD for today.", "DATE");
  const QCommandLineOption design("design", "Start in Design mode, with the property dialog.");
  const QCommandLineOption control_defaults(
      "control-defaults",
      "Load the control with its own defaults where the bag gives no value: holidays from "
      "HolyDay and Rokuyou for 1997-2025, instead of the holidays by the law of each day and "
      "Rokuyou for 1873-2100.");
  const QCommandLineOption screenshot(
      "screenshot", "Write a picture of the screen to FILE once the window is shown, and quit.",
      "FILE");
  parser.addOptions({props, today, design, control_defaults, screenshot});
  // Handles --help, --version and unknown options by ending the program, so the code below sees
  // only options that parsed.
  parser.process(app);

  // Stays invalid without --today, which DemoWindow takes as "use the clock".
  QDate fixed_today;
  if (parser.isSet(today)) {
    fixed_today = QDate::fromString(parser.value(today), Qt::ISODate);
    // A date such as 2024-02-30 also parses to an invalid QDate. It has to be refused here, or the
    // window would quietly take the clock's date instead.
    if (!fixed_today.isValid()) {
      std::fprintf(stderr, "velkoro-demo: --today wants a date YYYY-MM-DD, not '%s'\n",
                   qPrintable(parser.value(today)));
      return kUsageError;
    }
  }

  // Comes before the window so that Qt's own texts are already translated when its widgets are
  // made. The result is not needed: without the translations Qt keeps its built-in texts.
  velkoro::qt::InstallQtJapanese();
  velkoro::qt::DemoWindow window(fixed_today, parser.isSet(control_defaults)
                                                  ? velkoro::LoadDefaults::kControl
                                                  : velkoro::LoadDefaults::kTodaysCalendar);
  // Loaded before show(), so a file that raises BagFileError ends the program without a window
  // appearing.
  if (parser.isSet(props)) {
    try {
      window.openFile(parser.value(props).toStdString());
    } catch (const velkoro::BagFileError& e) {
      std::fprintf(stderr, "velkoro-demo: %s\n", e.what());
      return kUsageError;
    }
  }
  window.show();
  // After the file is loaded, so that the dialog edits that control, and after show(), because the
  // dialog is placed by the window's frame.
  if (parser.isSet(design)) window.setDesignMode(true);
  if (parser.isSet(screenshot)) {
    // Fires only once exec() runs the event loop. The lambda may capture by reference because
    // main's locals live until exec() returns.
    QTimer::singleShot(kScreenshotDelayMs, &window, [&] {
      TakeScreenshot(window, parser.value(screenshot));
      QApplication::quit();
    });
  }
  return QApplication::exec();
}
