/*
 * Forces labels to plain text and escapes tool tips that Qt might read as HTML.
 */
#include "platform/plain_text.h"

#include <QTextDocument>

#include "platform/house_text.h"

namespace platform {

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : PlainLabel(parent) { setText(text); }

QString plainToolTip(const QString& text) {
  const QString shown = HouseText::toolTip(text);
  // Qt judges the shortened text, so the check runs on that.
  return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal) : shown;
}

}  // namespace platform
