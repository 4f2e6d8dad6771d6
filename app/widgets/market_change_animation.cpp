#include "widgets/market_change_animation.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "common/color/fixed_colors.h"

bool TextChangeAnimation::FlashCell::setText(std::string_view next, qint64 now) {
  next = next.substr(0, kTextCapacity);
  const std::string_view previous = view();
  // An empty, zero or dashed text showed no value yet: its first value does
  // not flash.
  const bool showedValue = !previous.empty() && previous != "0.00" && previous != "0.00%" && previous != "--";
  if (showedValue && previous != next && progress(now) == 0) sweepStart = now;
  std::copy(next.begin(), next.end(), text.begin());
  length = static_cast<quint8>(next.size());
  return progress(now) > 0;
}

void TextChangeAnimation::FlashCell::reset() {
  length = 0;
  sweepStart = -1;
}

double TextChangeAnimation::FlashCell::progress(qint64 now) const {
  if (sweepStart < 0) return 0;
  const qint64 elapsed = now - sweepStart;
  if (elapsed >= kDurationMs) return 0;
  // A sweep is under way from its first millisecond on.
  return std::max(elapsed, qint64{1}) / double(kDurationMs);
}

QColor TextChangeAnimation::flashColor(const QColor& color) {
  const QRgb argb = color.rgba();
  if (argb == TdFixedColors::kRise || argb == TdFixedColors::kFall) return color;
  return Qt::transparent;
}

void TextChangeAnimation::drawText(QPainter& painter, TextCache& texts, const QRect& box, const QString& text,
                                   Qt::Alignment alignment) {
  texts.draw(painter, box, text, alignment);
}

int TextChangeAnimation::sweepFront(int width, double progress) {
  return progress > 0 ? qRound(width * progress) : 0;
}

void TextChangeAnimation::paintSweep(QPainter& painter, const QRect& cell, int front, const QColor& color) {
  if (front <= 0) return;
  QLinearGradient gradient(cell.left(), 0, cell.left() + front, 0);
  QColor clear = color;
  clear.setAlpha(0);
  gradient.setColorAt(0, clear);
  gradient.setColorAt(1, color);
  painter.fillRect(QRect(cell.left(), cell.top(), front, cell.height()), gradient);
}

const QImage& TextChangeAnimation::SweepImages::image(QRgb ground, QRgb topLine, QRgb sweep, int front, int height) {
  const Key key{ground, topLine, sweep, front, height};
  if (const auto found = images_.constFind(key); found != images_.constEnd()) return *found;
  if (images_.size() >= kMaxImages) images_.clear();
  // Drawn premultiplied, then read as opaque RGB: its pixels are opaque, so
  // they are the same colours, and the painter copies an opaque picture
  // onto a premultiplied one as it is, where it blends a premultiplied one
  // pixel by pixel.
  QImage image(front, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(ground));
  QPainter painter(&image);
  if (topLine) painter.fillRect(QRect(0, 0, front, 1), QColor::fromRgba(topLine));
  paintSweep(painter, QRect(0, 0, front, height), front, QColor::fromRgba(sweep));
  painter.end();
  image.reinterpretAsFormat(QImage::Format_RGB32);
  return *images_.insert(key, image);
}

void TextChangeAnimation::paint(QPainter& painter, TextCache& texts, const QRect& cell, const QString& text,
                                const QColor& color, Qt::Alignment alignment, int padding, double progress,
                                const Ground* ground) {
  const QColor sweep = flashColor(color);
  const int front = sweepFront(cell.width(), progress);
  const bool sweeping = front > 0 && sweep.alpha() > 0;
  if (sweeping) {
    if (ground && qAlpha(ground->color) == 255) {
      painter.drawImage(cell.topLeft(),
                        ground->images.image(ground->color, ground->topLine, sweep.rgba(), front, cell.height()));
    } else {
      paintSweep(painter, cell, front, sweep);
    }
  }
  QRect box = cell;
  if (alignment & Qt::AlignLeft) box.setLeft(box.left() + padding);
  else if (alignment & Qt::AlignRight) box.setRight(box.right() - padding);
  if (ground) {
    // Right of the sweep's front the ground is solid: the part of the text
    // there is copied from its drawing on that ground, the rest is drawn.
    const QRect solid = cell.adjusted(sweeping ? front : 0, 0, 0, 0);
    texts.drawOnGround(painter, box, text, alignment, color.rgba(), {solid, ground->color, ground->topLine});
    return;
  }
  painter.setPen(color);
  drawText(painter, texts, box, text, alignment);
}
