#include "pages/trade/option/option_common/option_text_fit.h"

#include <QFontMetrics>
#include <QRect>

namespace OptionTextFit {

bool fits(const QFont& font, const QString& text, QSize box) {
  // A word wider than the box sticks out of the bounding rectangle: word
  // wrapping never breaks inside a word.
  const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box), Qt::TextWordWrap, text);
  return needed.width() <= box.width() && needed.height() <= box.height();
}

QFont fitted(const QFont& base, const QString& text, QSize box) {
  QFont font = base;
  const int from = base.pixelSize() > 0 ? base.pixelSize() : kSmallestPx;
  for (int px = from; px >= kSmallestPx; --px) {
    font.setPixelSize(px);
    if (fits(font, text, box)) return font;
  }
  font.setPixelSize(qMin(from, kSmallestPx));
  return font;
}

}  // namespace OptionTextFit
