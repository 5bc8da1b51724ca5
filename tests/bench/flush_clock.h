// SPDX-License-Identifier: MIT
#pragma once
// The benchmarks' application object: it notes when a top-level window has
// handled an update request, that is painted its dirty widgets and flushed
// them to its backing store. What was painted is the windows' business.

#include <QApplication>

#include <chrono>

class FlushClock : public QApplication {
 public:
  using Clock = std::chrono::steady_clock;

  FlushClock(int& argc, char** argv);

  // Forgets the flushes seen so far.
  void Reset();
  int Flushes() const { return flushes_; }
  // When the last flush ended.
  Clock::time_point LastFlush() const { return last_; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  int flushes_ = 0;
  Clock::time_point last_{};
};
