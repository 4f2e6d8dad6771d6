// The soft shadow under the stock search's card. A blurred drop shadow
// re-renders the whole card and blurs it on every change of a row; the card
// is an opaque rounded rectangle whose shape only changes with its size, so
// its shadow is blurred once per size and then only drawn.
#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QList>
#include <QPointF>

class StockSuggestionShadow : public QGraphicsEffect {
  Q_OBJECT
 public:
  // The shadow of a rounded rectangle of corner radius `radius`, in
  // `color`, blurred by `blurRadius` and moved down by `offsetY`.
  StockSuggestionShadow(QColor color, qreal blurRadius, qreal offsetY, qreal radius, QObject* parent = nullptr);

  QRectF boundingRectFor(const QRectF& rect) const override;

  // The shadow alone of a card of `size`, for a device pixel ratio of `dpr`; its
  // top left at the card's top left plus `origin`. Cached per size; null for
  // an empty card.
  const QImage& shadowFor(QSize size, qreal dpr, QPoint* origin);

 protected:
  void draw(QPainter* painter) override;

 private:
  QColor color_;
  qreal blur_;
  qreal offsetY_;
  qreal radius_;
  struct Blurred {
    QSize size;
    qreal dpr = 0;
    QImage shadow;
    QPoint origin;
  };
  Blurred blur(QSize size, qreal dpr) const;

  // The last few sizes, latest first: the card keeps one size once open,
  // and goes through a few while it opens.
  QList<Blurred> blurred_;
};
