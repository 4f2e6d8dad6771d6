#include "widgets/text_line_cache.h"

#include <QPainter>

TextLineCache::TextLineCache(const QFont& font) : font_(font), metrics_(font) {}

const QStaticText& TextLineCache::layout(const QString& text, int width) {
  const Key key{text, width};
  if (const auto found = entries_.constFind(key); found != entries_.constEnd()) return *found;
  if (entries_.size() >= kMaxEntries) entries_.clear();
  const QString shown = metrics_.horizontalAdvance(text) > width ? metrics_.elidedText(text, Qt::ElideRight, width) : text;
  QStaticText laid(shown);
  laid.setTextFormat(Qt::PlainText);
  laid.prepare(QTransform(), font_);
  return *entries_.insert(key, laid);
}

void TextLineCache::draw(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment) {
  if (text.isEmpty() || box.width() <= 0) return;
  const QStaticText& laid = layout(text, box.width());
  const QSizeF size = laid.size();
  qreal x = box.left();
  if (alignment & Qt::AlignRight) x = box.left() + box.width() - size.width();
  else if (alignment & Qt::AlignHCenter) x = box.left() + (box.width() - size.width()) / 2;
  painter.drawStaticText(QPointF(x, box.top() + (box.height() - size.height()) / 2), laid);
}
