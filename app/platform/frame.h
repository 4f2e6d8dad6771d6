// One frame of the screen: views that follow pushed data redraw at most this
// often, however fast the data arrives.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

inline constexpr int kFrameMs = 16;

// Runs `draw` once at the next frame, however often it is asked for before;
// never after `context` has gone.
class NextFrame {
 public:
  NextFrame(QObject* context, std::function<void()> draw) {
    timer_.setSingleShot(true);
    timer_.setInterval(kFrameMs);
    QObject::connect(&timer_, &QTimer::timeout, context, std::move(draw));
  }

  void request() {
    if (!timer_.isActive()) timer_.start();
  }

 private:
  QTimer timer_;
};

}  // namespace platform
