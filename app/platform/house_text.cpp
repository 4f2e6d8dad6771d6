#include "platform/house_text.h"

#include <QTextBoundaryFinder>

namespace platform {

QString HouseText::cut(const QString& text, qsizetype maxChars) {
  if (text.size() <= maxChars) return text;
  qsizetype end = qMax<qsizetype>(0, maxChars);
  // Only the characters around the cut decide where a grapheme ends: the
  // finder looks at those, not at the whole text.
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.constData(), end + 1);
  graphemes.setPosition(end);
  if (!graphemes.isAtBoundary()) end = qMax<qsizetype>(0, graphemes.toPreviousBoundary());
  QString shown = text.left(end);
  shown.append(QChar(kEllipsis));
  return shown;
}

}  // namespace platform
