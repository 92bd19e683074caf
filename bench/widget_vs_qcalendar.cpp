// The widget, plain and in the modern look with notes in its cells, beside QCalendarWidget in one
// program, on the offscreen platform: each measure's median over passes that take turns, and
// the ratios (widget / QCalendarWidget; below 1 is faster or smaller). Build with the bench
// preset; run as
//
//   QT_QPA_PLATFORM=offscreen build/bench/widget_vs_qcalendar
//
// Measures: construct and show one calendar; render it at the sizes below; 120 page moves, each
// painted at the smaller of the goal's sizes; the heap 100 shown calendars hold (malloc's bytes
// in use, which unlike the resident set does not depend on which calendar freed memory first).

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/velkoro.h"
#include "velkoro_widget.h"

namespace {

using velkoro::qt::VelkoroWidget;

constexpr int kRounds = 9;   // of each measure, for its median within a pass
constexpr int kPasses = 5;   // of every subject in turn, for the median of those medians
constexpr int kMoves = 120;
constexpr int kCalendarsForMemory = 100;
const QDate kToday(2024, 5, 15);
// The sizes the goal names (a calendar in a form, and one filling a window), then the sizes the
// first runs used, kept so that later runs compare with them.
const QSize kRenderSizes[] = {{300, 220}, {900, 660}, {240, 188}, {640, 480}};
const QSize kMoveSize = kRenderSizes[0];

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
  double construct_us = 0;
  std::vector<double> render_us;  // one for each of kRenderSizes
  double moves_us = 0;
  double kilobytes_per_100 = 0;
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
  for (QSize size : kRenderSizes) {
    f.render_us.push_back(MedianMicroseconds([&] { Render(*widget, size); }));
  }
  widget->resize(kMoveSize);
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

// Each figure's median over the passes.
Figures MedianFigures(const std::vector<Figures>& passes) {
  auto median_of = [&](auto figure) {
    std::vector<double> values;
    for (const Figures& f : passes) values.push_back(figure(f));
    return Median(values);
  };
  Figures out;
  out.construct_us = median_of([](const Figures& f) { return f.construct_us; });
  for (size_t i = 0; i < std::size(kRenderSizes); ++i) {
    out.render_us.push_back(median_of([i](const Figures& f) { return f.render_us[i]; }));
  }
  out.moves_us = median_of([](const Figures& f) { return f.moves_us; });
  out.kilobytes_per_100 = median_of([](const Figures& f) { return f.kilobytes_per_100; });
  return out;
}

// The widget as a host makes it, then set up by `configure`, moving through 2024 and 2025.
Subject VelkoroSubject(const char* name, std::function<void(VelkoroWidget&)> configure) {
  return {name,
          [configure] {
            auto v = std::make_unique<VelkoroWidget>(nullptr, true, kToday);
            configure(*v);
            return v;
          },
          [](QWidget& w) {
            auto& v = static_cast<VelkoroWidget&>(w);
            if (v.monthShown() == 12 && v.yearShown() >= 2025) {
              v.setCurrentPage(2024, 1);
            } else {
              v.control().MoveNextCal();
            }
          }};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The offscreen platform's notes on every shown window would drown the table.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  const Subject velkoro = VelkoroSubject("VelkoroWidget", [](VelkoroWidget&) {});
  // The modern look with the lunisolar day in every cell: the most the widget draws.
  const Subject noted = VelkoroSubject("modern, notes", [](VelkoroWidget& v) {
    v.setModern(true);
    if (!v.setProperty("dispKoyomi", 2)) qFatal("the widget refused DispKoyomi 2");
  });
  const Subject qt{"QCalendarWidget",
                   [] {
                     auto c = std::make_unique<QCalendarWidget>();
                     c->setSelectedDate(kToday);
                     return c;
                   },
                   [](QWidget& w) { static_cast<QCalendarWidget&>(w).showNextMonth(); }};
  // Warm each up once, so that none pays for the first font and style set-up alone; then the
  // subjects take turns, so that a change in the machine's load falls on all of them.
  const Subject* subjects[] = {&velkoro, &noted, &qt};
  for (const Subject* s : subjects) Measure(*s);
  std::vector<std::vector<Figures>> passes(std::size(subjects));
  for (int pass = 0; pass < kPasses; ++pass) {
    for (size_t i = 0; i < std::size(subjects); ++i) passes[i].push_back(Measure(*subjects[i]));
  }
  const Figures v = MedianFigures(passes[0]), n = MedianFigures(passes[1]),
                q = MedianFigures(passes[2]);
  std::printf("| measure | %s | %s | %s | ratio | ratio %s |\n|---|---:|---:|---:|---:|---:|\n",
              velkoro.name, noted.name, qt.name, noted.name);
  auto row = [](const std::string& what, double a, double b, double c, const char* unit) {
    std::printf("| %s | %.0f %s | %.0f %s | %.0f %s | %.2f | %.2f |\n", what.c_str(), a, unit, b,
                unit, c, unit, a / c, b / c);
  };
  row("construct and show", v.construct_us, n.construct_us, q.construct_us, "us");
  for (size_t i = 0; i < std::size(kRenderSizes); ++i) {
    row("render " + std::to_string(kRenderSizes[i].width()) + "x" +
            std::to_string(kRenderSizes[i].height()),
        v.render_us[i], n.render_us[i], q.render_us[i], "us");
  }
  row(std::to_string(kMoves) + " moves, each painted at " + std::to_string(kMoveSize.width()) +
          "x" + std::to_string(kMoveSize.height()),
      v.moves_us, n.moves_us, q.moves_us, "us");
  row("heap of 100 shown", v.kilobytes_per_100, n.kilobytes_per_100, q.kilobytes_per_100, "KiB");
  return 0;
}
