// SPDX-FileCopyrightText: 2026 The Orvadel developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The About window's marquee: one scroll step, the CPU and the wake-ups
// (context switches) an animating marquee costs per second of wall time,
// shown and in a hidden window, beside a bare 10 ms timer in the same run.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <memory>

#include "controls/Marquee.h"

using orvadel::controls::TMarquee;

namespace {

// Counts the frames the timer asks for.
class CountingMarquee : public TMarquee {
 public:
  using TMarquee::TMarquee;
  void Animate(bool Restart) override {
    ++frames;
    TMarquee::Animate(Restart);
  }
  long frames = 0;
};

const QString kAboutText =
    QStringLiteral("Орвадел решает задачи школьной математики").left(37) + QString(33, QLatin1Char(' '));

std::unique_ptr<QWidget> AboutWindow(CountingMarquee*& marquee) {
  auto window = std::make_unique<QWidget>();
  window->resize(338, 240);
  marquee = new CountingMarquee(window.get());
  marquee->setGeometry(8, 144, 313, 25);
  marquee->setBorderStyle(TMarquee::bsNone);
  marquee->setColor(orvadel::platform::clMenu);
  marquee->setCtl3D(false);
  QFont font(QStringLiteral("Times New Roman"));
  font.setBold(true);
  font.setPixelSize(19);
  marquee->setFont(font);
  marquee->setScrollAmount(2);
  marquee->setScrollDelay(10);
  marquee->setScrollText(kAboutText);
  marquee->setActive(true);
  marquee->Loaded();
  return window;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long ContextSwitches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw + usage.ru_nivcsw;
}

void BM_ScrollStep(benchmark::State& state) {
  CountingMarquee* marquee = nullptr;
  auto window = AboutWindow(marquee);
  marquee->setActive(false);  // the benchmark drives the steps, not the timer
  window->show();
  QCoreApplication::processEvents();
  for (auto _ : state) marquee->Animate(false);
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);

// Runs the event loop for three seconds and reports the CPU it took per
// second of wall time, and how often `count` advanced.
template <class Count>
void MeasureEventLoop(benchmark::State& state, Count count) {
  const long start = count();
  const double cpu = CpuSeconds();
  const long switches = ContextSwitches();
  QElapsedTimer wall;
  wall.start();
  QEventLoop loop;
  QTimer::singleShot(3000, &loop, &QEventLoop::quit);
  loop.exec();
  const double seconds = wall.nsecsElapsed() / 1e9;
  state.SetIterationTime(seconds);
  state.counters["cpu_percent_of_core"] = 100.0 * (CpuSeconds() - cpu) / seconds;
  state.counters["frames_per_second"] = (count() - start) / seconds;
  state.counters["wakeups_per_second"] = (ContextSwitches() - switches) / seconds;
}

// Wall seconds of a running event loop against the CPU seconds it took.
void AnimatingCpu(benchmark::State& state, bool shown) {
  CountingMarquee* marquee = nullptr;
  auto window = AboutWindow(marquee);
  if (shown) window->show();
  QCoreApplication::processEvents();
  for (auto _ : state) MeasureEventLoop(state, [marquee] { return marquee->frames; });
}
BENCHMARK_CAPTURE(AnimatingCpu, visible, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(AnimatingCpu, window_hidden, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The floor: what a bare 10 ms timer costs in the same event loop.
void BM_BareTimerFloor(benchmark::State& state) {
  for (auto _ : state) {
    QTimer ticker;
    long ticks = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    MeasureEventLoop(state, [&ticks] { return ticks; });
  }
}
BENCHMARK(BM_BareTimerFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
