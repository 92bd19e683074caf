// The widget beside QCalendarWidget in one program, on the offscreen platform: the median of
// several rounds of each measure, and the ratio (widget / QCalendarWidget; below 1 is faster or
// smaller). Build with the bench preset; run as
//
//   QT_QPA_PLATFORM=offscreen build/bench/widget_vs_qcalendar
//
// Measures: construct and show one calendar; render it at two sizes; 120 page moves, each
// painted; the heap 100 shown calendars hold (malloc's bytes in use, which unlike the resident
// set does not depend on which calendar freed memory first).

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/velkoro.h"
#include "velkoro_widget.h"

namespace {

using velkoro::qt::VelkoroWidget;

constexpr int kRounds = 9;
constexpr int kMoves = 120;
constexpr int kCalendarsForMemory = 100;
const QDate kToday(2024, 5, 15);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MicrosecondsOf(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return static_cast<double>(timer.nsecsElapsed()) / 1000.0;
}

double MedianMicroseconds(const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < kRounds; ++i) times.push_back(MicrosecondsOf(work));
  return Median(times);
}

double HeapKilobytes() {
  return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}

void Render(QWidget& widget, QSize size) {
  widget.resize(size);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  widget.render(&painter);
}

struct Subject {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
  std::function<void(QWidget&)> move_next;
};

struct Figures {
  double construct_us, render_small_us, render_large_us, moves_us, kilobytes_per_100;
};

Figures Measure(const Subject& s) {
  Figures f{};
  f.construct_us = MedianMicroseconds([&] {
    auto w = s.make();
    w->show();
    QCoreApplication::processEvents();
  });
  auto widget = s.make();
  widget->show();
  QCoreApplication::processEvents();
  f.render_small_us = MedianMicroseconds([&] { Render(*widget, QSize(240, 188)); });
  f.render_large_us = MedianMicroseconds([&] { Render(*widget, QSize(640, 480)); });
  widget->resize(320, 240);
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  f.moves_us = MedianMicroseconds([&] {
    for (int i = 0; i < kMoves; ++i) {
      s.move_next(*widget);
      QPainter painter(&image);
      widget->render(&painter);
    }
  });
  std::vector<double> memory;
  for (int round = 0; round < 3; ++round) {
    const double before = HeapKilobytes();
    std::vector<std::unique_ptr<QWidget>> many;
    for (int i = 0; i < kCalendarsForMemory; ++i) {
      many.push_back(s.make());
      many.back()->show();
    }
    QCoreApplication::processEvents();
    memory.push_back(HeapKilobytes() - before);
  }
  f.kilobytes_per_100 = Median(memory);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The offscreen platform's notes on every shown window would drown the table.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  const Subject velkoro{"VelkoroWidget",
                        [] { return std::make_unique<VelkoroWidget>(nullptr, true, kToday); },
                        [](QWidget& w) {
                          auto& v = static_cast<VelkoroWidget&>(w);
                          if (v.monthShown() == 12 && v.yearShown() >= 2025) {
                            v.setCurrentPage(2024, 1);
                          } else {
                            v.control().MoveNextCal();
                          }
                        }};
  const Subject qt{"QCalendarWidget",
                   [] {
                     auto c = std::make_unique<QCalendarWidget>();
                     c->setSelectedDate(kToday);
                     return c;
                   },
                   [](QWidget& w) { static_cast<QCalendarWidget&>(w).showNextMonth(); }};
  // Warm both up once, so that neither pays for the first font and style set-up alone.
  Measure(velkoro);
  Measure(qt);
  const Figures v = Measure(velkoro), q = Measure(qt);
  std::printf("| measure | VelkoroWidget | QCalendarWidget | ratio |\n|---|---:|---:|---:|\n");
  auto row = [](const char* what, double a, double b, const char* unit) {
    std::printf("| %s | %.0f %s | %.0f %s | %.2f |\n", what, a, unit, b, unit, a / b);
  };
  row("construct and show", v.construct_us, q.construct_us, "us");
  row("render 240x188", v.render_small_us, q.render_small_us, "us");
  row("render 640x480", v.render_large_us, q.render_large_us, "us");
  row("120 moves, each painted", v.moves_us, q.moves_us, "us");
  row("heap of 100 shown", v.kilobytes_per_100, q.kilobytes_per_100, "KiB");
  return 0;
}
