#include "pages/stock/widget/stock_quote_text.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

// More than the text cache keeps beside a text for its ink.
constexpr int kInkRoom = 4;

}  // namespace

StockQuoteText::StockQuoteText(const QFont& font, QWidget* parent) : QWidget(parent), texts_(font), metrics_(font) {
  setFont(font);
  advances_.fill(-1);
  // Lays its own ground, so the page beneath is not painted again first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

qreal StockQuoteText::advanceOf(QChar c) {
  const char16_t u = c.unicode();
  if (u >= advances_.size()) return metrics_.horizontalAdvance(c);
  qreal& kept = advances_[u];
  if (kept < 0) kept = metrics_.horizontalAdvance(c);
  return kept;
}

int StockQuoteText::widthOf(const QString& text) {
  // A figure's characters stand side by side unkerned, as shaping puts
  // them: each one's advance is looked up, the text is not shaped.
  double width = 0;
  for (const QChar c : text) width += advanceOf(c);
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
  const QColor groundColor = palette().color(QPalette::Window);
  painter.fillRect(event->rect(), groundColor);
  painter.setFont(texts_.font());
  // The ground reaches past the sides, where the text's picture keeps room
  // for ink beyond its advance: what falls outside is clipped, as a direct
  // draw's would be, so the picture is copied however close the text sits
  // to the sides.
  const QRect ground = rect().adjusted(-kInkRoom, 0, kInkRoom, 0);
  texts_.drawOnGround(painter, rect(), text_, Qt::AlignLeft | Qt::AlignVCenter, color_.rgba(),
                      {ground, groundColor.rgba(), 0});
}
