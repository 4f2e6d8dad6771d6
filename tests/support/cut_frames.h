// Every frame that `chunk` completes, copied out of the cutter's views (the
// receive path itself hands the views on and copies nothing).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include "utils/socket/frame_cutter.h"

namespace testing_support {

inline QList<QByteArray> cutFrames(FrameCutter& cutter, QByteArrayView chunk) {
  QList<QByteArray> frames;
  cutter.feed(chunk);
  while (const std::optional<QByteArrayView> frame = cutter.next()) frames.append(frame->toByteArray());
  return frames;
}

}  // namespace testing_support
