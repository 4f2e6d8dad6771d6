// A view that follows pushed data draws once for all the requests before its
// frame, and no sooner than its gap after the draw before; it never draws
// once its context has gone.
#include "platform/frame.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <memory>
#include <vector>

namespace {

TEST(NextFrame, RequestsBeforeTheFrameAreDrawnOnce) {
  QObject context;
  int draws = 0;
  platform::NextFrame frame(&context, [&] { ++draws; });
  for (int i = 0; i < 50; ++i) frame.request();
  QTRY_COMPARE(draws, 1);
  frame.request();
  QTRY_COMPARE(draws, 2);
}

TEST(NextFrame, UnderAStreamOfRequestsTheDrawsAreTheGapApart) {
  QObject context;
  QElapsedTimer clock;
  clock.start();
  std::vector<qint64> draws;
  platform::NextFrame frame(&context, [&] { draws.push_back(clock.elapsed()); }, platform::kInstrumentGapMs);
  QTimer stream;
  stream.setTimerType(Qt::PreciseTimer);
  stream.setInterval(2);
  QObject::connect(&stream, &QTimer::timeout, [&] { frame.request(); });
  stream.start();
  frame.request();
  QTRY_VERIFY_WITH_TIMEOUT(draws.size() >= 4, 10000);
  stream.stop();
  for (std::size_t i = 1; i < draws.size(); ++i) EXPECT_GE(draws[i] - draws[i - 1], platform::kInstrumentGapMs - 1);
}

TEST(NextFrame, NothingIsDrawnOnceTheContextHasGone) {
  auto context = std::make_unique<QObject>();
  int draws = 0;
  platform::NextFrame frame(context.get(), [&] { ++draws; });
  frame.request();
  context.reset();
  // A frame requested after it is not drawn either; the second one's own
  // context shows that frames went by.
  frame.request();
  QObject alive;
  bool passed = false;
  platform::NextFrame later(&alive, [&] { passed = true; });
  later.request();
  QTRY_VERIFY(passed);
  EXPECT_EQ(draws, 0);
}

}  // namespace
