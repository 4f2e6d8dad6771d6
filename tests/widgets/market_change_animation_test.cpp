// A sweep drawn from its kept picture must leave the pixels of the sweep
// blended in place over the cell's ground, at every front and with or
// without the selected row's top line.
#include "widgets/market_change_animation.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr QRgb kGround = 0xFF1E1F22;
constexpr QRgb kLine = 0xFF3D5573;
constexpr QRgb kRise = 0xFFFB5B51;
constexpr QRgb kFall = 0xFF1FC66D;

TEST(SweepImages, ACopiedSweepLeavesThePixelsOfOneBlendedInPlace) {
  const QRect cell(7, 3, 96, 29);
  TextChangeAnimation::SweepImages sweeps;
  for (const QRgb line : {QRgb(0), kLine})
    for (const QRgb sweep : {kRise, kFall})
      for (int front = 1; front <= cell.width(); ++front) {
        SCOPED_TRACE(testing::Message() << "front " << front << " line " << line << " sweep " << sweep);
        QImage expected(120, 40, QImage::Format_ARGB32_Premultiplied);
        expected.fill(QColor::fromRgba(kGround));
        QImage shown = expected;
        {
          QPainter painter(&expected);
          if (line) painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), QColor::fromRgba(line));
          TextChangeAnimation::paintSweep(painter, cell, front, QColor::fromRgba(sweep));
        }
        {
          QPainter painter(&shown);
          if (line) painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), QColor::fromRgba(line));
          painter.drawImage(cell.topLeft(), sweeps.image(kGround, line, sweep, front, cell.height()));
        }
        ASSERT_EQ(shown, expected);
      }
}

}  // namespace
