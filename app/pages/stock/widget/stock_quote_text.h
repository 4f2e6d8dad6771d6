// A figure of the stock page's heads that moves with every quote (price,
// change, percent) in one line, left-aligned and centred vertically, over
// the page's ground. A label would measure and lay out its text afresh with
// each quote and have its row laid out again; this keeps every text it has
// shown laid out, copies a figure it has drawn before, and asks its row for
// room again only when its text's width changes.
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QString>
#include <QWidget>
#include <array>

#include "widgets/text_line_cache.h"

class StockQuoteText : public QWidget {
  Q_OBJECT
 public:
  StockQuoteText(const QFont& font, QWidget* parent);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  const QColor& color() const { return color_; }
  void setColor(const QColor& color);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The width the text needs, in whole pixels.
  int widthOf(const QString& text);
  // A character's advance, looked up once for the ASCII ones.
  qreal advanceOf(QChar c);

  mutable TextLineCache texts_;
  QFontMetricsF metrics_;
  std::array<qreal, 128> advances_;  // negative: not looked up yet
  QString text_;
  QColor color_;
  int width_ = 0;
};
