#pragma once
// What a VelkoroWidget holds behind its public header: the container site, the control, the
// constituents drawn for it and the state of the keyboard, the mouse and the Qt-shaped signals.

#include <QComboBox>
#include <QToolButton>
#include <array>

#include "qt_host.h"
#include "core/velkoro.h"
#include "velkoro_widget.h"

namespace velkoro::qt {

struct VelkoroWidget::Private {
  explicit Private(QWidget* surface) : host(surface) {}

  QtHost host;
  std::unique_ptr<Velkoro> control;
  SubscriptionId subscription = 0;
  GridView* grid = nullptr;
  QComboBox* combo = nullptr;
  std::array<QToolButton*, 4> buttons{};
  // The day of the month the keyboard acts on; 0 until the keyboard or a click places it.
  int focus_day = 0;
  QDate hovered;
  // Events of the control under way; the control is not replaced while it runs one.
  int events_running = 0;
  // The property a widget setter is setting, whose NOTIFY the setter emits itself.
  std::string_view setting;
  // A design-time setter reloads the control quietly: it reports a refusal itself.
  bool quiet_loads = false;
  // The bag file the bag came from, for the messages of a failed load.
  std::filesystem::path bag_file;
  std::optional<VelkoroLoadProblem> load_problem;
  // Counts the loads, so that a problem reported later is still the current control's.
  int loads = 0;
  bool constructed = false;
  // What selectionChanged and currentPageChanged last told: the number selected with the last
  // one, and the page.
  std::pair<int, QDate> told_selection{0, QDate()};
  std::pair<int, int> told_page{0, 0};
  bool check_queued = false;
  // The day a Shift-click selects from.
  QDate anchor;
  int wheel_angle = 0;
  // How far the combo grows on each side beyond the control's width for it, to fit its caption.
  int caption_spill = 0;
  bool modern = false;
};

}  // namespace velkoro::qt
