#include "pages/stock/widget/stock_quote_text.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

StockQuoteText::StockQuoteText(const QFont& font, QWidget* parent) : QWidget(parent), texts_(font), metrics_(font) {
  setFont(font);
  // Lays its own ground, so the page beneath is not painted again first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int StockQuoteText::widthOf(const QString& text) const {
  // A figure's characters stand side by side unkerned, as shaping puts
  // them: each one's advance is looked up, the text is not shaped.
  double width = 0;
  for (const QChar c : text) width += metrics_.horizontalAdvance(c);
  return int(std::ceil(width));
}

void StockQuoteText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  if (const int width = widthOf(text); width != width_) {
    width_ = width;
    updateGeometry();
  }
  update();
}

void StockQuoteText::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
}

QSize StockQuoteText::sizeHint() const { return {width_, texts_.metrics().height()}; }

void StockQuoteText::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QColor ground = palette().color(QPalette::Window);
  painter.fillRect(event->rect(), ground);
  painter.setFont(texts_.font());
  texts_.drawOnGround(painter, rect(), text_, Qt::AlignLeft | Qt::AlignVCenter, color_.rgba(),
                      {rect(), ground.rgba(), 0});
}
