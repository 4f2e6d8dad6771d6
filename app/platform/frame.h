// One frame of the screen: views that follow pushed data redraw at most this
// often, however fast the data arrives.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace platform {

inline constexpr int kFrameMs = 16;

// How often, at most, the figures of one instrument change on screen while
// its quotes keep coming. Nobody reads a price that changes faster, and a
// burst of quotes to the stock a page shows (hundreds a second) would
// otherwise repaint the whole page at every frame. A quote after a quiet
// spell still shows at the next frame.
inline constexpr int kInstrumentGapMs = 100;

// Runs `draw` once at the next frame, however often it is asked for before,
// and no sooner than `gapMs` after it last ran; never after `context` has
// gone.
class NextFrame {
 public:
  NextFrame(QObject* context, std::function<void()> draw, int gapMs = kFrameMs) : gapMs_(gapMs) {
    timer_.setSingleShot(true);
    // Never early: the gap is a floor.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, context, [this, draw = std::move(draw)] {
      drawn_.start();
      draw();
    });
  }

  void request() {
    if (timer_.isActive()) return;
    const qint64 since = drawn_.isValid() ? drawn_.elapsed() : gapMs_;
    timer_.start(int(std::max<qint64>(kFrameMs, gapMs_ - since)));
  }

 private:
  int gapMs_;
  QTimer timer_;
  QElapsedTimer drawn_;
};

}  // namespace platform
