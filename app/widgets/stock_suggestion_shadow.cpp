/*
 * Draws a widget's drop shadow from a cached picture, then the widget over it. draw() asks
 * shadowFor() for the picture of the current size and pixel ratio; on a miss, blur() renders Qt's
 * drop shadow off screen and removes the shape that cast it. boundingRectFor() sets both the area
 * the effect may paint and the size of that picture.
 */
#include "widgets/stock_suggestion_shadow.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>

namespace {

QPainterPath cardPath(QSizeF size, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
  return path;
}

// The card's shape, filled the way the card fills itself.
class CardShape : public QGraphicsItem {
 public:
  CardShape(QSizeF size, qreal radius) : path_(cardPath(size, radius)) {}
  QRectF boundingRect() const override { return path_.boundingRect(); }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    painter->setRenderHint(QPainter::Antialiasing);
    // Black adds only alpha and leaves the colour channels at 0, so blur() has to subtract the
    // shape from alpha alone.
    painter->fillPath(path_, Qt::black);
  }

 private:
  QPainterPath path_;
};

}  // namespace

StockSuggestionShadow::StockSuggestionShadow(QColor color, qreal blurRadius, qreal offsetY, qreal radius,
                                             QObject* parent)
    : QGraphicsEffect(parent), color_(color), blur_(blurRadius), offsetY_(offsetY), radius_(radius) {}

QRectF StockSuggestionShadow::boundingRectFor(const QRectF& rect) const {
  // For a card of 300 by 278, a blur of 12 and an offset of 2, the result runs from -12 to 312
  // across and from -10 to 292 down.
  return rect.united(rect.translated(0, offsetY_).adjusted(-blur_, -blur_, blur_, blur_));
}

const QImage& StockSuggestionShadow::shadowFor(QSize size, qreal dpr, QPoint* origin) {
  static const QImage none;
  if (size.isEmpty()) return none;
  for (qsizetype i = 0; i < blurred_.size(); ++i) {
    if (blurred_[i].size == size && blurred_[i].dpr == dpr) {
      // A hit moves to the front, so the entry dropped when the list is full is the one unused for
      // longest. The returned reference points into this list; use it before the next call, which
      // may move or remove entries.
      if (i > 0) blurred_.move(i, 0);
      if (origin) *origin = blurred_[0].origin;
      return blurred_[0].shadow;
    }
  }
  constexpr qsizetype kKept = 3;
  if (blurred_.size() >= kKept) blurred_.removeLast();
  blurred_.prepend(blur(size, dpr));
  if (origin) *origin = blurred_[0].origin;
  return blurred_[0].shadow;
}

StockSuggestionShadow::Blurred StockSuggestionShadow::blur(QSize size, qreal dpr) const {
  // Qt's own drop shadow of the card's shape, blurred once: from the shape
  // drawn over its shadow and the shape alone, the shadow alone follows.
  const QRect bounds = boundingRectFor(QRectF(QPointF(0, 0), QSizeF(size))).toAlignedRect();
  const QSize pixels = (QSizeF(bounds.size()) * dpr).toSize();
  QImage withShape(pixels, QImage::Format_ARGB32_Premultiplied);
  withShape.fill(Qt::transparent);
  {
    QGraphicsScene scene;
    auto* shape = new CardShape(QSizeF(size), radius_);
    auto* blurred = new QGraphicsDropShadowEffect;
    blurred->setColor(color_);
    blurred->setBlurRadius(blur_);
    blurred->setOffset(0, offsetY_);
    shape->setGraphicsEffect(blurred);
    // The scene owns the shape and the shape owns its effect, so both go when the block ends. The
    // painter ends there too, before the pixels are edited.
    scene.addItem(shape);
    QPainter painter(&withShape);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)), QRectF(bounds));
  }
  QImage shapeOnly(pixels, QImage::Format_ARGB32_Premultiplied);
  shapeOnly.fill(Qt::transparent);
  {
    QPainter painter(&shapeOnly);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(dpr, dpr);
    painter.translate(-bounds.topLeft());
    painter.fillPath(cardPath(QSizeF(size), radius_), Qt::black);
  }
  // Where the (black) shape covers a pixel by a, the picture holds
  // a + (1 - a) * shadow: undo the shape's share. Under the card itself
  // nothing is needed (the card covers it).
  for (int y = 0; y < pixels.height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(withShape.scanLine(y));
    const auto* shapeRow = reinterpret_cast<const QRgb*>(shapeOnly.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const int a = qAlpha(shapeRow[x]);
      if (a == 0) continue;
      // Handled apart because rest would be 0 and undo() would divide by it.
      if (a == 255) {
        out[x] = 0;
        continue;
      }
      const QRgb p = out[x];
      const int rest = 255 - a;
      // Scales v by 255 / rest, rounded. With a = 155 and a picture alpha of 195, rest is 100 and
      // the 40 left over becomes 102.
      auto undo = [rest](int v) { return qBound(0, (v * 255 + rest / 2) / rest, 255); };
      const int alpha = undo(qMax(0, qAlpha(p) - a));
      // Premultiplied colour may not exceed its alpha, which rounding could otherwise cause.
      out[x] = qRgba(qMin(undo(qRed(p)), alpha), qMin(undo(qGreen(p)), alpha), qMin(undo(qBlue(p)), alpha), alpha);
    }
  }
  // Set last, as the steps above work in raw pixels; from here drawImage() takes the picture at
  // its logical size.
  withShape.setDevicePixelRatio(dpr);
  return {size, dpr, std::move(withShape), bounds.topLeft()};
}

void StockSuggestionShadow::draw(QPainter* painter) {
  const QRectF card = sourceBoundingRect(Qt::LogicalCoordinates);
  QPoint origin;
  const QImage& shadow = shadowFor(card.size().toSize(), painter->device()->devicePixelRatio(), &origin);
  if (!shadow.isNull()) painter->drawImage(card.topLeft() + QPointF(origin), shadow);
  // Drawn after the shadow, so the card covers the part cleared beneath it.
  drawSource(painter);
}
